// The main window's controls as the builder lays them out: menu, toolbar, the two notebook pages
// and the status panels, with their names, captions, fonts and places. It builds and wires nothing
// of the window's behaviour; TLogForm connects the handlers.
#include "app/TLogFormUi.h"

#include "core/Baender.h"
#include "core/Betriebsart.h"
#include "core/QsoListe.h"
#include "widgets/Ansicht.h"
#include "widgets/BandAuswahl.h"
#include "widgets/DatumEdit.h"
#include "widgets/MaskEdit.h"

#include <QAction>
#include <QActionGroup>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <initializer_list>
#include <vector>

namespace app {
namespace {

// Rows whose QSO is not on the disk yet are drawn in red until it is.
// On black, in high contrast, a brighter red and bold, so that it does not rest on the colour
// alone.
class AusstehendDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Written by ListeKontrast and read each time a cell is painted; it stays false until then, so
    // the plain red is the default.
    bool kontrast = false;

protected:
    // The view calls this for each cell it paints. The base class fills the option from the model
    // first, so the colours below only override what the model gave.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // Rows without the flag keep the base style. An unanswered role gives an invalid QVariant,
        // and toBool() on that is false, so such a row stays plain.
        if (!index.data(core::QsoListenModell::AusstehendRolle).toBool())
            return;
        // With contrast off, this is the standard red for both the normal and the selected text.
        const QColor rot = kontrast ? QColor(255, 64, 64) : QColor(Qt::red);
        option->palette.setColor(QPalette::Text, rot);
        // On the yellow selection of high contrast a dark red reads better.
        option->palette.setColor(QPalette::HighlightedText, kontrast ? QColor(176, 0, 0) : rot);
        // Bold comes only with contrast. In normal mode the row differs from the others by colour
        // alone.
        if (kontrast)
            option->font.setBold(true);
    }
};

// The size is set in pixels, not points, to match the pixel geometries every control below is
// placed with.
QFont Schrift(const QString& familie, int pixel, bool fett = false) {
    QFont f(familie);
    f.setPixelSize(pixel);
    f.setBold(fett);
    return f;
}

// The label is a child of `eltern`, which deletes it. It has a fixed geometry and no layout, like
// every control on the pages.
QLabel* Beschriftung(QWidget* eltern, const QString& text, QRect lage, const QFont& schrift) {
    auto* l = new QLabel(text, eltern);
    l->setGeometry(lage);
    l->setFont(schrift);
    return l;
}

// The name a screen reader says for a field or a display; its label points at it as well.
void Benennen(QWidget* feld, const char* name, QLabel* beschriftung = nullptr) {
    // Labels used as displays go through widgets::AnzeigeBenennen; every other widget gets the
    // accessible name directly.
    if (auto* anzeige = qobject_cast<QLabel*>(feld))
        widgets::AnzeigeBenennen(anzeige, QString::fromUtf8(name));
    else
        feld->setAccessibleName(QString::fromUtf8(name));
    // Only when a label is given does it become the buddy, tying the caption to the field it
    // names.
    if (beschriftung)
        beschriftung->setBuddy(feld);
}

// Between the toolbar and the status panels.
constexpr int NotebookHoehe = TLogFormUi::FlaechenHoehe - 29;

// Hints of the window's controls stay 15 seconds.
constexpr int HinweisDauer = 15000;

// Used only as the accessible description of the DOK field, with its line break kept.
const QString HinweisDokFeld =
    QStringLiteral("Bei Sonder-DOKs bitte den Betreiber-DOK verwenden.\r\nz.B: für CPU > Z22, oder "
                   "25MR > K32 eintragen.");

} // namespace

