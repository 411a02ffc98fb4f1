// The main window together with the windows and writers it drives: the station data, the search
// window, the start hints and the two exports, as an operator reaches them from the menu.
#include "Hauptfenster.h"

#include "crash/TarvexAnwendung.h"
#include "dialogs/TStartInfoForm.h"
#include "dialogs/TStationsangabenDlg.h"
#include "dialogs/TfrmLogUpdate.h"
#include "platform/Drucker.h"
#include "report/PagePrinter.h"
#include "report/TfrmLogPdf.h"
#include "report/TfrmPrintPreview.h"
#include "search/TSuchForm.h"
#include "support/TestDrucker.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <gtest/gtest.h>

using namespace testsupport;

// Test for the main window's station-data flow. The three multipliers fit each DOK counting once
// per band: K01 on 80, K01 on 2 and Z22 on 80, with the second K01 on 80 adding nothing.
TEST(Zusammenspiel, StationDataChangeTheDokTheTitleAndTheNextQso) {
    Umgebung u;
    u.welt.Schreibe("Log.ini",
                    "[Stationsangaben]\r\nFDmanagerDOK=K32\r\n[Fenster]\r\nStarthinweise=0\r\n");
    u.welt.Schreibe("LogSonderDOKs.txt", "Z22\r\n");
    u.welt.Schreibe("LOG.TXT", LogKopf + "1;24.03.2026;19:01:00;QA1AA;599;K32;599;K01;80;;CW;\r\n"
                                         "1;24.03.2026;19:02:00;QA1AB;599;K32;599;K01;80;;CW;\r\n"
                                         "1;24.03.2026;19:03:00;QA1AC;599;K32;599;K01;2;;CW;\r\n"
                                         "1;24.03.2026;19:04:00;QA1AD;599;K32;599;Z22;80;;CW;\r\n");
    auto f = Starte(u);
    EXPECT_EQ(f.Anzeige("Panel3")->text(), "Multis: 3");
    EXPECT_EQ(f.Anzeige("pnlQsoPunkte")->text(), "QSO Punkte: 36");

    // Opens the station data dialog from the menu. The new own DOK and name go in through its
    // fields, and OK takes them over into the main window.
    f.Aktion("Stationsangaben1")->trigger();
    auto* dlg = f.Fenster<dialogs::TStationsangabenDlg>();
    ASSERT_TRUE(dlg->isVisible());
    dlg->findChild<QLineEdit*>("VAdokEdit")->setText("K05");
    dlg->findChild<QLineEdit*>("VANameEdit")->setText("Erna Beispiel");
    dlg->OKBtnClick();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(f.Anzeige("QSONrOutLabel1")->text(), "K05");
    EXPECT_EQ(f->windowTitle(),
              QStringLiteral("RLP Aktivitätsabend / CALL UNBEKANNT (SSB) -Tarvex"));

    // The typed keys go to the active window, so the main window must be active before any key is
    // sent.
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    f->FokusAuf(f.Maske("CallMaskEdit"));
    // The Returns step through the prefilled fields, and the last one saves. The written line
    // carries the new own DOK K05 and two-digit reports with the SSB mode from the title.
    Tippe("QA2XYZ");
    Taste(Qt::Key_Return);
    Taste(Qt::Key_Return);
    Taste(Qt::Key_Return);
    Tippe("K07");
    Taste(Qt::Key_Return);
    Taste(Qt::Key_Return);
    EXPECT_TRUE(u.welt.Lies("LOG.TXT").endsWith(";QA2XYZ;59;K05;59;K07;80;;SSB;\r\n"))
        << u.welt.Lies("LOG.TXT").right(60).toStdString();
    // SSB among CW: 1 point each; K07 is new on 80: four multipliers, five points.
    EXPECT_EQ(f.Anzeige("Panel3")->text(), "Multis: 4");
    // The panel shows multipliers times QSO points, as 4 × 5 = 20 here.
    EXPECT_EQ(f.Anzeige("pnlQsoPunkte")->text(), "QSO Punkte: 20");

    // The next activation from the dialog greets the new name in hint 1.
    f.Aktion("mnuStarthinweise")->setChecked(true);
    // Showing the dialog again and closing it with OK hands activation back to the main window.
    // That activation is what starts the hint timer.
    dlg->show();
    dlg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg));
    dlg->OKBtnClick(); // hides the dialog: the keyboard goes back to the main window
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    // Lets the activation event reach the main window so the timer gets started.
    QCoreApplication::processEvents();
    ASSERT_TRUE(f.Zeitgeber("HinweisTimer")->isActive());
    auto* hinweise = f.Fenster<dialogs::TStartInfoForm>();
    QString zaehler, hinweis;
    // The hints window opens modally when the timer fires. This zero-delay timer runs inside that
    // window's own event loop, reads both labels, then accepts so that Tick can return.
    QTimer::singleShot(0, f.get(), [&] {
        zaehler = hinweise->findChild<QLabel*>("lblStartHinweisNr")->text();
        hinweis = hinweise->findChild<QLabel*>("lblStartHinweis")->text();
        hinweise->accept();
    });
    Tick(f.Zeitgeber("HinweisTimer"));
    EXPECT_EQ(zaehler, "[1 / 3]");
    EXPECT_TRUE(hinweis.startsWith("Hallo Erna Beispiel\n")) << hinweis.toStdString();
}

