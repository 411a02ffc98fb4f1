#include "app/TLogForm.h"

#include "app/FensterZoom.h"
#include "app/FokusVerteiler.h"
#include "app/QsoListenSeite.h"
#include "app/SicherungAnbindung.h"
#include "app/StatistikAnzeige.h"
#include "app/TastenHaken.h"
#include "app/TrxAnbindung.h"
#include "core/ArchivLeser.h"
#include "core/Baender.h"
#include "core/Erfassung.h"
#include "core/LogDatei.h"
#include "dialogs/Hinweise.h"
#include "dialogs/TLogEinreichenDlg.h"
#include "dialogs/TLogFormInfo.h"
#include "dialogs/TStartInfoForm.h"
#include "dialogs/TStationsangabenDlg.h"
#include "dialogs/TTransceiverDlg.h"
#include "dialogs/TfrmLogUpdate.h"
#include "export/Exporte.h"
#include "platform/Drucker.h"
#include "platform/Meldungen.h"
#include "platform/Pfade.h"
#include "platform/ProfilDatei.h"
#include "platform/Programmstart.h"
#include "platform/Shell.h"
#include "platform/Uhr.h"
#include "platform/Version.h"
#include "report/PdfAuswertung.h"
#include "report/TfrmLogPdf.h"
#include "report/TfrmPrintPreview.h"
#include "scoring/Multiauswertung.h"
#include "search/TSuchForm.h"
#include "widgets/Ansicht.h"
#include "widgets/BandAuswahl.h"
#include "widgets/DatumEdit.h"
#include "widgets/MaskEdit.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <chrono>
#include <functional>
#include <optional>