// Steps run in order: central widget and scroll areas, menu, toolbar on the surface, notebook and
// its two pages, status rows, then the window's size rule and the two timers. `modell` is stored
// in QsoModell and shown by the list page.
void TLogFormUi::setupUi(QMainWindow* fenster, core::QsoListenModell* modell) {
    // The surface with the toolbar and the notebook scrolls where the screen is too small for it;
    // the status rows below it stay in sight.
    auto* mitte = new QWidget(fenster);
    mitte->setObjectName(QStringLiteral("Mitte"));
    auto* spalte = new QVBoxLayout(mitte);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    Rollbereich = new QScrollArea(mitte);
    Rollbereich->setObjectName(QStringLiteral("Rollbereich"));
    Rollbereich->setFrameShape(QFrame::NoFrame);
    // Never a stop of the keyboard between the fields.
    Rollbereich->setFocusPolicy(Qt::NoFocus);
    // The scroll area and the surface get the same fixed size. The notebook's height is derived
    // from FlaechenHoehe as well.
    Rollbereich->setFixedSize(ClientBreite, FlaechenHoehe);
    auto* flaeche = new QWidget;
    Flaeche = flaeche;
    flaeche->setObjectName(QStringLiteral("Flaeche"));
    flaeche->setFixedSize(ClientBreite, FlaechenHoehe);
    // The surface is created without a parent; setWidget makes the scroll area its owner.
    Rollbereich->setWidget(flaeche);
    spalte->addWidget(Rollbereich);
    // Sideways, the status rows scroll too, on a screen narrower than they are.
    StatusRollbereich = new QScrollArea(mitte);
    StatusRollbereich->setObjectName(QStringLiteral("StatusRollbereich"));
    StatusRollbereich->setFrameShape(QFrame::NoFrame);
    StatusRollbereich->setFocusPolicy(Qt::NoFocus);
    // No vertical bar, so the two rows keep their height and can only scroll sideways.
    StatusRollbereich->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StatusRollbereich->setFixedSize(ClientBreite, 2 * StatusZeilenHoehe);
    // This is also created without a parent; setWidget below gives it its owner.
    Statuszeilen = new QWidget;
    Statuszeilen->setObjectName(QStringLiteral("Statuszeilen"));
    Statuszeilen->setFixedSize(ClientBreite, 2 * StatusZeilenHoehe);
    StatusRollbereich->setWidget(Statuszeilen);
    spalte->addWidget(StatusRollbereich);
    // From here on, the window owns `mitte` and everything under it.
    fenster->setCentralWidget(mitte);
    MenueAufbauen(fenster);
    WerkzeugleisteAufbauen(flaeche);
    TabbedNotebook1 = new QTabWidget(flaeche);
    TabbedNotebook1->setObjectName(QStringLiteral("TabbedNotebook1"));
    // The notebook starts at y = 29, just below the 29-pixel toolbar. Its height, NotebookHoehe,
    // is FlaechenHoehe - 29, so together they fill the surface.
    TabbedNotebook1->setGeometry(0, 29, ClientBreite, NotebookHoehe);
    auto* eingabe = new QWidget;
    auto* liste = new QWidget;
    // Tab index 0 is the entry mask and 1 is the list. The "&" in each title marks its mnemonic
    // letter.
    TabbedNotebook1->addTab(eingabe, QStringLiteral("&Dateneingabe"));
    TabbedNotebook1->addTab(liste, QStringLiteral("QSO-&Liste"));
    // The pages are filled after addTab, when the tab widget already owns them.
    EingabeseiteAufbauen(eingabe);
    ListenseiteAufbauen(liste, modell);
    StatusleisteAufbauen(Statuszeilen);
    // The main window's own layout then fixes the window to its size hint, so the user cannot
    // resize it.
    fenster->layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Each timer is a child of the window and dies with it. Only its interval is set; neither
    // timer is started here.
    const auto zeitgeber = [fenster](const char* name, int ms) {
        auto* t = new QTimer(fenster);
        t->setObjectName(QString::fromLatin1(name));
        t->setInterval(ms);
        return t;
    };
    // One tick per second for the clock.
    UhrTimer1 = zeitgeber("UhrTimer1", 1000);
    HinweisTimer = zeitgeber("HinweisTimer", 500);
    // A single shot: each start fires once, 500 ms later.
    HinweisTimer->setSingleShot(true);
}

