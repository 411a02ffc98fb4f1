// The PDF evaluation of the log written to a file, without a window: what the button "Erzeuge
// PDF-File" writes beside the program and what "Log einreichen" puts into the evening's folder.
#pragma once

#include <QString>
#include <memory>

namespace core {
class Kontest;
}
namespace platform {
class Shell;
class Uhr;
} // namespace platform
namespace scoring {
struct Berichtsauswertung;
}

namespace report {

class TPdfBox;

class PdfAuswertung {
public:
    // The clock dates the file; the shell is the writer's, which never opens the file here.
    PdfAuswertung(const core::Kontest& kontest, const platform::Uhr& uhr, platform::Shell& shell);
    ~PdfAuswertung();
    PdfAuswertung(const PdfAuswertung&) = delete;
    PdfAuswertung& operator=(const PdfAuswertung&) = delete;

    // Writes the evaluation `b` of the contest's log to `datei`. A row that fails gives false and
    // its message ("Fehler " + the writer's text + " I=" + the QSO's index); the writer has then
    // abandoned the document. A failure outside the rows throws platform::Fehler. Either way no
    // file remains under that name.
    bool Schreiben(const scoring::Berichtsauswertung& b, const QString& datei,
                   QString* zeilenFehler);
    // The file the last document went to.
    const QString& Zieldatei() const;

private:
    void Seitenkopf();
    void Tabellenkopf();
    void Summen(const scoring::Berichtsauswertung& b);

    const core::Kontest& kontest_;
    std::unique_ptr<TPdfBox> box_;
};

// The whole evaluation, as the PDF window writes it, into `datei`; throws platform::Fehler with
// the reason when no file could be written.
void PdfAuswertungSchreiben(const core::Kontest& kontest, const platform::Uhr& uhr,
                            platform::Shell& shell, const QString& datei);

} // namespace report
