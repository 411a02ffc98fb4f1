/*
 * Builds the backup settings dialog on the shared settings frame and passes its fields to two
 * callbacks supplied by the owner. Zeigen loads the settings and the copies' state, and Eingabe
 * reads the fields back. JetztSichernClick and OKBtnClick both pass Eingabe to speichern_ first,
 * so a save that raises stops before the copy is asked for or the dialog accepts. Either callback
 * may be empty, and then its step is skipped.
 */
#include "dialogs/TSicherungDlg.h"

#include "dialogs/DialogStil.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace dialogs {

using core::SicherungsEinstellungen;

TSicherungDlg::TSicherungDlg(Speichern speichern, Sichern sichern, QWidget* eltern)
    : QDialog(eltern), speichern_(std::move(speichern)), sichern_(std::move(sichern)) {
    setWindowTitle(QStringLiteral("Sicherung"));
    const auto benannt = [](QWidget* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    edtOrdner = new QLineEdit(this);
    benannt(edtOrdner, "edtOrdner");
    edtOrdner->setMinimumWidth(300);
    edtOrdner->setToolTip(QStringLiteral("Ein Ordner neben LOG.TXT oder ein absoluter Pfad, etwa "
                                         "der eines USB-Sticks"));
    spnAlle = new QSpinBox(this);
    benannt(spnAlle, "spnAlle");
    // 0 is the lowest value and shows the special text, meaning copies only at start and end.
    spnAlle->setRange(0, 10000);
    spnAlle->setSuffix(QStringLiteral(" QSOs"));
    spnAlle->setSpecialValueText(QStringLiteral("nur bei Start und Ende"));
    spnAnzahl = new QSpinBox(this);
    benannt(spnAnzahl, "spnAnzahl");
    // The count starts at 1, so at least one copy is kept.
    spnAnzahl->setRange(1, 10000);
    spnAnzahl->setSuffix(QStringLiteral(" Kopien"));
    auto* felder = new QFormLayout;
    felder->addRow(QStringLiteral("&Ordner:"), edtOrdner);
    felder->addRow(QStringLiteral("&Alle:"), spnAlle);
    felder->addRow(QStringLiteral("A&nzahl:"), spnAnzahl);
    const EinstellungsRahmen rahmen = EinstellungsRahmenBauen(
        this,
        QStringLiteral("Das Programm legt Kopien von LOG.TXT an: beim Start, nach jeweils so "
                       "vielen QSOs, nach jeder Korrektur und beim Beenden. Die ältesten Kopien "
                       "über die Anzahl hinaus werden gelöscht."),
        felder, QStringLiteral("&Jetzt sichern"), "btnJetztSichern", "lblStand");
    btnJetztSichern = rahmen.aktion;
    lblStand = rahmen.bericht;
    OKBtn = rahmen.ok;
    CancelBtn = rahmen.abbrechen;
    connect(btnJetztSichern, &QPushButton::clicked, this, &TSicherungDlg::JetztSichernClick);
    connect(OKBtn, &QPushButton::clicked, this, &TSicherungDlg::OKBtnClick);
    // The fields start from the default settings until the owner calls Zeigen with the ones in
    // force.
    Zeigen(SicherungsEinstellungen{}, {});
}

void TSicherungDlg::Zeigen(const SicherungsEinstellungen& e, const core::SicherungsAnzeige& stand) {
    edtOrdner->setText(e.Ordner);
    spnAlle->setValue(e.Alle);
    spnAnzahl->setValue(e.Anzahl);
    ZeigeStand(stand);
    edtOrdner->setFocus();
}

void TSicherungDlg::ZeigeStand(const core::SicherungsAnzeige& stand) {
    // The panel's text with what its tool tip says, so the reason of a failure can be read here.
    lblStand->setText(stand.tipp.isEmpty() ? stand.text
                                           : stand.text + QStringLiteral("\n") + stand.tipp);
    QPalette farben = lblStand->palette();
    // Red on an error, otherwise the dialog's own text colour, so an earlier red is reset.
    farben.setColor(QPalette::WindowText,
                    stand.fehler ? QColor(Qt::red) : palette().color(QPalette::WindowText));
    lblStand->setPalette(farben);
}

SicherungsEinstellungen TSicherungDlg::Eingabe() const {
    SicherungsEinstellungen e;
    // A blank or all-space folder field leaves the default Ordner in place rather than saving an
    // empty path.
    if (const QString ordner = edtOrdner->text().trimmed(); !ordner.isEmpty())
        e.Ordner = ordner;
    e.Alle = spnAlle->value();
    e.Anzahl = spnAnzahl->value();
    return e;
}

void TSicherungDlg::JetztSichernClick() {
    if (speichern_)
        speichern_(Eingabe());
    if (!sichern_)
        return;
    // This text stays until the result comes back through ZeigeStand.
    lblStand->setText(QStringLiteral("Sicherung läuft …"));
    sichern_();
}

void TSicherungDlg::OKBtnClick() {
    if (speichern_)
        speichern_(Eingabe());
    accept();
}

} // namespace dialogs
