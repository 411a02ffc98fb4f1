// The window "Statistik" beside a stand-in main window whose callsign field has the keyboard: the
// figures follow a save and the clock, the keyboard stays where it was, the window reports its
// place; and the two charts painted into an image, read back by colour.
#include "StatistikAbend.h"
#include "dialogs/StatistikDiagramme.h"
#include "dialogs/TStatistikForm.h"
#include "support/TextAusgabe.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDateTime>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <gtest/gtest.h>
#include <memory>

using dialogs::TStatistikForm;

namespace {

void Ereignisse() {
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

QStringList Zeilen(const QAbstractItemModel* m) {
    QStringList zeilen;
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList z;
        for (int c = 0; c < m->columnCount(); ++c)
            z << m->index(r, c).data().toString();
        zeilen << z.join(u' ');
    }
    return zeilen;
}

class StatistikFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        haupt = std::make_unique<QWidget>();
        haupt->setWindowTitle("Tarvex");
        haupt->setGeometry(100, 50, 639, 409);
        call = new QLineEdit(haupt.get());
        haupt->show();
        haupt->activateWindow();
        Ereignisse();
        call->setFocus();
        Ereignisse();

        log = testsupport::BeispielAbend();
        statistik.Neuberechnen(log, testsupport::AbendWertung(log, station));
        dialogs::StatistikAnbindung anbindung;
        anbindung.uhr = [this] {
            return dialogs::StatistikUhr{
                nachKontest ? std::nullopt : std::optional(core::SkalenJetzt(uhr, utc ? -60 : 0)),
                utc};
        };
        anbindung.lageGeaendert = [this](const core::StatistikLage& l) { gemeldet.append(l); };
        form = std::make_unique<TStatistikForm>(statistik, core::StatistikLage{760, 50, 600, 700},
                                                anbindung, haupt.get());
        tester = std::make_unique<QAbstractItemModelTester>(
            form->BandModell(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    void TearDown() override {
        tester.reset();
        form.reset();
        haupt.reset();
    }

    // A save as the main window will do it: the QSO into the log, the evaluation, the statistics,
    // then the window told.
    void Speichern(const core::QsoWerte& q) {
        log.Anhaengen(q);
        const core::LogWertung w = testsupport::AbendWertung(log, station);
        statistik.Hinzufuegen(q, {w.multisNeu.back(), w.baender});
        form->Aktualisieren();
        Ereignisse();
    }

    void KeyboardStaysInTheCallsignField(const char* wann) {
        EXPECT_EQ(QApplication::activeWindow(), haupt.get()) << wann;
        EXPECT_EQ(QApplication::focusWidget(), call) << wann;
    }

    const core::IniRecord station = testsupport::AbendStation();
    std::unique_ptr<QWidget> haupt;
    QLineEdit* call = nullptr;
    core::LogSpalten log;
    core::Abendstatistik statistik;
    // Local time; the time field runs in UTC, one hour behind.
    QDateTime uhr{QDate(2026, 3, 24), QTime(20, 55, 10)};
    bool utc = true;
    bool nachKontest = false;
    QList<core::StatistikLage> gemeldet;
    std::unique_ptr<TStatistikForm> form;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(StatistikFormTest, FiguresFollowASaveAndTheClock) {
    form->Zeigen();
    Ereignisse();
    KeyboardStaysInTheCallsignField("after opening");
    EXPECT_EQ(form->AnzahlLabel()->text(), "QSOs: 48");
    EXPECT_EQ(form->Rate60Label()->text(), "Rate letzte 60 Minuten: 24/h");
    EXPECT_EQ(form->Rate10Label()->text(), "Rate letzte 10 QSOs: 25/h");
    EXPECT_EQ(form->Beste10Label()->text(), "Beste 10 Minuten: 9 QSOs");
    EXPECT_EQ(Zeilen(form->BandModell()),
              QStringList({"80 17 13 17", "10 2 1 2", "2 22 12 22", "0.70 7 5 7"}));
    EXPECT_EQ(Zeilen(form->ModeModell()), QStringList({"SSB 20", "CW 4", "FM 24"}));
    EXPECT_EQ(form->Balken()->Skala(), "UTC");

    // A QSO on 40 m with a new district DOK at 19:53 UTC.
    core::QsoWerte q = log.Qso(0);
    q.Zeit = QStringLiteral("19:53:00");
    q.Call = QStringLiteral("DL9NEU");
    q.DokEin = QStringLiteral("K99");
    q.Band = QStringLiteral("40");
    q.Mode = QStringLiteral("CW");
    Speichern(q);
    KeyboardStaysInTheCallsignField("after a save");
    EXPECT_EQ(form->AnzahlLabel()->text(), "QSOs: 49");
    EXPECT_EQ(form->Rate60Label()->text(), "Rate letzte 60 Minuten: 25/h");
    EXPECT_EQ(form->Rate10Label()->text(), "Rate letzte 10 QSOs: 27/h"); // 19:31 to 19:53
    EXPECT_EQ(Zeilen(form->BandModell()),
              QStringList({"80 17 13 17", "40 1 1 1", "10 2 1 2", "2 22 12 22", "0.70 7 5 7"}));
    EXPECT_EQ(Zeilen(form->ModeModell()), QStringList({"SSB 20", "CW 5", "FM 24"}));

    // An hour later, in local time, the last hour is empty; after the contest it is the last
    // hour of the log again.
    uhr = uhr.addSecs(3600);
    utc = false;
    form->Aktualisieren();
    EXPECT_EQ(form->Rate60Label()->text(), "Rate letzte 60 Minuten: 0/h");
    EXPECT_EQ(form->Balken()->Skala(), "Lokalzeit");
    EXPECT_EQ(form->Verlauf()->Skala(), "Lokalzeit");
    nachKontest = true;
    form->Aktualisieren();
    EXPECT_EQ(form->Rate60Label()->text(), "Rate letzte 60 Minuten: 25/h");
    KeyboardStaysInTheCallsignField("after the clock");
}

TEST_F(StatistikFormTest, ReportsItsPlaceWhenHidden) {
    form->Zeigen();
    Ereignisse();
    EXPECT_TRUE(gemeldet.isEmpty()) << "shown where it was told";
    form->move(800, 90);
    form->resize(520, 610);
    Ereignisse();
    form->close();
    Ereignisse();
    ASSERT_EQ(gemeldet.size(), 1);
    EXPECT_EQ(gemeldet.back(), (core::StatistikLage{800, 90, 520, 610}));
    form->Zeigen();
    Ereignisse();
    form->hide();
    EXPECT_EQ(gemeldet.size(), 1) << "an unchanged place is not reported again";
    KeyboardStaysInTheCallsignField("after closing");
}

// The run of pixels of `farbe` upwards from (x, y).
int Hoehe(const QImage& bild, int x, int y, QRgb farbe) {
    int h = 0;
    while (y - h >= 0 && bild.pixel(x, y - h) == farbe)
        ++h;
    return h;
}

TEST(StatistikDiagramme, BarsAndStepLine) {
    // 3 QSOs on 80 m in the slot 19:00, 7 on 80 m and 2 on 2 m in 19:10, 5 on 80 m in 19:20.
    core::Abendstatistik s;
    const auto qsos = [&](const char* zeit, const char* band, int n, int multis) {
        for (int i = 0; i < n; ++i) {
            core::QsoWerte q;
            q.Datum = QStringLiteral("24.03.2026");
            q.Zeit = QString::fromLatin1(zeit);
            q.Band = QString::fromLatin1(band);
            q.Mode = QStringLiteral("SSB");
            s.Hinzufuegen(q, {i < multis ? 1 : 0, {}});
        }
    };
    qsos("19:02:00", "80", 3, 3);
    qsos("19:15:00", "80", 7, 2);
    qsos("19:16:00", "2", 2, 2);
    qsos("19:25:00", "80", 5, 1);

    QImage bild(640, 320, QImage::Format_RGB32);
    bild.fill(Qt::white);
    {
        QPainter p(&bild);
        dialogs::SlotBalkenZeichnen(p, bild.rect(), s, QStringLiteral("UTC"));
    }
    bild.save(QStringLiteral("statistik-balken.png"));
    const QList<int> ids = s.BandReihenfolge();
    ASSERT_EQ(ids.size(), 2);
    const QRgb blau = dialogs::BandFarbe(s.Band(ids[0])).rgb();
    const QRgb rot = dialogs::BandFarbe(s.Band(ids[1])).rgb();

    // The bars stand on one line: the lowest row that holds the 80 m colour.
    int grund = -1;
    for (int y = bild.height() - 1; y >= 0 && grund < 0; --y)
        for (int x = 0; x < bild.width(); ++x)
            if (bild.pixel(x, y) == blau) {
                grund = y;
                break;
            }
    ASSERT_GE(grund, 0) << "no bar drawn";
    QList<int> mitten;
    for (int x = 0; x < bild.width(); ++x)
        if (bild.pixel(x, grund) == blau) {
            const int von = x;
            while (x < bild.width() && bild.pixel(x, grund) == blau)
                ++x;
            mitten.append((von + x) / 2);
        }
    ASSERT_EQ(mitten.size(), 3) << "one bar per slot";
    const int h3 = Hoehe(bild, mitten[0], grund, blau);
    const int h7 = Hoehe(bild, mitten[1], grund, blau);
    const int h5 = Hoehe(bild, mitten[2], grund, blau);
    EXPECT_GT(h7, h5);
    EXPECT_GT(h5, h3);
    EXPECT_GT(h3, 10);
    EXPECT_NEAR(h7 * 3.0 / 7.0, h3, 2.0) << "heights in proportion to the QSOs";
    // The 2 m QSOs stacked on the 80 m part of the middle bar.
    const int h2 = Hoehe(bild, mitten[1], grund - h7, rot);
    EXPECT_NEAR(h2, h7 * 2.0 / 7.0, 2.0);
    EXPECT_EQ(Hoehe(bild, mitten[0], grund - h3, rot), 0);

    // The step line rises from left to right.
    bild.fill(Qt::white);
    {
        QPainter p(&bild);
        dialogs::MultisVerlaufZeichnen(p, bild.rect(), s, QStringLiteral("UTC"));
    }
    bild.save(QStringLiteral("statistik-multis.png"));
    const QRgb linie = dialogs::MultisFarbe().rgb();
    const auto linieBei = [&](int x) {
        for (int y = 0; y < bild.height(); ++y)
            if (bild.pixel(x, y) == linie)
                return y;
        return -1;
    };
    QList<int> spalten;
    for (int x = 0; x < bild.width(); ++x)
        if (linieBei(x) >= 0)
            spalten.append(x);
    ASSERT_FALSE(spalten.isEmpty()) << "no line drawn";
    const int links = linieBei(spalten.front());
    const int mitte = linieBei(mitten[1]);
    const int rechts = linieBei(spalten.back());
    EXPECT_GT(links, mitte);
    EXPECT_GT(mitte, rechts);
}

} // namespace
