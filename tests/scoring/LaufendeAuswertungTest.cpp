// The evaluation the contest keeps between saves against the evaluation over the whole log: random
// evenings, with the lists and the station data changed and QSOs corrected and deleted in between,
// must show the same panels after every step, and the state built QSO by QSO must be the state
// built from scratch.
#include "scoring/Multiauswertung.h"

#include "core/IniRecord.h"
#include "core/Kontest.h"
#include "core/LaufendeStatistik.h"
#include "core/LogDatei.h"
#include "support/TestUmgebung.h"
#include "support/TextAusgabe.h"

#include <gtest/gtest.h>
#include <numeric>
#include <random>

using namespace scoring;
using core::AuswertungsStand;
using core::LogSpalten;
using core::QsoWerte;

namespace core {
void PrintTo(const Auswertung& a, std::ostream* aus) {
    *aus << "Multis " << a.Multis << ", QsoPunkte " << a.QsoPunkte << ", Punkte " << a.Punkte
         << (a.DistriktskennerUngueltig ? ", Distriktskenner ungueltig" : "");
}
} // namespace core

namespace {

const LaufendeMultiauswertung Regeln;

// Callsigns with and without suffixes (/P and /PM are cut for the special list, /p is not), in
// lower case, with blanks; DOKs of the district and of others, the own one, lower case, empty,
// with blanks; bands with and without multipliers; modes as the mask saves them and as a hand
// edit leaves them.
const char* const Calls[] = {"DL1AA",  "DL2BB",    "dl2bb", "DL3CC/P",  "DL4DD/PM",  "DL5EE",
                             " DL6FF", "DL7GG/p",  "DL7GG", "QB/DL1AA", "DL8HH/P/A", "",
                             "DK0ABC", "DL2BB/P ", "Z22",   "K32"};
const char* const Doks[] = {"K01", "K02", "K03", "K04", "K05", "K32", "K32",   "K32",
                            "k32", "k01", "Z22", "z22", "",    "",    " K07 ", "25MR",
                            "X",   "K",   "K1",  "???", "B36", "b36", "K01 ",  "?"};
const char* const Baender[] = {"80", "40", "10", "2", "0.70", "2", "80", "20", "", "2m", "80 "};
const char* const Alle[] = {"SSB", "CW", "FM", "PSK", "RTTY", "SSTV", "cw", "", "Rtty"};
const char* const Digital[] = {"PSK", "RTTY", "SSTV"};
const char* const EigeneDoks[] = {"K32", "K32", "???", "Z22", "", "k32", "B36"};
const char* const Kenner[] = {"", "", "", "", "k", "K", "1", "KL", "Z", "b", "?"};
const char* const SonderDoks[] = {"Z22", "z22", "", "25MR", "K01 ", "B36", "x", "k05"};
const char* const SonderCalls[] = {"DL1AA", "dl4dd", "DL7GG", "", "DL3CC/P", "DK0ABC", "Z22"};

struct Zufall {
    std::mt19937 z;
    template <size_t N> QString Aus(const char* const (&werte)[N]) {
        return QString::fromLatin1(werte[z() % N]);
    }
    bool Mal(unsigned n) { return z() % n == 0; } // one time in n