// An empty Log.ini leaves the start hints switched on, so the timer is already running after the
// start.
TEST(Zusammenspiel, StartHintsFromTheTimerAndTheToolbar) {
    Umgebung u;
    u.welt.Schreibe("Log.ini", "");
    auto f = Starte(u);
    ASSERT_TRUE(u.hinweisTimerGestartet);
    QString zaehler;
    QTimer::singleShot(0, f.get(), [&] {
        zaehler =
            f.Fenster<dialogs::TStartInfoForm>()->findChild<QLabel*>("lblStartHinweisNr")->text();
        f.Fenster<dialogs::TStartInfoForm>()->accept();
    });
    Tick(f.Zeitgeber("HinweisTimer"));
    EXPECT_EQ(zaehler, "[1 / 3]");
    // The zero-delay lambda has accepted the hints window, so it is gone once Tick returns.
    EXPECT_FALSE(f.Fenster<dialogs::TStartInfoForm>()->isVisible());

    f.Aktion("mnuStarthinweise")->trigger(); // off, and written at once
    EXPECT_FALSE(f.Aktion("mnuStarthinweise")->isChecked());
    EXPECT_TRUE(u.welt.Lies("Log.ini").contains("Starthinweise=0"));
    // The toolbar button starts the hint timer even while the menu setting is off.
    f.Kind<QToolButton>("ToolButton4")->click(); // shows them anyway
    EXPECT_TRUE(f.Zeitgeber("HinweisTimer")->isActive());
    // Stopped so the timer cannot open a modal hints window after the test's checks.
    f.Zeitgeber("HinweisTimer")->stop();
}

TEST(Zusammenspiel, SearchWindowWhileTypingTheCallsign) {
    Umgebung u;
    u.welt.Schreibe("LOG.TXT", LogKopf + "1;24.03.2026;19:01:00;QA1ABC;59;K32;59;K01;80;;SSB;\r\n"
                                         "1;24.03.2026;19:02:00;QA2ABX;59;K32;59;K02;2;;SSB;\r\n"
                                         "1;24.03.2026;19:03:00;QB3CDE;59;K32;59;K03;10;;SSB;\r\n");
    auto f = Starte(u);
    // The timer's ticks by hand, as long as it runs.
    auto pause = [&] {
        // At most four ticks are run by hand. This bound keeps the loop finite if the timer keeps
        // restarting itself.
        for (int i = 0; i < 4 && f.Zeitgeber("SuchTimer")->isActive(); ++i)
            f.Fenster<suche::TSuchForm>()->SuchTimerTimer();
    };
    Tippe("A");
    pause();
    EXPECT_FALSE(f.Fenster<suche::TSuchForm>()->isVisible()) << "one character never searches";
    Tippe("B");
    EXPECT_TRUE(f.Zeitgeber("SuchTimer")->isActive());
    pause();
    ASSERT_TRUE(f.Fenster<suche::TSuchForm>()->isVisible());
    const QAbstractItemModel* m = f.Fenster<suche::TSuchForm>()->Treffer();
    // "AB" is found in QA1ABC and QA2ABX but not in QB3CDE, which leaves two rows.
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->index(0, 0).data().toString(), "QA1ABC");
    // Column 1 holds the time as hours and minutes, so 19:01:00 becomes "1901".
    EXPECT_EQ(m->index(0, 1).data().toString(), "1901");
    // Column 2 is the other station's DOK, K02, and not the own K32. Column 3 is the band.
    EXPECT_EQ(m->index(1, 2).data().toString(), "K02");
    EXPECT_EQ(m->index(1, 3).data().toString(), "2");
    // The search window opens without taking the focus, so typing continues in the callsign field.
    EXPECT_EQ(QApplication::focusWidget(), f.Maske("CallMaskEdit"));
    Tippe("C");
    EXPECT_EQ(f.Maske("CallMaskEdit")->Text(), "ABC") << "no keystroke lost while the window is up";
    Taste(Qt::Key_Return); // leaving the callsign field closes the window
    EXPECT_FALSE(f.Fenster<suche::TSuchForm>()->isVisible());
}

