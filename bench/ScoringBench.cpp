// Multiauswertung over logs of 10 000 and 100 000 QSOs (the start, a correction), which must grow
// linearly, and one QSO added to the kept state of such a log (a save), which must not grow. The
// checks before the log is sent in, over the same logs.
#include "scoring/Einsendepruefung.h"
#include "scoring/Multiauswertung.h"

#include <benchmark/benchmark.h>
#include <random>

namespace {

core::LogSpalten ZufallsLog(int anzahl) {
    std::mt19937 zufall(4711);
    const char* baender[] = {"80", "40", "10", "2", "0.70", "20"};
    const char* modes[] = {"CW", "SSB", "FM", "RTTY"};
    core::LogSpalten log;
    log.Reservieren(anzahl);
    for (int i = 0; i < anzahl; ++i) {
        core::QsoWerte q;
        q.Call = QStringLiteral("DL%1ABC").arg(zufall() % 10000);
        if (zufall() % 20 == 0)
            q.Call += QStringLiteral("/P");
        // Mostly the contest's district, some others, a few with blanks from a hand-edited log.
        const char distrikt = zufall() % 4 == 0 ? char('A' + zufall() % 26) : 'K';
        q.DokEin = QStringLiteral("%1%2")
                       .arg(QChar::fromLatin1(distrikt))
                       .arg(zufall() % 60, 2, 10, QChar(u'0'));
        if (zufall() % 50 == 0)
            q.DokEin = QStringLiteral(" ") + q.DokEin;
        q.Band = QString::fromLatin1(baender[zufall() % std::size(baender)]);
        q.Mode = QString::fromLatin1(modes[zufall() % std::size(modes)]);
        log.Anhaengen(q);
    }
    return log;
}

core::SonderListen Listen() {
    core::SonderListen listen;
    QStringList doks, calls;
    for (int i = 0; i < 50; ++i) {
        doks << QStringLiteral("Z%1").arg(i);
        calls << QStringLiteral("DL%1ABC").arg(i * 7);
    }
    listen.SonderDOKListe.Setzen(doks);
    listen.SonderCallListe.Setzen(calls);
    return listen;
}

void BM_Multiauswertung(benchmark::State& state) {
    core::LogSpalten log = ZufallsLog(static_cast<int>(state.range(0)));
    core::IniRecord station;
    station.FDmanagerDOK = QStringLiteral("K32");
    const core::SonderListen listen = Listen();
    for (auto _ : state) {
        const auto a = scoring::Multiauswertung(log, station, listen);
        benchmark::DoNotOptimize(a.Punkte);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Multiauswertung)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_QsoDazu(benchmark::State& state) {
    const int anzahl = static_cast<int>(state.range(0));
    core::LogSpalten log = ZufallsLog(anzahl + 100000);
    core::LogSpalten laufend;
    for (int i = 0; i < anzahl; ++i)
        laufend.Anhaengen(log.Qso(i));
    core::IniRecord station;
    station.FDmanagerDOK = QStringLiteral("K32");
    const core::SonderListen listen = Listen();
    const scoring::LaufendeMultiauswertung regeln;
    core::AuswertungsStand stand;
    regeln.Neu(stand, laufend, station, listen);
    int i = anzahl;
    for (auto _ : state) {
        state.PauseTiming();
        laufend.Anhaengen(log.Qso(i++ % log.Anzahl()));
        state.ResumeTiming();
        regeln.Dazu(stand, laufend, laufend.Anzahl() - 1, listen);
        benchmark::DoNotOptimize(stand.Multis);
    }
}
BENCHMARK(BM_QsoDazu)->Arg(10000)->Arg(100000);

// Duplicates are found through a hash, the median by selection: the cost grows with the log's
// length. The random log has many duplicates and odd bands, so the lines are many, as in the
// worst evening.
void BM_Einsendepruefung(benchmark::State& state) {
    const int anzahl = static_cast<int>(state.range(0));
    core::LogSpalten log = ZufallsLog(anzahl);
    std::mt19937 zufall(815);
    for (int i = 0; i < anzahl; ++i) {
        log.SpalteDatum.Setzen(i, zufall() % 100 == 0 ? QStringLiteral("15.10.2026")
                                                      : QStringLiteral("14.10.2026"));
        const int minute = 17 * 60 + static_cast<int>(zufall() % 400);
        log.SpalteZeit.Setzen(i, QStringLiteral("%1:%2:00")
                                     .arg(minute / 60, 2, 10, QChar(u'0'))
                                     .arg(minute % 60, 2, 10, QChar(u'0')));
    }
    core::IniRecord station;
    station.Stationscall = QStringLiteral("DA0XYZ");
    station.FDmanagerDOK = QStringLiteral("K32");
    const core::SonderListen listen = Listen();
    for (auto _ : state) {
        const auto b = scoring::Einsendepruefung(log, station, listen, {});
        benchmark::DoNotOptimize(b.zeilen.size());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Einsendepruefung)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

} // namespace

BENCHMARK_MAIN();