    // How an evening's modes go: all CW, all digital, anything, or CW with a rare exception.
    int artDerModes = 0;
    QString Mode() {
        switch (artDerModes) {
        case 0:
            return Mal(150) ? Aus(Alle) : QStringLiteral("CW");
        case 1:
            return Mal(150) ? QStringLiteral("CW") : Aus(Digital);
        case 2:
            return Aus(Alle);
        default:
            return Mal(40) ? QStringLiteral("SSB") : QStringLiteral("CW");
        }
    }
    QsoWerte Qso() {
        QsoWerte q{"24.03.2026", "19:05:00", Aus(Calls),   "59", "K32",
                   "59",         Aus(Doks),  Aus(Baender), "",   Mode()};
        if (Mal(3))
            q.Call += QString::number(z() % 30); // now and then a station of its own
        return q;
    }
    core::IniRecord Station() {
        core::IniRecord s;
        s.FDmanagerDOK = Aus(EigeneDoks);
        s.Distriktskenner = core::AsciiGross(Aus(Kenner));
        return s;
    }
    template <size_t N> QStringList Liste(const char* const (&werte)[N]) {
        QStringList l;
        for (unsigned n = z() % 4; n > 0; --n)
            l << Aus(werte);
        return l;
    }
    core::SonderListen Listen() {
        core::SonderListen l;
        l.SonderDOKListe.Setzen(Liste(SonderDoks));
        l.SonderCallListe.Setzen(Liste(SonderCalls));
        return l;
    }
};

// The same state, whichever way it was built.
testing::AssertionResult GleicherStand(const AuswertungsStand& a, const AuswertungsStand& b) {
    const auto fehler = [](const char* was) { return testing::AssertionFailure() << was; };
    if (a.Distrikt != b.Distrikt || a.EigenerDok != b.EigenerDok ||
        a.DistriktskennerUngueltig != b.DistriktskennerUngueltig)
        return fehler("station data");
    if (a.Qsos != b.Qsos || a.ErsteKlasse != b.ErsteKlasse ||
        a.KlasseGewechselt != b.KlasseGewechselt)
        return fehler("QSOs or modes");
    if (a.PunkteQsos != b.PunkteQsos || a.Multis != b.Multis)
        return fehler("totals");
    for (int band = 0; band <= AuswertungsStand::Sonstige; ++band) {
        const auto& x = a.Baender[size_t(band)];
        const auto& y = b.Baender[size_t(band)];
        if (x.Qsos != y.Qsos || x.PunkteQsos != y.PunkteQsos || !(x.Multis == y.Multis))
            return fehler("band ") << band;
    }
    if (a.Beitraege != b.Beitraege)
        return fehler("contributions of the QSOs");
    return testing::AssertionSuccess();
}

// What a reader of the state may rely on: the bands and the QSOs add up to the totals.
testing::AssertionResult GehtAuf(const AuswertungsStand& s, const LogSpalten& log) {
    int qsos = 0, multis = 0;
    qint64 punkte = 0;
    for (int band = 0; band <= AuswertungsStand::Sonstige; ++band) {
        qsos += s.Baender[size_t(band)].Qsos;
        multis += s.BandMultis(band);
        punkte += s.BandPunkte(band);
    }
    int beitraege = 0, punkteQsos = 0;
    for (int i = 0; i < s.Qsos; ++i) {
        beitraege += s.MultisDurch(i);
        punkteQsos += s.PunkteFuer(i);
    }
    if (s.Qsos != log.Anzahl() || qsos != s.Qsos || s.Beitraege.size() != s.Qsos)
        return testing::AssertionFailure() << "QSOs " << s.Qsos << " " << qsos;
    if (multis != s.Multis || beitraege != s.Multis)
        return testing::AssertionFailure() << "multipliers " << multis << " " << beitraege;
    if (punkte != s.QsoPunkte() || punkteQsos != s.PunkteQsos)
        return testing::AssertionFailure() << "points " << punkte << " " << punkteQsos;
    for (int band = 0; band < core::BandAnzahl; ++band)
        if (s.Baender[size_t(band)].Qsos !=
            log.SpalteBand.count(QString::fromLatin1(core::Baender[size_t(band)].text)))
            return testing::AssertionFailure() << "QSOs on band " << band;
    return testing::AssertionSuccess();
}

// The contest's statistics, kept QSO by QSO, against those computed afresh from the whole log and
// its evaluation; their bands add up to the panels.
testing::AssertionResult StatistikStimmt(const core::Kontest& k) {
    const core::Abendstatistik& s = k.Statistik();
    AuswertungsStand stand;
    Regeln.Neu(stand, k.Log(), k.Ini(), k.Sonderlisten());
    core::LaufendeStatistik neu;
    neu.Neu(k.Log(), stand);
    const core::Abendstatistik& n = neu.Statistik();
    const auto fehler = [](const char* was) { return testing::AssertionFailure() << was; };
    if (s.Anzahl() != k.Log().Anzahl() || s.MultisNachQso() != n.MultisNachQso())
        return fehler("QSOs or multipliers after each QSO");
    const auto tabelle = s.BandTabelle();
    const auto frisch = n.BandTabelle();
    if (tabelle.size() != frisch.size())
        return fehler("band rows");
    int multis = 0;
    qint64 punkte = 0;
    for (qsizetype i = 0; i < tabelle.size(); ++i) {
        const auto& a = tabelle[i];
        const auto& b = frisch[i];
        if (a.band != b.band || a.qsos != b.qsos || a.multis != b.multis || a.punkte != b.punkte)
            return fehler("band row ")
                   << a.band.toStdString() << ": " << a.qsos << "/" << a.multis << "/" << a.punkte
                   << " against " << b.qsos << "/" << b.multis << "/" << b.punkte;
        multis += a.multis;
        punkte += a.punkte;
    }
    const core::Auswertung panels = stand.Ergebnis();
    if (multis != panels.Multis || punkte != panels.QsoPunkte)
        return fehler("the bands do not add up to the panels");
    if (!s.MultisNachQso().isEmpty() && s.MultisNachQso().back() != panels.Multis)
        return fehler("multipliers over time");
    return testing::AssertionSuccess();
}

} // namespace

