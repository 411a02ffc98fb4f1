// The dialog "Transceiver": the fields from and to the settings, "Speichern" handing them over,
// and "Verbindung testen" waiting for its report without holding up the dialog.
#include "dialogs/TTransceiverDlg.h"
#include "platform/Fehler.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using dialogs::TTransceiverDlg;
using transceiver::TransceiverEinstellungen;

namespace {

// Settings with every field filled in. They serve as the stored state the dialog opens with, and
// as the values the fields must still hold after a save fails.
TransceiverEinstellungen Gespeichert() {
    TransceiverEinstellungen e;
    e.Aktiv = true;
    e.Adresse = QStringLiteral("192.168.1.20");
    e.Port = 4538;
    e.Modell = 3073;
    e.Geraet = QStringLiteral("/dev/ttyUSB0");
    e.Baud = 19200;
    return e;
}

// Holds the dialog and what its two callbacks received. The save callback assigns gespeichert only
// after beimSpeichern returns, so a throwing beimSpeichern leaves it empty. The test callback
// keeps the report function so the test can deliver the result later.
struct Dialog {
    std::optional<TransceiverEinstellungen> gespeichert;
    std::optional<TransceiverEinstellungen> getestet;
    // The report function handed over with the last test request; calling it stands for the
    // connection test finishing.
    TTransceiverDlg::Bericht bericht;
    std::function<void()> beimSpeichern;
    // Declared after the members its callbacks write, so those exist before the dialog is built
    // and are destroyed after it.
    std::unique_ptr<TTransceiverDlg> dlg = std::make_unique<TTransceiverDlg>(
        [this](const TransceiverEinstellungen& e) {
            if (beimSpeichern)
                beimSpeichern();
            gespeichert = e;
        },
        [this](const TransceiverEinstellungen& e, TTransceiverDlg::Bericht fertig) {
            getestet = e;
            bericht = std::move(fertig);
        });
    // Looks up a child widget by object name; a missing name is reported as a test failure that
    // carries the name.
    template <class T> T* Feld(const char* name) const {
        T* f = dlg->findChild<T*>(name);
        EXPECT_NE(f, nullptr) << name;
        return f;
    }
};

TEST(TransceiverDlg, ShowsTheSettingsAndHandsOverTheFields) {
    Dialog d;
    d.dlg->Zeigen(Gespeichert());
    // Eingabe reads the fields back, so equality with the input shows every field is filled and
    // read without loss.
    EXPECT_EQ(d.dlg->Eingabe(), Gespeichert());
    EXPECT_EQ(d.Feld<QSpinBox>("spnBaud")->value(), 19200);

    d.Feld<QCheckBox>("chkAktiv")->setChecked(false);
    d.Feld<QLineEdit>("edtAdresse")->setText("   ");
    d.Feld<QSpinBox>("spnPort")->setValue(4540);
    d.Feld<QSpinBox>("spnModell")->setValue(0);
    d.Feld<QLineEdit>("edtGeraet")->setText(" /dev/ttyACM0 ");
    // Baud 0 has no number of its own; the spin box shows the model's default text instead.
    d.Feld<QSpinBox>("spnBaud")->setValue(0);
    EXPECT_EQ(d.Feld<QSpinBox>("spnBaud")->text(), "Vorgabe des Modells");
    d.dlg->show();
    // The address of spaces comes back empty, and the device loses its surrounding blanks. The
    // result equals a default object except for port and device.
    d.Feld<QPushButton>("OKBtn")->click();
    TransceiverEinstellungen erwartet;
    erwartet.Port = 4540;
    erwartet.Geraet = QStringLiteral("/dev/ttyACM0");
    EXPECT_EQ(d.gespeichert, erwartet) << "an empty address is the default one";
    EXPECT_EQ(d.dlg->result(), QDialog::Accepted);
    EXPECT_FALSE(d.dlg->isVisible());

    // Settings that cannot be written leave the dialog open with the fields as they are.
    d.gespeichert.reset();
    d.dlg->Zeigen(Gespeichert());
    d.dlg->show();
    // The throw happens before gespeichert is assigned, so nothing counts as saved.
    d.beimSpeichern = [] { throw platform::Fehler(QStringLiteral("Log.ini")); };
    // Called directly rather than by a click, so the exception reaches EXPECT_THROW instead of the
    // event loop.
    EXPECT_THROW(d.dlg->OKBtnClick(), platform::Fehler);
    EXPECT_TRUE(d.dlg->isVisible());
    EXPECT_FALSE(d.gespeichert.has_value());
    EXPECT_EQ(d.dlg->Eingabe(), Gespeichert());
}

TEST(TransceiverDlg, TheTestReportsWhenItIsDone) {
    Dialog d;
    d.dlg->Zeigen(Gespeichert());
    auto* knopf = d.Feld<QPushButton>("btnTesten");
    auto* ergebnis = d.Feld<QLabel>("lblTestergebnis");
    d.Feld<QSpinBox>("spnModell")->setValue(1);
    // The click hands over the fields as they stand at once, without saving. It disables the
    // button until the report arrives.
    knopf->click();
    TransceiverEinstellungen erwartet = Gespeichert();
    erwartet.Modell = 1;
    EXPECT_EQ(d.getestet, erwartet) << "the fields as they stand";
    EXPECT_FALSE(d.gespeichert.has_value());
    EXPECT_FALSE(knopf->isEnabled());
    EXPECT_EQ(ergebnis->text(), "Verbindung wird getestet …");
    d.bericht("rigctld auf 192.168.1.20:4538 antwortet: 145,000 MHz FM, Band 2.");
    EXPECT_EQ(ergebnis->text(), "rigctld auf 192.168.1.20:4538 antwortet: 145,000 MHz FM, Band 2.");
    EXPECT_TRUE(knopf->isEnabled());

    // The report of a test left behind by closing the dialog shows nothing at the next opening,
    // and one that comes after the dialog is gone harms nothing.
    knopf->click();
    // Keeps the report of the first test; reopening with Zeigen must make it stale.
    const TTransceiverDlg::Bericht alt = d.bericht;
    d.dlg->Zeigen(Gespeichert());
    alt("Keine Antwort");
    EXPECT_TRUE(ergebnis->text().isEmpty());
    EXPECT_TRUE(knopf->isEnabled());
    knopf->click();
    // Destroying the dialog first, then calling its pending report, checks that a late report
    // touches no destroyed widget.
    d.dlg.reset();
    d.bericht("Keine Antwort");
}

} // namespace
