/*
 * Checks the contest evaluation against a table of logs, special lists, own DOK and district code.
 * For each case it asserts the multiplier count, the QSO points, their product and the
 * invalid-district flag. Each row builds a log through the test helper Log, fills a station record
 * and the two special lists, and calls Multiauswertung once. Further tests check the panel texts
 * and that untrimmed DOKs or a lower-case district code give the same result as their cleaned
 * forms. The last test checks the exact-text mapping of mode names to classes.
 */
#include "scoring/Multiauswertung.h"

#include "ScoringTestHilfe.h"

#include <gtest/gtest.h>
#include <vector>

using namespace scoring;

namespace {

using scoringtest::Log;
using scoringtest::Qso;

// Base log reused by several rows. With own DOK K32, the three K-DOK QSOs give two multis: K01 on
// 80 counts once and K01 on 2 once more. Z22 adds none, and four CW QSOs at 3 points each give 12.
const std::vector<Qso> VierCw = {{"DL1AA", "K01", "80", "CW"},
                                 {"DL2BB", "K01", "80", "CW"},
                                 {"DL3CC", "K01", "2", "CW"},
                                 {"DL4DD", "Z22", "80", "CW"}};

// Takes the vector by value, so each row gets its own extended copy and VierCw itself stays
// unchanged.
std::vector<Qso> Plus(std::vector<Qso> qsos, const Qso& q) {
    qsos.push_back(q);
    return qsos;
}

// One table row: inputs first, then the expected multis, QSO points and whether the district code
// is reported invalid. Total points are not stored but checked as qsoPunkte times multis.
struct Fall {
    const char* name;
    std::vector<Qso> qsos;
    QStringList sonderDoks;
    QStringList sonderCalls;
    const char* eigenerDok;
    const char* distriktskenner;
    int multis;
    qint64 qsoPunkte;
    bool ungueltig;
};

} // namespace

