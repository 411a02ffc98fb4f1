// The checks before the log is sent in: one table over a clean evening, each row breaking one
// thing and naming exactly the lines it must bring, no more.
#include "scoring/Einsendepruefung.h"

#include "core/Einsendung.h"
#include "core/IniRecord.h"
#include "platform/ProfilDatei.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace scoring;

namespace {

// This is everything Einsendepruefung reads: the log columns, the station record, the special
// lists, and the log state with pending QSOs, an outside change and an optional band rule.
struct Lage {
    core::LogSpalten log;
    core::IniRecord station;
    core::SonderListen listen;
    LogStand stand;

    // Only date, time, call, received DOK and band vary. Every QSO is sent 59 with K32, received
    // 59, and logged as SSB.
    void Qso(const char* datum, const char* zeit, const char* call, const char* dok,
             const char* band) {
        log.Anhaengen({datum, zeit, call, "59", "K32", "59", dok, band, "", "SSB"});
    }
};

// A clean evening: station data filled in, five QSOs within 40 minutes on the bands with
// multipliers, DOKs of the district, of another one and from the special list (in other case).
Lage Sauber() {
    Lage l;
    // Every station field holds real text, none of the placeholders the rows below test, so the
    // clean case brings no line.
    l.station.Stationscall = "DA0XYZ/P";
    l.station.Kontestbezeichnung = QStringLiteral("RLP Aktivitätsabend");
    l.station.FDmanagerName = "Erika Muster";
    l.station.FDmanagerStr = QStringLiteral("Hauptstraße 1");
    l.station.FDmanagerOrt = "55116 Mainz";
    l.station.FDmanagerDOK = "K32";
    // Five QSOs ten minutes apart, 17:00 to 17:40, give a median of 17:20, and none is four hours
    // from it.
    l.Qso("14.10.2026", "17:00:00", "QA1ABC", "K01", "80");
    l.Qso("14.10.2026", "17:10:00", "QA2BBB", "Z22", "2");
    // "25mr" passes only because the list holds "25MR"; the row without the list flags it. " K05 "
    // passes with its blanks.
    l.Qso("14.10.2026", "17:20:00", "QA3CCC/P", "25mr", "0.70");
    l.Qso("14.10.2026", "17:30:00", "QB/QA4DDD", " K05 ", "40");
    l.Qso("14.10.2026", "17:40:00", "QA5EEE", "K06", "10");
    l.listen.SonderDOKListe.Setzen({"25MR"});
    return l;
}

// One row: its label, a change to the clean situation, and the exact lines expected in order.
struct Fall {
    const char* fehler; // the fault the row guards
    std::function<void(Lage&)> aendern;
    QStringList zeilen;
};

} // namespace

