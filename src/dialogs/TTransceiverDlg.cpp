/*
 * Builds the "Transceiver" settings dialog: six fields in a form, set inside a frame from
 * EinstellungsRahmenBauen that supplies the test button, report label, OK and cancel buttons.
 * Zeigen loads settings into the fields, and Eingabe reads them back. Both the test and the save
 * pass Eingabe's result to the callbacks given to the constructor. A running test number ties each
 * report that arrives later to the test that asked for it.
 */
#include "dialogs/TTransceiverDlg.h"

#include "dialogs/DialogStil.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>

namespace dialogs {

using transceiver::TransceiverEinstellungen;

TTransceiverDlg::TTransceiverDlg(Speichern speichern, Testen testen, QWidget* eltern)
    : QDialog(eltern), speichern_(std::move(speichern)), testen_(std::move(testen)) {
    setWindowTitle(QStringLiteral("Transceiver"));
    const auto benannt = [](QWidget* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    chkAktiv = new QCheckBox(QStringLiteral("Band und Betriebsart folgen dem Transceiver"), this);
    benannt(chkAktiv, "chkAktiv");
    edtAdresse = new QLineEdit(this);
    benannt(edtAdresse, "edtAdresse");
    spnPort = new QSpinBox(this);
    benannt(spnPort, "spnPort");
    // Port 0 is not allowed, and the range fits the quint16 that Eingabe casts to.
    spnPort->setRange(1, 65535);
    spnModell = new QSpinBox(this);
    benannt(spnModell, "spnModell");
    spnModell->setRange(0, 999999);
    edtGeraet = new QLineEdit(this);
    benannt(edtGeraet, "edtGeraet");
    edtGeraet->setPlaceholderText(QStringLiteral("/dev/ttyUSB0"));
    spnBaud = new QSpinBox(this);
    benannt(spnBaud, "spnBaud");
    spnBaud->setRange(0, 4000000);
    // Baud 0 appears as this text instead of a number.
    spnBaud->setSpecialValueText(QStringLiteral("Vorgabe des Modells"));
    auto* felder = new QFormLayout;
    felder->addRow(chkAktiv);
    felder->addRow(QStringLiteral("&Adresse:"), edtAdresse);
    felder->addRow(QStringLiteral("&Port:"), spnPort);
    felder->addRow(QStringLiteral("&Modell:"), spnModell);
    felder->addRow(QStringLiteral("&Gerät:"), edtGeraet);
    felder->addRow(QStringLiteral("&Baud:"), spnBaud);
    const EinstellungsRahmen rahmen = EinstellungsRahmenBauen(
        this,
        QStringLiteral("Das Programm fragt Hamlibs rigctld nach Frequenz und Betriebsart. "
                       "Modell 0: rigctld läuft schon (etwa für WSJT-X oder fldigi), das "
                       "Programm verbindet sich nur. Ein anderes Modell (die Nummern nennt "
                       "„rigctl -l“): Das Programm startet rigctld selbst mit Gerät und Baud."),
        felder, QStringLiteral("Verbindung testen"), "btnTesten", "lblTestergebnis");
    btnTesten = rahmen.aktion;
    lblTestergebnis = rahmen.bericht;
    OKBtn = rahmen.ok;
    CancelBtn = rahmen.abbrechen;
    connect(btnTesten, &QPushButton::clicked, this, &TTransceiverDlg::TestenClick);
    connect(OKBtn, &QPushButton::clicked, this, &TTransceiverDlg::OKBtnClick);
    // Default settings, so the fields hold valid values even before the first Zeigen.
    Zeigen(TransceiverEinstellungen{});
}

void TTransceiverDlg::Zeigen(const TransceiverEinstellungen& e) {
    chkAktiv->setChecked(e.Aktiv);
    edtAdresse->setText(e.Adresse);
    spnPort->setValue(e.Port);
    spnModell->setValue(e.Modell);
    edtGeraet->setText(e.Geraet);
    spnBaud->setValue(e.Baud);
    // Counting up here drops the report of a test still running, since its number no longer
    // matches. The button is enabled again at once for a new test.
    ++testNummer_;
    lblTestergebnis->clear();
    btnTesten->setEnabled(true);
    chkAktiv->setFocus();
}

TransceiverEinstellungen TTransceiverDlg::Eingabe() const {
    TransceiverEinstellungen e;
    e.Aktiv = chkAktiv->isChecked();
    // A blank address leaves the default Adresse of the settings in place instead of an empty
    // string.
    if (const QString adresse = edtAdresse->text().trimmed(); !adresse.isEmpty())
        e.Adresse = adresse;
    e.Port = static_cast<quint16>(spnPort->value());
    e.Modell = spnModell->value();
    e.Geraet = edtGeraet->text().trimmed();
    e.Baud = spnBaud->value();
    return e;
}

void TTransceiverDlg::TestenClick() {
    if (!testen_)
        return;
    // For example, while test 3 runs, a Zeigen raises the count to 4. When report 3 arrives,
    // TestBericht ignores it.
    const quint64 nummer = ++testNummer_;
    btnTesten->setEnabled(false);
    lblTestergebnis->setText(QStringLiteral("Verbindung wird getestet …"));
    // If the dialog is destroyed before the report arrives, the guard is null and the report goes
    // nowhere.
    QPointer<TTransceiverDlg> dialog(this);
    testen_(Eingabe(), [dialog, nummer](const QString& bericht) {
        if (dialog)
            dialog->TestBericht(nummer, bericht);
    });
}

void TTransceiverDlg::TestBericht(quint64 nummer, const QString& text) {
    if (nummer != testNummer_)
        return;
    lblTestergebnis->setText(text);
    btnTesten->setEnabled(true);
}

void TTransceiverDlg::OKBtnClick() {
    // If speichern_ throws, accept() is never reached and the dialog stays open with its fields.
    if (speichern_)
        speichern_(Eingabe());
    accept();
}

} // namespace dialogs
