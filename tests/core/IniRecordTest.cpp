/*
 * Checks how the settings in Log.ini are read and written: the defaults when the file is missing,
 * how loosely values are parsed, the version rule for the start hints, and that the writers touch
 * the file only on a change, with the keys in a fixed order. Each test starts from a fresh
 * TestWelt, writes Log.ini text into it, and either reads it back through Lies or compares the
 * bytes a writer left.
 */
#include "core/IniRecord.h"
#include "platform/ProfilDatei.h"
#include "support/TestUmgebung.h"

#include <gtest/gtest.h>

using namespace core;
using testsupport::TestWelt;

namespace {
StartEinstellungen Lies(const TestWelt& welt, const QString& version = "1.0.0.0") {
    return EinstellungenLesen(platform::IniDatei(welt.LogIni()), {5, 5, 655}, version);
}
} // namespace

TEST(IniRecord, DefaultsWithoutFile) {
    TestWelt welt;
    const auto e = Lies(welt);
    EXPECT_EQ(e.record.Stationscall, "CALL UNBEKANNT");
    EXPECT_EQ(e.record.Operators, "CALL UNBEKANNT");
    EXPECT_EQ(e.record.Kontestbezeichnung, QStringLiteral("RLP Aktivitätsabend"));
    EXPECT_EQ(e.record.FDmanagerTelGesch, QStringLiteral("Telefon geschäftlich"));
    EXPECT_EQ(e.record.FDmanagerDOK, "???");
    EXPECT_EQ(e.record.Distriktskenner, "");
    EXPECT_EQ(e.record.LogformLeft, 5);
    EXPECT_EQ(e.record.LogformTop, 5);
    // The search window's left default is the main window's left plus half its width, with integer
    // division: 5 + 655 / 2 = 5 + 327 = 332.
    EXPECT_EQ(e.record.SuchLeft, 5 + 655 / 2);
    EXPECT_EQ(e.record.SuchTop, 20);
    EXPECT_TRUE(e.record.ZeitmodusUTC);
    EXPECT_TRUE(e.starthinweise);
    EXPECT_TRUE(SuchEinstellungenLesen(platform::IniDatei(welt.LogIni()), {5, 5, 655}).autoSuche);
}

TEST(IniRecord, ValuesGarbageAndCase) {
    TestWelt welt;
    // Section and key names match without regard to case, and "0x20" is read as hexadecimal 32;
    // "abc" is no number, so LogformTop keeps its default of 5.
    welt.Schreibe("Log.ini", "[STATIONSANGABEN]\r\nstationscall=QA1ABC\r\nDistriktskenner=k\r\n"
                             "[Einstellung]\r\nUTC=false\r\n[Fenster]\r\nLogformLeft=0x20\r\n"
                             "LogformTop=abc\r\n");
    const auto e = Lies(welt);
    EXPECT_EQ(e.record.Stationscall, "QA1ABC");
    EXPECT_EQ(e.record.Operators, "QA1ABC") << "operators default to the station call";
    EXPECT_EQ(e.record.Distriktskenner, "K");
    EXPECT_TRUE(e.record.ZeitmodusUTC) << "\"false\" is not a number";
    EXPECT_EQ(e.record.LogformLeft, 32);
    EXPECT_EQ(e.record.LogformTop, 5);
    welt.Schreibe("Log.ini", "[Einstellung]\r\nUTC=0\r\n");
    EXPECT_FALSE(Lies(welt).record.ZeitmodusUTC);
}

TEST(IniRecord, StartHintVersionRule) {
    struct Fall {
        const char* ini;
        bool an;
    } faelle[] = {
        {"[Fenster]\r\nStarthinweise=0\r\nStarthinweiseVer=1.0.0.0\r\n", false},
        {"[Fenster]\r\nStarthinweise=0\r\nStarthinweiseVer=0.9.0.0\r\n", true},
        {"[Fenster]\r\nStarthinweise=0\r\n", false},
        {"[Fenster]\r\nStarthinweise=1\r\nStarthinweiseVer=1.0.0.0\r\n", true},
    };
    for (const auto& f : faelle) {
        TestWelt welt;
        welt.Schreibe("Log.ini", f.ini);
        EXPECT_EQ(Lies(welt).starthinweise, f.an) << f.ini;
    }
}

TEST(IniRecord, PositionWrittenOnlyWhenChanged) {
    TestWelt welt;
    platform::IniDatei ini(welt.LogIni());
    IniRecord r;
    // A position equal to the record's (5, 5) writes nothing, so Log.ini is not even created; a
    // change writes both keys into the record and the file.
    EXPECT_FALSE(LogformPositionSchreiben(ini, r, 5, 5));
    EXPECT_FALSE(welt.Existiert("Log.ini"));
    UtcSchreiben(ini, true);
    EXPECT_EQ(welt.Lies("Log.ini"), QByteArray("[Einstellung]\r\nUTC=1\r\n"));
    EXPECT_TRUE(LogformPositionSchreiben(ini, r, 40, 5));
    EXPECT_EQ(r.LogformLeft, 40);
    EXPECT_EQ(
        welt.Lies("Log.ini"),
        QByteArray("[Einstellung]\r\nUTC=1\r\n[Fenster]\r\nLogformLeft=40\r\nLogformTop=5\r\n"));
}

TEST(IniRecord, StationDataInTheirOrder) {
    TestWelt welt;
    platform::IniDatei ini(welt.LogIni());
    IniRecord r;
    r.Stationscall = "qa1abc";
    r.FDmanagerDOK = "K32";
    // All ten keys are written in this order, empty ones included, and the callsign stays in lower
    // case as typed.
    StationsangabenSchreiben(ini, r);
    EXPECT_EQ(
        welt.Lies("Log.ini"),
        QByteArray("[Stationsangaben]\r\nStationscall=qa1abc\r\nKontestbezeichnung=\r\n"
                   "FDmanagerName=\r\nFDmanagerStr=\r\nFDmanagerOrt=\r\nFDmanagerTelGesch=\r\n"
                   "FDmanagerTelPrivat=\r\nFDmanagerDOK=K32\r\nDistriktskenner=\r\n"
                   "Operators=\r\n"));
}

// Any number may stand in the file: the zoom is brought to the nearest step within its limits,
// and what is no number gives the normal size.
TEST(IniRecord, ZoomToAStepWithinTheLimits) {
    const struct {
        const char* wert;
        int zoom;
    } faelle[] = {{nullptr, 100}, {"130", 130}, {"134", 130},       {"135", 140},
                  {"80", 80},     {"79", 80},   {"200", 200},       {"201", 200},
                  {"-40", 80},    {"abc", 100}, {"2147483647", 200}};
    // Worked values: 134 lies nearer 130, 135 goes up to 140, -40 is held to 80, and the largest
    // int is held to 200.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.wert ? f.wert : "(none)");
        TestWelt welt;
        welt.Schreibe("Log.ini", f.wert ? "[Fenster]\r\nZoom=" + QByteArray(f.wert) + "\r\n" : "");
        EXPECT_EQ(Lies(welt).record.Zoom, f.zoom);
    }
    TestWelt welt;
    EXPECT_FALSE(Lies(welt).record.Kontrast);
    // Kontrast is found even with the section and the key in lower case.
    welt.Schreibe("Log.ini", "[fenster]\r\nkontrast=1\r\n");
    EXPECT_TRUE(Lies(welt).record.Kontrast);
}