TEST(Einsendepruefung, JederFehlerSeineZeile) {
    QTemporaryDir leer;
    // Each row breaks one thing, so its lines show that check alone, and an empty list means
    // nothing may be reported.
    const Fall faelle[] = {
        {"sauberer Abend", [](Lage&) {}, {}},
        // Station data: empty, only blanks, or still what Log.ini gives for a missing key.
        {"Stationscall leer",
         [](Lage& l) { l.station.Stationscall = ""; },
         {"Fehler: Stationsrufzeichen fehlt"}},
        {"Stationscall nur Blanks",
         [](Lage& l) { l.station.Stationscall = " \t "; },
         {"Fehler: Stationsrufzeichen fehlt"}},
        {"Stationscall Vorgabe",
         [](Lage& l) { l.station.Stationscall = "CALL UNBEKANNT"; },
         {"Fehler: Stationsrufzeichen fehlt"}},
        {"Kontestbezeichnung leer",
         [](Lage& l) { l.station.Kontestbezeichnung = ""; },
         {"Fehler: Kontestbezeichnung fehlt"}},
        {"Name Vorgabe",
         [](Lage& l) { l.station.FDmanagerName = "Vor- und Nachname"; },
         {"Fehler: Name des Verantwortlichen fehlt"}},
        {"Strasse leer",
         [](Lage& l) { l.station.FDmanagerStr = ""; },
         {QStringLiteral("Fehler: Straße des Verantwortlichen fehlt")}},
        {"Strasse Vorgabe",
         [](Lage& l) { l.station.FDmanagerStr = "Strasse + Nr."; },
         {QStringLiteral("Fehler: Straße des Verantwortlichen fehlt")}},
        {"Ort Vorgabe",
         [](Lage& l) { l.station.FDmanagerOrt = "Plz und Ort"; },
         {"Fehler: Ort des Verantwortlichen fehlt"}},
        {"eigener DOK Vorgabe",
         [](Lage& l) { l.station.FDmanagerDOK = "???"; },
         {"Fehler: eigener DOK fehlt"}},
        {"eigener DOK leer",
         [](Lage& l) { l.station.FDmanagerDOK = ""; },
         {"Fehler: eigener DOK fehlt"}},
        // The record as the program reads it from a Log.ini that lacks every key: the contest
        // name has a real default, the other five are missing.
        {"Log.ini ohne Stationsangaben",
         [&leer](Lage& l) {
             // The path lies in an empty temporary directory, so the record holds the defaults for
             // every key. The expected lines show that only the contest name's default passes.
             l.station = core::EinstellungenLesen(platform::IniDatei(leer.filePath("Log.ini")), {},
                                                  "1.0.0.0")
                             .record;
         },
         {"Fehler: Stationsrufzeichen fehlt", "Fehler: Name des Verantwortlichen fehlt",
          QStringLiteral("Fehler: Straße des Verantwortlichen fehlt"),
          "Fehler: Ort des Verantwortlichen fehlt", "Fehler: eigener DOK fehlt"}},
        {"Distriktskenner keine Buchstabe",
         [](Lage& l) { l.station.Distriktskenner = "1"; },
         {QStringLiteral("Fehler: Ungültiger Distriktskenner")}},
        {"Distriktskenner klein ist gültig", [](Lage& l) { l.station.Distriktskenner = "k"; }, {}},
        {"Distriktskenner zu lang",
         [](Lage& l) { l.station.Distriktskenner = "kl"; },
         {QStringLiteral("Hinweis: Distriktskenner „KL“ hat mehr als ein Zeichen, es zählen "
                         "keine Multiplikatoren")}},
        {"leeres Log", [](Lage& l) { l.log.Leeren(); }, {"Fehler: keine QSOs im Log"}},
        {"ein QSO wartet auf die Platte",
         [](Lage& l) { l.stand.ausstehend = 1; },
         {"Fehler: 1 QSO noch nicht in LOG.TXT geschrieben"}},
        {"drei QSOs warten auf die Platte",
         [](Lage& l) { l.stand.ausstehend = 3; },
         {"Fehler: 3 QSOs noch nicht in LOG.TXT geschrieben"}},
        {"LOG.TXT von außen geändert",
         [](Lage& l) { l.stand.vonAussen = true; },
         {QStringLiteral("Fehler: LOG.TXT wurde außerhalb des Programms geändert")}},

        // Duplicates by base callsign, whatever band, form or letter case.
        {"Doppel auf anderem Band",
         [](Lage& l) { l.Qso("14.10.2026", "17:45:00", "QA1ABC", "K01", "2"); },
         {"Hinweis: QA1ABC zweimal im Log (17:00, 17:45)"}},
        {"Doppel über Präfix, Suffix und Kleinschreibung",
         [](Lage& l) {
             // Prefix, suffix and lower case reduce to the base call of QA4DDD. Where the forms
             // differ, the hint gives each time with the form it was logged in.
             l.Qso("14.10.2026", "17:41:00", "QA4DDD/P", "K05", "80");
             l.Qso("14.10.2026", "17:42:00", "qa4ddd", "K05", "2");
         },
         {"Hinweis: QA4DDD dreimal im Log (17:30 als QB/QA4DDD, 17:41 als QA4DDD/P, 17:42 als "
          "qa4ddd)"}},
        {"kein Doppel: anderes Grundrufzeichen",
         [](Lage& l) {
             // These two are not taken as one base call, so no duplicate hint appears.
             l.Qso("14.10.2026", "17:41:00", "QD/Q1A/P", "K07", "80");
             l.Qso("14.10.2026", "17:42:00", "Q1A", "K08", "80");
         },
         {}},

        // The received DOK.
        {"ohne DOK",
         [](Lage& l) { l.log.SpalteDokEin.Setzen(1, "  "); },
         {"Hinweis: QA2BBB (17:10) ohne erhaltenen DOK"}},
        {"DOK zu kurz",
         [](Lage& l) { l.log.SpalteDokEin.Setzen(0, "K1"); },
         {QStringLiteral("Hinweis: QA1ABC (17:00) DOK „K1“ ist weder Sonder-DOK noch Buchstabe "
                         "mit zwei Ziffern")}},
        {"DOK klein geschrieben zählt nicht als Distrikt",
         [](Lage& l) { l.log.SpalteDokEin.Setzen(0, "k01"); },
         {QStringLiteral("Hinweis: QA1ABC (17:00) DOK „k01“ ist weder Sonder-DOK noch Buchstabe "
                         "mit zwei Ziffern")}},
        {"Sonder-DOK nicht in der Liste",
         [](Lage& l) { l.listen.SonderDOKListe.Leeren(); },
         {QStringLiteral("Hinweis: QA3CCC/P (17:20) DOK „25mr“ ist weder Sonder-DOK noch "
                         "Buchstabe mit zwei Ziffern")}},

        // The band.
        {"Band ohne Multiplikatoren",
         [](Lage& l) { l.log.SpalteBand.Setzen(4, "20"); },
         {QStringLiteral("Hinweis: QA5EEE (17:40) auf Band „20“ ohne Multiplikatoren")}},
        {"Bänder aus der Bandtabelle",
         [](Lage& l) {
             l.log.SpalteBand.Setzen(4, "20");
             // The band rule replaces the built-in one: under it band 20 passes and 80 fails, so
             // only QA1ABC is flagged.
             l.stand.bandMitMultis = [](const QString& b) { return b != "80"; };
         },
         {QStringLiteral("Hinweis: QA1ABC (17:00) auf Band „80“ ohne Multiplikatoren")}},

        // Date and time. The median of 17:00 ... 17:40 is 17:20; with a sixth QSO late in the
        // evening it is the lower middle one, still 17:20.
        {"genau 4 Stunden nach der Mitte",
         [](Lage& l) { l.Qso("14.10.2026", "21:20:00", "QA7GGG", "K07", "2"); },
         {}},
        {"mehr als 4 Stunden nach der Mitte",
         [](Lage& l) { l.Qso("14.10.2026", "21:20:01", "QA7GGG", "K07", "2"); },
         {"Hinweis: QA7GGG (21:20) mehr als 4 Stunden von der Mitte des Abends (17:20)"}},
        {"mehr als 4 Stunden vor der Mitte",
         [](Lage& l) { l.Qso("14.10.2026", "13:09", "QA7GGG", "K07", "2"); },
         {"Hinweis: QA7GGG (13:09) mehr als 4 Stunden von der Mitte des Abends (17:10)"}},
        {"anderes Datum als die meisten",
         [](Lage& l) { l.Qso("15.10.2026", "17:05:00", "QA7GGG", "K07", "2"); },
         {"Hinweis: QA7GGG (17:05) am 15.10.2026, die meisten QSOs am 14.10.2026"}},
        {"ungültiges Datum",
         [](Lage& l) { l.log.SpalteDatum.Setzen(2, "31.02.2026"); },
         {QStringLiteral("Hinweis: QA3CCC/P (17:20) Datum oder Zeit ungültig („31.02.2026 "
                         "17:20:00“)")}},
        {"ungültige Zeit",
         [](Lage& l) { l.log.SpalteZeit.Setzen(2, "25:00:00"); },
         {QStringLiteral("Hinweis: QA3CCC/P (25:00) Datum oder Zeit ungültig („14.10.2026 "
                         "25:00:00“)")}},

        // The order: errors first, then the hints group by group.
        {"Fehler vor Hinweisen",
         [](Lage& l) {
             // The changes are made out of order, yet the lines come back as errors first, then
             // duplicates, missing DOKs and bands.
             l.log.SpalteBand.Setzen(0, "20");
             l.Qso("14.10.2026", "17:45:00", "QA1ABC", "", "2");
             l.station.FDmanagerOrt = "";
             l.stand.vonAussen = true;
         },
         {"Fehler: Ort des Verantwortlichen fehlt",
          QStringLiteral("Fehler: LOG.TXT wurde außerhalb des Programms geändert"),
          "Hinweis: QA1ABC zweimal im Log (17:00, 17:45)",
          "Hinweis: QA1ABC (17:45) ohne erhaltenen DOK",
          QStringLiteral("Hinweis: QA1ABC (17:00) auf Band „20“ ohne Multiplikatoren")}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.fehler);
        // Each row starts from a fresh clean situation, so no change carries over to the next row.
        Lage l = Sauber();
        f.aendern(l);
        const EinsendeBefund b = Einsendepruefung(l.log, l.station, l.listen, l.stand);
        EXPECT_EQ(b.zeilen, f.zeilen);
        // b.fehler must be true exactly when some expected line starts with "Fehler: "; hints
        // alone leave it false.
        const bool fehler = !f.zeilen.filter(QRegularExpression("^Fehler: ")).isEmpty();
        EXPECT_EQ(b.fehler, fehler);
    }
}

