// The entry mask's rules and the state of the QSO being typed, on the entry model without a
// window: the report limits of each mode, the band box's rule, the callsign rule with its
// messages, the time text in UTC, local time and after the contest, and the QSO a save records.
#include "core/Erfassung.h"
#include "core/LogDatei.h"
#include "platform/Fehler.h"
#include "support/TestUmgebung.h"

#include <QDir>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

using namespace core;
using testsupport::MeldungsRekorder;

namespace {

const QByteArray Kopf = QByteArray(LogKopfzeile) + "\r\n";

// A started contest with the model on it; the clock at 20:15 local time, in summer time.
struct Maske {
    testsupport::TestWelt welt;
    MeldungsRekorder meldungen;
    testsupport::FesteUhr uhr{QDateTime(QDate(2026, 3, 24), QTime(20, 15, 0))};
    testsupport::FesteZeitzone zone{-120};
    Kontest kontest{nullptr};
    Erfassung erfassung{uhr, zone, meldungen, kontest};

    explicit Maske(const QByteArray& log = {}, bool utc = true, std::optional<int> bias = -120) {
        zone.bias = bias;
        welt.Schreibe("Log.ini", QByteArray("[Einstellung]\r\nUTC=") + (utc ? "1" : "0") + "\r\n");
        if (!log.isEmpty())
            welt.Schreibe("LOG.TXT", Kopf + log);
        kontest.EinstellungenLaden({5, 5, 655});
        kontest.LogLaden();
        erfassung.UhrStarten();
        meldungen.Leeren();
    }
};

const QByteArray ZweiQsos = "1;24.03.2026;19:01:00;QA1ABC;59;K32;59;K01;2;;SSB;\r\n"
                            "1;24.03.2026;19:02:00;QB/QA3ABC;599;K32;599;K02;80;;CW;\r\n";

} // namespace

// The mask and the correction of a logged QSO judge the report given by one rule: rows just
// inside and just outside each limit, and texts the masks cannot hold.
TEST(Erfassung, ReportLimitsPerModeInTheMaskAndTheCorrection) {
    struct Fall {
        Betriebsart mode;
        const char* rapport;
        bool gueltig;
    } faelle[] = {
        {Betriebsart::SSB, "59", true},    {Betriebsart::SSB, "60", false},
        {Betriebsart::SSB, "11", true},    {Betriebsart::SSB, "69", false},
        {Betriebsart::SSB, "00", true},    {Betriebsart::SSB, "5", false},
        {Betriebsart::SSB, "599", false},  {Betriebsart::SSB, "", false},
        {Betriebsart::SSB, "5x", false},   {Betriebsart::FM, "59", true},
        {Betriebsart::FM, "60", false},    {Betriebsart::CW, "599", true},
        {Betriebsart::CW, "600", false},   {Betriebsart::CW, "100", true},
        {Betriebsart::CW, "59", false},    {Betriebsart::PSK, "599", true},
        {Betriebsart::PSK, "600", false},  {Betriebsart::RTTY, "599", true},
        {Betriebsart::RTTY, "600", false}, {Betriebsart::SSTV, "599", true},
        {Betriebsart::SSTV, "600", false},
    };
    Maske m(ZweiQsos);
    for (const Fall& f : faelle) {
        const BetriebsartDaten& mode = Daten(f.mode);
        SCOPED_TRACE(std::string(mode.menu) + " " + f.rapport);
        m.meldungen.Leeren();
        m.erfassung.ModusWaehlen(f.mode);
        EXPECT_EQ(m.erfassung.RapportGegebenPruefen(QString::fromLatin1(f.rapport)), f.gueltig);
        EXPECT_EQ(m.meldungen.Texte(),
                  f.gueltig ? QStringList() : QStringList{QStringLiteral("Ungültiger Rapport")});

        QsoWerte neu = m.kontest.Log().Qso(0);
        neu.Mode = QString::fromLatin1(mode.menu);
        neu.RstAus = QString::fromLatin1(f.rapport);
        neu.RstEin = QString::fromLatin1(mode.rapport);
        const Kontest::Korrektur k = m.kontest.QsoPruefen(0, neu);
        EXPECT_EQ(k.ok, f.gueltig) << k.meldung.toStdString();
        EXPECT_EQ(k.feld, f.gueltig ? -1 : static_cast<int>(QsoFeld::RstAus));
    }
    // The report received has no limit, only the mask's digits.
    EXPECT_TRUE(RapportGueltig(u"99", Daten(Betriebsart::SSB), false));
    EXPECT_FALSE(RapportGueltig(u"9", Daten(Betriebsart::SSB), false));
    EXPECT_EQ(Erfassung::OhneLeerzeichen(" 5 9 "), "59");
}

