// The main window following the rig: Debian's rigctld with Hamlib's dummy rig, set by rigctl as
// another program on the same rig would, and QSOs typed as an operator types them. The band box
// and the mode follow between QSOs, a QSO being typed keeps its mode and reports, the TRX panel
// tells the link, and the program's own rigctld comes and goes with the window.
#include "Hauptfenster.h"

#include "app/TrxAnbindung.h"
#include "dialogs/TTransceiverDlg.h"
#include "support/DummyRig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QSpinBox>
#include <csignal>
#include <optional>
#include <unistd.h>

using namespace testsupport;
using namespace std::chrono_literals;

namespace {

QByteArray LogIni(quint16 port, int modell, bool aktiv = true) {
    return "[Fenster]\r\nStarthinweise=0\r\nStarthinweiseVer=" +
           QByteArray(platform::DateiVersion) +
           "\r\n[Transceiver]\r\nAktiv=" + (aktiv ? "1" : "0") +
           "\r\nAdresse=127.0.0.1\r\nPort=" + QByteArray::number(port) +
           "\r\nModell=" + QByteArray::number(modell) + "\r\n";
}

// Short intervals instead of the program's, so that no test waits for a real one.
void Kurz(const Gestartet& f) {
    // The link object is found by its object name; an ASSERT inside this void helper returns only
    // from Kurz, not from the calling test.
    auto* trx = f.Kind<app::TrxAnbindung>("TrxAnbindung");
    ASSERT_NE(trx, nullptr);
    // Polling every 50 ms, reconnecting after 200 ms with 3 s for an answer, restarting after 200
    // ms, and a dialog test of at most 8 s with tries every 50 ms.
    trx->SetzeTakte({.klient = {.abfrage = 50ms, .wiederverbindung = 200ms, .antwortfrist = 3000ms},
                     .wiederanlauf = 200ms,
                     .test = {.frist = 8000ms, .versuch = 50ms}});
}

bool Warte(const std::function<bool()>& bedingung) {
    // Processes events while it waits and returns false after 15 s, which is longer than the 8000
    // ms test limit set in Kurz.
    return QTest::qWaitFor(bedingung, 15000);
}

// The panel's text colour is its light.
const char* Licht(const QLabel* panel) {
    // Any colour with more green than red counts as green; anything else, equal values included,
    // counts as red.
    const QColor c = panel->palette().color(QPalette::WindowText);
    return c.green() > c.red() ? "gruen" : "rot";
}

// The rigctld processes this test program started, by way of the program it runs.
QList<pid_t> EigeneRigctld() {
    QList<pid_t> pids;
    QDirIterator it(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        bool zahl = false;
        // Entries of /proc that are not numbers fail toInt and are skipped.
        const pid_t pid = it.next().section(u'/', -1).toInt(&zahl);
        QFile stat(it.filePath() + QStringLiteral("/stat"));
        if (!zahl || !stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray s = stat.readAll();
        // The name in stat stands in parentheses and may contain spaces, so fields are split from
        // two characters after the last ")"; for "1234 (rigctld) S 999 …" rest[0] is "S", the
        // state, and rest[1] is "999", the parent's pid.
        const QList<QByteArray> rest = s.mid(s.lastIndexOf(')') + 2).split(' ');
        // Only rigctld processes whose parent is this test process count, and zombies (state "Z")
        // do not, so a child that has ended is not counted.
        if (s.contains("(rigctld)") && rest.size() > 1 && rest[1].toInt() == ::getpid() &&
            rest[0] != "Z")
            pids << pid;
    }
    return pids;
}

class MitRig : public ::testing::Test {
protected:
    void SetUp() override {
        // Every test of the fixture is skipped where rigctld is not installed.
        if (!RigctldDa())
            GTEST_SKIP() << OhneRigctld;
        port = FreierRigPort();
        // FreierRigPort gives 0 when it found no port.
        ASSERT_NE(port, 0);
        rig = std::make_unique<DummyRig>(port);
        ASSERT_TRUE(rig->Starte());
        // The log starts with its header only, so row counts below are the QSOs typed in the test.
        u.welt.Schreibe("LOG.TXT", LogKopf);
    }

    // The window with the link to the test's rigctld (Modell 0: the program only connects).
    Gestartet Fenster(bool aktiv = true) {
        // Log.ini is written before Starte so the window reads the rig settings at start; Kurz
        // follows at once so that the short intervals apply from then on.
        u.welt.Schreibe("Log.ini", LogIni(port, 0, aktiv));
        Gestartet f = Starte(u);
        Kurz(f);
        return f;
    }
    void RigAuf(const char* hz, const char* mode, const char* passband) {
        // An empty reply from Rigctl is taken as the set command's success.
        ASSERT_EQ(Rigctl(port, {"F", hz}), "");
        ASSERT_EQ(Rigctl(port, {"M", mode, passband}), "");
    }
    bool PanelZeigt(const Gestartet& f, const QString& text) {
        // Polls until the TRX panel shows exactly this text, or gives up after the time Warte
        // allows.
        return Warte([&] { return f.Anzeige("pnlTrx")->text() == text; });
    }

    Umgebung u;
    quint16 port = 0;
    std::unique_ptr<DummyRig> rig;
};

TEST_F(MitRig, EachQsoIsLoggedOnTheRigsBandAndMode) {
    auto f = Fenster();
    // The dummy rig starts on 145 MHz FM.
    ASSERT_TRUE(PanelZeigt(f, "TRX: 145,000 MHz FM"));
    EXPECT_STREQ(Licht(f.Anzeige("pnlTrx")), "gruen");
    EXPECT_EQ(f.Anzeige("lblMode")->text(), " FM ");
    const struct {
        const char* hz;
        const char* mode;
        const char* passband;
        const char* panel;
        const char* band;
        const char* label;
        const char* aktion;
        const char* rapport;
        const char* call;
    } schritte[] = {
        {"144300000", "USB", "2400", "TRX: 144,300 MHz SSB", "2", "SSB ", "SSB1", "59", "QA1AA"},
        {"432200000", "FM", "15000", "TRX: 432,200 MHz FM", "0.70", " FM ", "FM1", "59", "QA2BB"},
        {"3550000", "CW", "500", "TRX: 3,550 MHz CW", "80", " CW ", "CW1", "599", "QA3CC"},
    };
    // For each step the rig is set, the panel must show it, and band box, mode label, checked mode
    // action and both reports must follow before the QSO is typed; USB is shown as SSB, and CW
    // gets the report 599.
    for (const auto& s : schritte) {
        SCOPED_TRACE(s.panel);
        RigAuf(s.hz, s.mode, s.passband);
        ASSERT_TRUE(PanelZeigt(f, QString::fromLatin1(s.panel)))
            << f.Anzeige("pnlTrx")->text().toStdString();
        EXPECT_EQ(f.Band()->currentText(), s.band);
        EXPECT_EQ(f.Anzeige("lblMode")->text(), s.label);
        EXPECT_TRUE(f.Aktion(s.aktion)->isChecked());
        EXPECT_EQ(f.Maske("RSToutMaskEdit")->Text(), s.rapport);
        EXPECT_EQ(f.Maske("RSTinMaskEdit")->Text(), s.rapport);
        QsoTippen(QString::fromLatin1(s.call), "K01");
    }
    // Fields by index: 3 callsign, 4 and 6 the reports, 8 band, 10 mode; the mode is the action's
    // name without its last character, so "SSB1" gives "SSB".
    const QList<QByteArrayList> zeilen = LogZeilen(u.welt.Lies("LOG.TXT"));
    ASSERT_EQ(zeilen.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(zeilen[i][3], schritte[i].call);
        EXPECT_EQ(zeilen[i][4], schritte[i].rapport);
        EXPECT_EQ(zeilen[i][6], schritte[i].rapport);
        EXPECT_EQ(zeilen[i][8], schritte[i].band);
        EXPECT_EQ(zeilen[i][10], QByteArray(schritte[i].aktion).chopped(1));
    }
    EXPECT_TRUE(u.meldungen.Texte().isEmpty()) << u.meldungen.Texte().join('|').toStdString();
}

TEST_F(MitRig, AModeChangeWhileTypingWaitsForTheSave) {
    auto f = Fenster();
    RigAuf("144300000", "USB", "2400");
    ASSERT_TRUE(PanelZeigt(f, "TRX: 144,300 MHz SSB"));
    ASSERT_EQ(f.Anzeige("lblMode")->text(), "SSB ");
    // Callsign and both reports are typed, leaving the keyboard in QSONrInMaskEdit, so a QSO is
    // half typed when the rig's mode changes.
    Tippe("QA1AA");
    Taste(Qt::Key_Return);
    Tippe("57");
    Taste(Qt::Key_Return);
    Tippe("55");
    Taste(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), f.Maske("QSONrInMaskEdit"));

    // The panel shows the rig's new CW at once, while label, action and reports keep the SSB
    // values of the QSO being typed.
    ASSERT_EQ(Rigctl(port, {"M", "CW", "500"}), "");
    ASSERT_TRUE(PanelZeigt(f, "TRX: 144,300 MHz CW"));
    EXPECT_EQ(f.Anzeige("lblMode")->text(), "SSB ");
    EXPECT_TRUE(f.Aktion("SSB1")->isChecked());
    EXPECT_EQ(f.Maske("RSToutMaskEdit")->Text(), "57");
    EXPECT_EQ(f.Maske("RSTinMaskEdit")->Text(), "55");

    // K01 and two Returns save the QSO, which keeps 57, 55 and SSB.
    Tippe("K01");
    Taste(Qt::Key_Return);
    Taste(Qt::Key_Return);
    const QList<QByteArrayList> zeilen = LogZeilen(u.welt.Lies("LOG.TXT"));
    ASSERT_EQ(zeilen.size(), 1);
    EXPECT_EQ(zeilen[0][4], "57");
    EXPECT_EQ(zeilen[0][6], "55");
    EXPECT_EQ(zeilen[0][10], "SSB");
    // The next QSO starts in the rig's mode.
    EXPECT_EQ(f.Anzeige("lblMode")->text(), " CW ");
    EXPECT_TRUE(f.Aktion("CW1")->isChecked());
    // The new QSO starts with the CW report 599.
    EXPECT_EQ(f.Maske("RSToutMaskEdit")->Text(), "599");
}

// What the operator types in the band box stays while he is in it; leaving it takes the band the
// rig went to meanwhile. Outside the contest bands the band box keeps its band.
TEST_F(MitRig, TheBandBoxFollowsOnlyWhenTheOperatorLeavesIt) {
    auto f = Fenster();
    RigAuf("144300000", "USB", "2400");
    ASSERT_TRUE(PanelZeigt(f, "TRX: 144,300 MHz SSB"));
    ASSERT_EQ(f.Band()->currentText(), "2");

    f->FokusAuf(f.Band());
    // Everything is selected so that "10" replaces "2".
    f.Band()->lineEdit()->selectAll();
    Tippe("10");
    // The rig moves to 432.2 MHz while the band box has the keyboard; "10" stays until the
    // keyboard leaves, then the box takes "0.70".
    ASSERT_EQ(Rigctl(port, {"F", "432200000"}), "");
    ASSERT_TRUE(PanelZeigt(f, "TRX: 432,200 MHz SSB"));
    EXPECT_EQ(f.Band()->currentText(), "10");
    f->FokusAuf(f.Maske("CallMaskEdit"));
    EXPECT_EQ(f.Band()->currentText(), "0.70");

    // 14.2 MHz is no contest band: the panel stays green because the link is up, and the box keeps
    // "0.70".
    ASSERT_EQ(Rigctl(port, {"F", "14200000"}), "");
    ASSERT_TRUE(PanelZeigt(f, "TRX: 14,200 MHz (kein Kontestband)"));
    EXPECT_STREQ(Licht(f.Anzeige("pnlTrx")), "gruen");
    EXPECT_EQ(f.Band()->currentText(), "0.70");

    // A band the rig left again before the operator left the box is not taken.
    f->FokusAuf(f.Band());
    f.Band()->lineEdit()->selectAll();
    Tippe("80");
    // The rig passes 28.5 MHz, which is shown with its mode, and leaves it for 21.2 MHz before the
    // keyboard leaves the box; the typed "80" is kept.
    ASSERT_EQ(Rigctl(port, {"F", "28500000"}), "");
    ASSERT_TRUE(PanelZeigt(f, "TRX: 28,500 MHz SSB"));
    ASSERT_EQ(Rigctl(port, {"F", "21200000"}), "");
    ASSERT_TRUE(PanelZeigt(f, "TRX: 21,200 MHz (kein Kontestband)"));
    f->FokusAuf(f.Maske("CallMaskEdit"));
    EXPECT_EQ(f.Band()->currentText(), "80");
}

TEST_F(MitRig, ThePanelTellsTheLinkAndLoggingGoesOnWithoutIt) {
    // The rig is killed before the window starts, so the first state shown is the missing link.
    rig->Toete();
    auto f = Fenster();
    EXPECT_EQ(f.Anzeige("pnlTrx")->text(), "TRX: getrennt");
    EXPECT_STREQ(Licht(f.Anzeige("pnlTrx")), "rot");
    // The rig restarted on the same port is found again within the short reconnect interval set by
    // Kurz.
    ASSERT_TRUE(rig->Starte());
    ASSERT_TRUE(PanelZeigt(f, "TRX: 145,000 MHz FM"));
    EXPECT_STREQ(Licht(f.Anzeige("pnlTrx")), "gruen");

    rig->Toete();
    ASSERT_TRUE(PanelZeigt(f, "TRX: getrennt"));
    EXPECT_STREQ(Licht(f.Anzeige("pnlTrx")), "rot");
    // Without the link a QSO is still logged, on the band and mode last taken from the rig, 145
    // MHz FM.
    QsoTippen("QA1AA", "K01");
    const QList<QByteArrayList> zeilen = LogZeilen(u.welt.Lies("LOG.TXT"));
    ASSERT_EQ(zeilen.size(), 1);
    EXPECT_EQ(zeilen[0][8], "2");
    EXPECT_EQ(zeilen[0][10], "FM");
    EXPECT_TRUE(u.meldungen.Texte().isEmpty()) << u.meldungen.Texte().join('|').toStdString();

    // The daemon started again is found again.
    ASSERT_TRUE(rig->Starte());
    RigAuf("432200000", "FM", "15000");
    ASSERT_TRUE(PanelZeigt(f, "TRX: 432,200 MHz FM"));
    EXPECT_EQ(f.Band()->currentText(), "0.70");
}

// "Einstellungen" → "Transceiver…": the dialog shows the settings, tests the ones typed without
// taking them, and "Speichern" writes Log.ini and takes them at once.
TEST_F(MitRig, TheDialogTestsSavesAndApplies) {
    // The window starts with the link switched off.
    auto f = Fenster(false);
    EXPECT_EQ(f.Anzeige("pnlTrx")->text(), "TRX: aus");
    EXPECT_STREQ(Licht(f.Anzeige("pnlTrx")), "rot");

    auto* dlg = f.Fenster<dialogs::TTransceiverDlg>();
    ASSERT_NE(dlg, nullptr);
    auto* aktiv = dlg->findChild<QCheckBox*>("chkAktiv");
    auto* portFeld = dlg->findChild<QSpinBox*>("spnPort");
    auto* testen = dlg->findChild<QPushButton*>("btnTesten");
    auto* ergebnis = dlg->findChild<QLabel*>("lblTestergebnis");
    auto* speichern = dlg->findChild<QPushButton*>("OKBtn");
    ASSERT_TRUE(aktiv && portFeld && testen && ergebnis && speichern);

    QString bericht;
    bool testKnopfGesperrt = false;
    bool panelWaehrendDesTests = false;
    // The steps inside the dialog are queued with a zero timer, and their results are carried out
    // by the captured variables; the checks after trigger() rely on it returning only once the
    // dialog has closed.
    QTimer::singleShot(0, [&] {
        EXPECT_FALSE(aktiv->isChecked());
        EXPECT_EQ(portFeld->value(), port);
        testen->click();
        // Read right after the click: the button must already be disabled while the test runs.
        testKnopfGesperrt = !testen->isEnabled();
        // If the wait runs out, bericht stays empty and the check of the report fails.
        if (Warte([&] { return testen->isEnabled(); }))
            bericht = ergebnis->text();
        // While the test runs the panel still reads "TRX: aus", so testing takes over no settings.
        panelWaehrendDesTests = f.Anzeige("pnlTrx")->text() == "TRX: aus";
        aktiv->setChecked(true);
        speichern->click();
    });
    f.Aktion("mnuTransceiver")->trigger();
    EXPECT_TRUE(testKnopfGesperrt) << "one test at a time";
    EXPECT_EQ(
        bericht,
        QStringLiteral("rigctld auf 127.0.0.1:%1 antwortet: 145,000 MHz FM, Band 2.").arg(port));
    EXPECT_TRUE(panelWaehrendDesTests) << "the test takes nothing";
    // Speichern has written Aktiv=1 directly below the section header.
    EXPECT_TRUE(u.welt.Lies("Log.ini").contains("[Transceiver]\r\nAktiv=1\r\n"));
    ASSERT_TRUE(PanelZeigt(f, "TRX: 145,000 MHz FM"));

    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(aktiv->isChecked());
        // A second opening starts with an empty result label.
        EXPECT_TRUE(ergebnis->text().isEmpty()) << "a report of an earlier opening";
        aktiv->setChecked(false);
        speichern->click();
    });
    f.Aktion("mnuTransceiver")->trigger();
    // Switching off applies without any wait.
    EXPECT_EQ(f.Anzeige("pnlTrx")->text(), "TRX: aus");
    EXPECT_TRUE(u.welt.Lies("Log.ini").contains("[Transceiver]\r\nAktiv=0\r\n"));
}