// The evening's date is the one most QSOs carry; a tie goes to the earlier date, and QSOs
// without a valid date do not vote.
TEST(Einsendepruefung, DatumDesAbends) {
    // Each case gives one date per QSO and the evening date expected, in year-month-day form, or
    // empty when no date is valid.
    const struct {
        const char* fall;
        QStringList daten;
        const char* abend;
    } faelle[] = {
        {"leeres Log", {}, ""},
        {"ein Datum", {"14.10.2026"}, "2026-10-14"},
        {"Mehrheit später", {"14.10.2026", "15.10.2026", "15.10.2026"}, "2026-10-15"},
        {"Gleichstand: das frühere",
         {"15.10.2026", "14.10.2026", "15.10.2026", "14.10.2026"},
         "2026-10-14"},
        {"Gleichstand über den Jahreswechsel", {"01.01.2027", "31.12.2026"}, "2026-12-31"},
        {"ungültige zählen nicht",
         {"14.10.2026", "31.02.2026", "31.02.2026", " 15.10.2026", "xx"},
         "2026-10-14"},
        {"nur ungültige", {"", "14.10.26"}, ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        core::LogSpalten log;
        for (const QString& d : f.daten)
            log.Anhaengen({d, "17:00:00", "QA1ABC", "59", "K32", "59", "K01", "80", "", "SSB"});
        // A two-digit year such as "14.10.26" does not count, so "nur ungültige" gives an empty
        // string.
        EXPECT_EQ(core::AbendDatum(log), QString::fromUtf8(f.abend));
    }
}
