// The window "Statistik" and the "Rate" panel in the running program: opened from the menu without
// taking the keyboard, following a save, the clock's minute, the capture after the contest and a
// deletion, and keeping its place in Log.ini.
#include "Hauptfenster.h"

#include "dialogs/TStatistikForm.h"
#include "platform/ProfilDatei.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QMenu>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// The clock says 20:15 local, 18:15 UTC (bias -120); the time field runs in UTC.
const QByteArray DreiQsos = LogKopf + "1;24.03.2026;17:10:00;QA1AA;59;K32;59;K01;80;;SSB;\r\n"
                                      "1;24.03.2026;17:40:00;QA2BB;59;K32;59;K02;2;;SSB;\r\n"
                                      "1;24.03.2026;18:05:00;QA3CC;59;K32;59;Z22;2;;SSB;\r\n";

QStringList Kennzahlen(const dialogs::TStatistikForm& s) {
    return {s.AnzahlLabel()->text(), s.Rate60Label()->text(), s.Rate10Label()->text(),
            s.Beste10Label()->text()};
}

QStringList Zeile(const QAbstractItemModel* m, int zeile) {
    QStringList z;
    for (int c = 0; c < m->columnCount(); ++c)
        z << m->index(zeile, c).data().toString();
    return z;
}

} // namespace

TEST(StatistikFenster, FollowsASaveWhileTheKeyboardStaysInTheCallsign) {
    Umgebung u;
    u.welt.Schreibe("Log.ini", "[Stationsangaben]\r\nFDmanagerDOK=K32\r\n[Fenster]\r\n"
                               "Starthinweise=0\r\n");
    u.welt.Schreibe("LOG.TXT", DreiQsos);
    auto f = Starte(u);
    QWidget* call = f.Maske("CallMaskEdit");
    QLabel* rate = f.Anzeige("pnlRate");
    ASSERT_EQ(QApplication::focusWidget(), call);
    // (17:15, 18:15]: the QSOs of 17:40 and 18:05.
    EXPECT_EQ(rate->text(), "Rate: 2/h");
    EXPECT_EQ(rate->geometry().left(), f.Anzeige("pnlTrx")->geometry().right() + 2)
        << "right of the TRX panel";
    EXPECT_EQ(rate->y(), f.Anzeige("pnlTrx")->y());

    // "Fenster": "Automatische Suche", a separator, "Statistik".
    const QList<QAction*> menue = f.Kind<QMenu>("Fenster1")->actions();
    const qsizetype suche = menue.indexOf(f.Aktion("AutomatischeSuche1"));
    ASSERT_GE(suche, 0);
    ASSERT_LT(suche + 2, menue.size());
    EXPECT_TRUE(menue[suche + 1]->isSeparator());
    EXPECT_EQ(menue[suche + 2], f.Aktion("mnuStatistik"));
    EXPECT_EQ(f.Aktion("mnuStatistik")->text(), "Statistik");

    auto* statistik = f.Fenster<dialogs::TStatistikForm>();
    ASSERT_TRUE(statistik);
    EXPECT_FALSE(statistik->isVisible());
    f.Aktion("mnuStatistik")->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(statistik->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), call) << "opening it leaves the keyboard where it was";
    EXPECT_EQ(Kennzahlen(*statistik), (QStringList{"QSOs: 3", "Rate letzte 60 Minuten: 2/h",
                                                   QString::fromUtf8("Rate letzte 10 QSOs: –"),
                                                   "Beste 10 Minuten: 1 QSOs"}));

    // One more QSO on 2 m at 18:15: 18:05 and 18:15 are ten minutes apart, not within them.
    QsoTippen("DL1ABC", "K05");
    EXPECT_EQ(f.Anzeige("pnlQsoAnzahl")->text(), "QSO Anzahl: 4");
    EXPECT_EQ(QApplication::focusWidget(), call);
    EXPECT_EQ(QApplication::activeWindow(), f.get());
    EXPECT_EQ(rate->text(), "Rate: 3/h");
    EXPECT_EQ(Kennzahlen(*statistik), (QStringList{"QSOs: 4", "Rate letzte 60 Minuten: 3/h",
                                                   QString::fromUtf8("Rate letzte 10 QSOs: –"),
                                                   "Beste 10 Minuten: 1 QSOs"}));
    // The band table takes the running evaluation's sets: K02 and K05 on 2 m, Z22 is none.
    const QAbstractItemModel* baender = statistik->BandModell();
    ASSERT_EQ(baender->rowCount(), 2);
    EXPECT_EQ(Zeile(baender, 0), (QStringList{"80", "1", "1", "1"}));
    EXPECT_EQ(Zeile(baender, 1), (QStringList{"2", "3", "2", "3"}));
    EXPECT_EQ(Zeile(statistik->ModeModell(), 0), (QStringList{"SSB", "4"}));

    // 50 minutes on, at the clock's tick: only the QSO of 18:15 is within the hour.
    u.uhr.jetzt = u.uhr.jetzt.addSecs(50 * 60);
    Tick(f.Zeitgeber("UhrTimer1"));
    EXPECT_EQ(rate->text(), "Rate: 1/h");
    EXPECT_EQ(statistik->Rate60Label()->text(), "Rate letzte 60 Minuten: 1/h");

    // After the contest the newest QSO's moment is "now".
    f.Aktion("mnuOfflineerfassung")->trigger();
    EXPECT_EQ(rate->text(), "Rate: 3/h");
    f.Aktion("mnuOfflineerfassung")->trigger();
    EXPECT_EQ(rate->text(), "Rate: 1/h");

    // Deleting the new QSO from the list recomputes it all.
    Taste(Qt::Key_L, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), f.Liste());
    u.meldungen.Antworte(platform::Knopf::Ja);
    Taste(Qt::Key_Delete);
    EXPECT_EQ(rate->text(), "Rate: 0/h");
    EXPECT_EQ(statistik->AnzahlLabel()->text(), "QSOs: 3");
    EXPECT_EQ(Zeile(baender, 1), (QStringList{"2", "2", "1", "2"}));
    Taste(Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), call);

    // Moved and hidden, it keeps its place in Log.ini.
    statistik->move(statistik->x() + 40, 60);
    statistik->hide();
    const platform::IniDatei ini(u.welt.LogIni());
    EXPECT_EQ(ini.LeseGanzzahl(QStringLiteral("Fenster"), QStringLiteral("StatistikTop"), -1), 60);
    EXPECT_EQ(ini.LeseGanzzahl(QStringLiteral("Fenster"), QStringLiteral("StatistikLeft"), -1),
              statistik->x());
}