TEST(Erfassung, BandRule) {
    const std::pair<const char*, const char*> faelle[] = {
        {"80", "80"}, {"40", "40"}, {"10", "10"}, {"2", "2"},    {"0.70", "0.70"}, // the five bands
        {"6", "2"},   {"160", "2"}, {"20", "2"},  {"", "2"},     {"2 ", "2"},      // none of them
        {" 80", "2"}, {"0.7", "2"}, {"70", "2"},  {"70CM", "2"},
    };
    for (const auto& [getippt, bleibt] : faelle)
        EXPECT_EQ(Erfassung::BandNachVerlassen(QString::fromLatin1(getippt)), bleibt) << getippt;
}

// The rig's mode replaces the report fields, so it is taken up only between QSOs: before a
// callsign was typed, or once the QSO being typed is saved or discarded.
TEST(Erfassung, TheRigsModeWaitsForTheQsoBeingTyped) {
    using B = Betriebsart;
    using Rig = std::optional<B>;
    struct Fall {
        const char* name;
        const char* call; // typed before the rig's modes arrive; nullptr: nothing typed
        std::vector<Rig> rig;
        bool zeigen;    // the last one is shown at once
        B waehrend;     // the mode of the QSO in the mask
        B danach;       // after the QSO's end
        bool speichern; // the QSO is saved, otherwise discarded
    } faelle[] = {
        {"arrives_between_qsos", nullptr, {B::CW}, true, B::CW, B::CW, false},
        {"arrives_while_typing_and_waits_for_the_save",
         "QA2XYZ",
         {B::CW},
         false,
         B::SSB,
         B::CW,
         true},
        {"waits_for_the_discard", "QA2XYZ", {B::FM}, false, B::SSB, B::FM, false},
        {"the_last_of_two_wins", "QA2XYZ", {B::CW, B::RTTY}, false, B::SSB, B::RTTY, true},
        {"back_to_the_mask_s_mode_before_the_end",
         "QA2XYZ",
         {B::CW, B::SSB},
         false,
         B::SSB,
         B::SSB,
         true},
        {"a_callsign_typed_and_emptied_again", "", {B::CW}, false, B::SSB, B::CW, false},
        {"maps_to_nothing_between_qsos", nullptr, {std::nullopt}, false, B::SSB, B::SSB, false},
        {"maps_to_nothing_while_typing", "QA2XYZ", {std::nullopt}, false, B::SSB, B::SSB, true},
        {"maps_to_nothing_after_a_waiting_mode",
         "QA2XYZ",
         {B::CW, std::nullopt},
         false,
         B::SSB,
         B::CW,
         true},
        {"the_mask_s_own_mode_changes_nothing", nullptr, {B::SSB}, false, B::SSB, B::SSB, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Maske m(ZweiQsos);
        if (f.call) {
            m.erfassung.RufzeichenGeaendert("QA2");
            m.erfassung.RufzeichenGeaendert(QString::fromLatin1(f.call));
        }
        const BetriebsartDaten* gezeigt = nullptr;
        for (const Rig& art : f.rig)
            gezeigt = m.erfassung.ModusVomRig(art);
        EXPECT_EQ(gezeigt != nullptr, f.zeigen);
        if (gezeigt) {
            EXPECT_EQ(gezeigt->art, f.waehrend);
        }
        EXPECT_EQ(m.erfassung.Modus(), f.waehrend);
        if (f.speichern) {
            m.erfassung.Speichern({"", "20:15", "QA2XYZ", "57", "K32", "55", "K01", "2", "", ""},
                                  false);
            EXPECT_EQ(m.kontest.Log().SpalteMode.last(),
                      QString::fromLatin1(Daten(f.waehrend).menu))
                << "saved in the mode it was typed in";
        }
        EXPECT_EQ(m.erfassung.QsoBeenden().art, f.danach);
        EXPECT_EQ(m.erfassung.Modus(), f.danach);
        EXPECT_FALSE(m.erfassung.WartenderModus().has_value());
        // The next QSO starts between QSOs again.
        EXPECT_NE(m.erfassung.ModusVomRig(B::SSTV), nullptr);
    }
}

// The operator's own choice while a rig's mode waits is the newer one.
TEST(Erfassung, TheMenuOverridesAWaitingRigMode) {
    Maske m(ZweiQsos);
    m.erfassung.RufzeichenGeaendert("QA2XYZ");
    EXPECT_EQ(m.erfassung.ModusVomRig(Betriebsart::CW), nullptr);
    EXPECT_EQ(m.erfassung.ModusWaehlen(Betriebsart::FM).art, Betriebsart::FM);
    EXPECT_EQ(m.erfassung.QsoBeenden().art, Betriebsart::FM);
}

// Every field after the callsign: a callsign first, then the duplicate check with its message,
// Enter locked while the box is up so that Enter closes it.
TEST(Erfassung, CallsignRule) {
    struct Fall {
        const char* feld;
        bool angenommen;
        const char* art; // of the box shown, nullptr: none
        const char* meldung;
    } faelle[] = {
        {"", false, "Warnung", "Bitte zuerst ein Rufzeichen eingeben"},
        {"   ", false, "Warnung", "Bitte zuerst ein Rufzeichen eingeben"},
        {"QAB", false, "Zeige", "Ungültiges Rufzeichen"},
        {"QA0ABCDEF", false, "Zeige", "Ungültiges Rufzeichen"},
        {"QA1ABC", false, "Zeige", "STOP - heute schon gearbeitet"},
        {" QA1ABC  ", false, "Zeige", "STOP - heute schon gearbeitet"},
        {"QA1ABC/P", false, "Zeige", "STOP - heute schon gearbeitet"},
        {"QA3ABC/QB", false, "Zeige", "STOP - heute schon gearbeitet"},
        {"QA2XYZ", true, nullptr, nullptr},
        {" QA2XYZ ", true, nullptr, nullptr},
    };
    Maske m(ZweiQsos);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string("\"") + f.feld + "\"");
        m.meldungen.Leeren();
        m.erfassung.RufzeichenBetreten(QString::fromLatin1(f.feld));
        std::optional<bool> sperreBeimZeigen;
        m.meldungen.beimZeigen = [&](const MeldungsRekorder::Eintrag&) {
            sperreBeimZeigen = m.erfassung.EnterSperre();
        };
        const Erfassung::Regel r = m.erfassung.Rufzeichenregel(QString::fromLatin1(f.feld), {});
        m.meldungen.beimZeigen = nullptr;
        EXPECT_EQ(r.angenommen, f.angenommen);
        EXPECT_EQ(m.erfassung.DupeGeprueft(), f.angenommen);
        if (!f.art) {
            EXPECT_TRUE(m.meldungen.eintraege.empty());
            continue;
        }
        ASSERT_EQ(m.meldungen.eintraege.size(), 1u);
        EXPECT_EQ(m.meldungen.eintraege[0].art, f.art);
        EXPECT_EQ(m.meldungen.eintraege[0].text, QString::fromUtf8(f.meldung));
        if (QByteArray(f.art) == "Zeige") {
            EXPECT_EQ(sperreBeimZeigen, true) << "Enter closes the box";
            EXPECT_FALSE(m.erfassung.EnterSperre());
        }
    }
}

