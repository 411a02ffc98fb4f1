// The main window as a whole: start-up, the QSO list, closing, the handling of unexpected errors.
#include "Hauptfenster.h"

#include "core/QsoListe.h"
#include "platform/ProfilDatei.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>
#include <optional>

using namespace testsupport;

namespace {
// Each call gives n LOG.TXT lines for the indices ab to ab+n-1. For example, i = 4 gives
// "1;24.03.2026;19:14:00;QA4X4;59;K32;59;K04;40;;SSB;". Even indices log band 40 and odd ones band
// 80. The callsign contains i itself, so every line is a different station, while the received DOK
// repeats every ten lines. The minute 10 + i % 50 stays between 10 and 59, so it is always two
// digits.
QByteArray Qsos(int n, int ab = 0) {
    QByteArray b;
    for (int i = ab; i < ab + n; ++i)
        b += "1;24.03.2026;19:" + QByteArray::number(10 + i % 50) + ":00;QA" +
             QByteArray::number(i % 10) + "X" + QByteArray::number(i) + ";59;K32;59;K0" +
             QByteArray::number(i % 10) + ";" + (i % 2 ? "80" : "40") + ";;SSB;\r\n";
    return b;
}
} // namespace

// No LOG.TXT gives the single "Zeige" box about the missing logfile. Because the test writes its
// own Log.ini, Starte leaves the start hints at their default, which is on. That is why the menu
// item is checked and the hint timer was running.
TEST(Hauptfenster, FirstStartWithoutAnyFile) {
    Umgebung u;
    // The file only has to exist; with nothing in it, every setting is read at its default value.
    u.welt.Schreibe("Log.ini", ""); // empty: every default
    auto f = Starte(u);
    EXPECT_EQ(u.meldungen.Texte(), QStringList{"Kontestbeginn? Keinen Logfile gefunden: LOG.TXT"});
    EXPECT_EQ(u.meldungen.eintraege[0].art, "Zeige");
    EXPECT_EQ(f->windowTitle(), QStringLiteral("RLP Aktivitätsabend / CALL UNBEKANNT -Tarvex"));
    EXPECT_EQ(f->centralWidget()->size(), QSize(639, 429));
    EXPECT_EQ(f.Anzeige("pnlTrx")->text(), "TRX: aus");
    EXPECT_EQ(f.Anzeige("pnlQsoAnzahl")->text(), "QSO Anzahl: 0");
    EXPECT_EQ(f.Anzeige("lblMode")->text(), "SSB ");
    EXPECT_TRUE(f.Aktion("SSB1")->isChecked());
    EXPECT_EQ(f.Maske("RSToutMaskEdit")->Text(), "59");
    EXPECT_EQ(f.Band()->currentText(), "2");
    EXPECT_EQ(f.Notebook()->currentIndex(), 0);
    EXPECT_EQ(f.Anzeige("QSONrOutLabel1")->text(), "???");
    EXPECT_EQ(f.Anzeige("Panel3")->text(), "Multis: 0");
    EXPECT_EQ(f.Anzeige("pnlQsoPunkte")->text(), "QSO Punkte: 0");
    EXPECT_EQ(f.Anzeige("lblZeitmode")->text(), "UTC");
    EXPECT_TRUE(f.Aktion("mnuStarthinweise")->isChecked());
    EXPECT_TRUE(u.hinweisTimerGestartet) << "the hints follow half a second after the window";
    EXPECT_TRUE(f.Aktion("AutomatischeSuche1")->isChecked());
    EXPECT_EQ(f.Modell()->rowCount(), 1) << "the header and one empty row";
    EXPECT_FALSE(f.Knopf("SpeichernButton")->isEnabled());
}

