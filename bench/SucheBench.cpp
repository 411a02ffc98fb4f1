// The search runs on the user-interface thread between two keystrokes: one pass over a log of
// 100 000 QSOs, with few hits and with every QSO a hit, bare and through the window's grid.
#include "core/Kontest.h"
#include "core/LogSpalten.h"
#include "platform/Pfade.h"
#include "search/SuchTreffer.h"
#include "search/TSuchForm.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>

namespace {

// The search benchmarks share one log of this many QSOs, so hit counts and timings of the bare
// search and the grid compare directly.
constexpr int LogGroesse = 100000;

// Callsigns of the form DL1ABC / DA0XYZ: every one contains "D", about one in 600 contains "AB".
const core::LogSpalten& GrossesLog() {
    // The log is built once in a function-local static, so every benchmark and iteration searches
    // the same QSOs and building them stays out of every timing.
    static const core::LogSpalten log = [] {
        core::LogSpalten l;
        l.Reservieren(LogGroesse);
        // The fixed seed 4711 gives the same random letters on every run, so the hit counts stay
        // the same between runs.
        std::mt19937 zufall(4711);
        std::uniform_int_distribution<int> buchstabe(0, 25), ziffer(0, 9);
        for (int i = 0; i < LogGroesse; ++i) {
            QString call = QStringLiteral("D");
            // The second letter cycles by QSO index through twelve letters; the digit and the last
            // three letters are random, and the first letter is always "D".
            call += QChar(u"LKAFBCHJMORQ"[i % 12]);
            call += QChar(u'0' + ziffer(zufall));
            for (int k = 0; k < 3; ++k)
                call += QChar(u'A' + buchstabe(zufall));
            // Date, time, reports, band and mode are the same for every QSO; only the callsign
            // varies between rows.
            l.Anhaengen({"01.02.2026", "18:05", call, "59", "K32", "59", "Z22", "2", "", "SSB"});
        }
        return l;
    }();
    return log;
}

void BM_TrefferSuchen(benchmark::State& state, const char* text) {
    const core::LogSpalten& log = GrossesLog();
    qsizetype treffer = 0;
    for (auto _ : state) {
        const auto t = suche::TrefferSuchen(log, QString::fromLatin1(text));
        // Only the last pass's hit count is kept; every pass searches the same log with the same
        // text, so it is the count of each pass.
        treffer = t.size();
        benchmark::DoNotOptimize(treffer);
    }
    state.counters["Treffer"] = static_cast<double>(treffer);
}
BENCHMARK_CAPTURE(BM_TrefferSuchen, WenigeTreffer, "AB")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TrefferSuchen, AlleTreffer, "D")->Unit(benchmark::kMillisecond);

void BM_FillSuchGrid(benchmark::State& state, const char* text) {
    // The settings go to a temporary directory for the form's lifetime, so the search window's
    // stored settings and position are not those of the user's own profile.
    QTemporaryDir einstellungen;
    platform::SetzeEinstellungsVerzeichnis(einstellungen.path());
    core::Kontest kontest(nullptr);
    QWidget haupt;
    haupt.setGeometry(100, 50, 639, 409);
    // The two lambdas let the form load its settings and store its position through the Kontest,
    // which outlives the form in this scope.
    const suche::SuchLage lage{
        [&kontest](const core::HauptfensterLage& l) { return kontest.SuchEinstellungenLaden(l); },
        [&kontest](int left, int top) { kontest.SuchPositionSpeichern(left, top); }};
    suche::TSuchForm form(kontest.Ini(), lage, GrossesLog(), &haupt, [](Qt::FocusReason) {});
    form.Armieren(QString::fromLatin1(text)); // the callsign field's text
    int zeilen = 0;
    for (auto _ : state) {
        // The grid is reset before each fill, so each timed pass starts from an empty grid.
        form.ResetSuchGrid();
        benchmark::DoNotOptimize(form.FillSuchGrid());
        zeilen = form.Treffer()->rowCount();
    }
    state.counters["Zeilen"] = zeilen;
    // The settings directory is reset before the temporary directory is removed at the end of the
    // scope.
    platform::SetzeEinstellungsVerzeichnis(QString());
}
BENCHMARK_CAPTURE(BM_FillSuchGrid, WenigeTreffer, "AB")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FillSuchGrid, AlleTreffer, "D")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