TEST(Erfassung, TheDuplicateCheckRunsOncePerEntryOfTheCallsignField) {
    Maske m(ZweiQsos);
    EXPECT_TRUE(m.erfassung.RufzeichenBetreten("").has_value());
    EXPECT_TRUE(m.erfassung.EnterSperre()) << "an empty callsign leaves Enter alone";
    m.erfassung.RufzeichenGeaendert("Q");
    EXPECT_FALSE(m.erfassung.EnterSperre());
    m.erfassung.RufzeichenGeaendert(" ");
    EXPECT_TRUE(m.erfassung.EnterSperre());

    m.erfassung.RufzeichenGeaendert("QA2XYZ");
    ASSERT_TRUE(m.erfassung.Rufzeichenregel("QA2XYZ", {}).angenommen);
    // From now on a check would refuse the callsign: the later fields run none.
    m.kontest.Speichern(
        {"24.03.2026", "20:15:00", "QA2XYZ", "59", "K32", "59", "", "2", "", "SSB"});
    EXPECT_TRUE(m.erfassung.Rufzeichenregel("QA2XYZ", {}).angenommen);
    EXPECT_TRUE(m.meldungen.Texte().isEmpty());
    m.erfassung.RufzeichenBetreten("QA2XYZ");
    EXPECT_FALSE(m.erfassung.DupeGeprueft());
    EXPECT_FALSE(m.erfassung.Rufzeichenregel("QA2XYZ", {}).angenommen);
    EXPECT_EQ(m.meldungen.Texte(), QStringList{"STOP - heute schon gearbeitet"});
}

