// The evening's statistics on made-up logs: the rates at their edges, the best ten minutes as a
// sliding window, capture after the contest, a correction that moves a QSO, the multipliers
// over time. The evaluation's figures come from a small stand-in: each distinct DOK is a
// multiplier once per band, and every QSO earns one point.
#include "core/Abendstatistik.h"
#include "support/TextAusgabe.h"

#include <QDateTime>
#include <QSet>
#include <gtest/gtest.h>

using core::Abendstatistik;
using core::Moment;

namespace {

struct Q {
    const char* datum;
    const char* zeit;
    const char* band = "80";
    const char* dok = "K01";
    const char* mode = "SSB";
};

core::QsoWerte Werte(const Q& q) {
    core::QsoWerte w;
    w.Datum = QString::fromLatin1(q.datum);
    w.Zeit = QString::fromLatin1(q.zeit);
    w.Call = QStringLiteral("DL1ABC");
    w.DokEin = QString::fromLatin1(q.dok);
    w.Band = QString::fromLatin1(q.band);
    w.Mode = QString::fromLatin1(q.mode);
    return w;
}

core::LogSpalten Log(std::initializer_list<Q> qsos) {
    core::LogSpalten log;
    for (const Q& q : qsos)
        log.Anhaengen(Werte(q));
    return log;
}

// The stand-in evaluation over the whole log.
core::LogWertung Auswerten(const core::LogSpalten& log) {
    core::LogWertung w;
    QHash<QString, QSet<QString>> mengen;
    QHash<QString, qint64> punkte;
    QStringList baender;
    for (int i = 0; i < log.Anzahl(); ++i) {
        const QString& band = log.SpalteBand[i];
        if (!punkte.contains(band))
            baender.append(band);
        ++punkte[band];
        auto& menge = mengen[band];
        const qsizetype vorher = menge.size();
        menge.insert(log.SpalteDokEin[i]);
        w.multisNeu.append(static_cast<int>(menge.size() - vorher));
    }
    for (const QString& b : baender)
        w.baender.append({b, static_cast<int>(mengen[b].size()), punkte[b]});
    return w;
}

// Saves the QSOs one by one, each with the evaluation's figures after it.
void Speichern(Abendstatistik& s, core::LogSpalten& log, std::initializer_list<Q> qsos) {
    for (const Q& q : qsos) {
        log.Anhaengen(Werte(q));
        const core::LogWertung w = Auswerten(log);
        s.Hinzufuegen(Werte(q), {w.multisNeu.back(), w.baender});
    }
}

Abendstatistik Gespeichert(std::initializer_list<Q> qsos) {
    Abendstatistik s;
    core::LogSpalten log;
    Speichern(s, log, qsos);
    return s;
}

Moment Am(const char* datum, const char* zeit) {
    const std::optional<Moment> m =
        core::QsoMoment(QString::fromLatin1(datum), QString::fromLatin1(zeit));
    EXPECT_TRUE(m) << datum << " " << zeit;
    return m.value_or(0);
}

} // namespace

TEST(Abendstatistik, QsoMoment) {
    struct Fall {
        const char* datum;
        const char* zeit;
        bool gueltig;
        int sekunde; // of the day
    } faelle[] = {
        {"01.02.2026", "18:05:00", true, 18 * 3600 + 5 * 60},
        {"01.02.2026", "18:05", true, 18 * 3600 + 5 * 60},
        {"01.02.2026", " 7:05:00", true, 7 * 3600 + 5 * 60},       // one-digit hour from the mask
        {"01.02.2026", "18:05:42", true, 18 * 3600 + 5 * 60 + 42}, // saved by key, with seconds
        {"01.02.2026", "23:59:59", true, 86399},
        {"01.02.2026", "24:00:00", false, 0}, // typed after the contest, stored as typed
        {"01.02.2026", "18:60:00", false, 0},
        {"01.02.2026", "18:05:", false, 0},
        {"01.02.2026", "1805", false, 0},
        {"01.02.2026", "", false, 0},
        {"31.02.2026", "18:05:00", false, 0},
        {"1.2.2026", "18:05:00", false, 0},
        {"", "18:05:00", false, 0},
    };
    const Moment tag = QDate(2026, 2, 1).toJulianDay() * 86400;
    for (const Fall& f : faelle) {
        const auto m = core::QsoMoment(QString::fromLatin1(f.datum), QString::fromLatin1(f.zeit));
        EXPECT_EQ(m.has_value(), f.gueltig) << f.datum << " " << f.zeit;
        if (m && f.gueltig) {
            EXPECT_EQ(*m - tag, f.sekunde) << f.datum << " " << f.zeit;
        }
    }
}