namespace app {
namespace {

platform::IniDatei Einstellungen() {
    return platform::IniDatei(platform::EinstellungsDatei());
}

platform::Meldungen& Meldungen() {
    return platform::Meldungen::Instanz();
}

} // namespace

TLogForm::TLogForm(core::Kontest& kontest, core::Erfassung& erfassung)
    : kontest_(kontest), erfassung_(erfassung) {
    setObjectName(QStringLiteral("LogForm"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    FormCreate();
}

TLogForm::~TLogForm() = default;

// ---------------------------------------------------------------------------------------------
// Start-up

void TLogForm::FormCreate() {
    setupUi(this, &kontest_.Liste());
    HandlerVerbinden();

    // 3. the settings, 5. the special lists from the program's directory
    const core::HauptfensterLage lage{x(), y(), frameGeometry().width()};
    const core::StartEinstellungen e = kontest_.EinstellungenLaden(lage);
    mnuStarthinweise->setChecked(e.starthinweise);
    mnuDokVorschlag->setChecked(e.dokVorschlag);
    erfassung_.DokVorschlagSchalten(e.dokVorschlag);
    // The copies of the log report to their panel; the first one is asked for once the log is
    // loaded.
    sicherung_ = std::make_unique<SicherungAnbindung>(kontest_, Meldungen(), pnlSicherung, this);
    // 4. the stored position, and the zoom and contrast, which may have to show it elsewhere
    move(kontest_.Ini().LogformLeft, kontest_.Ini().LogformTop);
    zoom_ =
        std::make_unique<FensterZoom>(this, Rollbereich, Flaeche, StatusRollbereich, Statuszeilen);
    zoom_->LageUebernehmen();
    ZoomAnwenden(kontest_.Ini().Zoom);
    mnuKontrast->setChecked(kontest_.Ini().Kontrast);
    KontrastAnwenden(kontest_.Ini().Kontrast);
    statistik_ = std::make_unique<StatistikAnzeige>(kontest_, erfassung_, pnlRate, this);

    // 6. the entry page in front and its displays
    TabbedNotebook1->setCurrentIndex(0);
    QSONrOutLabel1->setText(kontest_.Ini().FDmanagerDOK);
    Bandauswahl->setEditText(QString::fromLatin1(core::Vorgabeband.text));
    edtOfflineDatum->SetzeDatum(erfassung_.KontestDatum());
    connect(edtOfflineDatum, &QDateEdit::dateChanged, this,
            [this](QDate datum) { erfassung_.KontestDatumSetzen(datum); });

    // 8. the mode, ticked
    ModeAnwenden(core::Daten(erfassung_.Modus()));

    // 9. the title, 10. the clock
    setWindowTitle(StartTitel());
    UhrStarten();

    // 11. - 15. the log, the list, the count and the evaluation
    const core::Kontest::LogStart geladen = kontest_.LogLaden();
    if (geladen.bandGelesen)
        Bandauswahl->setEditText(geladen.letztesBand);
    for (const QString& m : geladen.meldungen)
        Meldungen().Zeige(m);
    ZeigeAnzahl();
    ZeigeAuswertung(geladen.auswertung);
    statistik_->Zeigen();
    ArchivLaden();
    kontest_.BeiNeuemLog([this] { NeuesLogZeigen(); });

    // 16. Enter as Tab, and the focus handlers of the entry mask
    tastenHaken_ = std::make_unique<TastenHaken>(TastenHaken::Ziele{
        this,
        {CallMaskEdit, RSToutMaskEdit, RSTinMaskEdit, QSONrInMaskEdit, ZeitEdit1},
        [this] { return erfassung_.EnterSperre(); },
        SpeichernButton,
        QsoGrid,
        TabbedNotebook1,
        Hallo1,
        [this](int taste) { SpeichernButtonKeyPress(taste); },
        [this](int taste) { listenSeite_->QsoGridKeyDown(taste); },
        [this] { FokusAuf(CallMaskEdit); }});
    fokus_ = std::make_unique<FokusVerteiler>(this);
    FeldHandlerSetzen();
    connect(qApp, &QGuiApplication::focusWindowChanged, fokus_.get(),
            [this](QWindow* fenster) { FensterAktiviert(fenster); });
    // The callsign field is the first control: its entry handler runs when the window first
    // gives it the focus.
    CallMaskEdit->setFocus();

    // The rig, as Log.ini [Transceiver] wants it.
    trx_ = std::make_unique<TrxAnbindung>(
        erfassung_,
        TrxAnbindung::Ziele{pnlTrx, Bandauswahl,
                            [this] { return fokus_->AktivesFeld() == Bandauswahl; },
                            [this](const core::BetriebsartDaten& d) { ModeAnwenden(d); }},
        this);
    trx_->Anwenden(transceiver::TransceiverEinstellungenLesen(Einstellungen()));
}

void TLogForm::HandlerVerbinden() {
    const std::pair<QAction*, void (TLogForm::*)()> menue[] = {
        {NeuKontest, &TLogForm::NeuKontestClick},
        {mnuSTF, &TLogForm::mnuSTFClick},
        {mnuADIF, &TLogForm::mnuADIFClick},
        {mnuPDF, &TLogForm::mnuPDFClick},
        {mnuDrucken, &TLogForm::mnuDruckenClick},
        {mnuEinreichen, &TLogForm::mnuEinreichenClick},
        {mnuEnde, &TLogForm::mnuEndeClick},
        {Stationsangaben1, &TLogForm::Stationsangaben1Click},
        {mnuSonderstationen, &TLogForm::mnuSonderstationenClick},
        {mnuSonderDOKliste, &TLogForm::mnuSonderDOKlisteClick},
        {mnuListenNeuEinlesen, &TLogForm::mnuListenNeuEinlesenClick},
        {mnuOfflineerfassung, &TLogForm::mnuOfflineerfassungClick},
        {mnuDokVorschlag, &TLogForm::mnuDokVorschlagClick},
        {mnuUhrUTC, &TLogForm::mnuUhrUTCClick},
        {mnuLokalzeit, &TLogForm::mnuLokalzeitClick},
        {mnuProgramminfo, &TLogForm::mnuProgramminfoClick},
        {mnuVerCheck, &TLogForm::mnuVerCheckClick},
        {mnuStarthinweise, &TLogForm::mnuStarthinweiseClick},
        {mnuTransceiver, &TLogForm::mnuTransceiverClick},
        {mnuSicherung, &TLogForm::mnuSicherungClick},
        {mnuStatistik, &TLogForm::mnuStatistikClick},
        {mnuKontrast, &TLogForm::mnuKontrastClick},
    };
    for (const auto& [aktion, handler] : menue)
        connect(aktion, &QAction::triggered, this, handler);
    for (const core::Betriebsart art : core::AlleBetriebsarten)
        connect(ModeAktion(art), &QAction::triggered, this,
                [this, art] { WaehleBetriebsart(art); });
    connect(ToolButton1, &QToolButton::clicked, this, &TLogForm::mnuDruckenClick);
    connect(ToolButton2, &QToolButton::clicked, this, &TLogForm::mnuPDFClick);
    connect(ToolButton3, &QToolButton::clicked, this, &TLogForm::ToolButton3Click);
    connect(ToolButton4, &QToolButton::clicked, this, &TLogForm::ToolButton4Click);
    connect(SpeichernButton, &QPushButton::clicked, this, &TLogForm::SpeichernButtonClick);
    connect(VerwerfenButton, &QPushButton::clicked, this, &TLogForm::VerwerfenButtonClick);
    connect(CallMaskEdit, &QLineEdit::textChanged, this, &TLogForm::CallMaskEditChange);
    // The operator's first keystroke makes a suggested DOK his own.
    connect(QSONrInMaskEdit, &QLineEdit::textEdited, this, &TLogForm::DokVorschlagZuruecknehmen);
    connect(TabbedNotebook1, &QTabWidget::tabBarClicked, this,
            [this] { QTimer::singleShot(0, this, &TLogForm::TabbedNotebook1Click); });
    listenSeite_ = new QsoListenSeite(kontest_, QsoGrid, this, [this](const core::Auswertung& a) {
        ZeigeAnzahl();
        ZeigeAuswertung(a);
        statistik_->Zeigen();
    });
    connect(TabbedNotebook1, &QTabWidget::currentChanged, this, [this](int seite) {
        if (seite == 1)
            listenSeite_->Gezeigt();
    });
    connect(mnuGroesser, &QAction::triggered, this,
            [this] { ZoomAendern(zoom_->Zoom() + core::ZoomSchritt); });
    connect(mnuKleiner, &QAction::triggered, this,
            [this] { ZoomAendern(zoom_->Zoom() - core::ZoomSchritt); });
    connect(mnuNormalgroesse, &QAction::triggered, this, [this] { ZoomAendern(100); });
    connect(UhrTimer1, &QTimer::timeout, this, &TLogForm::UhrTimer1Timer);
    connect(HinweisTimer, &QTimer::timeout, this, &TLogForm::HinweisTimerTimer);
    lblMode->installEventFilter(this);
    // The archive's station count in the tool tip includes the stations saved since it was read.
    connect(Einstellungen1, &QMenu::aboutToShow, this, &TLogForm::ArchivAnzeigen);
}

// The table of the entry mask's enter and leave handlers. Every masked edit checks its mask before
// its own leave handler and remembers its state for Escape when it is entered.
void TLogForm::FeldHandlerSetzen() {
    using H = FokusVerteiler::Handler;
    const auto maske = [](widgets::TMaskEdit* feld, std::function<bool()> verlassen,
                          std::function<void()> betreten) {
        return H{[feld] { return feld->VerlassenPruefen(); }, std::move(verlassen),
                 [feld, betreten = std::move(betreten)] {
                     feld->MerkeStand();
                     if (betreten)
                         betreten();
                 }};
    };
    const auto ohne = [this](void (TLogForm::*handler)()) {
        return [this, handler] {
            (this->*handler)();
            return true;
        };
    };
    fokus_->Setze(CallMaskEdit, maske(CallMaskEdit, ohne(&TLogForm::CallMaskEditExit),
                                      [this] { CallMaskEditEnter(); }));
    fokus_->Setze(RSToutMaskEdit, maske(
                                      RSToutMaskEdit, [this] { return RSToutMaskEditExit(); },
                                      [this] { RSToutMaskEditEnter(); }));
    fokus_->Setze(RSTinMaskEdit, maske(RSTinMaskEdit, ohne(&TLogForm::RSTinMaskEditExit),
                                       [this] { RSTinMaskEditEnter(); }));
    fokus_->Setze(QSONrInMaskEdit,
                  maske(QSONrInMaskEdit, nullptr, [this] { QSONrInMaskEditEnter(); }));
    // The time field, which only the capture after the contest reaches, runs the received DOK's
    // enter handler: it too insists on a checked callsign.
    fokus_->Setze(ZeitEdit1, maske(ZeitEdit1, nullptr, [this] { QSONrInMaskEditEnter(); }));
    fokus_->Setze(BemerkungEdit, maske(BemerkungEdit, nullptr, [this] { BemerkungEditEnter(); }));
    fokus_->Setze(Bandauswahl, H{nullptr, ohne(&TLogForm::BandauswahlExit), nullptr});
    fokus_->Setze(TabbedNotebook1, H{nullptr, nullptr, [this] { TabbedNotebook1Enter(); }});
    fokus_->Setze(TabbedNotebook1->tabBar(),
                  H{nullptr, nullptr, [this] { TabbedNotebook1Enter(); }});
}

QString TLogForm::StartTitel() const {
    return kontest_.Ini().Kontestbezeichnung + QStringLiteral(" / ") + kontest_.Ini().Stationscall +
           QStringLiteral(" -") + QStringLiteral("Tarvex");
}

void TLogForm::FensterErzeugen() {
    StartInfoForm = std::make_unique<dialogs::TStartInfoForm>(
        HinweisTitel, HinweisTexte, [this](bool an) { mnuStarthinweise->setChecked(an); }, this);
    const suche::SuchLage suchLage{
        [this](const core::HauptfensterLage& l) { return kontest_.SuchEinstellungenLaden(l); },
        [this](int left, int top) { kontest_.SuchPositionSpeichern(left, top); }};
    SuchForm = std::make_unique<suche::TSuchForm>(
        kontest_.Ini(), suchLage, kontest_.Log(), this,
        [this](Qt::FocusReason grund) { CallMaskEdit->setFocus(grund); });
    SuchForm->SetzeArchiv([this](const QString& call) { return kontest_.Archiv().Dok(call); });
    SuchForm->ZoomSetzen(zoom_->Zoom());
    AutomatischeSuche1->setChecked(SuchForm->AutoSuche());
    connect(AutomatischeSuche1, &QAction::triggered, SuchForm.get(),
            &suche::TSuchForm::AutoSucheSetzen);
    connect(SuchForm.get(), &suche::TSuchForm::AutoSucheGeaendert, AutomatischeSuche1,
            &QAction::setChecked);
    StationsangabenDlg = std::make_unique<dialogs::TStationsangabenDlg>(
        kontest_.Ini(),
        [this](const core::IniRecord& neu) {
            kontest_.StationsangabenAendern(neu);
            QSONrOutLabel1->setText(kontest_.Ini().FDmanagerDOK);
            setWindowTitle(dialogs::TitelNachSpeichern(kontest_.Ini(), erfassung_.Modus() ==
                                                                           core::Betriebsart::SSB));
        },
        this);
    LogFormInfo = std::make_unique<dialogs::TLogFormInfo>(this);
    LogUpdate = std::make_unique<dialogs::TfrmLogUpdate>(
        dialogs::UpdateNaehte{platform::Meldungen::Instanz(), platform::Shell::Instanz(),
                              platform::Programmstart::Instanz()},
        this);
    frmLogPdf = std::make_unique<report::TfrmLogPdf>(kontest_, platform::Meldungen::Instanz(),
                                                     platform::Uhr::Instanz(),
                                                     platform::Shell::Instanz(), this);
    frmPrintPreview = std::make_unique<report::TfrmPrintPreview>(
        kontest_, platform::Drucker::Instanz(), platform::Uhr::Instanz(),
        platform::Meldungen::Instanz(), this);
    TransceiverDlg = std::make_unique<dialogs::TTransceiverDlg>(
        [this](const transceiver::TransceiverEinstellungen& neu) {
            // Log.ini first: settings that cannot be written are not taken either.
            platform::IniDatei ini = Einstellungen();
            transceiver::TransceiverEinstellungenSchreiben(ini, neu);
            trx_->Anwenden(neu);
        },
        [this](const transceiver::TransceiverEinstellungen& e, TrxAnbindung::Bericht fertig) {
            trx_->Testen(e, std::move(fertig));
        },
        this);
    LogEinreichenDlg = std::make_unique<dialogs::TLogEinreichenDlg>(
        kontest_,
        dialogs::EinreichenNaehte{
            platform::Meldungen::Instanz(), platform::Shell::Instanz(), platform::Uhr::Instanz(),
            [this] {
                // Modal from here; hiding it ends the wait.
                StationsangabenDlg->hide();
                StationsangabenDlg->DatenVeraendert = false;
                StationsangabenDlg->exec();
            },
            [this] {
                const core::Auswertung a = kontest_.Auswerten();
                ZeigeAuswertung(a);
                return a;
            },
            [this](const QString& datei) {
                report::PdfAuswertungSchreiben(kontest_, platform::Uhr::Instanz(),
                                               platform::Shell::Instanz(), datei);
            }},
        this);
}

QWidget* TLogForm::AktivesFeld() const {
    return fokus_ ? fokus_->AktivesFeld() : nullptr;
}

void TLogForm::FokusAuf(QWidget* ziel) {
    fokus_->FokusAuf(ziel);
}

// ---------------------------------------------------------------------------------------------
// Activation

// The window counts as activated when it is first activated, and when the focus comes back to
// it from a window of the program that is not modal (the station data dialog). Returning from a
// message box or another modal window is no activation; the search window never takes the focus.
void TLogForm::FensterAktiviert(QWindow* fenster) {
    QWidget* neu = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() && w->windowHandle() == fenster)
            neu = w;
    if (!neu)
        return;
    const QWidget* vorher = letztesFenster_;
    letztesFenster_ = neu;
    if (neu != this)
        return;
    if (ersteAktivierung_) {
        ersteAktivierung_ = false;
        FormActivate();
    } else if (vorher && vorher == StationsangabenDlg.get()) {
        FormActivate();
    }
}

void TLogForm::FormActivate() {
    dialogs::HinweiseAufbauen(HinweisTitel, HinweisTexte, kontest_.Ini().FDmanagerName);
    if (mnuStarthinweise->isChecked())
        HinweisTimer->start();
}

// The mode label is clicked like a button.
bool TLogForm::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt != lblMode || ereignis->type() != QEvent::MouseButtonRelease)
        return QMainWindow::eventFilter(objekt, ereignis);
    if (lblMode->isEnabled())
        lblModeClick();
    return true;
}

