// The search window with a stand-in main window: a plain window with the callsign field and the
// menu action, wired the way the main window wires them. The window's timer never fires by itself
// here (its interval is set to an hour); each tick is driven by hand through the timer's own
// timeout signal.
#include "search/TSuchForm.h"
#include "core/Kontest.h"
#include "core/LogSpalten.h"
#include "platform/ProfilDatei.h"
#include "support/TestUmgebung.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

using suche::TSuchForm;

namespace {

// Fixture standing in for the main window: a plain widget with callsign and remark fields and a
// checkable menu action. It also holds the contest object, whose settings the search window reads
// and writes through the Log.ini kept by TestWelt.
class SuchFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Position 100,50 and size 639x409 are what the default search position and the window
        // height are derived from in the creation test.
        haupt = std::make_unique<QWidget>();
        haupt->setWindowTitle("Tarvex");
        haupt->setGeometry(100, 50, 639, 409);
        call = new QLineEdit(haupt.get());
        call->setGeometry(65, 29, 235, 41);
        bemerkung = new QLineEdit(haupt.get());
        bemerkung->setGeometry(213, 201, 412, 41);
        autoSuche = new QAction("Automatische Suche", haupt.get());
        autoSuche->setCheckable(true);
        // Every text change, including clear(), first lets the search window check its position
        // and then arms it with the new text. Changes made before a form exists are ignored.
        QObject::connect(call, &QLineEdit::textChanged, haupt.get(), [this](const QString& t) {
            if (form) {
                form->PositionPruefen();
                form->Armieren(t);
            }
        });
    }

    // Wired to the contest's settings, the callsign field and the menu as the main window wires
    // it.
    std::unique_ptr<TSuchForm> NeueForm() {
        // The two callbacks route loading and storing of the window position through the contest,
        // so stored values land both in the record and in Log.ini.
        const suche::SuchLage lage{
            [this](const core::HauptfensterLage& l) { return kontest->SuchEinstellungenLaden(l); },
            [this](int left, int top) { kontest->SuchPositionSpeichern(left, top); }};
        // The last argument is how the search window hands the keyboard back to the callsign
        // field.
        auto neu =
            std::make_unique<TSuchForm>(kontest->Ini(), lage, log, haupt.get(),
                                        [this](Qt::FocusReason grund) { call->setFocus(grund); });
        // Set before the connections are made: setChecked does not emit triggered, so syncing the
        // action with the loaded setting cannot call back into the form.
        autoSuche->setChecked(neu->AutoSuche());
        // Menu clicks reach the form, and changes made by the form itself reach the menu tick,
        // keeping both in step in either direction.
        QObject::connect(autoSuche, &QAction::triggered, neu.get(), &TSuchForm::AutoSucheSetzen);
        QObject::connect(neu.get(), &TSuchForm::AutoSucheGeaendert, autoSuche,
                         &QAction::setChecked);
        // The timer is found by object name. Its real 500 ms interval is checked, then stretched
        // to an hour, so no tick happens during processEvents and only Tick() drives it.
        timer = neu->findChild<QTimer*>("SuchTimer");
        EXPECT_NE(timer, nullptr);
        EXPECT_EQ(timer->interval(), 500);
        timer->setInterval(3600 * 1000);
        return neu;
    }
    const core::IniRecord& record() const { return kontest->Ini(); }

    // The program creates the search window after the main window is placed, before it shows.
    void Starten() {
        form = NeueForm();
        // The tester watches the hit model for the rest of the test and aborts on any inconsistent
        // signal or data.
        tester = std::make_unique<QAbstractItemModelTester>(
            form->Treffer(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        // Shown and activated before the callsign field takes focus, so later focus checks compare
        // against a real active window.
        haupt->show();
        haupt->activateWindow();
        Ereignisse();
        call->setFocus();
        Ereignisse();
    }

    // A restart: the search window and the action come anew, Log.ini stays.
    void Neustart() {
        // Tester before form, since it watches the form's model. The old action is deleted, so its
        // connections to the destroyed form go with it.
        tester.reset();
        form.reset();
        delete autoSuche;
        autoSuche = new QAction("Automatische Suche", haupt.get());
        autoSuche->setCheckable(true);
        // A fresh contest reads Log.ini again, which TestWelt keeps on disk, so the stored
        // position and switch survive the restart.
        kontest = std::make_unique<core::Kontest>(nullptr);
        // Cleared while form is null, so the change handler does nothing here.
        call->clear();
        Starten();
    }

    // The tester goes before the form whose model it watches, and the form before the main window
    // it was given. The fields and the action then go with their Qt parent.
    void TearDown() override {
        tester.reset();
        form.reset();
        haupt.reset();
    }

    // Three passes, so events posted while handling earlier ones are delivered too, such as
    // activation and focus changes after a show.
    static void Ereignisse() {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    // Each pass emits the timer's timeout signal directly, as if the timer had fired. A tick while
    // the timer is stopped fails the test, because the real timer could not fire then.
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(timer->isActive()) << "a tick while the timer is off";
            QMetaObject::invokeMethod(timer, "timeout");
        }
        Ereignisse();
    }

    void Qso(const QString& c, const QString& zeit, const QString& dok, const QString& band) {
        // Only call, time, DOK and band vary. The hit table later shows the time without its
        // colon, e.g. 18:05 as 1805.
        log.Anhaengen({"01.02.2026", zeit, c, "59", "K32", "59", dok, band, "", "SSB"});
    }

    // Sample log: AB matches the first two calls but not QB3CDE, and ABX matches only the second.
    void ProbeLog() {
        Qso("QA1ABC", "18:05", "K32", "80");
        Qso("QA2ABX", "18:07", "Z22", "2");
        Qso("QB3CDE", "18:12", "B01", "2");
    }

    // The four displayed columns of row r: call, time, DOK, band.
    QStringList Zeile(int r) const {
        QStringList z;
        for (int c = 0; c < 4; ++c)
            z << form->Treffer()->index(r, c).data().toString();
        return z;
    }

    QStringList ErsteSpalte() const {
        QStringList z;
        for (int r = 0; r < form->Treffer()->rowCount(); ++r)
            z << form->Treffer()->index(r, 0).data().toString();
        return z;
    }

    // Reads the Fenster section back from the Log.ini on disk, giving fehlt for a missing key, so
    // tests see what was written and not just the record.
    QString Ini(const char* key) const {
        return platform::IniDatei(welt.LogIni()).LeseText("Fenster", key, "fehlt");
    }

    // The window is kept on top only while shown; the tests check it drops the flag when it goes.
    bool ObenAuf() const { return form->windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

    // Declared first, so it is destroyed after the contest and log that use its files.
    testsupport::TestWelt welt;
    std::unique_ptr<core::Kontest> kontest = std::make_unique<core::Kontest>(nullptr);
    core::LogSpalten log;
    std::unique_ptr<QWidget> haupt;
    QLineEdit* call = nullptr;
    QLineEdit* bemerkung = nullptr;
    // Owned by the form; each NeueForm call finds it again.
    QTimer* timer = nullptr;
    QAction* autoSuche = nullptr;
    std::unique_ptr<TSuchForm> form;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(SuchFormTest, CreationReadsLogIniAndLaysOutTheWindow) {
    struct Fall {
        const char* ini;
        int left, top;
        bool autoSuche;
    };
    // Default place: left = 100 + 639/2 = 419, top = 50 + 15 = 65. SuchLeft=0x20 reads as 32, a
    // negative top is kept, and AutoSuche=0 switches off. A lower-case section with an unreadable
    // left falls back to the default place.
    const Fall faelle[] = {
        {"", 100 + 639 / 2, 50 + 15, true}, // no Log.ini: beside the main window, search on
        {"[Fenster]\r\nSuchLeft=0x20\r\nSuchTop=-7\r\nAutoSuche=0\r\n", 32, -7, false},
        {"[fenster]\r\nsuchleft=abc\r\nAutoSuche=true\r\n", 100 + 639 / 2, 65, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.ini);
        welt.Schreibe("Log.ini", f.ini);
        // The action starts in the opposite state, so the test proves that NeueForm sets it from
        // Log.ini.
        autoSuche->setChecked(!f.autoSuche);
        form = NeueForm();
        EXPECT_EQ(record().SuchLeft, f.left);
        EXPECT_EQ(record().SuchTop, f.top);
        EXPECT_EQ(form->pos(), QPoint(f.left, f.top));
        EXPECT_EQ(autoSuche->isChecked(), f.autoSuche);
        EXPECT_FALSE(form->isVisible());
        // Creation alone neither shows the window nor starts the timer.
        EXPECT_FALSE(timer->isActive());
        form.reset();
    }

    Starten();
    EXPECT_EQ(form->windowTitle(), "Gefundene Treffer");
    const Qt::WindowFlags f = form->windowFlags();
    EXPECT_TRUE(f.testFlag(Qt::Dialog));
    EXPECT_TRUE(f.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(f.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(f.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(ObenAuf());

    // Client area 321 wide, as high as the main window's client area (no frame before showing).
    EXPECT_EQ(form->size(), QSize(321, 409));
    EXPECT_EQ(form->SuchSchliessenButton()->text(), QStringLiteral("Schließen"));
    // Button placed 10 px from the right and bottom edges: x = 321 - 10 - 89 = 222, y = 409 - 10 -
    // 33 = 366.
    EXPECT_EQ(form->SuchSchliessenButton()->geometry(),
              QRect(321 - 10 - 89, 409 - 10 - 33, 89, 33));
    // The grid fills the top down to 20 px above the button: 409 - 33 - 20 = 356 high.
    EXPECT_EQ(form->SuchGrid()->geometry(), QRect(0, 0, 321, 409 - 33 - 20));

    QTableView* grid = form->SuchGrid();
    QAbstractItemModel* m = form->Treffer();
    EXPECT_EQ(grid->model(), m);
    ASSERT_EQ(m->columnCount(), 4);
    EXPECT_EQ(m->rowCount(), 1) << "one empty row under the header";
    // Header texts carry their own leading blank or marker character and are compared exactly.
    const char* koepfe[] = {" RUFZEICHEN", " UT", "<DOK", "BND"};
    const int breiten[] = {156, 53, 53, 51};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(m->headerData(c, Qt::Horizontal).toString(), koepfe[c]);
        EXPECT_EQ(grid->columnWidth(c), breiten[c]);
        EXPECT_EQ(m->index(0, c).data().toString(), "");
        // The placeholder row is neither editable nor selectable.
        EXPECT_FALSE(m->flags(m->index(0, c)) & (Qt::ItemIsEditable | Qt::ItemIsSelectable));
    }
    EXPECT_EQ(grid->rowHeight(0), 18);
    EXPECT_EQ(grid->horizontalHeader()->height(), 18);
    EXPECT_FALSE(grid->verticalHeader()->isVisible()) << "no fixed column";
    EXPECT_TRUE(grid->showGrid());
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(grid->selectionMode(), QAbstractItemView::NoSelection);
    EXPECT_EQ(grid->focusPolicy(), Qt::NoFocus) << "not reachable with Tab";
    EXPECT_EQ(grid->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_EQ(grid->font().pixelSize(), 16);
    const QFontMetrics zeichen(grid->font());
    // Equal advance for i and W shows the grid font is fixed-pitch.
    EXPECT_EQ(zeichen.horizontalAdvance('i'), zeichen.horizontalAdvance('W')) << "fixed pitch";
}

TEST_F(SuchFormTest, TypingAndPausingShowsHitsAndTypingOnRefreshesOrCloses) {
    ProbeLog();
    Starten();
    // Two characters arm the search and start the timer.
    QTest::keyClicks(call, "AB");
    EXPECT_TRUE(timer->isActive());
    EXPECT_TRUE(form->SuchEingabeNeu);
    Tick(3); // the first tick only notices the keystroke, then two quiet ones
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(timer->isActive());
    Tick(); // the third quiet tick
    EXPECT_FALSE(timer->isActive());
    ASSERT_TRUE(form->isVisible());
    EXPECT_TRUE(ObenAuf());
    EXPECT_EQ(form->pos(), QPoint(record().SuchLeft, record().SuchTop));
    ASSERT_EQ(form->Treffer()->rowCount(), 2);
    EXPECT_EQ(Zeile(0), QStringList({"QA1ABC", "1805", "K32", "80"}));
    EXPECT_EQ(Zeile(1), QStringList({"QA2ABX", "1807", "Z22", "2"}));
    EXPECT_EQ(QApplication::focusWidget(), call);
    EXPECT_EQ(form->frameGeometry().height(), haupt->height())
        << "outer height = the main window's client height, once the frame is known";

    // Typing on: the old hits stay until the next search replaces them.
    QTest::keyClicks(call, "X");
    EXPECT_TRUE(timer->isActive());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->Treffer()->rowCount(), 2);
    // ABX now matches only QA2ABX.
    Tick(4);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(ErsteSpalte(), QStringList({"QA2ABX"}));

    // No hit: the window goes, the focus stays.
    QTest::keyClicks(call, "Y");
    // ABXY matches nothing.
    Tick(4);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(ObenAuf());
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(QApplication::focusWidget(), call);
}

TEST_F(SuchFormTest, HitsAppearOnlyAfterThreeQuietTicks) {
    ProbeLog();
    Starten();
    // A keystroke within every pause of fewer than three quiet ticks: never shown.
    QTest::keyClicks(call, "Q");
    EXPECT_FALSE(timer->isActive()) << "one character does not arm";
    QTest::keyClicks(call, "A");
    // The text goes QA, QA1, QA1A. After each, three ticks are one noticing tick plus two quiet
    // ones, one short of showing.
    for (const char* weiter : {"", "1", "A"}) {
        QTest::keyClicks(call, weiter);
        Tick(3);
        EXPECT_FALSE(form->isVisible()) << weiter;
    }
    QTest::keyClicks(call, "B");
    Tick(1);
    EXPECT_EQ(form->SuchTicks, 0) << "the tick after a change starts the count again";
    Tick(2);
    EXPECT_FALSE(form->isVisible());
    Tick(1);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(ErsteSpalte(), QStringList({"QA1ABC"}));
}

TEST_F(SuchFormTest, FewerThanTwoCharactersCloseAtOnce) {
    ProbeLog();
    Starten();
    QTest::keyClicks(call, "A");
    EXPECT_FALSE(timer->isActive());
    EXPECT_FALSE(form->isVisible());

    QTest::keyClicks(call, "B");
    Tick(4);
    ASSERT_TRUE(form->isVisible());
    // Dropping to one character closes the window at once and resets the tick state, without
    // waiting for a tick.
    QTest::keyClick(call, Qt::Key_Backspace);
    EXPECT_EQ(call->text(), "A");
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(ObenAuf());
    EXPECT_FALSE(timer->isActive());
    EXPECT_FALSE(form->SuchEingabeNeu);
    EXPECT_EQ(form->SuchTicks, 0);

    // Disarmed in the middle of a wait: no search comes late.
    QTest::keyClicks(call, "B");
    // The change is noticed and one quiet tick passes; clearing then stops the timer before the
    // fourth tick could search.
    Tick(2);
    call->clear();
    EXPECT_FALSE(timer->isActive());
    EXPECT_FALSE(form->isVisible());
}

TEST_F(SuchFormTest, EmptyLogOrNoMatchNeverShowsTheWindow) {
    struct Fall {
        bool mitLog;
        const char* text;
    };
    // Cases: no log at all; a text matching no call; lower-case ab, which finds nothing in the
    // upper-case sample log. The form is created only in the first round and reused after that.
    for (const Fall f : {Fall{false, "QA"}, Fall{true, "ZZ"}, Fall{true, "ab"}}) {
        SCOPED_TRACE(f.text);
        // The form searches the same LogSpalten it was given, so emptying and refilling it here
        // changes what the next search sees.
        log.Leeren();
        if (f.mitLog)
            ProbeLog();
        if (!form)
            Starten();
        call->clear();
        call->setFocus();
        QTest::keyClicks(call, f.text);
        Tick(4);
        EXPECT_FALSE(timer->isActive());
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), call);
    }
}

TEST_F(SuchFormTest, TheSearchGivesTheFocusBackToTheCallsignField) {
    ProbeLog();
    Starten();
    for (const char* text : {"AB", "ZZ"}) { // with hits and without
        SCOPED_TRACE(text);
        call->clear();
        call->setFocus();
        QTest::keyClicks(call, text);
        Tick(3);
        bemerkung->setFocus(); // the stand-in has no exit handler that would stop the timer
        Ereignisse();
        ASSERT_EQ(QApplication::focusWidget(), bemerkung);
        // The fourth tick searches and returns focus to the callsign field, whether or not there
        // are hits.
        Tick();
        EXPECT_FALSE(timer->isActive());
        EXPECT_EQ(QApplication::focusWidget(), call);
    }
}

TEST_F(SuchFormTest, KeystrokesKeepArrivingInTheCallsignFieldWhileTheWindowPopsUp) {
    ProbeLog();
    Starten();
    QTest::keyClicks(call, "AB");
    Tick(3);
    // The fourth tick shows the window; the key typed next goes to wherever the keyboard is.
    QMetaObject::invokeMethod(timer, "timeout");
    ASSERT_TRUE(form->isVisible());
    // The window is shown without activation and refuses focus, so the main window stays the focus
    // window.
    EXPECT_TRUE(form->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    Ereignisse();
    EXPECT_EQ(QGuiApplication::focusWindow(), haupt->windowHandle());
    EXPECT_EQ(QApplication::activeWindow(), haupt.get());
    EXPECT_EQ(QApplication::focusWidget(), call);
    // The two characters go to whichever window has focus and must land in the callsign field.
    for (char c : QByteArray("C1"))
        QTest::keyClick(QGuiApplication::focusWindow(), c);
    QTest::keyClicks(call, "DE");
    EXPECT_EQ(call->text(), "ABC1DE");

    // A window system that activates the window on a click anyway: the keyboard comes back.
    QWindow* fenster = form->windowHandle();
    // Clearing the flag and asking for activation mimics a window system that activates on a
    // click; the form is expected to hand the keyboard back.
    fenster->setFlag(Qt::WindowDoesNotAcceptFocus, false);
    fenster->requestActivate();
    Ereignisse();
    EXPECT_EQ(QGuiApplication::focusWindow(), haupt->windowHandle());
    QTest::keyClick(QGuiApplication::focusWindow(), 'F');
    EXPECT_EQ(call->text(), "ABC1DEF");
    EXPECT_EQ(QApplication::focusWidget(), call);
}

TEST_F(SuchFormTest, SwitchOffKeepsTheWindowClosedAndSurvivesARestart) {
    ProbeLog();
    Starten();
    QTest::keyClicks(call, "AB");
    Tick(4);
    ASSERT_TRUE(form->isVisible());

    autoSuche->trigger(); // the menu click
    EXPECT_FALSE(autoSuche->isChecked());
    // The switch is written to Log.ini at once, as 0.
    EXPECT_EQ(Ini("AutoSuche"), "0");
    EXPECT_TRUE(form->isVisible()) << "an open window is left alone";
    QTest::keyClicks(call, "X");
    EXPECT_FALSE(form->isVisible()) << "the next change applies the switch";
    EXPECT_FALSE(timer->isActive());

    Neustart();
    EXPECT_FALSE(autoSuche->isChecked());
    // With the switch off, even three characters do not arm the timer.
    QTest::keyClicks(call, "QA1");
    EXPECT_FALSE(timer->isActive());
    EXPECT_FALSE(form->isVisible());

    // Switching on through the form's own handler ticks the menu via AutoSucheGeaendert and writes
    // 1.
    form->AutomatischeSuche1Click();
    EXPECT_TRUE(autoSuche->isChecked());
    EXPECT_EQ(Ini("AutoSuche"), "1");
    EXPECT_FALSE(timer->isActive()) << "switching on does not start a search by itself";
    // Makes QA1A; this change arms the search.
    QTest::keyClicks(call, "A");
    Tick(4);
    EXPECT_TRUE(form->isVisible());
    Neustart();
    EXPECT_TRUE(autoSuche->isChecked());
}

TEST_F(SuchFormTest, MovedWindowReopensAtItsNewPlace) {
    enum class Weg { FeldAenderung, Schliessen, Beenden };
    // Three ways to end a shown window after the operator moved it: the close box followed by a
    // field change, the close button, and program shutdown via Schliessen.
    for (const Weg weg : {Weg::FeldAenderung, Weg::Schliessen, Weg::Beenden}) {
        SCOPED_TRACE(static_cast<int>(weg));
        // Each round starts from position 400,60 in Log.ini, which Neustart makes the contest
        // read.
        welt.Schreibe("Log.ini", "[Fenster]\r\nSuchLeft=400\r\nSuchTop=60\r\n");
        log.Leeren();
        ProbeLog();
        Neustart();
        QTest::keyClicks(call, "AB");
        Tick(4);
        ASSERT_TRUE(form->isVisible());
        ASSERT_EQ(form->pos(), QPoint(400, 60));
        form->move(300, 200); // the operator drags the window
        Ereignisse();

        switch (weg) {
        case Weg::FeldAenderung:
            form->close(); // the close box only hides
            EXPECT_FALSE(form->isVisible());
            EXPECT_EQ(Ini("SuchLeft"), "400") << "closing by the box stores nothing";
            // The next field change stores where the hidden window was left.
            QTest::keyClicks(call, "C");
            break;
        case Weg::Schliessen:
            QTest::mouseClick(form->SuchSchliessenButton(), Qt::LeftButton);
            EXPECT_FALSE(form->isVisible());
            EXPECT_FALSE(ObenAuf());
            break;
        case Weg::Beenden:
            // Shutdown hides without storing; continue skips the checks after the switch.
            form->Schliessen();
            EXPECT_FALSE(form->isVisible());
            EXPECT_EQ(Ini("SuchLeft"), "400") << "shutdown does not store the position";
            EXPECT_EQ(Ini("SuchTop"), "60");
            continue;
        }
        // Stored both in Log.ini and in the record.
        EXPECT_EQ(Ini("SuchLeft"), "300");
        EXPECT_EQ(Ini("SuchTop"), "200");
        EXPECT_EQ(record().SuchLeft, 300);
        EXPECT_EQ(record().SuchTop, 200);

        // In this run and after a restart the window comes back where the operator left it.
        call->clear();
        // The text was cleared, so CD is a fresh two-character search.
        QTest::keyClicks(call, "CD");
        Tick(4);
        ASSERT_TRUE(form->isVisible());
        EXPECT_EQ(form->pos(), QPoint(300, 200));
        // After a restart the form is placed from Log.ini even before it shows.
        Neustart();
        EXPECT_EQ(form->pos(), QPoint(300, 200));
        QTest::keyClicks(call, "AB");
        Tick(4);
        ASSERT_TRUE(form->isVisible());
        EXPECT_EQ(form->pos(), QPoint(300, 200));
    }
}

TEST_F(SuchFormTest, EveryHitIsListedInLogOrder) {
    // 500 matching calls, QA0AB to QA499AB, plus one that does not contain AB.
    for (int i = 0; i < 500; ++i)
        Qso(QStringLiteral("QA%1AB").arg(i), "18:00", "K32", "2");
    Qso("QB1CD", "18:00", "K32", "2");
    Starten();
    QTest::keyClicks(call, "AB");
    Tick(4);
    ASSERT_TRUE(form->isVisible());
    const QStringList erste = ErsteSpalte();
    ASSERT_EQ(erste.size(), 500);
    EXPECT_EQ(erste.front(), "QA0AB");
    EXPECT_EQ(erste.back(), "QA499AB");
    EXPECT_EQ(form->SuchGrid()->model()->rowCount(), 500);

    // A QSO saved meanwhile is found by the next search.
    Qso("QC7ABQ", "19:01", "Z22", "80");
    // The text becomes ABQ, which only the new QSO matches.
    QTest::keyClicks(call, "Q");
    Tick(4);
    EXPECT_EQ(ErsteSpalte(), QStringList({"QC7ABQ"}));
    EXPECT_EQ(Zeile(0), QStringList({"QC7ABQ", "1901", "Z22", "80"}));
}

TEST_F(SuchFormTest, BlanksAroundTheTypedCallsignAreNoPartOfTheSearch) {
    ProbeLog();
    Starten();
    // Blanks are typed around AB, yet the hits are those of AB alone.
    QTest::keyClicks(call, " AB ");
    Tick(4);
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(ErsteSpalte(), QStringList({"QA1ABC", "QA2ABX"}));
}

} // namespace
