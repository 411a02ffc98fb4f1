// The dialog "Log einreichen": the checks before the log is sent in, the evening's files for the
// evaluator in one folder, the mail to the evaluator, and closing the evening. What needs another
// window (the station data, the PDF evaluation, the panels) comes in through its constructor.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace core {
class Kontest;
struct Auswertung;
} // namespace core
namespace platform {
class Meldungen;
class Shell;
class Uhr;
} // namespace platform

namespace dialogs {

inline constexpr auto AbschlussFrageText =
    "Den Abend abschließen? LOG.TXT wird nach Archiv/%1 verschoben.";

struct EinreichenNaehte {
    platform::Meldungen& meldungen;
    platform::Shell& shell; // opens the evening's folder
    const platform::Uhr& uhr;
    // Opens the station data dialog and returns when it is closed.
    std::function<void()> stationsangaben;
    // The full running evaluation, shown in the main window's panels.
    std::function<core::Auswertung()> auswerten;
    // Writes the PDF evaluation to the file; throws platform::Fehler with the reason.
    std::function<void(const QString& datei)> pdfSchreiben;
};

class TLogEinreichenDlg : public QDialog {
    Q_OBJECT
public:
    TLogEinreichenDlg(core::Kontest& kontest, EinreichenNaehte naehte, QWidget* eltern = nullptr);

    // Before each opening: the address from Log.ini, nothing written yet, the checks run.
    void Oeffnen();

    // The checks, one per line; true when an error blocks the files.
    bool Pruefen();
    void btnStationsangabenClick();
    void btnDateienClick();
    void btnEMailClick();
    void btnOrdnerClick();
    void btnAbschliessenClick();

    // The evening's folder: Einsendung/<date>_<call> beside the other exports.
    QString Ordner() const;

protected:
    void done(int ergebnis) override;

private:
    // Log.ini [Einsendung] Adresse, when the field differs from it.
    void AdresseSpeichern();
    // Writes the three files with the claimed figures of `a`; the message of the first failure,
    // or an empty text.
    QString DateienSchreiben(const QString& ordner, const QString& datum, const QString& call,
                             const core::Auswertung& a);
    void KnoepfeSchalten();
    // No files of this opening (yet, or any more): the mail and closing wait for new ones.
    void DateienVergessen();

    core::Kontest& kontest_;
    EinreichenNaehte naehte_;
    bool fehler_ = true;
    // The files of this opening, as the mail attaches them; empty until they are written.
    QString stf_, pdf_;
    QString qsos_, multis_, punkte_;
    QString gespeicherteAdresse_;

    QListWidget* lstPruefung;
    QPushButton* btnStationsangaben;
    QLineEdit* edtAdresse;
    QPushButton* btnDateien;
    QPushButton* btnEMail;
    QPushButton* btnOrdner;
    QPushButton* btnAbschliessen;
    QPushButton* btnSchliessen;
    QLabel* lblDateien;
    QListWidget* lstDateien;
};

} // namespace dialogs