// ---------------------------------------------------------------------------------------------
// The entry mask: the rules are the entry model's, the window moves the focus and the buttons.

void TLogForm::CallMaskEditEnter() {
    if (const std::optional<QString> zeit = erfassung_.RufzeichenBetreten(CallMaskEdit->Text()))
        ZeitEdit1->SetzeText(*zeit);
}

void TLogForm::CallMaskEditChange() {
    if (SuchForm)
        SuchForm->PositionPruefen();
    erfassung_.RufzeichenGeaendert(CallMaskEdit->Text());
    const QString call = core::Erfassung::Rufzeichen(CallMaskEdit->Text());
    // An emptied callsign cannot be saved: the buttons wait for the next filled one.
    if (call.isEmpty())
        ButtonsSchalten(false);
    if (SuchForm)
        SuchForm->Armieren(call);
}

void TLogForm::CallMaskEditExit() {
    const bool gefuellt = !core::Erfassung::Rufzeichen(CallMaskEdit->Text()).isEmpty();
    ButtonsSchalten(gefuellt);
    if (gefuellt && SuchForm)
        SuchForm->Anhalten();
}

void TLogForm::ButtonsSchalten(bool an) {
    SpeichernButton->setEnabled(an);
    VerwerfenButton->setEnabled(an);
}