TEST(Zusammenspiel, ExportsFromTheMenu) {
    Umgebung u;
    u.welt.Schreibe("LOG.TXT", LogKopf + "1;24.03.2026;19:01:00;QA1ABC;59;K32;59;K01;80;;SSB;\r\n");
    auto f = Starte(u);
    // Messages left over from the start are dropped, so only the two export reports are counted.
    u.meldungen.Leeren();
    f.Aktion("mnuSTF")->trigger();
    f.Aktion("mnuADIF")->trigger();
    ASSERT_EQ(u.meldungen.Texte().size(), 2);
    EXPECT_EQ(u.meldungen.Texte()[0], "STF Datei " + u.welt.Pfad("LOG.STF") +
                                          QStringLiteral("\rgeschrieben mit 27 Sätzen"));
    EXPECT_EQ(u.meldungen.Texte()[1], "ADIF Datei " + u.welt.Pfad("LOG.ADI") +
                                          QStringLiteral("\rgeschrieben mit 1 Sätzen"));
    EXPECT_TRUE(u.welt.Lies("LOG.STF").contains("ClaimedQSO   2\r\n"));
    // A LOG.TXT that cannot be read goes to the handler of unexpected errors; nothing is lost.
    QStringList fehler;
    // Error texts are collected instead of being shown in a window. The reset at the end of the
    // test puts the default display back.
    crash::TarvexAnwendung::SetzeAnzeige([&](const QString& t, const QString&) { fehler << t; });
    QFile::remove(u.welt.LogTxt());
    // A directory named LOG.TXT makes reading the log fail.
    QDir(u.welt.Pfad("")).mkdir("LOG.TXT");
    // The signal is queued, so it is delivered through the event loop. There the failure reaches
    // the handler set above instead of escaping into the test.
    QMetaObject::invokeMethod(f.Aktion("mnuSTF"), "triggered", Qt::QueuedConnection,
                              Q_ARG(bool, false));
    QCoreApplication::processEvents();
    crash::TarvexAnwendung::SetzeAnzeige({});
    // Exactly one error reached the handler.
    EXPECT_EQ(fehler.size(), 1);
    EXPECT_TRUE(u.welt.Lies("LOG.STF").contains("ClaimedQSO   2\r\n")) << "the old export stays";
}

TEST(Zusammenspiel, SpecialListsFromTheMenu) {
    Umgebung u;
    u.welt.Schreibe("Log.ini", "[Stationsangaben]\r\nFDmanagerDOK=K32\r\nDistriktskenner=1\r\n"
                               "[Fenster]\r\nStarthinweise=0\r\n");
    u.welt.Schreibe("LOG.TXT", LogKopf + "1;24.03.2026;19:01:00;QA1AA;59;K32;59;Z22;80;;SSB;\r\n");
    auto f = Starte(u);
    // An invalid district letter is reported by the evaluation; the own DOK's letter counts.
    EXPECT_TRUE(u.meldungen.Texte().contains(QStringLiteral("Ungültiger Distriktskenner")));
    // The invalid district letter leaves Z22 without a multiplier.
    EXPECT_EQ(f.Anzeige("Panel3")->text(), "Multis: 0");

    f.Aktion("mnuSonderstationen")->trigger();
    f.Aktion("mnuSonderDOKliste")->trigger();
    // Both menu items hand their list file to the shell, in the order they were triggered.
    EXPECT_EQ(u.shell.dateien,
              (QStringList{u.welt.Pfad("LogSonderCall.txt"), u.welt.Pfad("LogSonderDOKs.txt")}));

    // The list is rewritten as Z22 followed by a blank line. For this content the reload below
    // reports 2.
    u.welt.Schreibe("LogSonderDOKs.txt", "Z22\r\n\r\n");
    u.meldungen.Leeren();
    f.Aktion("mnuListenNeuEinlesen")->trigger();
    EXPECT_EQ(u.meldungen.Texte(), QStringList{"Es wurden 2 Sonder-DOKs eingelesen\r"});
    // Reloading the lists does not recompute the panels.
    EXPECT_EQ(f.Anzeige("Panel3")->text(), "Multis: 0") << "the panels wait for the next save";
}