TEST(LaufendeAuswertung, RandomEveningsShowThePanelsOfTheWholeLog) {
    constexpr int Abende = 250;
    for (int abend = 0; abend < Abende; ++abend) {
        SCOPED_TRACE("evening " + std::to_string(abend));
        Zufall z{std::mt19937(unsigned(abend) * 7919u + 17u)};
        z.artDerModes = int(z.z() % 4);
        core::IniRecord station = z.Station();
        core::SonderListen listen = z.Listen();
        LogSpalten log;
        core::LaufendeAuswertung laufend(&Regeln);
        laufend.Neu(log, station, listen);

        const int saves = int(z.z() % 251);
        int gespeichert = 0;
        for (int schritt = 0; gespeichert < saves; ++schritt) {
            SCOPED_TRACE("step " + std::to_string(schritt));
            const unsigned wurf = z.z() % 100;
            const core::Auswertung vorher = laufend.Letzte();
            if (wurf < 3) {
                station = z.Station();
                laufend.Veralten();
                ASSERT_EQ(laufend.Letzte(), vorher) << "changed station data refresh nothing";
                continue;
            }
            if (wurf < 6) {
                listen = z.Listen();
                laufend.Veralten();
                ASSERT_EQ(laufend.Letzte(), vorher) << "reloaded lists refresh nothing";
                continue;
            }
            if (wurf < 10 && log.Anzahl() > 0) {
                log.Ersetzen(int(z.z() % unsigned(log.Anzahl())), z.Qso());
                laufend.Neu(log, station, listen);
            } else if (wurf < 13 && log.Anzahl() > 0) {
                log.Entfernen(int(z.z() % unsigned(log.Anzahl())));
                laufend.Neu(log, station, listen);
            } else {
                log.Anhaengen(z.Qso());
                laufend.NachSpeichern(log, station, listen);
                ++gespeichert;
            }
            ASSERT_EQ(laufend.Letzte(), Multiauswertung(log, station, listen));
            ASSERT_TRUE(GehtAuf(laufend.Stand(), log));
            if (schritt % 16 == 0) {
                AuswertungsStand neu;
                Regeln.Neu(neu, log, station, listen);
                ASSERT_TRUE(GleicherStand(laufend.Stand(), neu));
            }
        }
        AuswertungsStand neu;
        Regeln.Neu(neu, log, station, listen);
        if (!laufend.Veraltet()) {
            ASSERT_TRUE(GleicherStand(laufend.Stand(), neu));
        }
    }
}

