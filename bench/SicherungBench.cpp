// What a save costs the UI thread with a copy of the log due and without: the contest's save
// sequence (columns, list row, the flushed LOG.TXT line) with the request to the worker that ends
// it, for a log that already holds 1 000 or 20 000 QSOs. The settings come from Log.ini
// [Sicherung], as the program reads them.
//   ohne:       Alle=0, no copies while saving.
//   faellig:    Alle=1, every save asks for a copy, which the worker takes while the clock stands
//               (an operator needs longer than a copy between two QSOs).
//   nebenher:   no worker, but while the clock stands the same copy is taken on this thread: what
//               a copy leaves behind in the caches and the disk's journal, so the difference to
//               "faellig" is what the worker and the request add.
//   dauerlauf:  saves without a pause; the worker copies the whole file all the time beside them
//               and both write to the same disk.
#include "core/Kontest.h"
#include "core/LogDatei.h"
#include "core/LogSicherung.h"
#include "platform/Pfade.h"
#include "platform/ProfilDatei.h"
#include "scoring/Multiauswertung.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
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
    const bool mitKopien = art == Faellig || art == Dauerlauf;
    {
        platform::IniDatei ini(dir.filePath("Log.ini"));
        core::SicherungsEinstellungenSchreiben(ini, {"Sicherung", mitKopien ? 1 : 0, 3});
    }
    int kopien = 0;
    {
        // The program's evaluation rules: without them every save would evaluate the whole log.
        const scoring::LaufendeMultiauswertung regeln;
        core::Kontest k(&regeln);
        k.EinstellungenLaden({5, 5, 655});
        k.LogLaden();
        // The copy of the start goes before the clock runs.
        k.Sicherung()->Abwarten(std::chrono::seconds(30));
        QCoreApplication::processEvents();
        QObject::connect(k.Sicherung(), &core::LogSicherung::Gesichert,
                         [&](const core::SicherungsErgebnis& e) { kopien += e.ok; });
        int n = 0;
        for (auto _ : state) {
            k.Speichern(Qso(n++));
            if (art == Dauerlauf)
                continue;
            state.PauseTiming();
            k.Sicherung()->Abwarten(std::chrono::seconds(10));
            if (art == Nebenher)
                core::LogKopieren(core::Kontest::LogPfad(), dir.filePath("Sicherung"), 3,
                                  QDateTime::currentDateTimeUtc());
            state.ResumeTiming();
        }
        k.SicherungAbschliessen();
        QCoreApplication::processEvents();
    }
    state.counters["Kopien"] = kopien;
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
    const platform::Uhr uhr;
    core::LogSicherung sicherung(dir.filePath("LOG.TXT"), {"Sicherung", 1, 3}, uhr);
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
