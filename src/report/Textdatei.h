// The page printer's text-file mode: table lines as text, each cell padded with blanks to its
// column, CR LF after every line and a form feed line between pages, in Windows-1252. It writes
// to a device; on a path, the file is replaced only when the document is complete.
#pragma once

#include "platform/Fehler.h"

#include <QString>
#include <QStringView>
#include <memory>

class QIODevice;
class QSaveFile;

namespace report {

// The text file of the text-file mode could not be created or written.
class EInOutError : public platform::Fehler {
public:
    using platform::Fehler::Fehler;
};

class TTextdatei {
public:
    // Creates the file at pfad; an existing one stays until Abschliessen. Raises EInOutError when
    // the file cannot be created.
    explicit TTextdatei(const QString& pfad);
    // Writes to a device the caller keeps; name is what a failure calls it.
    TTextdatei(QIODevice& ziel, const QString& name);
    // Without Abschliessen the old file stays as it was.
    ~TTextdatei();
    TTextdatei(const TTextdatei&) = delete;
    TTextdatei& operator=(const TTextdatei&) = delete;

    // A cell: davor blanks, its text and danach blanks, without a line end.
    void Zelle(int davor, QStringView text, int danach);
    void Zeilenende();
    void Seitenende();
    // The file takes the place of the old one.
    void Abschliessen();

private:
    void Schreibe(const QString& text);
    [[noreturn]] void Scheitere(const char* was, const QString& grund) const;

    std::unique_ptr<QSaveFile> datei_;
    QIODevice* ziel_ = nullptr;
    QString name_;
};

} // namespace report
