/*
 * Builds a modal dialog that edits or deletes one QSO of the log held by core::Kontest. The
 * constructor fills one widget per QsoFeld from the QSO's stored values and files each in felder_
 * under that field's enum value; Werte reads them back in the same order into a fresh QsoWerte.
 * Saving hands those values to Kontest::QsoErsetzen, and deleting goes through
 * QsoLoeschenNachFrage. Only a successful result stores the Korrektur and the Ausgang before
 * accept(), so the caller reads them only after the dialog has closed as accepted.
 */
#include "dialogs/TQsoBearbeitenDlg.h"

#include "core/Baender.h"
#include "core/Betriebsart.h"
#include "core/LogDatei.h"
#include "platform/Meldungen.h"
#include "widgets/MaskEdit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

namespace dialogs {

namespace {

// A choice of the contest's texts; a value of a hand-edited log that is none of them is offered
// as well, so that it stays what it was unless the operator picks another.
QComboBox* Auswahl(const QStringList& texte, const QString& wert, QWidget* eltern) {
    auto* box = new QComboBox(eltern);
    box->addItems(texte);
    // Without the extra item, setCurrentText on a non-editable box finds no match and leaves the
    // first text selected, so saving would quietly replace the stored value; an empty value that
    // is not among the texts is added as an empty item too.
    if (!texte.contains(wert))
        box->addItem(wert);
    box->setCurrentText(wert);
    return box;
}

} // namespace

// nullopt means the operator declined; otherwise the Korrektur of QsoLoeschen comes back whether
// or not it succeeded, its message already shown on failure, so callers must still check ok.
std::optional<core::Kontest::Korrektur> QsoLoeschenNachFrage(core::Kontest& kontest, int qso) {
    auto& meldungen = platform::Meldungen::Instanz();
    // Enter on the question keeps the QSO: only a deliberate "Ja" deletes it.
    if (meldungen.Frage(QString::fromUtf8(LoeschenFrage), platform::Knoepfe::JaNeinVorsicht) !=
        platform::Knopf::Ja)
        return std::nullopt;
    core::Kontest::Korrektur k = kontest.QsoLoeschen(qso);
    if (!k.ok)
        meldungen.Zeige(k.meldung);
    return k;
}

TQsoBearbeitenDlg::TQsoBearbeitenDlg(core::Kontest& kontest, int qso, QWidget* eltern)
    : QDialog(eltern), kontest_(kontest), qso_(qso) {
    setObjectName(QStringLiteral("QsoBearbeitenDlg"));
    setWindowTitle(QStringLiteral("QSO bearbeiten"));
    setModal(true);
    const core::QsoWerte q = kontest.Log().Qso(qso);

    // The fields take what the entry mask takes, and a longer value of a hand-edited log whole.
    const auto feld = [this](const QString& wert, int laenge, bool gross, const char* name) {
        auto* f = new widgets::TMaskEdit(this);
        f->setObjectName(QString::fromLatin1(name));
        // The limit is the larger of the mask's length and the stored text's, e.g. a 16-character
        // call from a hand-edited log gets 16 instead of 13 and is not cut, while a 5-character
        // call keeps 13.
        f->SetzeMaxLaenge(std::max(laenge, static_cast<int>(wert.size())));
        f->SetzeGrossbuchstaben(gross);
        f->SetzeText(wert);
        return f;
    };
    CallEdit = feld(q.Call, 13, true, "CallEdit");
    RstAusEdit = feld(q.RstAus, 3, true, "RstAusEdit");
    RstEinEdit = feld(q.RstEin, 3, true, "RstEinEdit");
    // The received DOK goes through core::Getrimmt before it is shown, and Werte reads the field's
    // text back, so a save writes that form rather than the stored one.
    DokEinEdit = feld(core::Getrimmt(q.DokEin), 8, true, "DokEinEdit");
    BandBox = Auswahl(core::AlleBandTexte(), q.Band, this);
    BandBox->setObjectName(QStringLiteral("BandBox"));
    BemerkungEdit = feld(q.Bemerkung, 27, false, "BemerkungEdit");
    QStringList modi;
    // The modes offered are the menu texts of the listed Betriebsarten.
    for (const core::Betriebsart art : core::AlleBetriebsarten)
        modi << QString::fromLatin1(core::Daten(art).menu);
    ModeBox = Auswahl(modi, q.Mode, this);
    ModeBox->setObjectName(QStringLiteral("ModeBox"));
    DatumEdit = feld(q.Datum, 10, false, "DatumEdit");
    ZeitEdit = feld(q.Zeit, 8, false, "ZeitEdit");
    DokAusEdit = feld(q.DokAus, 8, true, "DokAusEdit");

    SpeichernBtn = new QPushButton(QStringLiteral("&Speichern"), this);
    SpeichernBtn->setObjectName(QStringLiteral("SpeichernBtn"));
    SpeichernBtn->setDefault(true);
    LoeschenBtn = new QPushButton(QStringLiteral("&Löschen"), this);
    LoeschenBtn->setObjectName(QStringLiteral("LoeschenBtn"));
    AbbrechenBtn = new QPushButton(QStringLiteral("Abbrechen"), this);
    AbbrechenBtn->setObjectName(QStringLiteral("AbbrechenBtn"));
    connect(SpeichernBtn, &QPushButton::clicked, this, &TQsoBearbeitenDlg::SpeichernBtnClick);
    connect(LoeschenBtn, &QPushButton::clicked, this, &TQsoBearbeitenDlg::LoeschenBtnClick);
    connect(AbbrechenBtn, &QPushButton::clicked, this, &QDialog::reject);

    // Named as the list and the entry mask name them, in the order the keyboard walks them.
    using F = core::QsoFeld;
    // Every QsoFeld must appear in this table: Werte walks all slots of felder_ and treats each
    // one that is not a TMaskEdit as a QComboBox.
    const std::tuple<const char*, F, QWidget*> reihe[] = {
        {"Call", F::Call, CallEdit},
        {"RST gegeben", F::RstAus, RstAusEdit},
        {"RST erhalten", F::RstEin, RstEinEdit},
        {"DOK erhalten", F::DokEin, DokEinEdit},
        {"Band", F::Band, BandBox},
        {"Bemerkung", F::Bemerkung, BemerkungEdit},
        {"Mode", F::Mode, ModeBox},
        {"Datum", F::Datum, DatumEdit},
        {"Zeit", F::Zeit, ZeitEdit},
        {"DOK gegeben", F::DokAus, DokAusEdit}};
    auto* formular = new QFormLayout;
    QWidget* vorige = nullptr;
    for (const auto& [text, f, w] : reihe) {
        felder_[static_cast<size_t>(f)] = w;
        auto* label = new QLabel(QString::fromLatin1(text), this);
        label->setBuddy(w);
        formular->addRow(label, w);
        if (vorige)
            QWidget::setTabOrder(vorige, w);
        vorige = w;
    }
    // The tab chain continues from the last field through the three buttons.
    for (QWidget* knopf : {SpeichernBtn, LoeschenBtn, AbbrechenBtn}) {
        QWidget::setTabOrder(vorige, knopf);
        vorige = knopf;
    }
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(SpeichernBtn);
    knoepfe->addWidget(LoeschenBtn);
    knoepfe->addStretch();
    knoepfe->addWidget(AbbrechenBtn);
    auto* aussen = new QVBoxLayout(this);
    aussen->addLayout(formular);
    aussen->addSpacing(8);
    aussen->addLayout(knoepfe);
    // Height comes from the layout; the width is at least 320 pixels.
    setFixedSize(sizeHint().expandedTo(QSize(320, 0)));

    // The keyboard starts in Call, its text ready to be typed over as after a Tab.
    CallEdit->setFocus();
    CallEdit->selectAll();
}

core::QsoWerte TQsoBearbeitenDlg::Werte() const {
    core::QsoWerte q;
    const auto werte = q.Felder();
    // werte[i] must point at the QsoWerte member for QsoFeld i, since felder_ is filled by enum
    // value.
    for (size_t i = 0; i < felder_.size(); ++i) {
        if (const auto* edit = qobject_cast<const widgets::TMaskEdit*>(felder_[i]))
            *werte[i] = edit->Text();
        else
            *werte[i] = static_cast<const QComboBox*>(felder_[i])->currentText();
    }
    return q;
}

QWidget* TQsoBearbeitenDlg::Feld(core::QsoFeld feld) const {
    return felder_[static_cast<size_t>(feld)];
}

void TQsoBearbeitenDlg::SpeichernBtnClick() {
    const core::Kontest::Korrektur k = kontest_.QsoErsetzen(qso_, Werte());
    if (!k.ok) {
        platform::Meldungen::Instanz().Zeige(k.meldung);
        // The keyboard goes to the field the refusal is about, its text ready to be typed over.
        if (k.feld >= 0) {
            QWidget* f = Feld(static_cast<core::QsoFeld>(k.feld));
            f->setFocus(Qt::TabFocusReason);
            // Only mask fields get their text selected; a combo box just takes the focus.
            if (auto* edit = qobject_cast<widgets::TMaskEdit*>(f))
                edit->selectAll();
        }
        return;
    }
    // The Korrektur and Ausgang are set before accept(), so they are in place when the caller's
    // exec() returns.
    korrektur_ = k;
    ausgang_ = Ausgang::Geaendert;
    accept();
}

void TQsoBearbeitenDlg::LoeschenBtnClick() {
    const std::optional<core::Kontest::Korrektur> k = QsoLoeschenNachFrage(kontest_, qso_);
    // Declined or failed deletes leave the dialog open; the failure message has already been
    // shown.
    if (!k || !k->ok)
        return;
    korrektur_ = *k;
    ausgang_ = Ausgang::Geloescht;
    accept();
}

} // namespace dialogs