// False when the callsign was refused; the focus is then on its way back to the callsign field.
bool TLogForm::Rufzeichenregel() {
    const core::Erfassung::Regel r =
        erfassung_.Rufzeichenregel(CallMaskEdit->Text(), QSONrInMaskEdit->Text());
    if (r.dok)
        DokZeigen(*r.dok);
    if (!r.angenommen) {
        ButtonsSchalten(false);
        FokusAuf(CallMaskEdit);
    }
    return r.angenommen;
}

// The received DOK as the suggestion left it: a suggestion in its own colours, until the operator
// types.
void TLogForm::DokZeigen(const QString& text) {
    QSONrInMaskEdit->SetzeText(text);
    DokFarbenSetzen();
}

// In high contrast the style sheet colours the suggestion, by the field's property "vorschlag";
// the field is polished again after its palette changed, since a palette set under a style sheet
// would hide the sheet's colours.
void TLogForm::DokFarbenSetzen() {
    const bool vorschlag = erfassung_.DokIstVorschlag();
    if (!vorschlag || mnuKontrast->isChecked()) {
        QSONrInMaskEdit->setPalette(QPalette());
    } else {
        QPalette farben = QSONrInMaskEdit->palette();
        const QColor schrift(0, 0, 192);
        farben.setColor(QPalette::Text, schrift);
        farben.setColor(QPalette::HighlightedText, schrift);
        farben.setColor(QPalette::Highlight, QColor(255, 255, 160));
        QSONrInMaskEdit->setPalette(farben);
    }
    QSONrInMaskEdit->setProperty("vorschlag", vorschlag);
    QSONrInMaskEdit->style()->unpolish(QSONrInMaskEdit);
    QSONrInMaskEdit->style()->polish(QSONrInMaskEdit);
}