TEST(Multiauswertung, Table) {
    // The point figures follow the mode classes. All CW, or all of class 2, gives 3 per QSO; any
    // class-0 QSO or a mix of classes gives 1 each, so SSTV among CW gives 3 × 1 = 3. QSOs with
    // the own DOK give 1 point in total over all bands while still counting per band: three K32
    // QSOs give 2 multis and 1 point. A special call with /P counts as a multi beside its DOK.
    const Fall faelle[] = {
        // The rules' own examples (own DOK K32, no district code).
        {"four CW QSOs", VierCw, {}, {}, "K32", "", 2, 12, false},
        {"one SSB QSO makes every QSO 1 point",
         Plus(VierCw, {"DL5EE", "K05", "10", "SSB"}),
         {},
         {},
         "K32",
         "",
         3,
         5,
         false},
        {"own DOK earns points once over all bands",
         {{"DL1AA", "K32", "80", "SSB"},
          {"DL2BB", "K32", "2", "SSB"},
          {"DL3CC", "K32", "80", "SSB"}},
         {},
         {},
         "K32",
         "",
         2,
         1,
         false},
        {"special DOK of another district", VierCw, {"Z22"}, {}, "K32", "", 3, 12, false},
        {"special station with /P adds a second multi",
         {{"DA0XX/P", "K01", "80", "CW"}},
         {},
         {"DA0XX"},
         "K32",
         "",
         2,
         3,
         false},

        // District.
        {"district code k is used as K",
         {{"F1", "K01", "80", "CW"}, {"F2", "F05", "80", "CW"}},
         {},
         {},
         "F05",
         "k",
         1,
         6,
         false},
        {"district code 1 is refused, own DOK gives K",
         {{"F1", "K01", "80", "SSB"}},
         {},
         {},
         "K32",
         "1",
         1,
         1,
         true},
        {"district code a-umlaut is no letter A-Z",
         {{"F1", "K01", "80", "SSB"}},
         {},
         {},
         "K32",
         "\xC3\xA4",
         1,
         1,
         true},
        {"two-letter district code counts nothing", VierCw, {"Z22"}, {}, "K32", "KL", 0, 0, false},
        {"empty own DOK without code counts nothing", VierCw, {}, {}, "", "", 0, 0, false},
        {"own DOK ??? counts only special entries",
         {{"F1", "K01", "80", "SSB"}, {"F2", "Z22", "80", "SSB"}, {"DA0XX", "K02", "40", "SSB"}},
         {"Z22"},
         {"DA0XX"},
         "???",
         "",
         2,
         3,
         false},
        {"empty log", {}, {"Z22"}, {}, "K32", "", 0, 0, false},

        // Points per QSO.
        {"RTTY and PSK: 3 each",
         {{"F1", "K01", "80", "RTTY"}, {"F2", "K02", "80", "PSK"}},
         {},
         {},
         "K32",
         "",
         2,
         6,
         false},
        {"SSTV after CW mixes classes",
         {{"F1", "K01", "80", "CW"}, {"F2", "K02", "80", "SSTV"}, {"F3", "K03", "80", "CW"}},
         {},
         {},
         "K32",
         "",
         3,
         3,
         false},
        {"CW among digital: 1 each",
         {{"F1", "K01", "80", "RTTY"}, {"F2", "K02", "80", "PSK"}, {"F3", "K03", "80", "CW"}},
         {},
         {},
         "K32",
         "",
         3,
         3,
         false},
        {"first QSO SSB, rest CW",
         {{"F1", "K01", "80", "SSB"}, {"F2", "K02", "80", "CW"}},
         {},
         {},
         "K32",
         "",
         2,
         2,
         false},
        {"lower-case cw is of class 0",
         {{"F1", "K01", "80", "cw"}, {"F2", "K02", "80", "cw"}},
         {},
         {},
         "K32",
         "",
         2,
         2,
         false},

        // Bands and per-band sets.
        {"only the five bands carry multis",
         {{"F1", "K01", "20", "CW"},
          {"F2", "K02", "0.7", "CW"},
          {"F3", "K03", "80 ", "CW"},
          {"F4", "K04", "0.70", "CW"}},
         {},
         {},
         "K32",
         "",
         1,
         12,
         false},
        {"same DOK on 80 and 40, again on 80",
         {{"F1", "K01", "80", "CW"}, {"F2", "K01", "40", "CW"}, {"F3", "K01", "80", "CW"}},
         {},
         {},
         "K32",
         "",
         2,
         9,
         false},
        {"lower-case k01 fails the district test",
         {{"F1", "k01", "80", "CW"}},
         {},
         {},
         "K32",
         "",
         0,
         3,
         false},
        {"band set ignores case",
         {{"F1", "Z22", "80", "CW"}, {"F2", "z22", "80", "CW"}},
         {"z22"},
         {},
         "K32",
         "",
         1,
         6,
         false},
        {"blanks around the DOK are trimmed before counting",
         {{"F1", " K01\t", "80", "CW"}, {"F2", "K01", "80", "CW"}},
         {},
         {},
         "K32",
         "",
         1,
         6,
         false},

        // Special lists.
        {"special DOK entry with a trailing blank matches nothing",
         {{"F1", "Z22", "80", "CW"}},
         {"Z22 "},
         {},
         "K32",
         "",
         0,
         3,
         false},
        {"call cut at /PM, /p is not cut",
         {{"DA0XX/PM", "Z01", "80", "CW"}, {"DB0YY/p", "Z01", "40", "CW"}},
         {},
         {"da0xx", "DB0YY"},
         "K32",
         "",
         1,
         6,
         false},
        {"special station once per band",
         {{" DA0XX ", "Z01", "80", "CW"},
          {"DA0XX", "Z01", "80", "CW"},
          {"DA0XX", "Z01", "2", "CW"}},
         {},
         {"DA0XX"},
         "K32",
         "",
         2,
         9,
         false},
        {"empty DOK counts with a blank special entry",
         {{"F1", "", "80", "CW"}, {"F2", "  ", "40", "CW"}},
         {"Z22", ""},
         {},
         "K32",
         "",
         2,
         6,
         false},
        {"empty DOK never counts without one",
         {{"F1", "", "80", "CW"}},
         {"Z22"},
         {},
         "K32",
         "",
         0,
         3,
         false},
    };
    // Each row gets a fresh station record and fresh lists, so no row sees another row's settings.
    for (const auto& f : faelle) {
        auto log = Log(f.qsos);
        core::IniRecord station;
        // Station strings are read as UTF-8, so the row with the two-byte a-umlaut reaches the
        // code as one non-ASCII character.
        station.FDmanagerDOK = QString::fromUtf8(f.eigenerDok);
        station.Distriktskenner = QString::fromUtf8(f.distriktskenner);
        core::SonderListen listen;
        listen.SonderDOKListe.Setzen(f.sonderDoks);
        listen.SonderCallListe.Setzen(f.sonderCalls);

        const Auswertung a = Multiauswertung(log, station, listen);
        EXPECT_EQ(a.Multis, f.multis) << f.name;
        EXPECT_EQ(a.QsoPunkte, f.qsoPunkte) << f.name;
        // Total points are expected to be the plain product, e.g. 12 QSO points times 2 multis =
        // 24 for the four CW QSOs.
        EXPECT_EQ(a.Punkte, f.qsoPunkte * f.multis) << f.name;
        EXPECT_EQ(a.DistriktskennerUngueltig, f.ungueltig) << f.name;
    }
}