// The time field's text and the label beside it, at 20:15 local time.
TEST(Erfassung, TimeTextInUtcAndLocalTime) {
    struct Fall {
        std::optional<int> bias;
        bool utc;
        const char* zeit;
        const char* label;
    } faelle[] = {
        {-120, true, "18:15", "UTC"},
        {-60, true, "19:15", "UTC"},
        {0, true, "20:15", "UTC"},
        {-120, false, "20:15", "MESZ"},
        {-60, false, "20:15", "MEZ"},
        {0, false, "20:15", "MEZ"},
        {60, false, "20:15", "MEZ"},
        {std::nullopt, true, "20:15", "UTC"},
        {std::nullopt, false, "20:15", "MEZ"},
        {-1320, true, "22:15", "UTC"}, // the day wraps
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.bias.value_or(99999)) + (f.utc ? " UTC" : " local"));
        Maske m({}, f.utc, f.bias);
        EXPECT_EQ(m.erfassung.ZeitText(), f.zeit);
        EXPECT_EQ(m.erfassung.ZeitmodusText(), f.label);
        EXPECT_EQ(m.erfassung.RufzeichenBetreten("").value_or("-"), f.zeit);
        const Erfassung::Takt t = m.erfassung.UhrTakt(true, "00:00");
        EXPECT_EQ(t.panel, "20:15:00") << "the panel shows the local time";
    }
}

TEST(Erfassung, ChoosingTheTimeScale) {
    Maske m({}, false, -120);
    EXPECT_FALSE(m.erfassung.Utc());
    EXPECT_EQ(m.erfassung.Zeitversatz(), 0.0);
    // "UTC" reads the bias afresh; "Lokalzeit" names the zone by the last bias read.
    m.zone.bias = -60;
    EXPECT_EQ(m.erfassung.ZeitmodusWaehlen(true, "20:15"), "19:15");
    EXPECT_TRUE(m.kontest.Ini().ZeitmodusUTC) << "kept for the closing";
    EXPECT_EQ(m.erfassung.ZeitmodusText(), "UTC");
    m.zone.bias = -120;
    EXPECT_EQ(m.erfassung.ZeitmodusWaehlen(false, "19:15"), "20:15");
    EXPECT_EQ(m.erfassung.ZeitmodusText(), "MEZ");
    EXPECT_EQ(m.erfassung.BiasMinuten(), -60);
    // The offset query reports the bias as it is now and changes nothing; unreadable, it raises.
    m.erfassung.VersatzMelden();
    EXPECT_EQ(m.meldungen.Texte(), QStringList{"Versatz zu UTC in Minuten zur Zeit: -120"});
    EXPECT_EQ(m.erfassung.BiasMinuten(), -60);
    m.zone.bias = std::nullopt;
    EXPECT_THROW(m.erfassung.VersatzMelden(), platform::Fehler);
}

