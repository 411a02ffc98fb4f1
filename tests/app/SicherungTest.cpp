// The copies of LOG.TXT in the running program: QSOs typed as an operator types them, the status
// panel "Sicherung", the last copy at closing, and the dialog "Einstellungen" → "Sicherung…",
// with real files in the test's temporary folder.
#include "Hauptfenster.h"

#include "dialogs/TSicherungDlg.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <future>
#include <memory>

using namespace testsupport;

namespace {

// For example, LogIni("Sicherung", 10, 3) switches the start hints off and gives [Sicherung]
// Ordner=Sicherung, Alle=10 and Anzahl=3. Because the test writes its own Log.ini, Starte adds
// nothing to it.
QByteArray LogIni(const QByteArray& ordner, int alle, int anzahl) {
    return "[Fenster]\r\nStarthinweise=0\r\nStarthinweiseVer=" +
           QByteArray(platform::DateiVersion) + "\r\n[Sicherung]\r\nOrdner=" + ordner +
           "\r\nAlle=" + QByteArray::number(alle) + "\r\nAnzahl=" + QByteArray::number(anzahl) +
           "\r\n";
}

// A callsign of its own for each QSO of the evening.
QString Call(int n) {
    // The last two letters count n in base 26. For example, n = 23 gives "QA1AX" and n = 27 gives
    // "QA1BB", so n from 0 to 675 gives distinct calls.
    return QStringLiteral("QA1%1%2").arg(QChar(u'A' + n / 26)).arg(QChar(u'A' + n % 26));
}

// Only files are listed, sorted by name. Copy names carry yyyyMMdd-HHmmss, so name order is time
// order and the last entry is the newest copy.
QStringList Kopien(const QString& ordner) {
    return QDir(ordner).entryList({QStringLiteral("LOG_*.TXT")}, QDir::Files, QDir::Name);
}

QString Uhrzeit(const QDateTime& t) {
    // The panel shows the copy time in UTC to the minute. Each test therefore moves the fixed
    // clock by whole minutes between the copies it wants to tell apart.
    return QStringLiteral("Sicherung: ") + t.toUTC().toString(u"hh:mm");
}

bool Rot(const QLabel* panel) {
    // An exact match with Qt::red; any other shade counts as not red.
    return panel->palette().color(QPalette::WindowText) == QColor(Qt::red);
}

bool PanelZeigt(const QLabel* panel, const QString& text) {
    // qWaitFor processes events while it polls, for up to ten seconds. This lets the panel change
    // after the save that caused the copy has already returned.
    return QTest::qWaitFor([&] { return panel->text() == text; }, 10000);
}

} // namespace

// With Alle=10 a copy follows the tenth and the twentieth QSO. The expected panel text changes
// only at those two QSOs, so every other QSO must leave the text unchanged.
TEST(SicherungFenster, TwentyThreeTypedQsosLeaveTheCopiesOfTheTenthTheTwentiethAndTheClosing) {
    Umgebung u;
    u.welt.Schreibe("Log.ini", LogIni("Sicherung", 10, 3));
    u.welt.Schreibe("LOG.TXT", LogKopf);
    auto f = Starte(u);
    QLabel* panel = f.Anzeige("pnlSicherung");
    EXPECT_EQ(panel->text(), "Sicherung: –") << "an empty log is not copied at the start";
    QString zuletzt = panel->text();
    for (int n = 1; n <= 23; ++n) {
        // Each QSO is a minute later than the last, so the copies of QSO 10 and QSO 20 show
        // different panel times.
        u.uhr.jetzt = u.uhr.jetzt.addSecs(60);
        QsoTippen(Call(n), "K01");
        if (n % 10 == 0)
            zuletzt = Uhrzeit(u.uhr.jetzt);
        ASSERT_TRUE(PanelZeigt(panel, zuletzt)) << "after QSO " << n;
    }
    EXPECT_FALSE(Rot(panel));
    ASSERT_EQ(f.Kontest().Log().Anzahl(), 23);
    // Without this extra minute, the closing copy would carry the same time as the copy of QSO 20.
    u.uhr.jetzt = u.uhr.jetzt.addSecs(60);
    f->close();
    EXPECT_TRUE(u.meldungen.eintraege.empty()) << u.meldungen.Texte().join('|').toStdString();

    const QByteArray log = u.welt.Lies("LOG.TXT");
    const QStringList namen = Kopien(u.welt.Pfad("Sicherung"));
    ASSERT_EQ(namen.size(), 3) << namen.join(' ').toStdString();
    QList<int> qsos;
    for (const QString& name : namen) {
        const QByteArray kopie = u.welt.Lies("Sicherung/" + name);
        EXPECT_TRUE(log.startsWith(kopie) && kopie.endsWith("\r\n")) << name.toStdString();
        // Each copy must be a leading part of the final log that ends on a whole line. Its line
        // count minus the header gives its QSO count, for example 11 lines for 10 QSOs.
        qsos << static_cast<int>(kopie.count('\n')) - 1;
    }
    EXPECT_EQ(qsos, (QList<int>{10, 20, 23}));
    EXPECT_EQ(u.welt.Lies("Sicherung/" + namen.last()), log);
    EXPECT_EQ(namen.last(), "LOG_" + u.uhr.jetzt.toUTC().toString(u"yyyyMMdd-HHmmss") + ".TXT");
}

