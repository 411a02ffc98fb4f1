// The main window: it binds the controls of its builder (TLogFormUi) to the entry model
// (core::Erfassung) and to the running contest (core::Kontest), both of which outlive it, and
// shows what they return. The handlers of the menu, the toolbar, the entry mask, the QSO list and
// the clock are its own; the order of the field handlers is the focus dispatcher's.
#pragma once

#include "app/TLogFormUi.h"
#include "core/Kontest.h"

#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <optional>

class QDialog;
class QTimer;
class QWindow;

namespace core {
class ArchivLeser;
class Erfassung;
struct BetriebsartDaten;
enum class Betriebsart;
} // namespace core
namespace suche {
class TSuchForm;
}
namespace report {
class TfrmLogPdf;
class TfrmPrintPreview;
} // namespace report
namespace dialogs {
class TStationsangabenDlg;
class TStartInfoForm;
class TLogFormInfo;
class TfrmLogUpdate;
class TTransceiverDlg;
class TLogEinreichenDlg;
} // namespace dialogs

namespace app {

class FensterZoom;
class FokusVerteiler;
class QsoListenSeite;
class SicherungAnbindung;
class StatistikAnzeige;
class TastenHaken;
class TrxAnbindung;

class TLogForm : public QMainWindow, private TLogFormUi {
    Q_OBJECT
public:
    // Builds the window, reads the settings, the special lists and the log into `kontest` and
    // starts the clock. The controls carry the names the program knows them by as object names.
    TLogForm(core::Kontest& kontest, core::Erfassung& erfassung);
    ~TLogForm() override;

    // Creates the other windows of the program, in their order, after the main window.
    void FensterErzeugen();

    // The control that has or last had the focus in this window.
    QWidget* AktivesFeld() const;
    // Moves the focus as a handler does, with the leave and enter handlers in their order.
    void FokusAuf(QWidget* ziel);

    // The archive is read in the background at start; true once it is there.
    bool ArchivGeladen() const;

signals:
    void ArchivBereit();

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;
    void showEvent(QShowEvent* ereignis) override;

private:
    // Start-up and wiring
    void FormCreate();
    void HandlerVerbinden();
    void FeldHandlerSetzen();
    QString StartTitel() const;
    void FensterAktiviert(QWindow* fenster);
    void FormActivate();

    // The entry mask
    void CallMaskEditEnter();
    void CallMaskEditChange();
    void CallMaskEditExit();
    bool Rufzeichenregel();
    void RapportBetreten(widgets::TMaskEdit* feld);
    void RSToutMaskEditEnter();
    void RSTinMaskEditEnter();
    void QSONrInMaskEditEnter();
    void BemerkungEditEnter();
    bool RSToutMaskEditExit();
    void RSTinMaskEditExit();
    void BandauswahlExit();
    void ButtonsSchalten(bool an);
    void DokZeigen(const QString& text);
    void DokVorschlagZuruecknehmen();
    void VerwerfenButtonClick();
    void SpeichernButtonClick();
    void SpeichernButtonKeyPress(int taste);
    void Speichern(bool mitTaste);

    // Modes and the clock
    void WaehleBetriebsart(core::Betriebsart art);
    void lblModeClick();
    void ModeAnwenden(const core::BetriebsartDaten& d);
    void UhrStarten();
    void UhrTimer1Timer();
    void ZeitmodusWaehlen(bool utc);
    void mnuUhrUTCClick();
    void mnuLokalzeitClick();
    void ToolButton3Click();
    void mnuOfflineerfassungClick();

    // The DOK of earlier evenings, put into an empty "DOK erhalten" once the callsign passed the
    // duplicate check; shown in its own colours until the operator types.
    void DokFarbenSetzen();
    void ArchivLaden();
    void ArchivAnzeigen();
    void mnuDokVorschlagClick();

    // Zoom and contrast; the zoom goes to the search window too.
    void ZoomAendern(int prozent);
    void ZoomAnwenden(int prozent);
    void mnuKontrastClick();
    void KontrastAnwenden(bool an);

    // Menu, toolbar, evaluation
    void ZeigeAuswertung(const core::Auswertung& a);
    void ZeigeAnzahl();
    void NeuKontestClick();
    void mnuEndeClick();
    void Stationsangaben1Click();
    void VorDemExport();
    void mnuSTFClick();
    void mnuADIFClick();
    void ZeigeModal(QDialog* fenster);
    void mnuPDFClick();     // also the toolbar button "Erzeuge LOG-Datei im PDF-Format"
    void mnuDruckenClick(); // also the toolbar button "Logbuch Druck mit Vorschau"
    void mnuEinreichenClick();
    // After the evening was closed: the count, the panels, the archive's tool tip and the search
    // window of the new empty log.
    void NeuesLogZeigen();
    void mnuProgramminfoClick();
    void mnuVerCheckClick();
    void mnuSonderstationenClick();
    void mnuSonderDOKlisteClick();
    void mnuListenNeuEinlesenClick();
    void mnuStarthinweiseClick();
    void mnuTransceiverClick();
    void mnuSicherungClick();
    void mnuStatistikClick();
    void ToolButton4Click();
    void HinweisTimerTimer();
    void TabbedNotebook1Enter();
    void TabbedNotebook1Click();
    QString Ausstehend(const QString& einer, const QString& mehrere) const;

    core::Kontest& kontest_;
    core::Erfassung& erfassung_;
    QStringList HinweisTitel;
    QStringList HinweisTexte;
    bool ersteAktivierung_ = true;
    QPointer<QWidget> letztesFenster_;
    QsoListenSeite* listenSeite_ = nullptr;
    std::unique_ptr<FensterZoom> zoom_;

    // They go in the reverse order of their declaration, while the controls, which are the
    // window's children, are all still there: first the rig's link, which ends the program's own
    // rigctld; the key hook and the focus dispatcher, which take every handler of the mask with
    // them; the archive reader, which is waited for; then the other windows, which call back into
    // this one and its fields.
    std::unique_ptr<dialogs::TStartInfoForm> StartInfoForm;
    std::unique_ptr<suche::TSuchForm> SuchForm;
    std::unique_ptr<dialogs::TStationsangabenDlg> StationsangabenDlg;
    std::unique_ptr<dialogs::TLogFormInfo> LogFormInfo;
    std::unique_ptr<dialogs::TfrmLogUpdate> LogUpdate;
    std::unique_ptr<report::TfrmLogPdf> frmLogPdf;
    std::unique_ptr<report::TfrmPrintPreview> frmPrintPreview;
    std::unique_ptr<dialogs::TTransceiverDlg> TransceiverDlg;
    std::unique_ptr<SicherungAnbindung> sicherung_;
    std::unique_ptr<StatistikAnzeige> statistik_;
    std::unique_ptr<dialogs::TLogEinreichenDlg> LogEinreichenDlg;
    std::unique_ptr<core::ArchivLeser> archivLeser_;
    std::unique_ptr<FokusVerteiler> fokus_;
    std::unique_ptr<TastenHaken> tastenHaken_;
    std::unique_ptr<TrxAnbindung> trx_;
};

} // namespace app