// "Now" is what the clock would stamp at this instant: the local date with the shifted time.
TEST(Abendstatistik, NowOnTheTimeFieldsScale) {
    struct Fall {
        const char* name;
        QDateTime lokal;
        int versatz;
        const char* datum;
        const char* zeit;
    } faelle[] = {
        {"UTC in summer", QDateTime(QDate(2026, 7, 1), QTime(20, 15, 30)), -120, "01.07.2026",
         "18:15:30"},
        {"local time", QDateTime(QDate(2026, 7, 1), QTime(20, 15, 30)), 0, "01.07.2026",
         "20:15:30"},
        {"UTC after local midnight keeps the local date",
         QDateTime(QDate(2026, 2, 2), QTime(0, 30, 20)), -60, "02.02.2026", "23:30:20"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(core::SkalenJetzt(f.lokal, f.versatz), Am(f.datum, f.zeit)) << f.name;

    // So the QSO just saved in UTC after local midnight counts in the last hour.
    const Abendstatistik s = Gespeichert({{"02.02.2026", "23:30:00"}});
    EXPECT_EQ(s.Rate60(core::SkalenJetzt(QDateTime(QDate(2026, 2, 2), QTime(0, 30, 20)), -60)), 1);
}

TEST(Abendstatistik, RateOfTheLastHour) {
    struct Fall {
        const char* name;
        std::initializer_list<Q> qsos;
        const char* jetzt; // on 01.02.2026; null: after the contest
        int rate;
    } faelle[] = {
        {"exactly 60 minutes before now is out", {{"01.02.2026", "19:00:00"}}, "20:00:00", 0},
        {"59:59 before now is in", {{"01.02.2026", "19:00:00"}}, "19:59:59", 1},
        {"a QSO at now is in", {{"01.02.2026", "20:00:00"}}, "20:00:00", 1},
        {"a QSO after now is out", {{"01.02.2026", "20:00:00"}}, "19:59:59", 0},
        {"seconds saved by key: just in", {{"01.02.2026", "19:00:30"}}, "20:00:29", 1},
        {"seconds saved by key: just out", {{"01.02.2026", "19:00:30"}}, "20:00:30", 0},
        {"the same time a day earlier is out", {{"31.01.2026", "19:30:00"}}, "20:00:00", 0},
        {"a QSO without a moment counts nowhere",
         {{"01.02.2026", "25:00:00"}, {"01.02.2026", "19:30:00"}},
         "20:00:00",
         1},
        {"a busy hour",
         {{"01.02.2026", "18:59:00"},
          {"01.02.2026", "19:00:00"},
          {"01.02.2026", "19:01:00"},
          {"01.02.2026", "19:30:00"},
          {"01.02.2026", "20:00:00"}},
         "20:00:00",
         3},
        {"after the contest: now is the newest QSO",
         {{"01.02.2026", "18:00:00"},
          {"01.02.2026", "18:30:00"},
          {"01.02.2026", "19:10:00"},
          {"01.02.2026", "19:05:00"}},
         nullptr,
         3},
        {"after the contest without a QSO", {}, nullptr, 0},
    };
    for (const Fall& f : faelle) {
        const Abendstatistik s = Gespeichert(f.qsos);
        const std::optional<Moment> jetzt =
            f.jetzt ? std::optional(Am("01.02.2026", f.jetzt)) : std::nullopt;
        EXPECT_EQ(s.Rate60(jetzt), f.rate) << f.name;
        EXPECT_EQ(s.Rate60Text(jetzt), QStringLiteral("Rate letzte 60 Minuten: %1/h").arg(f.rate))
            << f.name;
        EXPECT_EQ(s.RateText(jetzt), QStringLiteral("Rate: %1/h").arg(f.rate)) << f.name;
    }
}

TEST(Abendstatistik, RateOfTheLastTenQsos) {
    // QSOs at 19:00 plus the given minutes.
    const auto log = [](std::initializer_list<int> minuten) {
        core::LogSpalten l;
        for (int m : minuten) {
            const QString zeit = QTime(19, 0).addSecs(m * 60).toString(QStringLiteral("hh:mm:ss"));
            l.Anhaengen(Werte({"01.02.2026", "", "80"}));
            l.SpalteZeit.Setzen(l.SpalteZeit.size() - 1, zeit);
        }
        return l;
    };
    struct Fall {
        const char* name;
        core::LogSpalten log;
        const char* text;
    } faelle[] = {
        {"nine QSOs", log({0, 1, 2, 3, 4, 5, 6, 7, 8}), "Rate letzte 10 QSOs: \u2013"},
        {"ten over 20 minutes", log({0, 2, 4, 6, 8, 10, 12, 14, 16, 20}),
         "Rate letzte 10 QSOs: 30/h"},
        {"ten in one minute count as one minute", log({5, 5, 5, 5, 5, 5, 5, 5, 5, 5}),
         "Rate letzte 10 QSOs: 600/h"},
        {"rounded: 600 / 7", log({0, 1, 1, 2, 3, 4, 5, 5, 6, 7}), "Rate letzte 10 QSOs: 86/h"},
        {"only the newest ten", log({-300, 0, 2, 4, 6, 8, 10, 12, 14, 16, 20}),
         "Rate letzte 10 QSOs: 30/h"},
        // Typed after the contest: an early QSO typed last changes nothing, as the newest ten go
        // by moment; by log order the span would run from 19:02 back to 18:00.
        {"an early QSO typed last", log({0, 2, 4, 6, 8, 10, 12, 14, 16, 20, -60}),
         "Rate letzte 10 QSOs: 30/h"},
    };
    for (const Fall& f : faelle) {
        Abendstatistik einzeln;
        for (int i = 0; i < f.log.Anzahl(); ++i)
            einzeln.Hinzufuegen(f.log.Qso(i), {});
        Abendstatistik neu;
        neu.Neuberechnen(f.log, {});
        EXPECT_EQ(einzeln.Rate10Text(), QString::fromUtf8(f.text)) << f.name;
        EXPECT_EQ(neu.Rate10Text(), QString::fromUtf8(f.text)) << f.name;
    }
    // A QSO without a moment is not one of the ten.
    core::LogSpalten l = log({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    l.SpalteZeit.Setzen(3, QStringLiteral("99:99:00"));
    Abendstatistik s;
    s.Neuberechnen(l, {});
    EXPECT_EQ(s.Rate10Text(), QStringLiteral("Rate letzte 10 QSOs: \u2013"));
    EXPECT_EQ(s.AnzahlText(), QStringLiteral("QSOs: 10"));
}

TEST(Abendstatistik, BestTenMinutesSlide) {
    struct Fall {
        const char* name;
        std::initializer_list<Q> qsos;
        int beste;
    } faelle[] = {
        {"no QSO", {}, 0},
        // Three in the slot 19:00 and three in 19:10: fixed slots would say 3.
        {"across a slot edge",
         {{"01.02.2026", "19:05"},
          {"01.02.2026", "19:07"},
          {"01.02.2026", "19:09"},
          {"01.02.2026", "19:10"},
          {"01.02.2026", "19:12"},
          {"01.02.2026", "19:14"},
          {"01.02.2026", "19:30"}},
         6},
        {"ten minutes apart is two windows", {{"01.02.2026", "19:00"}, {"01.02.2026", "19:10"}}, 1},
        {"nine minutes apart is one window", {{"01.02.2026", "19:00"}, {"01.02.2026", "19:09"}}, 2},
        {"the same minute", {{"01.02.2026", "19:00"}, {"01.02.2026", "19:00"}}, 2},
        {"across midnight", {{"01.02.2026", "23:55"}, {"02.02.2026", "00:04"}}, 2},
        // The early three come last, after the window has moved past them.
        {"typed after the contest out of order",
         {{"01.02.2026", "19:30"},
          {"01.02.2026", "19:31"},
          {"01.02.2026", "19:00"},
          {"01.02.2026", "19:01"},
          {"01.02.2026", "19:02"},
          {"01.02.2026", "19:45"}},
         3},
    };
    for (const Fall& f : faelle) {
        const Abendstatistik s = Gespeichert(f.qsos);
        EXPECT_EQ(s.Beste10(), f.beste) << f.name;
        EXPECT_EQ(s.Beste10Text(), QStringLiteral("Beste 10 Minuten: %1 QSOs").arg(f.beste))
            << f.name;
        Abendstatistik neu;
        neu.Neuberechnen(Log(f.qsos), {});
        EXPECT_EQ(neu.Beste10(), f.beste) << f.name;
    }
}

// The tables keep the band table's order (80 40 10 2 0.70), unknown texts after them; the modes
// the program's order.
TEST(Abendstatistik, BandAndModeTables) {
    const Abendstatistik s = Gespeichert({
        {"01.02.2026", "19:00", "2", "K01", "CW"},
        {"01.02.2026", "19:01", "6", "K01", "SSB"},
        {"01.02.2026", "19:02", "80", "K01", "SSB"},
        {"01.02.2026", "19:03", "2", "K02", "FM"},
        {"01.02.2026", "19:04", "160", "K03", "DIGI"},
        {"01.02.2026", "19:05", "0.70", "K01", "SSB"},
        {"01.02.2026", "19:06", "2", "K01", "SSB"},
    });
    QStringList zeilen;
    for (const auto& z : s.BandTabelle())
        zeilen << QStringLiteral("%1 %2 %3 %4").arg(z.band).arg(z.qsos).arg(z.multis).arg(z.punkte);
    EXPECT_EQ(zeilen, QStringList({"80 1 1 1", "2 3 2 3", "0.70 1 1 1", "160 1 1 1", "6 1 1 1"}));
    QStringList modes;
    for (const auto& z : s.ModeTabelle())
        modes << QStringLiteral("%1 %2").arg(z.mode).arg(z.qsos);
    EXPECT_EQ(modes, QStringList({"SSB 4", "CW 1", "FM 1", "DIGI 1"}));
}

TEST(Abendstatistik, CorrectionMovesQsoToAnotherBand) {
    Abendstatistik s;
    core::LogSpalten log;
    Speichern(s, log,
              {{"01.02.2026", "19:00", "80", "K01"},
               {"01.02.2026", "19:05", "80", "K02"},
               {"01.02.2026", "19:12", "2", "K01"}});
    ASSERT_EQ(s.BandTabelle().size(), 2);
    EXPECT_EQ(s.BandTabelle()[0].multis, 2);

    const auto bandZeilen = [&] {
        QStringList z;
        for (const auto& b : s.BandTabelle())
            z << QStringLiteral("%1 %2 %3 %4").arg(b.band).arg(b.qsos).arg(b.multis).arg(b.punkte);
        return z;
    };
    const auto slotZeilen = [&] {
        QStringList z;
        for (const auto& slot : s.Slots()) {
            QStringList teile;
            for (int id : s.BandReihenfolge())
                teile << QStringLiteral("%1=%2")
                             .arg(s.Band(id).band)
                             .arg(id < slot.proBand.size() ? slot.proBand[id] : 0);
            z << core::MomentUhrzeit(slot.nummer * core::SlotSekunden) + u' ' + teile.join(u' ');
        }
        return z;
    };

    // The second QSO moves from 80 to 40.
    core::QsoWerte q = log.Qso(1);
    q.Band = QStringLiteral("40");
    log.Ersetzen(1, q);
    s.Neuberechnen(log, Auswerten(log));
    EXPECT_EQ(bandZeilen(), QStringList({"80 1 1 1", "40 1 1 1", "2 1 1 1"}));
    EXPECT_EQ(slotZeilen(), QStringList({"19:00 80=1 40=1 2=0", "19:10 80=0 40=0 2=1"}));
    EXPECT_EQ(s.MultisNachQso(), QList<int>({1, 2, 3}));

    // Its only QSO moved away, a band has no row any more.
    q = log.Qso(0);
    q.Band = QStringLiteral("2");
    log.Ersetzen(0, q);
    s.Neuberechnen(log, Auswerten(log));
    EXPECT_EQ(bandZeilen(), QStringList({"40 1 1 1", "2 2 1 2"}));
    EXPECT_EQ(s.MultisNachQso(), QList<int>({1, 2, 2}));

    // A deletion recomputes the time figures too.
    log.Entfernen(2);
    s.Neuberechnen(log, Auswerten(log));
    EXPECT_EQ(s.AnzahlText(), QStringLiteral("QSOs: 2"));
    EXPECT_EQ(slotZeilen(), QStringList({"19:00 40=1 2=1"}));
    EXPECT_EQ(s.Rate60(std::nullopt), 2);
}

// After each QSO the multipliers so far, in log order; over time, each moment once, in time
// order, also when QSOs typed after the contest come in out of order.
TEST(Abendstatistik, MultipliersOverTime) {
    const std::initializer_list<Q> qsos = {
        {"01.02.2026", "19:00", "80", "K01"}, {"01.02.2026", "19:00", "80", "K02"},
        {"01.02.2026", "19:20", "80", "K01"}, {"01.02.2026", "19:30", "2", "K01"},
        {"01.02.2026", "19:10", "40", "K05"}, // typed later
        {"01.02.2026", "99:00", "2", "K07"},  // no moment
    };
    Abendstatistik s;
    core::LogSpalten log;
    Speichern(s, log, qsos);
    EXPECT_EQ(s.MultisNachQso(), QList<int>({1, 2, 2, 3, 4, 5}));
    QStringList verlauf;
    for (const auto& p : s.MultisVerlauf())
        verlauf << QStringLiteral("%1 %2").arg(core::MomentUhrzeit(p.moment)).arg(p.multis);
    EXPECT_EQ(verlauf, QStringList({"19:00 2", "19:10 3", "19:20 3", "19:30 4"}));

    // Recomputing the same log gives the same figures as saving it QSO by QSO.
    Abendstatistik neu;
    neu.Neuberechnen(log, Auswerten(log));
    EXPECT_EQ(neu.MultisNachQso(), s.MultisNachQso());
    ASSERT_EQ(neu.MultisVerlauf().size(), s.MultisVerlauf().size());
    for (size_t i = 0; i < s.MultisVerlauf().size(); ++i)
        EXPECT_EQ(neu.MultisVerlauf()[i].multis, s.MultisVerlauf()[i].multis);
    ASSERT_EQ(neu.Slots().size(), s.Slots().size());
    for (size_t i = 0; i < s.Slots().size(); ++i) {
        EXPECT_EQ(neu.Slots()[i].nummer, s.Slots()[i].nummer);
        EXPECT_EQ(neu.Slots()[i].Summe(), s.Slots()[i].Summe());
    }
    EXPECT_EQ(neu.Beste10(), s.Beste10());
    EXPECT_EQ(neu.Rate10Text(), s.Rate10Text());
}