// A folder that cannot be made: the operator logs on with no box, the panel turns red with the
// reason as its tip, and only closing names the failed last copy, once.
TEST(SicherungFenster, AFolderThatCannotBeMadeStopsNoQsoAndIsNamedOnceAtClosing) {
    Umgebung u;
    // On Linux no directory can be made under /proc. With Alle=1 every save tries a copy and
    // fails.
    u.welt.Schreibe("Log.ini", LogIni("/proc/nirgends", 1, 20));
    u.welt.Schreibe("LOG.TXT", LogKopf);
    auto f = Starte(u);
    QLabel* panel = f.Anzeige("pnlSicherung");
    QsoTippen(Call(1), "K01");
    ASSERT_TRUE(PanelZeigt(panel, "Sicherung fehlgeschlagen"));
    QsoTippen(Call(2), "K02");
    // LogZeilen leaves out the header, so both QSOs were saved despite the failed copies.
    EXPECT_EQ(LogZeilen(u.welt.Lies("LOG.TXT")).size(), 2);
    EXPECT_EQ(f.Maske("CallMaskEdit"), QApplication::focusWidget()) << "ready for the next QSO";
    EXPECT_TRUE(Rot(panel));
    EXPECT_TRUE(panel->toolTip().startsWith("Ordner /proc/nirgends kann nicht angelegt werden: "))
        << panel->toolTip().toStdString();
    EXPECT_TRUE(u.meldungen.eintraege.empty()) << u.meldungen.Texte().join('|').toStdString();

    f->close();
    EXPECT_FALSE(f->isVisible());
    // No box appeared while logging. Closing shows exactly one box, of type "Warnung".
    ASSERT_EQ(u.meldungen.eintraege.size(), 1u);
    EXPECT_EQ(u.meldungen.eintraege[0].art, "Warnung");
    EXPECT_TRUE(u.meldungen.eintraege[0].text.startsWith(
        "Die letzte Sicherung von LOG.TXT ist fehlgeschlagen:\r\nOrdner /proc/nirgends kann "
        "nicht angelegt werden: "))
        << u.meldungen.eintraege[0].text.toStdString();
}