// The top menu captions are compared in order, then each action's caption is looked up by its
// object name.
TEST(Hauptfenster, MenuCaptions) {
    Umgebung u;
    auto f = Starte(u);
    QStringList menues;
    for (QAction* a : f->menuBar()->actions())
        menues << a->text();
    EXPECT_EQ(menues, (QStringList{"&Datei", "Einstellungen", "Fenster", "Info"}));
    const std::pair<QAction*, const char*> items[] = {
        {f.Aktion("NeuKontest"), "&Neuer Kontest"},
        {f.Aktion("mnuSTF"), "STF Export"},
        {f.Aktion("mnuADIF"), "ADIF Export"},
        {f.Aktion("mnuPDF"), "Auswertung in PDF"},
        {f.Aktion("mnuDrucken"), "&Drucke Papier"},
        {f.Aktion("mnuEnde"), "&Ende"},
        {f.Aktion("Stationsangaben1"), "Stationsangaben"},
        {f.Aktion("mnuSonderstationen"), "Sonderstationsliste pflegen"},
        {f.Aktion("mnuSonderDOKliste"), "Sonder-DOK-Liste pflegen"},
        {f.Aktion("mnuListenNeuEinlesen"), "Sonderlisten neu einlesen"},
        {f.Aktion("mnuOfflineerfassung"), "Erfassung nach Kontest"},
        {f.Aktion("mnuUhrUTC"), "UTC"},
        {f.Aktion("mnuLokalzeit"), "Lokalzeit"},
        {f.Aktion("mnuTransceiver"), "Transceiver…"},
        {f.Aktion("mnuSicherung"), "Sicherung…"},
        {f.Aktion("AutomatischeSuche1"), "Automatische Suche"},
        {f.Aktion("mnuProgramminfo"), "Programminfo"},
        {f.Aktion("mnuVerCheck"), "Versionsprüfung"},
        {f.Aktion("mnuStarthinweise"), "Starthinweise anzeigen"}};
    for (const auto& [a, text] : items)
        EXPECT_EQ(a->text(), QString::fromUtf8(text));
    // The rig's settings and then the copies' between the clock's submenu and the separator
    // before the modes.
    const QList<QAction*> einst = f.Kind<QMenu>("Einstellungen1")->actions();
    // Every index used below is checked before it is used. i > 0 means the action was found
    // (indexOf gives -1 otherwise) and has a neighbour before it. i + 2 < size keeps the separator
    // lookup inside the list.
    const qsizetype i = einst.indexOf(f.Aktion("mnuTransceiver"));
    ASSERT_GT(i, 0);
    ASSERT_LT(i + 2, einst.size());
    EXPECT_EQ(einst[i - 1]->menu(), f.Kind<QMenu>("mnuUhrdifferenz"));
    EXPECT_EQ(einst[i + 1], f.Aktion("mnuSicherung"));
    EXPECT_TRUE(einst[i + 2]->isSeparator());
}

// Qsos(5) writes the indices 0 to 4. The last one, index 4, is even, so the band selector starts
// at 40. The list shows the newest first: row 0 is QA4X4 and row 4 is QA0X0.
TEST(Hauptfenster, StartWithFiveQsosShowsThemNewestFirst) {
    Umgebung u;
    u.welt.Schreibe("LOG.TXT", LogKopf + Qsos(5));
    auto f = Starte(u);
    EXPECT_TRUE(u.meldungen.Texte().isEmpty());
    EXPECT_EQ(f.Anzeige("pnlQsoAnzahl")->text(), "QSO Anzahl: 5");
    EXPECT_EQ(f.Band()->currentText(), "40") << "the band of the last QSO";
    auto* m = f.Modell();
    ASSERT_EQ(m->rowCount(), 5);
    EXPECT_EQ(m->index(0, 2).data().toString(), "QA4X4");
    EXPECT_EQ(m->index(4, 2).data().toString(), "QA0X0");
    // The header texts keep their leading blanks, and the widths are in pixels. Both are compared
    // column by column with the list's ten columns.
    const QStringList koepfe = {" T/M", " UT", " RUFZEICHEN", "RST",  "OUT",
                                "RST",  "IN",  "QRG",         "MODE", "    BEMERKUNGEN"};
    const int breiten[] = {41, 38, 128, 31, 37, 31, 36, 33, 203, 64};
    for (int c = 0; c < 10; ++c) {
        EXPECT_EQ(m->headerData(c, Qt::Horizontal).toString(), koepfe[c]);
        EXPECT_EQ(f.Liste()->columnWidth(c), breiten[c]);
    }
    EXPECT_EQ(m->index(0, 8).data().toString(), "SSB");
}