void TLogFormUi::MenueAufbauen(QMainWindow* fenster) {
    auto* leiste = fenster->menuBar();
    auto* datei = leiste->addMenu(QStringLiteral("&Datei"));
    Hallo1 = datei;
    datei->setObjectName(QStringLiteral("Hallo1"));
    // Adds the item to `menu` and gives it the object name the program knows it by, the same as
    // the pointer member it is stored in.
    auto neu = [](QMenu* menu, const char* name, const QString& text) {
        QAction* a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    NeuKontest = neu(datei, "NeuKontest", QStringLiteral("&Neuer Kontest"));
    mnuSTF = neu(datei, "mnuSTF", QStringLiteral("STF Export"));
    mnuADIF = neu(datei, "mnuADIF", QStringLiteral("ADIF Export"));
    mnuPDF = neu(datei, "mnuPDF", QStringLiteral("Auswertung in PDF"));
    mnuDrucken = neu(datei, "mnuDrucken", QStringLiteral("&Drucke Papier"));
    mnuEinreichen = neu(datei, "mnuEinreichen", QStringLiteral("Log ein&reichen…"));
    mnuEnde = neu(datei, "mnuEnde", QStringLiteral("&Ende"));

    auto* einst = leiste->addMenu(QStringLiteral("Einstellungen"));
    einst->setObjectName(QStringLiteral("Einstellungen1"));
    Einstellungen1 = einst;
    Stationsangaben1 = neu(einst, "Stationsangaben1", QStringLiteral("Stationsangaben"));
    mnuSonderstationen =
        neu(einst, "mnuSonderstationen", QStringLiteral("Sonderstationsliste pflegen"));
    mnuSonderDOKliste = neu(einst, "mnuSonderDOKliste", QStringLiteral("Sonder-DOK-Liste pflegen"));
    mnuListenNeuEinlesen =
        neu(einst, "mnuListenNeuEinlesen", QStringLiteral("Sonderlisten neu einlesen"));
    mnuOfflineerfassung =
        neu(einst, "mnuOfflineerfassung", QStringLiteral("Erfassung nach Kontest"));
    // Checkable with no state set, so post-contest entry starts unchecked.
    mnuOfflineerfassung->setCheckable(true);
    mnuDokVorschlag = neu(einst, "mnuDokVorschlag", QStringLiteral("DOK-Vorschlag aus dem Archiv"));
    mnuDokVorschlag->setCheckable(true);
    // The archive suggestion starts switched on.
    mnuDokVorschlag->setChecked(true);
    // The item's tool tip tells how many stations the archive knows.
    einst->setToolTipsVisible(true);
    auto* uhr = einst->addMenu(QStringLiteral("Uhrzeit"));
    uhr->setObjectName(QStringLiteral("mnuUhrdifferenz"));
    // An action group is exclusive by default, so checking UTC unchecks Lokalzeit and the reverse.
    // Neither is checked here.
    auto* uhrGruppe = new QActionGroup(fenster);
    mnuUhrUTC = neu(uhr, "mnuUhrUTC", QStringLiteral("UTC"));
    mnuLokalzeit = neu(uhr, "mnuLokalzeit", QStringLiteral("Lokalzeit"));
    for (QAction* a : {mnuUhrUTC, mnuLokalzeit}) {
        a->setCheckable(true);
        uhrGruppe->addAction(a);
    }
    mnuTransceiver = neu(einst, "mnuTransceiver", QStringLiteral("Transceiver…"));
    mnuSicherung = neu(einst, "mnuSicherung", QStringLiteral("Sicherung…"));
    einst->addSeparator()->setObjectName(QStringLiteral("N1"));
    auto* modeGruppe = new QActionGroup(fenster);
    // Pairs each mode's member pointer with its mode, so the loop can fill the six members and the
    // lookup table in one pass.
    const std::pair<QAction**, core::Betriebsart> modi[] = {
        {&CW1, core::Betriebsart::CW},     {&SSB1, core::Betriebsart::SSB},
        {&FM1, core::Betriebsart::FM},     {&PSK1, core::Betriebsart::PSK},
        {&RTTY1, core::Betriebsart::RTTY}, {&SSTV1, core::Betriebsart::SSTV}};
    for (const auto& [ziel, art] : modi) {
        // The menu text comes from core::Daten. The object name is that text plus "1"; a text "X"
        // would give the name "X1".
        const char* text = core::Daten(art).menu;
        QAction* a = einst->addAction(QString::fromLatin1(text));
        a->setObjectName(QString::fromLatin1(text) + u'1');
        a->setCheckable(true);
        // One exclusive group holds all six modes, so at most one is checked. None is checked yet.
        modeGruppe->addAction(a);
        *ziel = a;
        // Indexed by the mode's numeric value. ModeAktion reads the same slot, so it finds the
        // action created here.
        modeAktionen_[static_cast<size_t>(art)] = a;
    }

    auto* fensterMenue = leiste->addMenu(QStringLiteral("Fenster"));
    fensterMenue->setObjectName(QStringLiteral("Fenster1"));
    AutomatischeSuche1 = fensterMenue->addAction(QStringLiteral("Automatische Suche"));
    AutomatischeSuche1->setObjectName(QStringLiteral("AutomatischeSuche1"));
    AutomatischeSuche1->setCheckable(true);
    // Automatic search starts switched on.
    AutomatischeSuche1->setChecked(true);
    fensterMenue->addSeparator();
    mnuStatistik = neu(fensterMenue, "mnuStatistik", QStringLiteral("Statistik"));
    {
        // The zoom and the contrast. Ctrl+= is Ctrl+Plus where "+" needs the shift key.
        fensterMenue->addSeparator();
        mnuGroesser = neu(fensterMenue, "mnuGroesser", QStringLiteral("Größer"));
        mnuGroesser->setShortcuts(
            {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
        mnuKleiner = neu(fensterMenue, "mnuKleiner", QStringLiteral("Kleiner"));
        mnuKleiner->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
        mnuNormalgroesse = neu(fensterMenue, "mnuNormalgroesse", QStringLiteral("Normalgröße"));
        mnuNormalgroesse->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
        fensterMenue->addSeparator();
        mnuKontrast = neu(fensterMenue, "mnuKontrast", QStringLiteral("Hoher Kontrast"));
        mnuKontrast->setCheckable(true);
    }

    auto* info = leiste->addMenu(QStringLiteral("Info"));
    info->setObjectName(QStringLiteral("mnuInfo"));
    mnuProgramminfo = neu(info, "mnuProgramminfo", QStringLiteral("Programminfo"));
    mnuVerCheck = neu(info, "mnuVerCheck", QStringLiteral("Versionsprüfung"));
    mnuStarthinweise = neu(info, "mnuStarthinweise", QStringLiteral("Starthinweise anzeigen"));
    // Checkable, with no state set here.
    mnuStarthinweise->setCheckable(true);
}

// The toolbar is a plain frame on the scrolling surface, not a QToolBar, so it scrolls with the
// notebook.
void TLogFormUi::WerkzeugleisteAufbauen(QWidget* flaeche) {
    auto* leiste = new QFrame(flaeche);
    leiste->setObjectName(QStringLiteral("ToolBar1"));
    leiste->setGeometry(0, 0, ClientBreite, 29);
    struct Knopf {
        QToolButton** ziel;
        const char* name;
        const char* hinweis;
        QStyle::StandardPixmap bild;
    };
    const Knopf knoepfe[] = {
        {&ToolButton1, "ToolButton1", "Logbuch Druck mit Vorschau",
         QStyle::SP_FileDialogDetailedView},
        {&ToolButton2, "ToolButton2", "Erzeuge LOG-Datei im \r\nPDF-Format für Auswerter",
         QStyle::SP_DriveFDIcon},
        {&ToolButton3, "ToolButton3", "Aktuellem Zeitversatz zu UTC abfragen",
         QStyle::SP_BrowserReload},
        {&ToolButton4, "ToolButton4", "Hinweise zum aktuellen Kontest",
         QStyle::SP_MessageBoxInformation},
    };
    // Each button is 25 px wide and the step is 27, so the four buttons sit at x = 2, 29, 56 and
    // 83.
    int x = 2;
    for (const auto& k : knoepfe) {
        auto* b = new QToolButton(leiste);
        b->setObjectName(QString::fromLatin1(k.name));
        b->setGeometry(x, 2, 25, 25);
        b->setAutoRaise(true);
        b->setIcon(flaeche->style()->standardIcon(k.bild));
        const QString hinweis = QString::fromUtf8(k.hinweis);
        // The tool tip keeps the line break as "\n". ToolButton2's tip shows two lines.
        b->setToolTip(QString(hinweis).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        // The pattern includes the space, so " \r\n" becomes one space. ToolButton2 is read as
        // "Erzeuge LOG-Datei im PDF-Format für Auswerter".
        b->setAccessibleName(
            QString(hinweis).replace(QStringLiteral(" \r\n"), QStringLiteral(" ")));
        // The buttons never take focus and are outside the Tab chain, so they cannot pull focus
        // off the entry fields.
        b->setFocusPolicy(Qt::NoFocus);
        // Matches HinweisDauer, 15000 ms.
        b->setToolTipDuration(HinweisDauer);
        *k.ziel = b;
        x += 27;
    }
}

void TLogFormUi::EingabeseiteAufbauen(QWidget* seite) {
    const QFont gross = Schrift(QStringLiteral("Arial"), 29, true);
    const QFont grossNormal = Schrift(QStringLiteral("Arial"), 29, false);
    QLabel* call = Beschriftung(seite, QStringLiteral("Call"), {5, 32, 53, 34}, gross);
    CallMaskEdit = new widgets::TMaskEdit(seite);
    // The "Call" caption becomes the field's buddy. The name is set before the object name, which
    // does not depend on it.
    Benennen(CallMaskEdit, "Call", call);
    CallMaskEdit->setObjectName(QStringLiteral("CallMaskEdit"));
    CallMaskEdit->setGeometry(65, 29, 235, 41);
    CallMaskEdit->setFont(gross);
    CallMaskEdit->SetzeMaxLaenge(13);
    CallMaskEdit->SetzeGrossbuchstaben(true);

    QLabel* band = Beschriftung(seite, QStringLiteral("Band"), {320, 32, 72, 34}, gross);
    Bandauswahl = new widgets::TBandAuswahl(core::BandBoxTexte(), seite);
    Benennen(Bandauswahl, "Band", band);
    Bandauswahl->setObjectName(QStringLiteral("Bandauswahl"));
    Bandauswahl->setGeometry(400, 29, 82, 41);
    Bandauswahl->setFont(grossNormal);
    Bandauswahl->setStyleSheet(QStringLiteral("QComboBox { background: silver; }"));

    ZeitEdit1 = new widgets::TMaskEdit(seite);
    ZeitEdit1->setObjectName(QStringLiteral("ZeitEdit1"));
    Benennen(ZeitEdit1, "Zeit");
    ZeitEdit1->SetzeMaske(QStringLiteral("!90:00;1; "));
    // The time field starts showing "00:00".
    ZeitEdit1->SetzeText(QStringLiteral("00:00"));
    ZeitEdit1->setGeometry(501, 29, 88, 41);
    ZeitEdit1->setFont(gross);
    ZeitEdit1->setStyleSheet(QStringLiteral("background: aqua;"));
    // The geometry gives a width of 16, but the next two lines widen the label to 40 and keep it
    // from shrinking below that.
    lblZeitmode = Beschriftung(seite, QStringLiteral("??"), {591, 38, 16, 17},
                               Schrift(QStringLiteral("Arial"), 15));
    lblZeitmode->setObjectName(QStringLiteral("lblZeitmode"));
    Benennen(lblZeitmode, "Zeitmodus");
    lblZeitmode->setMinimumWidth(40);
    lblZeitmode->resize(40, 17);

    auto* linie = new QFrame(seite);
    linie->setGeometry(6, 81, 595, 4);
    linie->setFrameShape(QFrame::HLine);
    linie->setFrameShadow(QFrame::Sunken);

    QLabel* rstAus = Beschriftung(seite, QStringLiteral("RST gegeben"), {12, 108, 186, 34}, gross);
    RSToutMaskEdit = new widgets::TMaskEdit(seite);
    Benennen(RSToutMaskEdit, "RST gegeben", rstAus);
    RSToutMaskEdit->setObjectName(QStringLiteral("RSToutMaskEdit"));
    RSToutMaskEdit->setGeometry(213, 105, 58, 41);
    RSToutMaskEdit->setFont(gross);
    RSToutMaskEdit->SetzeGrossbuchstaben(true);
    // The mode label starts as "SSB ". The pointing-hand cursor marks it as clickable.
    lblMode = Beschriftung(seite, QStringLiteral("SSB "), {279, 113, 44, 22},
                           Schrift(QStringLiteral("Verdana"), 16));
    lblMode->setObjectName(QStringLiteral("lblMode"));
    Benennen(lblMode, "Betriebsart");
    lblMode->setFrameStyle(QFrame::Panel | QFrame::Raised);
    lblMode->setAlignment(Qt::AlignCenter);
    lblMode->setCursor(Qt::PointingHandCursor);
    QLabel* dokAus = Beschriftung(seite, QStringLiteral("DOK >>"), {336, 108, 106, 34}, gross);
    // "DOK gegeben" is a display label, not a field. Because it is a QLabel, Benennen names it
    // through AnzeigeBenennen.
    QSONrOutLabel1 = Beschriftung(seite, QString(), {462, 108, 163, 34}, gross);
    Benennen(QSONrOutLabel1, "DOK gegeben", dokAus);
    QSONrOutLabel1->setObjectName(QStringLiteral("QSONrOutLabel1"));

    QLabel* rstEin = Beschriftung(seite, QStringLiteral("RST erhalten"), {12, 155, 179, 34}, gross);
    RSTinMaskEdit = new widgets::TMaskEdit(seite);
    Benennen(RSTinMaskEdit, "RST erhalten", rstEin);
    RSTinMaskEdit->setObjectName(QStringLiteral("RSTinMaskEdit"));
    RSTinMaskEdit->setGeometry(213, 153, 58, 41);
    RSTinMaskEdit->setFont(gross);
    QLabel* dokEin = Beschriftung(seite, QStringLiteral("DOK <<"), {336, 155, 106, 34}, gross);
    QSONrInMaskEdit = new widgets::TMaskEdit(seite);
    Benennen(QSONrInMaskEdit, "DOK erhalten", dokEin);
    QSONrInMaskEdit->setObjectName(QStringLiteral("QSONrInMaskEdit"));
    QSONrInMaskEdit->SetzeMaske(QStringLiteral(">cccccccc;1;_"));
    QSONrInMaskEdit->setGeometry(462, 153, 161, 41);
    QSONrInMaskEdit->setFont(gross);
    // Kept with the field, but not shown as a tool tip.
    QSONrInMaskEdit->setAccessibleDescription(HinweisDokFeld);

    QLabel* bemerkung =
        Beschriftung(seite, QStringLiteral("Bemerkung "), {12, 201, 167, 34}, gross);
    BemerkungEdit = new widgets::TMaskEdit(seite);
    Benennen(BemerkungEdit, "Bemerkung", bemerkung);
    BemerkungEdit->setObjectName(QStringLiteral("BemerkungEdit"));
    BemerkungEdit->setGeometry(213, 201, 412, 41);
    BemerkungEdit->setFont(grossNormal);
    BemerkungEdit->SetzeMaxLaenge(27);

    // Not auto-default, so the button never becomes a default button when it has focus.
    SpeichernButton = new QPushButton(seite->style()->standardIcon(QStyle::SP_DialogOkButton),
                                      QStringLiteral("Speichern"), seite);
    SpeichernButton->setObjectName(QStringLiteral("SpeichernButton"));
    Benennen(SpeichernButton, "Speichern");
    SpeichernButton->setGeometry(9, 279, 109, 33);
    // Both buttons start disabled.
    SpeichernButton->setEnabled(false);
    SpeichernButton->setAutoDefault(false);
    VerwerfenButton = new QPushButton(seite->style()->standardIcon(QStyle::SP_DialogCancelButton),
                                      QStringLiteral("Verwerfen"), seite);
    VerwerfenButton->setObjectName(QStringLiteral("VerwerfenButton"));
    Benennen(VerwerfenButton, "Verwerfen");
    VerwerfenButton->setGeometry(135, 279, 109, 33);
    VerwerfenButton->setEnabled(false);
    VerwerfenButton->setAutoDefault(false);

    lblOfflineDatum =
        new QLabel(QStringLiteral("Modus: Erfassung nach dem Kontest - Kontestdatum:"), seite);
    lblOfflineDatum->setObjectName(QStringLiteral("lblOfflineDatum"));
    lblOfflineDatum->setGeometry(120, 7, 343, 16);
    lblOfflineDatum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The post-contest date caption and its field both start hidden.
    lblOfflineDatum->hide();
    edtOfflineDatum = new widgets::TDatumEdit(seite);
    edtOfflineDatum->setObjectName(QStringLiteral("edtOfflineDatum"));
    Benennen(edtOfflineDatum, "Kontestdatum", lblOfflineDatum);
    edtOfflineDatum->setGeometry(468, 3, 121, 24);
    edtOfflineDatum->hide();

    // StrongFocus lets each of these ten controls take focus by Tab or by click. They are the same
    // ten that SetzeTabReihenfolge chains.
    for (QWidget* w : std::initializer_list<QWidget*>{
             CallMaskEdit, RSToutMaskEdit, RSTinMaskEdit, QSONrInMaskEdit, SpeichernButton,
             VerwerfenButton, Bandauswahl, BemerkungEdit, ZeitEdit1, edtOfflineDatum})
        w->setFocusPolicy(Qt::StrongFocus);
    // The entry mask starts with the live-contest Tab order.
    SetzeTabReihenfolge(false);
}

void TLogFormUi::ListenseiteAufbauen(QWidget* seite, core::QsoListenModell* modell) {
    QsoListeTitel = new QLabel(QStringLiteral("Liste der letzten 100 QSO´s"), seite);
    QsoListeTitel->setObjectName(QStringLiteral("QsoListeTitel"));
    QsoListeTitel->setFont(Schrift(QStringLiteral("Arial"), 21, true));
    QsoListeTitel->setGeometry(8, 4, 400, 28);
    QsoModell = modell;
    QsoGrid = new QTableView(seite);
    QsoGrid->setObjectName(QStringLiteral("QsoGrid"));
    QsoGrid->setModel(QsoModell);
    Benennen(QsoGrid, "QSO-Liste");
    // The grid is the delegate's parent and deletes it. listenFarben_ keeps the pointer for
    // ListeKontrast.
    listenFarben_ = new AusstehendDelegate(QsoGrid);
    QsoGrid->setItemDelegate(listenFarben_);
    // The grid starts at y = 34, below the title, and its height leaves another 34 px at the
    // page's bottom. It is 14 px narrower than the client area.
    QsoGrid->setGeometry(4, 34, ClientBreite - 14, NotebookHoehe - 34 - 34);
    QsoGrid->setFont(Schrift(QStringLiteral("Arial"), 13, true));
    QsoGrid->setStyleSheet(QStringLiteral("QTableView { background: white; }"));
    QsoGrid->verticalHeader()->hide();
    QsoGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Each row is a fixed 16 px high.
    QsoGrid->verticalHeader()->setDefaultSectionSize(16);
    QsoGrid->horizontalHeader()->setFont(Schrift(QStringLiteral("Arial"), 13, true));
    QsoGrid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QsoGrid->horizontalHeader()->setHighlightSections(false);
    // The widths come per column from the model's static SpaltenBreite. The count is the model's
    // columns at the time of building.
    for (int c = 0; c < QsoModell->columnCount(); ++c)
        QsoGrid->setColumnWidth(c, core::QsoListenModell::SpaltenBreite(c));
    QsoGrid->setShowGrid(true);
    QsoGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    QsoGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // The list is read-only; no click or key opens an editor.
    QsoGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QsoGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With the vertical bar always shown, the width left for the fixed columns stays the same
    // whether or not the list fills the page.
    QsoGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QsoGrid->setTextElideMode(Qt::ElideNone);
    QsoGrid->setWordWrap(false);
    // Reached with the keyboard once the list is in front: the arrows walk its rows.
    QsoGrid->setFocusPolicy(Qt::StrongFocus);
    // Tab leaves the grid instead of stepping through its cells.
    QsoGrid->setTabKeyNavigation(false);
}

// Two rows of sunken panels at the bottom, each row a table of its panels from left to right.
void TLogFormUi::StatusleisteAufbauen(QWidget* zeilen) {
    // `vorlesen` is what a screen reader calls the panel.
    struct Feld {
        QLabel** ziel;
        const char* name;
        // `left` is the x within the row and `breite` the width, both in pixels. Every panel is
        // StatusZeilenHoehe high.
        int left, breite;
        const char* text;
        const char* vorlesen;
    };
    // Creates each panel as a child of `zeilen` at height `oben`, sunken and left-aligned with a 3
    // px indent, and stores it through `ziel`.
    const auto reihe = [zeilen](int oben, std::initializer_list<Feld> felder) {
        for (const auto& f : felder) {
            auto* l = new QLabel(QString::fromUtf8(f.text), zeilen);
            l->setObjectName(QString::fromLatin1(f.name));
            l->setGeometry(f.left, oben, f.breite, StatusZeilenHoehe);
            l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            l->setIndent(3);
            // Each panel is a QLabel, so it is named through AnzeigeBenennen.
            Benennen(l, f.vorlesen);
            *f.ziel = l;
        }
    };
    // The first row runs 3–137, 138–273, 273–413 and 415–633, so its right edge is at x = 633.
    reihe(0, {{&Panel2, "Panel2", 3, 134, "Panel2", "Uhr"},
              {&Panel3, "Panel3", 138, 135, "Panel3", "Multis"},
              {&pnlQsoAnzahl, "pnlQsoAnzahl", 273, 140, "QSO Anzahl: ", "QSO Anzahl"},
              {&pnlQsoPunkte, "pnlQsoPunkte", 415, 218, "Qso Punkte: ", "QSO Punkte"}});
    // The rig first, then the rate; the copies of the log at the right end.
    reihe(StatusZeilenHoehe,
          {{&pnlTrx, "pnlTrx", 3, 250, "TRX: aus", "TRX"},
           {&pnlRate, "pnlRate", 254, 105, "Rate: 0/h", "Rate"},
           {&pnlSicherung, "pnlSicherung", 360, 273, "Sicherung: –", "Sicherung"}});
}

// Chains the ten controls pairwise with setTabOrder, so after each call the whole chain follows
// one of the two lists.
void TLogFormUi::SetzeTabReihenfolge(bool nachKontest) {
    const std::vector<QWidget*> live = {
        CallMaskEdit,    RSToutMaskEdit, RSTinMaskEdit, QSONrInMaskEdit, SpeichernButton,
        VerwerfenButton, Bandauswahl,    BemerkungEdit, ZeitEdit1,       edtOfflineDatum};
    const std::vector<QWidget*> danach = {
        CallMaskEdit,    Bandauswahl,   ZeitEdit1,       RSToutMaskEdit,  RSTinMaskEdit,
        QSONrInMaskEdit, BemerkungEdit, SpeichernButton, VerwerfenButton, edtOfflineDatum};
    // Live, Tab goes Call → RST gegeben → RST erhalten → DOK erhalten → Speichern. After the
    // contest it goes Call → Band → Zeit → RST gegeben.
    const auto& reihe = nachKontest ? danach : live;
    // The `i + 1 < size` test links each control to its successor and never reads past the end,
    // not even for an empty list.
    for (size_t i = 0; i + 1 < reihe.size(); ++i)
        QWidget::setTabOrder(reihe[i], reihe[i + 1]);
}

void TLogFormUi::ListeKontrast(bool an) {
    // The static_cast relies on listenFarben_ being the AusstehendDelegate created in
    // ListenseiteAufbauen, so this must run after setupUi.
    static_cast<AusstehendDelegate*>(listenFarben_)->kontrast = an;
    // Repainting the viewport shows the new colours at once, without any change to the model.
    QsoGrid->viewport()->update();
}

QAction* TLogFormUi::ModeAktion(core::Betriebsart art) const {
    // Reads the slot that MenueAufbauen filled for this mode.
    return modeAktionen_[static_cast<size_t>(art)];
}

} // namespace app