// The contest itself: the state survives the saves, reloaded lists and new station data leave the
// panels alone until the next save, which then shows the whole log's evaluation, as does every
// correction and deletion, and a restart shows what the running program showed. The statistics,
// kept QSO by QSO beside it, are always those of the whole log.
TEST(LaufendeAuswertung, TheContestRefreshesWhereItMust) {
    testsupport::TestWelt welt;
    welt.Schreibe("Log.ini", "[Stationsangaben]\r\nFDmanagerDOK=K32\r\n");
    welt.Schreibe("LogSonderDOKs.txt", "Z22\r\n\r\nb36\r\n");
    welt.Schreibe("LOG.TXT", QByteArray(core::LogKopfzeile) +
                                 "\r\n1;24.03.2026;19:00:00;DL1AA;599;K32;599; K01 ;80;;CW;\r\n"
                                 "1;24.03.2026;19:01:00;DL2BB;599;K32;599;z22;2;;CW;\r\n"
                                 "1;24.03.2026;19:02:00;DL3CC;599;K32;599;K32;2;;CW;\r\n");
    core::Kontest k(&Regeln);
    k.EinstellungenLaden({5, 5, 655});
    const auto voll = [&k] { return Multiauswertung(k.Log(), k.Ini(), k.Sonderlisten()); };
    const core::Auswertung start = k.LogLaden().auswertung;
    EXPECT_EQ(start, voll());
    EXPECT_EQ(k.LetzteAuswertung().QsoPunkte, 9) << "3 CW QSOs";
    EXPECT_TRUE(StatistikStimmt(k));
    for (const QString& dok : k.Log().SpalteDokEin)
        EXPECT_EQ(dok, core::Getrimmt(dok)) << "held trimmed";

    Zufall z{std::mt19937(4711)};
    z.artDerModes = 3;
    for (int schritt = 0; schritt < 120; ++schritt) {
        SCOPED_TRACE("step " + std::to_string(schritt));
        const core::Auswertung vorher = k.LetzteAuswertung();
        const unsigned wurf = z.z() % 100;
        if (wurf < 6) {
            welt.Schreibe("LogSonderDOKs.txt", z.Liste(SonderDoks).join("\r\n").toLatin1());
            welt.Schreibe("LogSonderCall.txt", z.Liste(SonderCalls).join("\n").toLatin1());
            k.SonderListenNeuEinlesen();
            EXPECT_EQ(k.LetzteAuswertung(), vorher);
        } else if (wurf < 12) {
            core::IniRecord neu = k.Ini();
            const core::IniRecord station = z.Station();
            neu.FDmanagerDOK = station.FDmanagerDOK;
            neu.Distriktskenner = station.Distriktskenner;
            k.StationsangabenAendern(neu);
            EXPECT_EQ(k.LetzteAuswertung(), vorher);
        } else if (wurf < 18 && k.Log().Anzahl() > 0) {
            const int i = int(z.z() % unsigned(k.Log().Anzahl()));
            QsoWerte q = k.Log().Qso(i);
            q.DokEin = z.Aus(Doks);
            q.Band = z.Aus(Baender);
            if (!core::BandGueltig(q.Band))
                q.Band = QStringLiteral("40");
            const core::Kontest::Korrektur r = k.QsoErsetzen(i, q);
            ASSERT_TRUE(r.ok) << r.meldung.toStdString();
            EXPECT_EQ(r.auswertung, voll());
            ASSERT_TRUE(StatistikStimmt(k));
        } else if (wurf < 22 && k.Log().Anzahl() > 0) {
            const core::Kontest::Korrektur r =
                k.QsoLoeschen(int(z.z() % unsigned(k.Log().Anzahl())));
            ASSERT_TRUE(r.ok) << r.meldung.toStdString();
            EXPECT_EQ(r.auswertung, voll());
            ASSERT_TRUE(StatistikStimmt(k));
        } else {
            QsoWerte q = z.Qso();
            q.DokEin += QStringLiteral("   "); // as the entry field reads it back
            const core::Kontest::Gespeichert g = k.Speichern(q);
            EXPECT_EQ(g.auswertung, voll());
            EXPECT_EQ(k.LetzteAuswertung(), g.auswertung);
            ASSERT_TRUE(StatistikStimmt(k));
        }
    }
    // One more save with a district code that is no letter: flagged at this save and the next.
    core::IniRecord neu = k.Ini();
    neu.Distriktskenner = "1";
    k.StationsangabenAendern(neu);
    for (int i = 0; i < 2; ++i) {
        const core::Kontest::Gespeichert g = k.Speichern(z.Qso());
        EXPECT_TRUE(g.auswertung.DistriktskennerUngueltig);
        EXPECT_EQ(g.auswertung, voll());
    }
    for (const QString& dok : k.Log().SpalteDokEin)
        EXPECT_EQ(dok, core::Getrimmt(dok)) << "held trimmed";

    // A restart shows what the running program showed after its last save (with lists that a
    // start reads as a reload does: no blank entries).
    welt.Schreibe("LogSonderDOKs.txt", "Z22\r\nb36\r\n");
    welt.Schreibe("LogSonderCall.txt", "DL1AA\r\nDL3CC\r\n");
    k.SonderListenNeuEinlesen();
    k.Speichern(z.Qso());
    core::Kontest wieder(&Regeln);
    wieder.EinstellungenLaden({5, 5, 655});
    EXPECT_EQ(wieder.LogLaden().auswertung, k.LetzteAuswertung());
    EXPECT_TRUE(GleicherStand(wieder.Auswertungsstand(), k.Auswertungsstand()));
}