// "Einstellungen" → "Sicherung…", right after "Transceiver…": the dialog shows the settings in
// force, "Jetzt sichern" takes the fields and copies into the folder they name, "Speichern"
// keeps them in Log.ini [Sicherung].
TEST(SicherungFenster, TheDialogCopiesNowAndKeepsItsSettingsInLogIni) {
    // No Log.ini is written here, so Starte's file without [Sicherung] applies. The dialog below
    // then shows the values in force without one: "Sicherung", 10 and 20.
    Umgebung u;
    u.welt.Schreibe("LOG.TXT", LogKopf + "1;24.03.2026;19:00:00;QA1AA;59;K32;59;K01;80;;SSB;\r\n"
                                         "1;24.03.2026;19:01:00;QA1AB;59;K32;59;K02;80;;SSB;\r\n");
    auto f = Starte(u);
    const QList<QAction*> menue = f.Kind<QMenu>("Einstellungen1")->actions();
    ASSERT_EQ(menue.indexOf(f.Aktion("mnuSicherung")),
              menue.indexOf(f.Aktion("mnuTransceiver")) + 1);
    EXPECT_EQ(f.Aktion("mnuSicherung")->text(), "Sicherung…");
    QLabel* panel = f.Anzeige("pnlSicherung");
    // Unlike an empty log, a log with two QSOs is copied at the start, at the clock's time.
    ASSERT_TRUE(PanelZeigt(panel, Uhrzeit(u.uhr.jetzt)))
        << "a log with QSOs is copied at the start";
    EXPECT_EQ(Kopien(u.welt.Pfad("Sicherung")).size(), 1);

    // The dialog already exists as a child of the main window before the menu item opens it.
    auto* dlg = f.Fenster<dialogs::TSicherungDlg>();
    ASSERT_NE(dlg, nullptr);
    auto* ordner = dlg->findChild<QLineEdit*>("edtOrdner");
    auto* alle = dlg->findChild<QSpinBox*>("spnAlle");
    auto* anzahl = dlg->findChild<QSpinBox*>("spnAnzahl");
    auto* jetzt = dlg->findChild<QPushButton*>("btnJetztSichern");
    auto* stand = dlg->findChild<QLabel*>("lblStand");
    auto* speichern = dlg->findChild<QPushButton*>("OKBtn");
    ASSERT_TRUE(ordner && alle && anzahl && jetzt && stand && speichern);

    const QString stick = u.welt.Pfad("Stick");
    ASSERT_TRUE(QDir().mkdir(stick));
    // The copy made from the dialog is two minutes after the start copy. This lets its "Stand"
    // text be told apart from the one that refers to the start copy, checked below at minus 120
    // seconds.
    u.uhr.jetzt = u.uhr.jetzt.addSecs(120);
    bool kopiert = false;
    // The timer is set before the menu item is triggered. The checks run with the dialog open, and
    // the trigger returns only after "Speichern" has closed it.
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(ordner->text(), "Sicherung");
        EXPECT_EQ(alle->value(), 10);
        EXPECT_EQ(anzahl->value(), 20);
        EXPECT_TRUE(stand->text().startsWith(Uhrzeit(u.uhr.jetzt.addSecs(-120))));
        ordner->setText(stick + "/Tarvex");
        alle->setValue(0);
        anzahl->setValue(5);
        jetzt->click();
        kopiert =
            QTest::qWaitFor([&] { return stand->text().startsWith(Uhrzeit(u.uhr.jetzt)); }, 10000);
        speichern->click();
    });
    f.Aktion("mnuSicherung")->trigger();
    EXPECT_TRUE(kopiert) << stand->text().toStdString();
    EXPECT_FALSE(dlg->isVisible());
    const QStringList aufDemStick = Kopien(stick + "/Tarvex");
    ASSERT_EQ(aufDemStick.size(), 1);
    EXPECT_EQ(u.welt.Lies("Stick/Tarvex/" + aufDemStick[0]), u.welt.Lies("LOG.TXT"));
    EXPECT_EQ(panel->text(), Uhrzeit(u.uhr.jetzt));
    EXPECT_TRUE(panel->toolTip().endsWith(aufDemStick[0]));
    // "Speichern" writes the fields as they were typed, including the new folder, Alle=0 and
    // Anzahl=5.
    EXPECT_TRUE(u.welt.Lies("Log.ini").contains("[Sicherung]\r\nOrdner=" + stick.toUtf8() +
                                                "/Tarvex\r\nAlle=0\r\nAnzahl=5\r\n"))
        << u.welt.Lies("Log.ini").toStdString();

    // Alle=0: a save takes no copy.
    QsoTippen(Call(3), "K03");
    // The short wait gives any copy a chance to appear. With Alle=0 the stick still holds only the
    // copy from the dialog.
    QTest::qWait(100);
    EXPECT_EQ(Kopien(stick + "/Tarvex").size(), 1);
    EXPECT_TRUE(u.meldungen.eintraege.empty()) << u.meldungen.Texte().join('|').toStdString();
}

// A stick that no longer answers while the last copy is written: closing waits a few seconds at
// most, names it in one box and ends; the copy is finished whole once the stick answers.
TEST(SicherungFenster, AHangingCopyHoldsTheClosingOnlyAFewSeconds) {
    Umgebung u;
    // The promise stands for the stick. The copier blocks on its shared future until the test
    // calls set_value, and then runs the normal LogKopieren.
    auto stick = std::make_shared<std::promise<void>>();
    const std::shared_future<void> antwortet = stick->get_future().share();
    u.kopierer = [antwortet](const QString& log, const core::LogStand& stand, const QString& ordner,
                             int anzahl, bool* veraltet) {
        antwortet.wait();
        return core::LogKopieren(log, stand, ordner, anzahl, veraltet);
    };
    // With Alle=0 and a log that is empty at the start, the copy at closing is the only one and
    // the only one that hangs.
    u.welt.Schreibe("Log.ini", LogIni("Sicherung", 0, 20));
    u.welt.Schreibe("LOG.TXT", LogKopf);
    auto f = Starte(u);
    QsoTippen(Call(1), "K01");
    QElapsedTimer uhr;
    uhr.start();
    f->close();
    // The box names 5 seconds; the 8000 ms bound leaves room above that for closing itself.
    EXPECT_LT(uhr.elapsed(), 8000);
    EXPECT_FALSE(f->isVisible());
    ASSERT_EQ(u.meldungen.eintraege.size(), 1u);
    EXPECT_EQ(u.meldungen.eintraege[0].text,
              "Die letzte Sicherung von LOG.TXT ist fehlgeschlagen:\r\nDie Sicherung nach " +
                  QFileInfo(u.welt.Pfad("Sicherung")).absoluteFilePath() +
                  " ist nach 5 Sekunden noch nicht fertig.");
    EXPECT_EQ(f.Anzeige("pnlSicherung")->text(), "Sicherung fehlgeschlagen");

    stick->set_value();
    // Once the stick answers, SicherungBeenden waits up to ten seconds for the held copy. That
    // copy then matches the whole LOG.TXT.
    ASSERT_TRUE(f.Kontest().SicherungBeenden(std::chrono::seconds(10)));
    const QStringList namen = Kopien(u.welt.Pfad("Sicherung"));
    ASSERT_EQ(namen.size(), 1);
    EXPECT_EQ(u.welt.Lies("Sicherung/" + namen[0]), u.welt.Lies("LOG.TXT"));
}
