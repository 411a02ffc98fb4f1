// The window "Statistik" in Log.ini [Fenster]: its default place beside the main window, damaged
// sizes, and writes only when the place changed.
#include "core/StatistikLage.h"
#include "core/IniRecord.h"
#include "platform/ProfilDatei.h"
#include "support/TestUmgebung.h"

#include <gtest/gtest.h>

using core::StatistikLage;
using testsupport::TestWelt;

TEST(StatistikLage, ReadWithDefaults) {
    // Each case pairs the contents of Log.ini with the place expected back; the lower-case key
    // statistiktop is still read as the top.
    struct Fall {
        const char* name;
        const char* ini;
        StatistikLage lage;
    } faelle[] = {
        {"no keys: beside the main window", "", {5 + 655, 40, 640, 760}},
        {"stored",
         "[Fenster]\r\nStatistikLeft=700\r\nstatistiktop=-3\r\nStatistikBreite=500\r\n"
         "StatistikHoehe=400\r\n",
         {700, -3, 500, 400}},
        {"sizes too small or garbage",
         "[Fenster]\r\nStatistikBreite=0\r\nStatistikHoehe=abc\r\n",
         {5 + 655, 40, 640, 760}},
    };
    // A fresh TestWelt per case, so one case's Log.ini never carries into the next.
    for (const Fall& f : faelle) {
        TestWelt welt;
        welt.Schreibe("Log.ini", f.ini);
        // With the main window given as {5, 40, 655}, the default is left 5 + 655 = 660, top 40,
        // size 640 by 760; a width of 0 or a height of abc gives these defaults.
        EXPECT_EQ(core::StatistikLageLesen(platform::IniDatei(welt.LogIni()), {5, 40, 655}), f.lage)
            << f.name;
    }
}

TEST(StatistikLage, WrittenOnlyWhenChanged) {
    TestWelt welt;
    platform::IniDatei ini(welt.LogIni());
    StatistikLage gemerkt = core::StatistikLageLesen(ini, {5, 5, 655});
    // Writing an unchanged place returns false and does not create Log.ini.
    EXPECT_FALSE(core::StatistikLageSchreiben(ini, gemerkt, gemerkt));
    EXPECT_FALSE(welt.Existiert("Log.ini"));

    const StatistikLage neu{800, 20, 610, 700};
    EXPECT_TRUE(core::StatistikLageSchreiben(ini, gemerkt, neu));
    // A write also updates the remembered place, so writing the same place again returns false.
    EXPECT_EQ(gemerkt, neu);
    EXPECT_EQ(welt.Lies("Log.ini"), "[Fenster]\r\nStatistikLeft=800\r\nStatistikTop=20\r\n"
                                    "StatistikBreite=610\r\nStatistikHoehe=700\r\n");
    EXPECT_EQ(core::StatistikLageLesen(ini, {5, 5, 655}), neu);
    EXPECT_FALSE(core::StatistikLageSchreiben(ini, gemerkt, neu));
}