// The tick keeps the time field current only while the callsign field has the focus; in local
// time it writes only when the minute changes.
TEST(Erfassung, ClockTicks) {
    Maske m({}, false, -120);
    Erfassung::Takt t = m.erfassung.UhrTakt(true, "00:00");
    EXPECT_EQ(t.zeit, "20:15") << "the first tick after the start";
    EXPECT_FALSE(m.erfassung.UhrTakt(true, "20:15").zeit.has_value()) << "the same minute";
    m.uhr.jetzt = m.uhr.jetzt.addSecs(60);
    EXPECT_FALSE(m.erfassung.UhrTakt(false, "20:15").zeit.has_value()) << "another field";
    t = m.erfassung.UhrTakt(true, "20:15");
    EXPECT_EQ(t.zeit, "20:16") << "back in the callsign field, the next tick catches up";
    EXPECT_EQ(t.panel, "20:16:00");

    Maske utc({}, true, -120);
    EXPECT_EQ(utc.erfassung.UhrTakt(true, "00:00").zeit, "18:15");
    EXPECT_EQ(utc.erfassung.UhrTakt(true, "18:15").zeit, "18:15") << "rewritten at every tick";
}

// After the contest nothing writes the time field; the time scale still changes its label.
TEST(Erfassung, AfterTheContestTheTimeFieldIsTheOperators) {
    Maske m({}, true, -120);
    m.uhr.jetzt = QDateTime(QDate(2026, 3, 25), QTime(0, 5, 0));
    EXPECT_EQ(m.erfassung.NachKontestSchalten(true), QDate(2026, 3, 25));
    EXPECT_TRUE(m.erfassung.NachKontest());
    EXPECT_FALSE(m.erfassung.RufzeichenBetreten("").has_value());
    EXPECT_FALSE(m.erfassung.UhrTakt(true, "18:07").zeit.has_value());
    EXPECT_FALSE(m.erfassung.ZeitmodusWaehlen(false, "18:07").has_value());
    EXPECT_EQ(m.erfassung.ZeitmodusText(), "MESZ");
    m.erfassung.KontestDatumSetzen(QDate(2025, 11, 14));
    EXPECT_EQ(m.erfassung.NachKontestSchalten(false), QDate(2026, 3, 25)) << "back to today";
    EXPECT_EQ(m.erfassung.RufzeichenBetreten("").value_or("-"), "00:05");
}

// The QSO a save records: the date and time by how it was saved, the callsign trimmed, the mode
// of the mask; everything else as the fields hold it.
TEST(Erfassung, TheQsoASaveRecords) {
    struct Fall {
        const char* name;
        bool nachKontest;
        bool mitTaste;
        const char* datum;
        const char* zeit;
    } faelle[] = {
        {"live", false, false, "24.03.2026", "18:07:00"},
        {"after_the_contest", true, false, "14.11.2025", "18:07:00"},
        {"shift_enter_live", false, true, "24.03.2026", "20:15:42"},
        {"shift_enter_after_the_contest", true, true, "24.03.2026", "20:15:42"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Maske m;
        m.uhr.jetzt = QDateTime(QDate(2026, 3, 24), QTime(20, 15, 42));
        m.erfassung.NachKontestSchalten(f.nachKontest);
        m.erfassung.KontestDatumSetzen(QDate(2025, 11, 14));
        m.erfassung.ModusWaehlen(Betriebsart::CW);
        const QsoWerte felder{"",    "18:07",    " QA1ABC ", "599", "K32",
                              "579", "K 01    ", "80",       "x y", ""};
        const QsoWerte q = m.erfassung.QsoAusMaske(felder, f.mitTaste);
        EXPECT_EQ(q, (QsoWerte{f.datum, f.zeit, "QA1ABC", "599", "K32", "579", "K 01    ", "80",
                               "x y", "CW"}));
    }

    // The save itself, with its boxes.
    Maske m;
    QDir(m.welt.Pfad("")).mkdir("LOG.TXT");
    const Kontest::Gespeichert g =
        m.erfassung.Speichern({"", "18:07", "QA1ABC", "59", "K32", "59", "", "2", "", ""}, false);
    EXPECT_FALSE(g.aufPlatte);
    EXPECT_EQ(m.meldungen.Texte(), QStringList{"Schreibfehler im Logfile: LOG.TXT"});
    EXPECT_EQ(m.kontest.Log().SpalteMode.last(), "SSB");
}