// The model runs straight on a LogSpalten, without a window. Each case gives the rows loaded, the
// rows after FillQsoGrid and the rows after two appended QSOs. An empty log shows one empty row,
// and two saves make that three. For 2500 loaded lines the list holds 2000 rows before and after
// the saves.
TEST(QsoListe, GrowthAndTheTwoThousandRowLimit) {
    struct Fall {
        int geladen;
        int nachStart;
        int nachZweiSaves;
    } faelle[] = {{0, 1, 3}, {5, 5, 7}, {1998, 1998, 1999}, {2500, 2000, 2000}};
    for (const auto& fall : faelle) {
        core::LogSpalten log;
        for (int i = 0; i < fall.geladen; ++i)
            log.Anhaengen({"d", "z", "C" + QString::number(i), "", "", "", "", "", "", ""});
        core::QsoListenModell m(log);
        // In Fatal mode the tester watches every signal the model sends during the fill and the
        // appends. It aborts at the first inconsistency between those signals and rowCount or
        // index.
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
        m.FillQsoGrid();
        EXPECT_EQ(m.rowCount(), fall.nachStart) << fall.geladen;
        for (int s = 0; s < 2; ++s) {
            log.Anhaengen({"d", "z", "NEU" + QString::number(s), "", "", "", "", "", "", ""});
            m.AddQsoToGrid();
        }
        EXPECT_EQ(m.rowCount(), fall.nachZweiSaves) << fall.geladen;
        // The newest-first check only runs for the cases below 1998 loaded lines.
        if (fall.geladen < 1998) {
            EXPECT_EQ(m.index(0, 2).data().toString(), "NEU1");
            EXPECT_EQ(m.index(1, 2).data().toString(), "NEU0");
        }
        if (fall.geladen == 0) {
            // With an empty log the empty row ends up below the two new QSOs, at row 2, and maps
            // to no QSO.
            EXPECT_EQ(m.QsoIndex(2), -1) << "the empty row moves down";
        }
        if (fall.geladen == 2500) {
            EXPECT_EQ(m.index(0, 2).data().toString(), "C2499") << "a full list stays as it is";
        }
    }
}

// Each case gets its own Umgebung, and so a fresh temporary directory and Log.ini. Closing always
// adds [Einstellung] UTC=1. The position keys are written only when the window was moved.
// Otherwise the text found at start, such as "0x20" or "x1z", stays as it was. "0x20" is read as
// 32, and an unreadable or empty value falls back to 5.
TEST(Hauptfenster, StoredPositionAndClosing) {
    struct Fall {
        const char* name;
        QByteArray ini; // Log.ini at start
        QPoint start;   // where the window comes up
        std::optional<QPoint> verschoben;
        QByteArray nachher; // Log.ini after closing
    } faelle[] = {
        {"no_keys_not_moved", "", {5, 5}, std::nullopt, "[Einstellung]\r\nUTC=1\r\n"},
        {"hexadecimal_and_decimal",
         "[Fenster]\r\nLogformLeft=0x20\r\nLogformTop=7\r\n",
         {32, 7},
         std::nullopt,
         "[Fenster]\r\nLogformLeft=0x20\r\nLogformTop=7\r\n[Einstellung]\r\nUTC=1\r\n"},
        {"garbage_gives_default",
         "[Fenster]\r\nLogformLeft=x1z\r\nLogformTop=\r\n",
         {5, 5},
         std::nullopt,
         "[Fenster]\r\nLogformLeft=x1z\r\nLogformTop=\r\n[Einstellung]\r\nUTC=1\r\n"},
        {"moved",
         "",
         {5, 5},
         QPoint(40, 60),
         "[Fenster]\r\nLogformLeft=40\r\nLogformTop=60\r\n[Einstellung]\r\nUTC=1\r\n"},
    };
    for (const auto& fall : faelle) {
        // Failures inside the loop report the case's name, so the four cases can be told apart.
        SCOPED_TRACE(fall.name);
        Umgebung u;
        u.welt.Schreibe("Log.ini", fall.ini);
        auto f = Starte(u);
        EXPECT_EQ(f->pos(), fall.start);
        if (fall.verschoben) {
            f->move(*fall.verschoben);
            // The move event is handled before close, so closing stores the new position.
            QCoreApplication::processEvents();
        }
        f->close();
        EXPECT_EQ(u.welt.Lies("Log.ini"), fall.nachher);
    }
}