TEST(Trx, WithAModelTheProgramStartsItsOwnRigctldAndEndsItWithTheWindow) {
    if (!RigctldDa())
        GTEST_SKIP() << OhneRigctld;
    Umgebung u;
    const quint16 port = FreierRigPort();
    // Modell 1 makes the program start its own rigctld on this port.
    u.welt.Schreibe("Log.ini", LogIni(port, 1));
    u.welt.Schreibe("LOG.TXT", LogKopf);
    // Held in an optional so the window can be destroyed in the middle of the test with reset and
    // the process check made once more afterwards.
    std::optional<Gestartet> f(Starte(u));
    Kurz(*f);
    ASSERT_TRUE(Warte([&] { return f->Anzeige("pnlTrx")->text() == "TRX: 145,000 MHz FM"; }))
        << f->Anzeige("pnlTrx")->text().toStdString();
    const QList<pid_t> kinder = EigeneRigctld();
    ASSERT_EQ(kinder.size(), 1);
    // rigctl changes the frequency of the program's own rigctld, and the band box follows to "80".
    ASSERT_EQ(Rigctl(port, {"F", "3550000"}), "");
    ASSERT_TRUE(Warte([&] { return f->Band()->currentText() == "80"; }));

    // "Verbindung testen" asks the program's own rigctld where the settings are the ones it runs
    // with; with others it gives way to the test's own rigctld and comes back after it.
    auto* dlg = f->Fenster<dialogs::TTransceiverDlg>();
    ASSERT_NE(dlg, nullptr);
    // Sets the port in the dialog, runs the test, reads the report and leaves with Cancel, so
    // nothing is saved.
    const auto testen = [&](quint16 testPort) {
        QString bericht;
        QTimer::singleShot(0, [&] {
            dlg->findChild<QSpinBox*>("spnPort")->setValue(testPort);
            auto* knopf = dlg->findChild<QPushButton*>("btnTesten");
            knopf->click();
            if (Warte([&] { return knopf->isEnabled(); }))
                bericht = dlg->findChild<QLabel*>("lblTestergebnis")->text();
            dlg->findChild<QPushButton*>("CancelBtn")->click();
        });
        f->Aktion("mnuTransceiver")->trigger();
        return bericht;
    };
    // With the running port the answer carries the 3.55 MHz set before, and the list of child
    // processes is unchanged, so no new rigctld was started.
    EXPECT_EQ(
        testen(port),
        QStringLiteral("rigctld auf 127.0.0.1:%1 antwortet: 3,550 MHz FM, Band 80.").arg(port));
    EXPECT_EQ(EigeneRigctld(), kinder);
    // With another port the answer is the dummy's starting 145 MHz; afterwards nothing listens on
    // that port, and the program's own rigctld is back on the old port with a new pid.
    const quint16 anderer = FreierRigPort();
    EXPECT_EQ(
        testen(anderer),
        QStringLiteral("rigctld auf 127.0.0.1:%1 antwortet: 145,000 MHz FM, Band 2.").arg(anderer));
    EXPECT_FALSE(HoertAuf(anderer));
    ASSERT_TRUE(Warte([&] { return f->Anzeige("pnlTrx")->text() == "TRX: 145,000 MHz FM"; }));
    ASSERT_EQ(EigeneRigctld().size(), 1);
    EXPECT_NE(EigeneRigctld(), kinder);
    EXPECT_TRUE(HoertAuf(port));

    (*f)->close();
    EXPECT_TRUE(EigeneRigctld().isEmpty()) << "rigctld outlives the program";
    EXPECT_FALSE(HoertAuf(port));
    // Destroying the window leaves no rigctld behind either.
    f.reset();
    EXPECT_TRUE(EigeneRigctld().isEmpty());
}