void TLogForm::DokVorschlagZuruecknehmen() {
    if (erfassung_.DokVorschlagZuruecknehmen())
        DokFarbenSetzen();
}

void TLogForm::RapportBetreten(widgets::TMaskEdit* feld) {
    if (!Rufzeichenregel())
        return;
    if (feld->Text().isEmpty())
        feld->SetzeText(QStringLiteral("599")); // a two-digit mask keeps "59"
    feld->selectAll();
}

void TLogForm::RSToutMaskEditEnter() {
    RapportBetreten(RSToutMaskEdit);
}

void TLogForm::RSTinMaskEditEnter() {
    RapportBetreten(RSTinMaskEdit);
}

void TLogForm::QSONrInMaskEditEnter() {
    if (Rufzeichenregel())
        QSONrInMaskEdit->selectAll();
}

void TLogForm::BemerkungEditEnter() {
    Rufzeichenregel();
}

bool TLogForm::RSToutMaskEditExit() {
    const QString text = core::Erfassung::OhneLeerzeichen(RSToutMaskEdit->Text());
    RSToutMaskEdit->SetzeText(text);
    return erfassung_.RapportGegebenPruefen(text);
}

void TLogForm::RSTinMaskEditExit() {
    RSTinMaskEdit->SetzeText(core::Erfassung::OhneLeerzeichen(RSTinMaskEdit->Text()));
}

void TLogForm::BandauswahlExit() {
    const QString band = core::Erfassung::BandNachVerlassen(Bandauswahl->currentText());
    if (band != Bandauswahl->currentText())
        Bandauswahl->setEditText(band);
    if (trx_)
        trx_->BandVerlassen();
}