TEST(Multiauswertung, PanelTexts) {
    auto log = Log(VierCw);
    core::IniRecord station;
    station.FDmanagerDOK = "K32";
    // An empty SonderListen: no special DOKs and no special calls.
    const Auswertung a = Multiauswertung(log, station, {});
    EXPECT_EQ(MultisText(a), "Multis: 2");
    // The points text shows the total, not the QSO points: 12 × 2 = 24. A default Auswertung shows
    // 0.
    EXPECT_EQ(PunkteText(a), "QSO Punkte: 24");
    EXPECT_EQ(PunkteText(Auswertung{}), "QSO Punkte: 0");
}

// The contest holds the DOKs trimmed and the district code in upper case; the evaluation takes
// them so as well, without changing the log or the station data it is given.
TEST(Multiauswertung, TakesDoksTrimmedAndTheDistrictInUpperCase) {
    // Evaluates with own DOK K32 and the given raw district code; the log is built inside, so each
    // call starts fresh.
    const auto auswerten = [](const std::vector<Qso>& qsos, const char* kenner) {
        core::IniRecord station;
        station.FDmanagerDOK = "K32";
        station.Distriktskenner = kenner;
        return Multiauswertung(Log(qsos), station, {});
    };
    // Pairs of a raw district code and its upper-case form. "kl" stays two letters after
    // upper-casing and so still counts nothing.
    for (const auto& [roh, gross] : {std::pair{"k", "K"}, std::pair{"kl", "KL"}}) {
        const Auswertung a = auswerten(
            {{"F1", " K01 ", "80", "CW"}, {"F2", "\tK02", "2", "CW"}, {"F3", "", "2", "CW"}}, roh);
        const Auswertung b = auswerten(
            {{"F1", "K01", "80", "CW"}, {"F2", "K02", "2", "CW"}, {"F3", "", "2", "CW"}}, gross);
        // With k read as K, the trimmed K01 on 80 and K02 on 2 give two multis, and the empty DOK
        // on 2 adds none.
        EXPECT_EQ(a.Multis, std::string(roh) == "k" ? 2 : 0) << roh;
        EXPECT_EQ(a.Multis, b.Multis) << roh;
        EXPECT_EQ(a.QsoPunkte, b.QsoPunkte) << roh;
        EXPECT_EQ(a.DistriktskennerUngueltig, b.DistriktskennerUngueltig) << roh;
    }
}

// Only the exact upper-case texts map to a class. Lower case, a trailing blank or mixed case all
// fall to class 0, the same as SSB, FM and empty.
TEST(ModeKlasse, ExactTexts) {
    struct Fall {
        const char* mode;
        int klasse;
    } faelle[] = {{"CW", 1}, {"PSK", 2}, {"RTTY", 2}, {"SSTV", 2}, {"SSB", 0},
                  {"FM", 0}, {"", 0},    {"cw", 0},   {"CW ", 0},  {"Rtty", 0}};
    for (const auto& f : faelle)
        EXPECT_EQ(ModeKlasse(f.mode), f.klasse) << f.mode;
}