TEST(Trx, AMissingRigctldIsShownInThePanelWithoutABox) {
    QTemporaryDir leer;
    const QByteArray pfad = qgetenv("PATH");
    // PATH points at an empty directory during start so that rigctld cannot be found; it is
    // restored right after Starte.
    qputenv("PATH", leer.path().toUtf8());
    Umgebung u;
    u.welt.Schreibe("Log.ini", LogIni(4540, 1));
    u.welt.Schreibe("LOG.TXT", LogKopf);
    auto f = Starte(u);
    qputenv("PATH", pfad);
    // After 100 ms the panel must read "TRX: rigctld fehlt" in red, with no message box shown.
    QTest::qWait(100);
    EXPECT_EQ(f.Anzeige("pnlTrx")->text(), "TRX: rigctld fehlt");
    EXPECT_STREQ(Licht(f.Anzeige("pnlTrx")), "rot");
    EXPECT_TRUE(u.meldungen.Texte().isEmpty()) << u.meldungen.Texte().join('|').toStdString();
}

// The second row of panels lies below the four of the first, which keep their places.
TEST(Trx, TheSecondRowOfPanels) {
    Umgebung u;
    auto f = Starte(u);
    // The central widget has a fixed size, and all rectangles below are in its coordinates.
    EXPECT_EQ(f->centralWidget()->size(), QSize(639, 429));
    const std::pair<const char*, QRect> panels[] = {
        {"Panel2", {3, 389, 134, 20}},         {"Panel3", {138, 389, 135, 20}},
        {"pnlQsoAnzahl", {273, 389, 140, 20}}, {"pnlQsoPunkte", {415, 389, 218, 20}},
        {"pnlTrx", {3, 409, 250, 20}},
    };
    for (const auto& [name, lage] : panels) {
        QLabel* panel = f.Anzeige(name);
        // Each panel's corner is mapped into the central widget, so the check holds whatever
        // widget the panel sits in.
        EXPECT_EQ(QRect(panel->mapTo(f->centralWidget(), QPoint(0, 0)), panel->size()), lage)
            << name;
        EXPECT_EQ(f.Anzeige(name)->frameStyle(), QFrame::Panel | QFrame::Sunken) << name;
    }
    // The notebook ends at y 389 (29 + 360), where the first row of panels begins.
    EXPECT_EQ(f.Notebook()->geometry(), QRect(0, 29, 639, 360));
    // Without Transceiver settings in Log.ini the panel reads "TRX: aus".
    EXPECT_EQ(f.Anzeige("pnlTrx")->text(), "TRX: aus");
}

} // namespace