TEST(Zusammenspiel, SearchPopUpIsNoActivation) {
    Umgebung u;
    u.welt.Schreibe("LOG.TXT", LogKopf + "1;24.03.2026;19:01:00;QA1ABC;59;K32;59;K01;80;;SSB;\r\n");
    auto f = Starte(u);
    // Start hints are switched on so the test can check that the search pop-up does not start
    // them.
    f.Aktion("mnuStarthinweise")->setChecked(true);
    Tippe("AB");
    for (int i = 0; i < 4 && f.Zeitgeber("SuchTimer")->isActive(); ++i)
        f.Fenster<suche::TSuchForm>()->SuchTimerTimer();
    QCoreApplication::processEvents();
    ASSERT_TRUE(f.Fenster<suche::TSuchForm>()->isVisible());
    // The pop-up appearing does not count as an activation of the main window, so the hint timer
    // stays idle.
    EXPECT_FALSE(f.Zeitgeber("HinweisTimer")->isActive()) << "no hints in the middle of a callsign";
    EXPECT_EQ(QApplication::focusWidget(), f.Maske("CallMaskEdit"));
}

// "Auswertung in PDF" and its toolbar button open the window modally; its button writes the file
// from the log the window shows.
TEST(Zusammenspiel, PdfEvaluationFromTheMenuAndTheToolbar) {
    Umgebung u;
    u.welt.Schreibe("Log.ini",
                    "[Stationsangaben]\r\nFDmanagerDOK=K32\r\n[Fenster]\r\nStarthinweise=0\r\n");
    u.welt.Schreibe("LOG.TXT", LogKopf + "1;24.03.2026;19:01:00;QA1AA;59;K32;59;K01;80;;SSB;\r\n");
    auto f = Starte(u);
    EXPECT_TRUE(f.Aktion("mnuPDF")->isEnabled());
    EXPECT_TRUE(f.Kind<QToolButton>("ToolButton2")->isEnabled());
    EXPECT_EQ(f.Kind<QToolButton>("ToolButton2")->toolTip(),
              "Erzeuge LOG-Datei im \nPDF-Format für Auswerter");
    // The same checks run once for the menu item and once for the toolbar button.
    for (const auto& oeffnen : std::initializer_list<std::function<void()>>{
             [&] { f.Aktion("mnuPDF")->trigger(); },
             [&] { f.Kind<QToolButton>("ToolButton2")->click(); }}) {
        // Cleared on each pass, so every opener must produce exactly one message.
        u.meldungen.Leeren();
        bool modal = false;
        // Scheduled before opening, because opening blocks in the modal window's event loop until
        // this lambda closes it.
        QTimer::singleShot(0, f.get(), [&] {
            modal = f.Fenster<report::TfrmLogPdf>()->isVisible() &&
                    f.Fenster<report::TfrmLogPdf>()->isModal();
            // The button writes the PDF and reports it. The window is then closed with reject.
            f.Fenster<report::TfrmLogPdf>()->btnDoPdf->click();
            f.Fenster<report::TfrmLogPdf>()->reject();
        });
        oeffnen();
        EXPECT_TRUE(modal);
        EXPECT_FALSE(f.Fenster<report::TfrmLogPdf>()->isVisible());
        ASSERT_EQ(u.meldungen.Texte().size(), 1);
        EXPECT_TRUE(u.meldungen.Texte()[0].startsWith("Logdatei mit Auswertung wurde in Datei "));
        // The file must be at the fixed path the window class names.
        EXPECT_TRUE(QFileInfo::exists(report::TfrmLogPdf::PdfDatei()));
    }
}

