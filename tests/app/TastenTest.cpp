// The keys an operator uses in the middle of a contest, with real key events: Alt+D on either
// page, Enter with Ctrl or Alt, the band box's completion, Escape in the unmasked fields, and a
// Log.ini that cannot be written while the callsign is typed.
#include "Hauptfenster.h"

#include "search/TSuchForm.h"

#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {
// Closes whichever popup menu is active, if there is one, then processes pending events so that
// the close has taken effect before the next key is sent.
void SchliessePopup() {
    if (QWidget* p = QApplication::activePopupWidget())
        p->close();
    QCoreApplication::processEvents();
}
} // namespace

TEST(Tasten, AltDOpensTheFileMenuOnTheEntryPageAndBringsItBackFromTheList) {
    Umgebung u;
    auto f = Starte(u);
    // Messages gathered during start are cleared, so the check of u.meldungen.Texte below sees
    // only what pressing N in the menu produced.
    u.meldungen.Leeren();
    ASSERT_EQ(QApplication::focusWidget(), f.Maske("CallMaskEdit"));
    // Every time, not every other time.
    for (int mal = 0; mal < 2; ++mal) {
        Taste(Qt::Key_D, Qt::AltModifier);
        // The streamed round number tells in the failure output whether the first or the second
        // Alt+D went wrong.
        EXPECT_EQ(QApplication::activePopupWidget(), f.Kind<QMenu>("Hallo1")) << mal;
        EXPECT_EQ(f.Kind<QMenu>("Hallo1")->activeAction(), f.Aktion("NeuKontest"))
            << "the first item is active";
        EXPECT_EQ(f.Notebook()->currentIndex(), 0);
        EXPECT_EQ(f.Maske("CallMaskEdit")->Text(), "");
        // The menu is closed at the end of each round, so the next Alt+D starts from a closed menu
        // and not from an open one.
        SchliessePopup();
    }
    Taste(Qt::Key_D, Qt::AltModifier);
    ASSERT_EQ(QApplication::activePopupWidget(), f.Kind<QMenu>("Hallo1"));
    // Key N is sent to the open file menu itself; exactly one message text is expected in answer.
    QTest::keyClick(f.Kind<QMenu>("Hallo1"), Qt::Key_N);
    QCoreApplication::processEvents();
    EXPECT_EQ(u.meldungen.Texte(),
              QStringList{
                  "Beenden Sie das Progamm und beseitigen Sie die LOG.TXT. Dann starten Sie neu"});
    SchliessePopup();

    // The main window is activated again and awaited after the popup closed, so that the following
    // Alt+L reaches it.
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    Taste(Qt::Key_L, Qt::AltModifier);
    ASSERT_EQ(f.Notebook()->currentIndex(), 1);
    // On the list page Alt+D opens no menu; it goes back to the entry page with the keyboard in
    // the callsign field.
    Taste(Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(f.Notebook()->currentIndex(), 0);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    ASSERT_EQ(QApplication::focusWidget(), f.Maske("CallMaskEdit"));
    // Typing in lower case shows that the keys reach the callsign field, which shows them in upper
    // case.
    Tippe("qa1abc");
    EXPECT_EQ(f.Maske("CallMaskEdit")->Text(), "QA1ABC");
}

// The exports are reached by the arrow keys: Alt+D, Down, Enter is "STF Export".
TEST(Tasten, AltDDownEnterWritesTheStfFile) {
    Umgebung u;
    u.welt.Schreibe("LOG.TXT", LogKopf + "1;24.03.2026;18:00:00;QA1ABC;59;K32;59;K01;2;;SSB;\r\n");
    auto f = Starte(u);
    // Start-up messages are cleared so that the one message counted below is the export's.
    u.meldungen.Leeren();
    Taste(Qt::Key_D, Qt::AltModifier);
    ASSERT_EQ(QApplication::activePopupWidget(), f.Kind<QMenu>("Hallo1"));
    // One Down from the first item, "NeuKontest", must land on "mnuSTF"; this is checked before
    // Return, so a changed menu order fails here and not at the file check.
    QTest::keyClick(f.Kind<QMenu>("Hallo1"), Qt::Key_Down);
    EXPECT_EQ(f.Kind<QMenu>("Hallo1")->activeAction(), f.Aktion("mnuSTF"));
    QTest::keyClick(f.Kind<QMenu>("Hallo1"), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    ASSERT_TRUE(u.welt.Existiert("LOG.STF"));
    const QByteArray stf = u.welt.Lies("LOG.STF");
    EXPECT_TRUE(stf.contains("QA1ABC")) << stf.toStdString();
    ASSERT_EQ(u.meldungen.Texte().size(), 1);
    EXPECT_TRUE(u.meldungen.Texte().front().contains("LOG.STF"))
        << u.meldungen.Texte().front().toStdString();
}

TEST(Tasten, EnterWithCtrlOrAltChangesNeitherPageNorField) {
    // Each modifier gets its own Umgebung and window, so the second round inherits nothing typed
    // in the first.
    for (const auto mod : {Qt::ControlModifier, Qt::AltModifier}) {
        Umgebung u;
        auto f = Starte(u);
        Tippe("QA1");
        Taste(Qt::Key_Return, mod);
        EXPECT_EQ(f.Notebook()->currentIndex(), 0) << mod;
        EXPECT_EQ(QApplication::focusWidget(), f.Maske("CallMaskEdit")) << mod;
        // "BC" landing after "QA1" shows that the modified Return left both the text and the
        // cursor in the field.
        Tippe("BC");
        EXPECT_EQ(f.Maske("CallMaskEdit")->Text(), "QA1BC") << mod;
        // The same in a later masked field.
        Taste(Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), f.Maske("RSToutMaskEdit"));
        Taste(Qt::Key_Return, mod);
        EXPECT_EQ(f.Notebook()->currentIndex(), 0) << mod;
        EXPECT_EQ(QApplication::focusWidget(), f.Maske("RSToutMaskEdit")) << mod;
    }
}

TEST(Tasten, TheBandBoxCompletesNothing) {
    Umgebung u;
    auto f = Starte(u);
    // Every prefix of "0.70" is typed into the cleared band box; the size limit of 3 shows that no
    // completion added characters, and after Tab the box holds "2", so none of the partial entries
    // is kept.
    for (const char* getippt : {"0", "0.", "0.7", "0.70"}) {
        f->FokusAuf(f.Band());
        f.Band()->lineEdit()->clear();
        Tippe(QString::fromLatin1(getippt));
        EXPECT_LE(f.Band()->currentText().size(), 3) << getippt;
        Taste(Qt::Key_Tab);
        EXPECT_EQ(f.Band()->currentText(), "2") << getippt;
    }
    f->FokusAuf(f.Band());
    f.Band()->lineEdit()->clear();
    // "8" is a prefix of "80" and is still not completed to it.
    Tippe("8");
    Taste(Qt::Key_Tab);
    EXPECT_EQ(f.Band()->currentText(), "2") << "no completion to 80 either";
}

TEST(Tasten, EscapeKeepsWhatWasTypedInTheCallsignAndTheRemark) {
    Umgebung u;
    auto f = Starte(u);
    Tippe("QA1ABC");
    // Escape neither clears the callsign nor moves the keyboard out of the field.
    Taste(Qt::Key_Escape);
    EXPECT_EQ(f.Maske("CallMaskEdit")->Text(), "QA1ABC");
    EXPECT_EQ(QApplication::focusWidget(), f.Maske("CallMaskEdit"));
    f->FokusAuf(f.Maske("BemerkungEdit"));
    ASSERT_EQ(QApplication::focusWidget(), f.Maske("BemerkungEdit"));
    Tippe("portabel");
    Taste(Qt::Key_Escape);
    EXPECT_EQ(f.Maske("BemerkungEdit")->Text(), "portabel");
}

TEST(Tasten, AnUnwritableLogIniIsReportedOncePerMoveOfTheSearchWindow) {
    Umgebung u;
    // FehlerAnzeige collects the error texts that are shown; gezeigt is a reference, so each check
    // sees what has been collected up to that point.
    FehlerAnzeige fehler;
    QStringList& gezeigt = fehler.gezeigt;
    auto f = Starte(u);
    // Log.ini is locked only after start; moving the search window is then the change that has to
    // be written.
    LogIniSperren(u.welt);
    f.Fenster<suche::TSuchForm>()->move(f.Fenster<suche::TSuchForm>()->pos() + QPoint(30, 20));
    Tippe("QA1ABC");
    // One move followed by six keystrokes gives exactly one report, not one per keystroke.
    EXPECT_EQ(gezeigt, QStringList{"In Log.ini kann nicht geschrieben werden"});
    EXPECT_EQ(f.Maske("CallMaskEdit")->Text(), "QA1ABC") << "every keystroke reached the field";
    f.Fenster<suche::TSuchForm>()->move(f.Fenster<suche::TSuchForm>()->pos() + QPoint(30, 20));
    Tippe("/P");
    EXPECT_EQ(gezeigt.size(), 2) << "a second move is a second change";
    // The lock taken above is released before the environment goes away.
    LogIniFreigeben(u.welt);
}
