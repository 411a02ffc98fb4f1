// The dialog "Sicherung": the fields from and to the settings, "Speichern" and "Jetzt sichern"
// handing them over, and the copies' state shown as the panel shows it.
#include "dialogs/TSicherungDlg.h"
#include "platform/Fehler.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>
#include <optional>

using core::SicherungsEinstellungen;
using dialogs::TSicherungDlg;

namespace {

// Builds the dialog with its two callbacks, save settings and copy now. Both log into ablauf, so
// the test sees what was asked for and in which order.
struct Dialog {
    QStringList ablauf; // what the dialog asked for, in order
    std::optional<SicherungsEinstellungen> gespeichert;
    bool schreibfehler = false;
    // With schreibfehler set, the save callback throws platform::Fehler before logging anything,
    // as a failed write of Log.ini would.
    TSicherungDlg dlg{[this](const SicherungsEinstellungen& e) {
                          if (schreibfehler)
                              throw platform::Fehler(QStringLiteral("Log.ini"));
                          ablauf << QStringLiteral("speichern");
                          gespeichert = e;
                      },
                      [this] { ablauf << QStringLiteral("sichern"); }};
    // Uses EXPECT rather than ASSERT, so a missing child fails the test but still returns nullptr
    // to the caller.
    template <class T> T* Feld(const char* name) const {
        T* f = dlg.findChild<T*>(name);
        EXPECT_NE(f, nullptr) << name;
        return f;
    }
};

} // namespace

TEST(SicherungDlg, ShowsTheSettingsAndHandsOverTheFields) {
    Dialog d;
    d.dlg.Zeigen({"/media/stick", 0, 3}, {});
    // An interval of 0 is shown as the spin box's special text.
    EXPECT_EQ(d.Feld<QSpinBox>("spnAlle")->text(), "nur bei Start und Ende");
    EXPECT_EQ(d.dlg.Eingabe(), (SicherungsEinstellungen{"/media/stick", 0, 3}));

    d.Feld<QLineEdit>("edtOrdner")->setText("   ");
    d.Feld<QSpinBox>("spnAlle")->setValue(25);
    d.Feld<QSpinBox>("spnAnzahl")->setValue(0);
    d.dlg.show();
    d.Feld<QPushButton>("OKBtn")->click();
    EXPECT_EQ(d.gespeichert, (SicherungsEinstellungen{"Sicherung", 25, 1}))
        << "an empty folder is the default one, at least one copy is kept";
    EXPECT_EQ(d.ablauf, QStringList{"speichern"});
    EXPECT_EQ(d.dlg.result(), QDialog::Accepted);

    // Settings that cannot be written leave the dialog open with the fields as they are, and
    // "Jetzt sichern" copies nothing with settings that are not kept.
    d.ablauf.clear();
    d.dlg.Zeigen({"Kopien", 5, 7}, {});
    d.dlg.show();
    d.schreibfehler = true;
    // The exception passes out of the click slot to the caller.
    EXPECT_THROW(d.dlg.OKBtnClick(), platform::Fehler);
    // Jetzt sichern saves first, so the throw stops it before the copy callback runs.
    EXPECT_THROW(d.dlg.JetztSichernClick(), platform::Fehler);
    EXPECT_TRUE(d.dlg.isVisible());
    EXPECT_TRUE(d.ablauf.isEmpty());
    // The fields still hold what Zeigen set.
    EXPECT_EQ(d.dlg.Eingabe(), (SicherungsEinstellungen{"Kopien", 5, 7}));
}

TEST(SicherungDlg, CopyingNowKeepsTheFieldsFirstAndShowsTheResultWhenItComes) {
    Dialog d;
    auto* stand = d.Feld<QLabel>("lblStand");
    d.dlg.Zeigen({"Sicherung", 10, 20}, {"Sicherung: –", "Noch keine Sicherung in /log/Sicherung"});
    // Zeigen joins the state lines with a line break.
    EXPECT_EQ(stand->text(), "Sicherung: –\nNoch keine Sicherung in /log/Sicherung");
    d.dlg.show();
    d.Feld<QLineEdit>("edtOrdner")->setText("/media/stick");
    d.Feld<QPushButton>("btnJetztSichern")->click();
    // The fields are saved before the copy is started.
    EXPECT_EQ(d.ablauf, (QStringList{"speichern", "sichern"}));
    EXPECT_EQ(d.gespeichert, (SicherungsEinstellungen{"/media/stick", 10, 20}));
    EXPECT_TRUE(d.dlg.isVisible()) << "the dialog stays open for the result";
    // The label shows a running text until ZeigeStand brings the result.
    EXPECT_EQ(stand->text(), "Sicherung läuft …");

    // The third member marks a failure, which is painted red; false takes the red away again.
    d.dlg.ZeigeStand(
        {"Sicherung fehlgeschlagen", "Ordner /media/stick kann nicht angelegt werden", true});
    EXPECT_EQ(stand->text(),
              "Sicherung fehlgeschlagen\nOrdner /media/stick kann nicht angelegt werden");
    EXPECT_EQ(stand->palette().color(QPalette::WindowText), QColor(Qt::red));
    d.dlg.ZeigeStand(
        {"Sicherung: 18:05", "Letzte Sicherung: /media/stick/LOG_20261213-180500.TXT", false});
    EXPECT_NE(stand->palette().color(QPalette::WindowText), QColor(Qt::red));
}
