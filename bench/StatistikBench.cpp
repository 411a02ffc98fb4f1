// The evening's statistics at 1 000 and at 100 000 QSOs: a save added to them (the same cost at
// both sizes), one typed after the contest that lies earlier (the fallback over the moments), the
// recomputation after a correction, and the repaint of the two charts and of the whole window.
// The QSOs come ten a minute, on four bands and three modes.
#include "core/Abendstatistik.h"
#include "dialogs/StatistikDiagramme.h"
#include "dialogs/TStatistikForm.h"

#include <QApplication>
#include <QDate>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>

namespace {

constexpr int QsosProMinute = 10;
const char* const Baender[] = {"80", "2", "0.70", "10"};
const char* const Modes[] = {"SSB", "FM", "CW"};

// QSO i of the made-up log, from 18:00 on 01.01.2026, six seconds apart.
core::QsoWerte Qso(int i) {
    const qint64 sekunde = 18 * 3600 + qint64(i) * 60 / QsosProMinute;
    core::QsoWerte q;
    q.Datum = QDate(2026, 1, 1).addDays(sekunde / 86400).toString(QStringLiteral("dd.MM.yyyy"));
    q.Zeit = QStringLiteral("%1:%2:%3")
                 .arg(sekunde / 3600 % 24, 2, 10, QLatin1Char('0'))
                 .arg(sekunde / 60 % 60, 2, 10, QLatin1Char('0'))
                 .arg(sekunde % 60, 2, 10, QLatin1Char('0'));
    q.Call = QStringLiteral("DL%1").arg(i);
    q.Band = QString::fromLatin1(Baender[i % 4]);
    q.Mode = QString::fromLatin1(Modes[i % 3]);
    return q;
}

// The evaluation's figures after QSO i: a new multiplier at every seventh QSO, one point each.
core::QsoWertung Wertung(int i) {
    const int multis = i % 7 == 0 ? 1 : 0;
    const int band = i % 4;
    return {multis, {{QString::fromLatin1(Baender[band]), i / 28 + 1, i / 4 + 1}}};
}

const core::LogSpalten& Log(int n) {
    static std::map<int, core::LogSpalten> logs;
    auto it = logs.find(n);
    if (it == logs.end()) {
        core::LogSpalten l;
        l.Reservieren(n);
        for (int i = 0; i < n; ++i)
            l.Anhaengen(Qso(i));
        it = logs.emplace(n, std::move(l)).first;
    }
    return it->second;
}

core::LogWertung LogWertung(int n) {
    core::LogWertung w;
    for (int i = 0; i < n; ++i)
        w.multisNeu.append(Wertung(i).multisNeu);
    for (int b = 0; b < 4; ++b)
        w.baender.append({QString::fromLatin1(Baender[b]), n / 28, n / 4});
    return w;
}

const core::Abendstatistik& Statistik(int n) {
    static std::map<int, core::Abendstatistik> fertig;
    auto it = fertig.find(n);
    if (it == fertig.end()) {
        core::Abendstatistik s;
        s.Neuberechnen(Log(n), LogWertung(n));
        it = fertig.emplace(n, std::move(s)).first;
    }
    return it->second;
}

// A batch of saves timed by hand; every few batches the statistics go back to n QSOs (untimed),
// so that the size stays where it is measured.
void BM_Hinzufuegen(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    constexpr int Stapel = 100;
    std::vector<core::QsoWerte> qsos;
    for (int i = n; i < n + 10 * Stapel; ++i)
        qsos.push_back(Qso(i));
    core::Abendstatistik s = Statistik(n);
    int naechstes = 0;
    for (auto _ : state) {
        if (naechstes == static_cast<int>(qsos.size())) {
            s = Statistik(n);
            naechstes = 0;
        }
        const auto anfang = std::chrono::steady_clock::now();
        for (int k = 0; k < Stapel; ++k, ++naechstes)
            s.Hinzufuegen(qsos[static_cast<size_t>(naechstes)], Wertung(n + naechstes));
        const auto ende = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(ende - anfang).count() / Stapel);
    }
    benchmark::DoNotOptimize(s.Beste10());
}
BENCHMARK(BM_Hinzufuegen)->Arg(1000)->Arg(100000)->UseManualTime()->Unit(benchmark::kNanosecond);

// A QSO typed after the contest, an hour before the newest: sorted in, the best ten minutes redone.
void BM_HinzufuegenFrueher(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    core::QsoWerte frueh = Qso(n - 600);
    for (auto _ : state) {
        state.PauseTiming();
        core::Abendstatistik s = Statistik(n);
        state.ResumeTiming();
        s.Hinzufuegen(frueh, {});
        benchmark::DoNotOptimize(s.Beste10());
        state.PauseTiming();
        s = core::Abendstatistik();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HinzufuegenFrueher)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_Neuberechnen(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const core::LogSpalten& log = Log(n);
    const core::LogWertung w = LogWertung(n);
    for (auto _ : state) {
        core::Abendstatistik s;
        s.Neuberechnen(log, w);
        benchmark::DoNotOptimize(s.Beste10());
    }
}
BENCHMARK(BM_Neuberechnen)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Both charts at the size the window gives them.
void BM_DiagrammeZeichnen(benchmark::State& state) {
    const core::Abendstatistik& s = Statistik(static_cast<int>(state.range(0)));
    QImage bild(620, 300, QImage::Format_RGB32);
    for (auto _ : state) {
        bild.fill(Qt::white);
        QPainter p(&bild);
        dialogs::SlotBalkenZeichnen(p, bild.rect(), s, QStringLiteral("UTC"));
        dialogs::MultisVerlaufZeichnen(p, bild.rect(), s, QStringLiteral("UTC"));
    }
    state.counters["Slots"] = static_cast<double>(s.Slots().size());
}
BENCHMARK(BM_DiagrammeZeichnen)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The window told of a save and painted whole: labels, tables and both charts.
void BM_FensterAktualisieren(benchmark::State& state) {
    const core::Abendstatistik& s = Statistik(static_cast<int>(state.range(0)));
    dialogs::StatistikAnbindung anbindung;
    anbindung.uhr = [&s] { return dialogs::StatistikUhr{s.Neuester(), true}; };
    dialogs::TStatistikForm form(s, {0, 0, 640, 760}, anbindung, nullptr);
    form.Zeigen();
    QApplication::processEvents();
    for (auto _ : state) {
        form.Aktualisieren();
        benchmark::DoNotOptimize(form.grab());
    }
}
BENCHMARK(BM_FensterAktualisieren)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