void TLogForm::VerwerfenButtonClick() {
    if (fokus_->VerlassenAbgelehnt() && sender() == VerwerfenButton)
        return;
    ButtonsSchalten(false);
    CallMaskEdit->SetzeText(QString());
    QSONrInMaskEdit->SetzeText(QString());
    DokVorschlagZuruecknehmen();
    BemerkungEdit->SetzeText(QString());
    ModeAnwenden(erfassung_.QsoBeenden());
    FokusAuf(CallMaskEdit);
}

void TLogForm::SpeichernButtonClick() {
    // A click whose focus move the field refused (an invalid report) does not save.
    if (SpeichernButton->isEnabled() && !fokus_->VerlassenAbgelehnt())
        Speichern(false);
}

void TLogForm::SpeichernButtonKeyPress(int taste) {
    if (taste == 27)
        VerwerfenButtonClick();
    else if (taste == 13 && SpeichernButton->isEnabled())
        Speichern(true);
}

void TLogForm::Speichern(bool mitTaste) {
    // Enter in the band box saves without leaving it: its leave rule applies all the same.
    BandauswahlExit();
    core::QsoWerte felder;
    felder.Zeit = ZeitEdit1->Text();
    felder.Call = CallMaskEdit->Text();
    felder.RstAus = RSToutMaskEdit->Text();
    felder.DokAus = QSONrOutLabel1->text();
    felder.RstEin = RSTinMaskEdit->Text();
    felder.DokEin = QSONrInMaskEdit->Text();
    felder.Band = Bandauswahl->currentText();
    felder.Bemerkung = BemerkungEdit->Text();
    const core::Kontest::Gespeichert g = erfassung_.Speichern(felder, mitTaste);
    ZeigeAnzahl();
    ZeigeAuswertung(g.auswertung);
    statistik_->Zeigen();
    QSONrOutLabel1->setText(kontest_.Ini().FDmanagerDOK);
    VerwerfenButtonClick();
}

// ---------------------------------------------------------------------------------------------
// Modes

void TLogForm::ModeAnwenden(const core::BetriebsartDaten& d) {
    RSTinMaskEdit->SetzeMaske(QString::fromLatin1(d.maske));
    RSTinMaskEdit->SetzeText(QString::fromLatin1(d.rapport));
    RSToutMaskEdit->SetzeMaske(QString::fromLatin1(d.maske));
    RSToutMaskEdit->SetzeText(QString::fromLatin1(d.rapport));
    lblMode->setText(QString::fromLatin1(d.label));
    ModeAktion(d.art)->setChecked(true);
    if (trx_)
        trx_->Anzeigen();
}

void TLogForm::WaehleBetriebsart(core::Betriebsart art) {
    ModeAnwenden(erfassung_.ModusWaehlen(art));
}

void TLogForm::lblModeClick() {
    lblMode->setEnabled(false);
    WaehleBetriebsart(core::NaechsteImKreis(erfassung_.Modus()));
    lblMode->setEnabled(true);
}

// ---------------------------------------------------------------------------------------------
// Clock

void TLogForm::UhrStarten() {
    erfassung_.UhrStarten();
    (erfassung_.Utc() ? mnuUhrUTC : mnuLokalzeit)->setChecked(true);
    lblZeitmode->setText(erfassung_.ZeitmodusText());
    Panel2->setText(erfassung_.ZeitText());
    UhrTimer1->start();
}

void TLogForm::UhrTimer1Timer() {
    const core::Erfassung::Takt t = erfassung_.UhrTakt(CallMaskEdit->hasFocus(), ZeitEdit1->Text());
    Panel2->setText(t.panel);
    if (t.zeit)
        ZeitEdit1->SetzeText(*t.zeit);
    statistik_->Takt();
}

void TLogForm::ZeitmodusWaehlen(bool utc) {
    const std::optional<QString> zeit = erfassung_.ZeitmodusWaehlen(utc, ZeitEdit1->Text());
    (utc ? mnuUhrUTC : mnuLokalzeit)->setChecked(true);
    lblZeitmode->setText(erfassung_.ZeitmodusText());
    if (zeit)
        ZeitEdit1->SetzeText(*zeit);
    statistik_->Zeigen();
}

void TLogForm::mnuUhrUTCClick() {
    ZeitmodusWaehlen(true);
}

void TLogForm::mnuLokalzeitClick() {
    ZeitmodusWaehlen(false);
}

void TLogForm::ToolButton3Click() {
    erfassung_.VersatzMelden();
}

void TLogForm::mnuOfflineerfassungClick() {
    // The action has already flipped its check mark.
    const bool an = mnuOfflineerfassung->isChecked();
    edtOfflineDatum->SetzeDatum(erfassung_.NachKontestSchalten(an));
    edtOfflineDatum->setVisible(an);
    lblOfflineDatum->setVisible(an);
    SetzeTabReihenfolge(an);
    statistik_->Zeigen();
}

// ---------------------------------------------------------------------------------------------
// DOK suggestion from earlier evenings

