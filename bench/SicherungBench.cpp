// What a save costs the UI thread with a copy of the log due and without: the save sequence
// (columns, list row, the flushed LOG.TXT line) plus the request to the worker, for a log that
// already holds 1 000 or 20 000 QSOs.
//   ohne:       no copies.
//   faellig:    every save asks for a copy, which the worker takes while the clock stands (an
//               operator needs longer than a copy between two QSOs). "Anfrage" is the request's
//               share of the time, measured inside the loop.
//   nebenher:   no worker, but while the clock stands the same copy is taken on this thread: what
//               a copy leaves behind in the caches and the disk's journal, so the difference to
//               "faellig" is what the worker and the request add.
//   dauerlauf:  saves without a pause; the worker copies the whole file all the time beside them
//               and both write to the same disk.
#include "core/Kontest.h"
#include "core/LogDatei.h"
#include "core/LogSicherung.h"
#include "platform/Pfade.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <optional>
#include <unistd.h>

namespace {

enum Art { Ohne, Faellig, Nebenher, Dauerlauf };
constexpr const char* Namen[] = {"ohne", "faellig", "nebenher", "dauerlauf"};

core::QsoWerte Qso(int n) {
    return {
        "13.12.2026", "19:05:00", QStringLiteral("QB%1ZZ").arg(n), "59", "K32", "59", "K01", "2",
        "",           "SSB"};
}

QByteArray LogMit(int qsos) {
    QByteArray b = QByteArray(core::LogKopfzeile) + "\r\n";
    for (int i = 0; i < qsos; ++i)
        b += "1;13.12.2026;19:05:00;QA" + QByteArray::number(i % 10) + "X" + QByteArray::number(i) +
             ";59;K32;59;K" + QByteArray::number(i % 50) + ";2;eine Bemerkung;SSB;\r\n";
    return b;
}

void Schreiben(const QString& pfad, const QByteArray& inhalt) {
    QFile f(pfad);
    f.open(QIODevice::WriteOnly);
    f.write(inhalt);
    f.flush();
    ::fsync(f.handle());
}

void SpeichernMitSicherung(benchmark::State& state) {
    const auto art = static_cast<Art>(state.range(1));
    QTemporaryDir dir;
    platform::SetzeProgrammVerzeichnis(dir.path());
    platform::SetzeEinstellungsVerzeichnis(dir.path());
    QDir::setCurrent(dir.path());
    const QByteArray log = LogMit(static_cast<int>(state.range(0)));
    Schreiben(dir.filePath("LOG.TXT"), log);
    int kopien = 0;
    std::chrono::nanoseconds anfrage{0};
    {
        core::Kontest k(nullptr);
        k.EinstellungenLaden({5, 5, 655});
        k.LogLaden();
        std::optional<core::LogSicherung> sicherung;
        if (art == Faellig || art == Dauerlauf) {
            sicherung.emplace(core::Kontest::LogPfad(),
                              core::SicherungsEinstellungen{"Sicherung", 1, 3});
            QObject::connect(&*sicherung, &core::LogSicherung::Gesichert,
                             [&](const core::SicherungsErgebnis& e) { kopien += e.ok; });
        }
        int n = 0;
        for (auto _ : state) {
            k.Speichern(Qso(n++));
            if (sicherung) {
                const auto vorher = std::chrono::steady_clock::now();
                sicherung->Gespeichert(k.Log().Anzahl());
                anfrage += std::chrono::steady_clock::now() - vorher;
            }
            if (art == Dauerlauf)
                continue;
            state.PauseTiming();
            if (sicherung)
                sicherung->Abwarten(std::chrono::seconds(10));
            if (art == Nebenher)
                core::LogKopieren(core::Kontest::LogPfad(), dir.filePath("Sicherung"), 3,
                                  QDateTime::currentDateTimeUtc());
            state.ResumeTiming();
        }
        if (sicherung)
            sicherung->Schliessen(k.Log().Anzahl());
        QCoreApplication::processEvents();
    }
    state.counters["Kopien"] = kopien;
    state.counters["Anfrage_us"] =
        benchmark::Counter(std::chrono::duration<double, std::micro>(anfrage).count() /
                           static_cast<double>(state.iterations()));
    state.SetLabel(Namen[art]);
    QDir::setCurrent(QDir::tempPath());
    platform::SetzeProgrammVerzeichnis({});
    platform::SetzeEinstellungsVerzeichnis({});
}
BENCHMARK(SpeichernMitSicherung)
    ->ArgsProduct({{1000, 20000}, {Ohne, Faellig, Nebenher, Dauerlauf}})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// The request alone, as the UI thread pays it: the file's state taken and handed to the worker.
void Anforderung(benchmark::State& state) {
    QTemporaryDir dir;
    Schreiben(dir.filePath("LOG.TXT"), LogMit(1000));
    core::LogSicherung sicherung(dir.filePath("LOG.TXT"), {"Sicherung", 1, 3});
    for (auto _ : state)
        sicherung.JetztSichern();
    sicherung.Schliessen(0);
}
BENCHMARK(Anforderung)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
