// Loading LOG.TXT of 100 000 QSOs as the start does (the columns, the duplicate index, the list)
// beside the least work any loader of ten string columns has to do on the same file: read it once
// and decode every field into a string of its column. The ratio of the two is printed at the end.
// Also the duplicate check of one callsign against a long log.
//
// Both loads are timed as the start meets them, on a fresh heap: what one iteration built is taken
// down with the clock stopped and the heap's freed chunks merged (malloc_trim) before the next,
// or the next one would pay for merging a million chunks its predecessor freed.
#include "LogErzeugen.h"
#include "Verhaeltnis.h"
#include "core/LogDatei.h"
#include "core/QsoListe.h"
#include "core/Rufzeichen.h"
#include "platform/Codepage.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <cstring>
#include <malloc.h>
#include <memory>

namespace {

// Times `laden`, then takes down what it built outside the clock and merges the heap.
template <class F> void Laden(benchmark::State& state, F laden) {
    for (auto _ : state) {
        auto geladen = laden();
        state.PauseTiming();
        geladen.reset();
        malloc_trim(0);
        state.ResumeTiming();
    }
}

struct LogDatei {
    QTemporaryDir dir;
    QString pfad = dir.filePath("LOG.TXT");
    explicit LogDatei(int anzahl) {
        QFile f(pfad);
        f.open(QIODevice::WriteOnly);
        f.write(benchlog::Log(anzahl));
    }
};

// The file read once; each line cut at its ";" and every field decoded with the code page's table
// into its own string, appended to its column. No header check, no version, nothing else.
void MindestArbeit(benchmark::State& state) {
    const LogDatei datei(static_cast<int>(state.range(0)));
    Laden(state, [&] {
        auto spalten = std::make_unique<std::array<QStringList, 10>>();
        QFile f(datei.pfad);
        f.open(QIODevice::ReadOnly);
        const QByteArray bytes = f.readAll();
        const char* p = bytes.constData();
        const char* const ende = p + bytes.size();
        const auto zeilen = std::count(p, ende, '\n');
        for (QStringList& s : *spalten)
            s.reserve(zeilen);
        const auto bis = [](const char* von, const char* ende, char c) {
            const void* t = std::memchr(von, c, size_t(ende - von));
            return t ? static_cast<const char*>(t) : ende;
        };
        p = bis(p, ende, '\n') + 1; // the header
        while (p < ende) {
            const char* const zeilenEnde = bis(p, ende, '\n');
            const char* e = zeilenEnde;
            if (e > p && e[-1] == '\r')
                --e;
            p = std::min(bis(p, e, ';') + 1, e); // the version
            for (QStringList& s : *spalten) {
                const char* feldEnde = bis(p, e, ';');
                s.append(platform::AnsiNachText(QByteArrayView(p, feldEnde - p)));
                p = std::min(feldEnde + 1, e);
            }
            p = zeilenEnde + 1;
        }
        benchmark::DoNotOptimize((*spalten)[2].size());
        return spalten;
    });
}
BENCHMARK(MindestArbeit)->Arg(100000)->Unit(benchmark::kMillisecond);

void LogLaden(benchmark::State& state) {
    struct Geladen {
        core::LogSpalten log;
        core::DoppelIndex index;
        core::QsoListenModell modell{log};
    };
    const LogDatei datei(static_cast<int>(state.range(0)));
    Laden(state, [&] {
        auto g = std::make_unique<Geladen>();
        const auto e = core::LogDateiLesen(datei.pfad, g->log);
        g->index.Aufbauen(g->log.SpalteCall);
        g->modell.FillQsoGrid();
        benchmark::DoNotOptimize(e.anzahl);
        benchmark::DoNotOptimize(g->modell.rowCount());
        return g;
    });
}
BENCHMARK(LogLaden)->Arg(100000)->Unit(benchmark::kMillisecond);

void DoppelPruefung(benchmark::State& state) {
    core::LogSpalten log;
    for (int i = 0; i < state.range(0); ++i) {
        core::QsoWerte q;
        q.Call = QStringLiteral("QA%1X%2/P").arg(i % 10).arg(i);
        log.Anhaengen(q);
    }
    core::DoppelIndex index;
    index.Aufbauen(log.SpalteCall);
    const QString neu = QStringLiteral("QB/QA5X77777");
    for (auto _ : state)
        benchmark::DoNotOptimize(index.Gearbeitet(neu));
}
BENCHMARK(DoppelPruefung)->Arg(10000)->Arg(100000);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchlog::Laufen(argc, argv, {{"LogLaden/100000", "MindestArbeit/100000"}});
    return 0;
}
