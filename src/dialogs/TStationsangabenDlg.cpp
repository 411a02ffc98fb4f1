/*
 * Builds the modeless station data dialog for the contest fields of a core::IniRecord. FormCreate
 * fills the fields from record_ and clears DatenVeraendert; whenever focus leaves a field, the
 * event filter installed on each field recomputes that flag by comparing fields with record_.
 * Saving first refuses ";" and line breaks, then builds a new record from record_ with the fields'
 * texts and hands it to speichern_ before hiding. Cancel, Escape and closing the window hide the
 * dialog instead of destroying it; Cancel asks first when a change was noted and then reloads the
 * fields.
 */
#include "dialogs/TStationsangabenDlg.h"

#include "platform/Meldungen.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>
#include <algorithm>

namespace dialogs {

namespace {

// Upper case as it is typed, character by character, so the text keeps its length and the cursor
// stays where it was ("ß" has no single upper-case letter and stays as it is).
class GrossValidator final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& eingabe, int&) const override {
        for (QChar& c : eingabe)
            c = c.toUpper();
        // The validator only changes case and never refuses input.
        return Acceptable;
    }
};

// Hint texts with CR LF line ends become plain line breaks in the tool tip.
QString AlsTooltip(const char* hinweis) {
    return QString::fromUtf8(hinweis).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

QString TitelNachSpeichern(const core::IniRecord& record, bool ssb) {
    // Example: name "X", call "Y" and ssb true give "X / Y (SSB) -" followed by the fixed program
    // text; false gives " (CW) -" instead.
    return record.Kontestbezeichnung + QStringLiteral(" / ") + record.Stationscall +
           (ssb ? QStringLiteral(" (SSB) -") : QStringLiteral(" (CW) -")) +
           QStringLiteral("Tarvex");
}

QLineEdit* TStationsangabenDlg::NeuesFeld(const char* name) {
    auto* feld = new QLineEdit(this);
    feld->setObjectName(QString::fromLatin1(name));
    // The dialog filters every field's events, which is how leaving a field reaches eventFilter.
    feld->installEventFilter(this);
    return feld;
}

TStationsangabenDlg::TStationsangabenDlg(const core::IniRecord& record, Speichern speichern,
                                         QWidget* eltern)
    : QDialog(eltern), record_(record), speichern_(std::move(speichern)) {
    setWindowTitle(QStringLiteral("Angaben zum Wettbewerb"));
    // Modeless: saving and cancelling hide the dialog, which keeps its fields for the next
    // showing.
    setModal(false);

    StationsCallEdit = NeuesFeld("StationsCallEdit");
    KontestnameEdit = NeuesFeld("KontestnameEdit");
    OperatorEdit = NeuesFeld("OperatorEdit");
    VANameEdit = NeuesFeld("VANameEdit");
    VAStrasseEdit = NeuesFeld("VAStrasseEdit");
    VAOrtEdit = NeuesFeld("VAOrtEdit");
    VATelefonEdit1 = NeuesFeld("VATelefonEdit1");
    VATelefonEdit2 = NeuesFeld("VATelefonEdit2");
    VAdokEdit = NeuesFeld("VAdokEdit");
    edtDistriktskenner = NeuesFeld("edtDistriktskenner");

    KontestnameEdit->setToolTip(AlsTooltip(KontestnameHinweis));
    OperatorEdit->setToolTip(AlsTooltip(OperatorHinweis));
    VAdokEdit->setToolTip(AlsTooltip(VAdokHinweis));
    VAdokEdit->setValidator(new GrossValidator(VAdokEdit));
    edtDistriktskenner->setValidator(new GrossValidator(edtDistriktskenner));
    edtDistriktskenner->setMaxLength(1);
    // One character can be typed; a longer value stored by hand in Log.ini is shown whole (so that
    // nothing changes unless the operator changes it) and the limit closes in as it is shortened.
    connect(edtDistriktskenner, &QLineEdit::textEdited, this, [this](const QString& text) {
        // textEdited fires only on typing, not on setText. Example: a stored "AB" gives a limit of
        // 2, deleting to "A" lowers it to 1, and the limit never drops below 1, so an emptied
        // field still takes one character.
        edtDistriktskenner->setMaxLength(std::max<int>(1, static_cast<int>(text.size())));
    });
    // Wide enough for about four wide characters plus a margin.
    edtDistriktskenner->setMaximumWidth(
        edtDistriktskenner->fontMetrics().horizontalAdvance(QStringLiteral("WWWW")) + 12);

    OKBtn = new QPushButton(QStringLiteral("Speichern"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Abbrechen"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    connect(OKBtn, &QPushButton::clicked, this, &TStationsangabenDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TStationsangabenDlg::CancelBtnClick);

    const auto beschriftet = [this](QGridLayout* raster, int zeile, const char* text,
                                    QWidget* feld) {
        auto* label = new QLabel(QString::fromUtf8(text), this);
        label->setBuddy(feld);
        raster->addWidget(label, zeile, 0);
        raster->addWidget(feld, zeile, 1);
    };

    auto* oben = new QGridLayout;
    beschriftet(oben, 0, "Rufzeichen der Station:", StationsCallEdit);
    beschriftet(oben, 1, "Art des Kontest:", KontestnameEdit);
    beschriftet(oben, 2, "Operator(s)", OperatorEdit);
    oben->setColumnMinimumWidth(1, 260);

    auto* gruppe = new QGroupBox(QStringLiteral(" Verantwortlicher "), this);
    auto* raster = new QGridLayout(gruppe);
    beschriftet(raster, 0, "Name:", VANameEdit);
    beschriftet(raster, 1, "Straße:", VAStrasseEdit);
    beschriftet(raster, 2, "PLZ / Ort:", VAOrtEdit);
    beschriftet(raster, 3, "Telefon (gesch.):", VATelefonEdit1);
    beschriftet(raster, 4, "Telefon (privat):", VATelefonEdit2);
    beschriftet(raster, 5, "Eigener DOK", VAdokEdit);

    auto* distrikt = new QHBoxLayout;
    auto* distriktLabel = new QLabel(QStringLiteral("Distriktskenner"), this);
    distriktLabel->setBuddy(edtDistriktskenner);
    distrikt->addWidget(distriktLabel);
    distrikt->addWidget(edtDistriktskenner);
    distrikt->addWidget(new QLabel(QStringLiteral("(Veranstalter)"), this));
    distrikt->addStretch();

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(OKBtn);
    knoepfe->addWidget(CancelBtn);

    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(oben);
    spalte->addWidget(gruppe);
    spalte->addLayout(distrikt);
    spalte->addLayout(knoepfe);
    spalte->setSizeConstraint(QLayout::SetFixedSize);

    // Tab follows this order, not the layout: after the buttons it reaches the district field and
    // ends at Operator(s).
    const QWidget* reihenfolge[] = {StationsCallEdit, KontestnameEdit,    VANameEdit,
                                    VAStrasseEdit,    VAOrtEdit,          VATelefonEdit1,
                                    VATelefonEdit2,   VAdokEdit,          OKBtn,
                                    CancelBtn,        edtDistriktskenner, OperatorEdit};
    for (std::size_t i = 1; i < std::size(reihenfolge); ++i)
        setTabOrder(const_cast<QWidget*>(reihenfolge[i - 1]), const_cast<QWidget*>(reihenfolge[i]));

    // Focus on the default button, so Enter saves straight away.
    FormCreate();
    OKBtn->setFocus();
}

void TStationsangabenDlg::FormCreate() {
    StationsCallEdit->setText(record_.Stationscall);
    KontestnameEdit->setText(record_.Kontestbezeichnung);
    VANameEdit->setText(record_.FDmanagerName);
    VAStrasseEdit->setText(record_.FDmanagerStr);
    VAOrtEdit->setText(record_.FDmanagerOrt);
    VATelefonEdit1->setText(record_.FDmanagerTelGesch);
    VATelefonEdit2->setText(record_.FDmanagerTelPrivat);
    VAdokEdit->setText(record_.FDmanagerDOK);
    // Set before setText because the field cuts text to its limit: with a stored "AB" and the
    // limit still 1, only "A" would be shown.
    edtDistriktskenner->setMaxLength(
        std::max<int>(1, static_cast<int>(record_.Distriktskenner.size())));
    edtDistriktskenner->setText(record_.Distriktskenner);
    OperatorEdit->setText(record_.Operators);
    // The fields now equal record_, so no change is pending.
    DatenVeraendert = false;
}

// True as soon as one of the compared fields differs from record_.
bool TStationsangabenDlg::AenderungPruefen() const {
    return StationsCallEdit->text() != record_.Stationscall ||
           KontestnameEdit->text() != record_.Kontestbezeichnung ||
           VANameEdit->text() != record_.FDmanagerName ||
           VAStrasseEdit->text() != record_.FDmanagerStr ||
           VAOrtEdit->text() != record_.FDmanagerOrt ||
           VATelefonEdit1->text() != record_.FDmanagerTelGesch ||
           VATelefonEdit2->text() != record_.FDmanagerTelPrivat ||
           edtDistriktskenner->text() != record_.Distriktskenner ||
           OperatorEdit->text() != record_.Operators;
}

void TStationsangabenDlg::StationsCallEditExit() {
    // Each handler recomputes the whole comparison, so a change that is typed and then undone
    // clears the flag again.
    DatenVeraendert = AenderungPruefen();
}
void TStationsangabenDlg::KontestnameEditExit() {
    DatenVeraendert = AenderungPruefen();
}
void TStationsangabenDlg::VANameEditExit() {
    DatenVeraendert = AenderungPruefen();
}
void TStationsangabenDlg::VAStrasseEditExit() {
    DatenVeraendert = AenderungPruefen();
}
void TStationsangabenDlg::VAOrtEditExit() {
    DatenVeraendert = AenderungPruefen();
}
void TStationsangabenDlg::VATelefonEdit1Exit() {
    DatenVeraendert = AenderungPruefen();
}
void TStationsangabenDlg::VATelefonEdit2Exit() {
    DatenVeraendert = AenderungPruefen();
}
void TStationsangabenDlg::edtDistriktskennerExit() {
    DatenVeraendert = AenderungPruefen();
}

bool TStationsangabenDlg::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (ereignis->type() == QEvent::FocusOut) {
        // Going to another window (a message box, the main window) is not leaving the field.
        const auto grund = static_cast<QFocusEvent*>(ereignis)->reason();
        // Operator(s) and Eigener DOK share the handlers of neighbouring fields; since each
        // handler runs the same full comparison, which one runs does not matter.
        if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason) {
            if (objekt == StationsCallEdit)
                StationsCallEditExit();
            else if (objekt == KontestnameEdit || objekt == OperatorEdit)
                KontestnameEditExit();
            else if (objekt == VANameEdit)
                VANameEditExit();
            else if (objekt == VAStrasseEdit)
                VAStrasseEditExit();
            else if (objekt == VAOrtEdit)
                VAOrtEditExit();
            else if (objekt == VATelefonEdit1)
                VATelefonEdit1Exit();
            else if (objekt == VATelefonEdit2 || objekt == VAdokEdit)
                VATelefonEdit2Exit();
            else if (objekt == edtDistriktskenner)
                edtDistriktskennerExit();
        }
    }
    // The event is passed on, so the field still handles its own focus change.
    return QDialog::eventFilter(objekt, ereignis);
}

QString UnerlaubtMeldung(const QString& feld) {
    // Example: "Name" gives: Im Feld "Name" sind ";" und Zeilenumbrüche nicht erlaubt.
    return QStringLiteral("Im Feld \"%1\" sind \";\" und Zeilenumbrüche nicht erlaubt.").arg(feld);
}

bool TStationsangabenDlg::FelderPruefen() {
    // The own DOK goes into every line of LOG.TXT, the others into the exports; none of those
    // files can carry a ";" or a line break inside a value.
    const std::pair<QLineEdit*, const char*> felder[] = {
        {StationsCallEdit, "Rufzeichen der Station"},
        {KontestnameEdit, "Art des Kontest"},
        {OperatorEdit, "Operator(s)"},
        {VANameEdit, "Name"},
        {VAStrasseEdit, "Straße"},
        {VAOrtEdit, "PLZ / Ort"},
        {VATelefonEdit1, "Telefon (gesch.)"},
        {VATelefonEdit2, "Telefon (privat)"},
        {VAdokEdit, "Eigener DOK"},
        {edtDistriktskenner, "Distriktskenner"},
    };
    // The first offending field in table order is reported, focused and selected, and the rest are
    // not checked; e.g. "A;B" in Name stops here before any save.
    for (const auto& [feld, name] : felder) {
        const QString& text = feld->text();
        if (text.contains(u';') || text.contains(u'\r') || text.contains(u'\n')) {
            platform::Meldungen::Instanz().Zeige(UnerlaubtMeldung(QString::fromUtf8(name)));
            feld->setFocus();
            feld->selectAll();
            return false;
        }
    }
    return true;
}

void TStationsangabenDlg::OKBtnClick() {
    if (!FelderPruefen())
        return;
    // Starting from record_ keeps every member the dialog does not show.
    core::IniRecord neu = record_;
    neu.Stationscall = StationsCallEdit->text();
    neu.Kontestbezeichnung = KontestnameEdit->text();
    neu.FDmanagerName = VANameEdit->text();
    neu.FDmanagerStr = VAStrasseEdit->text();
    neu.FDmanagerOrt = VAOrtEdit->text();
    neu.FDmanagerTelGesch = VATelefonEdit1->text();
    neu.FDmanagerTelPrivat = VATelefonEdit2->text();
    neu.FDmanagerDOK = VAdokEdit->text();
    neu.Distriktskenner = edtDistriktskenner->text();
    neu.Operators = OperatorEdit->text();

    // A failed write raises platform::Fehler, which the program's error handler reports; the
    // dialog then stays open.
    if (speichern_)
        speichern_(neu);
    hide();
}

void TStationsangabenDlg::CancelBtnClick() {
    // With no change noted, Cancel hides at once.
    if (DatenVeraendert) {
        if (platform::Meldungen::Instanz().Warnung(QString::fromUtf8(VerwerfenFrage),
                                                   platform::Knoepfe::OkAbbrechen) !=
            platform::Knopf::Ok)
            return;
        // The fields go back to the stored values, so the next showing starts from them.
        FormCreate();
    }
    hide();
}

void TStationsangabenDlg::hideEvent(QHideEvent* ereignis) {
    // The base handler runs first; then the main window is activated if it is visible.
    QDialog::hideEvent(ereignis);
    // The keyboard goes back to the main window, also where no window manager hands it back;
    // that return is what brings up the start hints again.
    if (QWidget* haupt = parentWidget(); haupt && haupt->isVisible())
        haupt->activateWindow();
}

// Escape takes the same path as Cancel, with its question; QDialog::reject is not called.
void TStationsangabenDlg::reject() {
    CancelBtnClick();
}

// Closing hides without the discard question and without FormCreate, so the fields keep their
// edited texts for the next showing unless FormCreate runs again.
void TStationsangabenDlg::closeEvent(QCloseEvent* ereignis) {
    ereignis->accept();
    hide();
}

} // namespace dialogs