void TLogForm::ArchivLaden() {
    archivLeser_ = std::make_unique<core::ArchivLeser>(kontest_);
    connect(archivLeser_.get(), &core::ArchivLeser::Bereit, this, [this] {
        ArchivAnzeigen();
        emit ArchivBereit();
    });
    ArchivAnzeigen();
}

bool TLogForm::ArchivGeladen() const {
    return !archivLeser_ || archivLeser_->Fertig();
}

void TLogForm::ArchivAnzeigen() {
    mnuDokVorschlag->setToolTip(
        ArchivGeladen() ? QStringLiteral("Archiv: %1 Stationen").arg(kontest_.Archiv().Stationen())
                        : QStringLiteral("Archiv wird gelesen"));
}

void TLogForm::mnuDokVorschlagClick() {
    erfassung_.DokVorschlagSchalten(mnuDokVorschlag->isChecked());
    platform::IniDatei ini = Einstellungen();
    core::DokVorschlagSchreiben(ini, mnuDokVorschlag->isChecked());
}

// ---------------------------------------------------------------------------------------------
// Zoom and contrast

void TLogForm::ZoomAendern(int prozent) {
    const int neu = core::ZoomBegrenzt(prozent);
    if (neu == zoom_->Zoom())
        return;
    ZoomAnwenden(neu);
    kontest_.ZoomSetzen(neu);
}

void TLogForm::ZoomAnwenden(int prozent) {
    zoom_->Anwenden(prozent);
    if (SuchForm)
        SuchForm->ZoomSetzen(prozent);
}

// The window's frame is known once it is shown: the size and place are checked again with it.
void TLogForm::showEvent(QShowEvent* ereignis) {
    QMainWindow::showEvent(ereignis);
    if (!ereignis->spontaneous())
        zoom_->Anpassen();
}

void TLogForm::mnuKontrastClick() {
    // The action has already flipped its check mark.
    KontrastAnwenden(mnuKontrast->isChecked());
    kontest_.KontrastSetzen(mnuKontrast->isChecked());
}

void TLogForm::KontrastAnwenden(bool an) {
    widgets::KontrastSetzen(TabbedNotebook1, an);
    ListeKontrast(an);
    DokFarbenSetzen();
}

// ---------------------------------------------------------------------------------------------
// Evaluation, lists, exports, windows

void TLogForm::ZeigeAuswertung(const core::Auswertung& a) {
    if (a.DistriktskennerUngueltig)
        Meldungen().Zeige(QString::fromUtf8(scoring::UngueltigerDistriktskennerText));
    Panel3->setText(scoring::MultisText(a));
    pnlQsoPunkte->setText(scoring::PunkteText(a));
}

void TLogForm::ZeigeAnzahl() {
    // Between saves the counter is one ahead of the QSOs logged.
    pnlQsoAnzahl->setText(QStringLiteral("QSO Anzahl: ") +
                          QString::number(kontest_.QsoNummer() - 1));
}

void TLogForm::NeuKontestClick() {
    Meldungen().Zeige(QStringLiteral(
        "Beenden Sie das Progamm und beseitigen Sie die LOG.TXT. Dann starten Sie neu"));
}

void TLogForm::mnuEndeClick() {
    close();
}

void TLogForm::Stationsangaben1Click() {
    StationsangabenDlg->DatenVeraendert = false;
    StationsangabenDlg->show();
    StationsangabenDlg->raise();
    StationsangabenDlg->activateWindow();
}

// The exports read LOG.TXT: QSOs still waiting for the disk get one more try, and if some are
// still missing, the operator hears so before the export goes on without them.
void TLogForm::VorDemExport() {
    if (kontest_.AusstehendeSchreiben())
        return;
    Meldungen().Warnung(Ausstehend(QStringLiteral("fehlt"), QStringLiteral("fehlen")) +
                        QStringLiteral(" im Export."));
}

void TLogForm::mnuSTFClick() {
    VorDemExport();
    const exporte::ExportErgebnis r = exporte::StfExport(
        core::Kontest::LogPfad(), platform::ProgrammDatei(QStringLiteral("LOG.STF")),
        kontest_.Ini(), kontest_.QsoNummer(), Panel3->text(), pnlQsoPunkte->text(),
        QString::fromLatin1(platform::DateiVersion), platform::Uhr::Instanz().Jetzt());
    if (r.geschrieben)
        Meldungen().Zeige(r.meldung);
}

void TLogForm::mnuADIFClick() {
    VorDemExport();
    const exporte::ExportErgebnis r = exporte::AdifExport(
        core::Kontest::LogPfad(), platform::ProgrammDatei(QStringLiteral("LOG.ADI")));
    if (r.geschrieben)
        Meldungen().Zeige(r.meldung);
}