TEST(Hauptfenster, ClosingStoresTheTimeScale) {
    Umgebung u;
    u.welt.Schreibe("Log.ini", "");
    auto f = Starte(u);
    f.Aktion("mnuLokalzeit")->trigger();
    f->close();
    // The key is read with true as its default, so a Log.ini without the key fails this check as
    // well.
    EXPECT_FALSE(platform::IniDatei(u.welt.LogIni()).LeseSchalter("Einstellung", "UTC", true));
}

// "Neuer Kontest" only shows the instruction. LOG.TXT stays byte for byte as written, and the
// count stays at 2.
TEST(Hauptfenster, NewContestOnlyTellsWhatToDo) {
    Umgebung u;
    u.welt.Schreibe("LOG.TXT", LogKopf + Qsos(2));
    auto f = Starte(u);
    f.Aktion("NeuKontest")->trigger();
    EXPECT_EQ(u.meldungen.Texte().last(),
              "Beenden Sie das Progamm und beseitigen Sie die LOG.TXT. Dann starten Sie neu");
    EXPECT_EQ(u.welt.Lies("LOG.TXT"), LogKopf + Qsos(2));
    EXPECT_EQ(f.Anzeige("pnlQsoAnzahl")->text(), "QSO Anzahl: 2");
}

TEST(Hauptfenster, UnexpectedErrorsAreShownAndTheProgramGoesOn) {
    Umgebung u;
    // The recorder is made before the window. As a local declared earlier, it is destroyed after
    // the window, so it also catches anything the handler shows during teardown.
    FehlerAnzeige fehler;
    QStringList& gezeigt = fehler.gezeigt;
    auto f = Starte(u);
    // The offset query with no readable bias.
    u.zone.bias = std::nullopt;
    // The offset query runs with no readable bias, which produces the first recorded text.
    QTest::mouseClick(f.Kind<QToolButton>("ToolButton3"), Qt::LeftButton);
    ASSERT_EQ(gezeigt.size(), 1);
    EXPECT_EQ(gezeigt[0], "Der Zeitversatz zu UTC kann vom System nicht gelesen werden");
    // Log.ini cannot be written: closing is refused, the window stays open.
    LogIniSperren(u.welt);
    // Close is refused because Log.ini cannot be written; the window stays visible and a second
    // text is recorded.
    f->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(f->isVisible());
    ASSERT_EQ(gezeigt.size(), 2);
    EXPECT_EQ(gezeigt[1], "In Log.ini kann nicht geschrieben werden");
    // Once Log.ini can be written again, the next close stores the moved position too.
    LogIniFreigeben(u.welt);
    // The window moves to (50, 70) before the second close, so the stored LogformLeft of 50 proves
    // that this close wrote the file. The default of 0 makes a missing key fail the check.
    f->move(50, 70);
    QCoreApplication::processEvents();
    f->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(f->isVisible());
    platform::IniDatei ini(u.welt.LogIni());
    EXPECT_EQ(ini.LeseGanzzahl("Fenster", "LogformLeft", 0), 50);
}