// "Drucke Papier" and its toolbar button open the preview modally with the log laid out; the
// report leaves the status panels as they are.
TEST(Zusammenspiel, PrintedLogFromTheMenuAndTheToolbar) {
    Umgebung u;
    // The test printer replaces the real one while the test runs.
    testsupport::TestDrucker drucker;
    platform::Drucker::SetzeInstanz(&drucker);
    // The guard removes the test printer even when an ASSERT leaves the test early.
    const auto zurueck = qScopeGuard([] { platform::Drucker::SetzeInstanz(nullptr); });
    u.welt.Schreibe("Log.ini",
                    "[Stationsangaben]\r\nFDmanagerDOK=K32\r\n[Fenster]\r\nStarthinweise=0\r\n");
    u.welt.Schreibe("LOG.TXT", LogKopf + "1;24.03.2026;19:01:00;QA1AA;59;K32;59;K32;80;;SSB;\r\n"
                                         "1;24.03.2026;19:02:00;QA1AB;59;K32;59;K01;80;;SSB;\r\n");
    auto f = Starte(u);
    EXPECT_TRUE(f.Aktion("mnuDrucken")->isEnabled());
    EXPECT_TRUE(f.Kind<QToolButton>("ToolButton1")->isEnabled());
    EXPECT_EQ(f.Kind<QToolButton>("ToolButton1")->toolTip(), "Logbuch Druck mit Vorschau");
    // The panel texts are taken before printing, so each pass can check that the report left them
    // unchanged.
    const QString multis = f.Anzeige("Panel3")->text();
    const QString punkte = f.Anzeige("pnlQsoPunkte")->text();
    for (const auto& oeffnen : std::initializer_list<std::function<void()>>{
             [&] { f.Aktion("mnuDrucken")->trigger(); },
             [&] { f.Kind<QToolButton>("ToolButton1")->click(); }}) {
        bool modal = false;
        QStringList texte;
        QTimer::singleShot(0, f.get(), [&] {
            modal = f.Fenster<report::TfrmPrintPreview>()->isVisible() &&
                    f.Fenster<report::TfrmPrintPreview>()->isModal();
            // The texts laid out on the first page are read while the preview is still open.
            texte = f.Fenster<report::TfrmPrintPreview>()->PagePrinter1->Page(1).Texte();
            f.Fenster<report::TfrmPrintPreview>()->btnExitPrintpreview->click();
        });
        oeffnen();
        EXPECT_TRUE(modal);
        EXPECT_FALSE(f.Fenster<report::TfrmPrintPreview>()->isVisible());
        // On failure, the first page's texts are printed joined by slashes.
        EXPECT_TRUE(texte.contains("QA1AB")) << texte.join(" / ").toStdString();
        EXPECT_EQ(f.Anzeige("Panel3")->text(), multis);
        EXPECT_EQ(f.Anzeige("pnlQsoPunkte")->text(), punkte);
    }
}

// "Info" -> "Versionsprüfung" opens the update window modally.
TEST(Zusammenspiel, VersionCheckFromTheInfoMenu) {
    Umgebung u;
    auto f = Starte(u);
    EXPECT_TRUE(f.Aktion("mnuVerCheck")->isEnabled());
    bool modal = false;
    QString titel, knopf;
    // Scheduled before the trigger, because the update window runs modally. The lambda reads the
    // title and the button text, then closes the window.
    QTimer::singleShot(0, f.get(), [&] {
        modal = f.Fenster<dialogs::TfrmLogUpdate>()->isVisible() &&
                f.Fenster<dialogs::TfrmLogUpdate>()->isModal();
        titel = f.Fenster<dialogs::TfrmLogUpdate>()->windowTitle();
        knopf = f.Fenster<dialogs::TfrmLogUpdate>()->Button1->text();
        f.Fenster<dialogs::TfrmLogUpdate>()->reject();
    });
    f.Aktion("mnuVerCheck")->trigger();
    EXPECT_TRUE(modal);
    EXPECT_EQ(titel, "Update");
    EXPECT_EQ(knopf, "Auf neue Version prüfen");
    EXPECT_FALSE(f.Fenster<dialogs::TfrmLogUpdate>()->isVisible());
}