// The modal windows of the menu and the toolbar, once FensterErzeugen made them; the keyboard
// comes back to this window.
void TLogForm::ZeigeModal(QDialog* fenster) {
    if (!fenster)
        return;
    fenster->exec();
    activateWindow();
}

void TLogForm::mnuPDFClick() {
    ZeigeModal(frmLogPdf.get());
}

void TLogForm::mnuDruckenClick() {
    ZeigeModal(frmPrintPreview.get());
}

void TLogForm::mnuEinreichenClick() {
    if (!LogEinreichenDlg)
        return;
    LogEinreichenDlg->Oeffnen();
    ZeigeModal(LogEinreichenDlg.get());
}

void TLogForm::NeuesLogZeigen() {
    ZeigeAnzahl();
    ZeigeAuswertung(kontest_.LetzteAuswertung());
    statistik_->Zeigen();
    ArchivAnzeigen();
    // The closed evening's QSOs are no search results of the new one.
    if (SuchForm) {
        SuchForm->ResetSuchGrid();
        SuchForm->Verbergen();
    }
}

void TLogForm::mnuProgramminfoClick() {
    ZeigeModal(LogFormInfo.get());
}

void TLogForm::mnuVerCheckClick() {
    ZeigeModal(LogUpdate.get());
}

void TLogForm::mnuSonderstationenClick() {
    platform::Shell::Instanz().OeffneDatei(
        platform::ProgrammDatei(QString::fromLatin1(core::SonderCallDatei)));
}

void TLogForm::mnuSonderDOKlisteClick() {
    platform::Shell::Instanz().OeffneDatei(
        platform::ProgrammDatei(QString::fromLatin1(core::SonderDokDatei)));
}

void TLogForm::mnuListenNeuEinlesenClick() {
    Meldungen().Zeige(kontest_.SonderListenNeuEinlesen());
}

void TLogForm::mnuStarthinweiseClick() {
    platform::IniDatei ini = Einstellungen();
    core::StarthinweiseSchreiben(ini, mnuStarthinweise->isChecked());
}

void TLogForm::mnuTransceiverClick() {
    if (!TransceiverDlg)
        return;
    TransceiverDlg->Zeigen(trx_->Einstellungen());
    ZeigeModal(TransceiverDlg.get());
}

void TLogForm::mnuSicherungClick() {
    ZeigeModal(sicherung_->Dialog());
}

void TLogForm::mnuStatistikClick() {
    statistik_->FensterOeffnen();
}

void TLogForm::ToolButton4Click() {
    HinweisTimer->start();
}

void TLogForm::HinweisTimerTimer() {
    HinweisTimer->stop();
    ZeigeModal(StartInfoForm.get());
}

void TLogForm::TabbedNotebook1Enter() {
    if (Bandauswahl->currentText().isEmpty())
        Bandauswahl->setEditText(Bandauswahl->itemText(0));
    FokusAuf(CallMaskEdit);
}

void TLogForm::TabbedNotebook1Click() {
    if (TabbedNotebook1->currentIndex() == 0)
        FokusAuf(CallMaskEdit);
}

// ---------------------------------------------------------------------------------------------
// Closing

// What happens to the QSOs still waiting for the disk, `einer` or `mehrere` of them.
QString TLogForm::Ausstehend(const QString& einer, const QString& mehrere) const {
    const qsizetype n = kontest_.Ausstehend().size();
    return (n == 1 ? QStringLiteral("Ein QSO ist") : QStringLiteral("%1 QSOs sind").arg(n)) +
           QStringLiteral(" noch nicht in LOG.TXT gespeichert (rot in der QSO-Liste) und ") +
           (n == 1 ? einer : mehrere);
}

void TLogForm::closeEvent(QCloseEvent* ereignis) {
    // Stays open if Log.ini cannot be written: the error goes to the handler of unexpected
    // errors with the event still refused.
    ereignis->ignore();
    // QSOs that could not be written get one more try; what is still not on the disk would be
    // lost with the program, so the operator may keep it open and free the disk first.
    if (!kontest_.AusstehendeSchreiben() &&
        Meldungen().Frage(Ausstehend(QStringLiteral("geht"), QStringLiteral("gehen")) +
                              QStringLiteral(" beim Beenden verloren.\r\nProgramm offen lassen, "
                                             "um den Fehler zu beheben?"),
                          platform::Knoepfe::JaNein) == platform::Knopf::Ja)
        return;
    // A place the window took only to stay on the screen is not stored.
    const QPoint lage = zoom_->GespeicherteLage();
    kontest_.BeimSchliessenSpeichern(lage.x(), lage.y());
    if (SuchForm)
        SuchForm->Schliessen();
    statistik_->Schliessen();
    trx_->Beenden();
    sicherung_->Abschliessen();
    ereignis->accept();
    QMainWindow::closeEvent(ereignis);
}

} // namespace app
