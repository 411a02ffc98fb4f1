// One whole save in the running main window with 10 000 and 100 000 QSOs already in the log:
// columns, list row, the flushed LOG.TXT line, count and evaluation.
#include "app/TLogForm.h"
#include "core/Erfassung.h"
#include "core/Kontest.h"
#include "platform/Meldungen.h"
#include "platform/Pfade.h"
#include "platform/Uhr.h"
#include "platform/Zeitzone.h"
#include "scoring/Multiauswertung.h"
#include "widgets/MaskEdit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void Speichern(benchmark::State& state) {
    QTemporaryDir dir;
    platform::SetzeProgrammVerzeichnis(dir.path());
    platform::SetzeEinstellungsVerzeichnis(dir.path());
    QDir::setCurrent(dir.path());
    {
        QFile ini(dir.filePath("Log.ini"));
        ini.open(QIODevice::WriteOnly);
        ini.write("[Fenster]\r\nStarthinweise=0\r\n[Stationsangaben]\r\nFDmanagerDOK=K32\r\n");
        QFile f(dir.filePath("LOG.TXT"));
        f.open(QIODevice::WriteOnly);
        f.write("Version;Datum;Zeit in UTC;Call;Rst gegeben;DOK gegeben;Rst erhalten;DOK erhalten;"
                "Band;Bemerkungen;Mode;\r\n");
        for (int i = 0; i < state.range(0); ++i)
            f.write("1;24.03.2026;19:05:00;QA" + QByteArray::number(i % 10) + "X" +
                    QByteArray::number(i) + ";59;K32;59;K" + QByteArray::number(i % 50) +
                    ";2;;SSB;\r\n");
    }
    core::Kontest kontest(scoring::Multiauswertung);
    core::Erfassung erfassung(platform::Uhr::Instanz(), platform::Zeitzone::Instanz(),
                              platform::Meldungen::Instanz(), kontest);
    app::TLogForm form(kontest, erfassung);
    auto* call = form.findChild<widgets::TMaskEdit*>(QStringLiteral("CallMaskEdit"));
    auto* dok = form.findChild<widgets::TMaskEdit*>(QStringLiteral("QSONrInMaskEdit"));
    auto* speichern = form.findChild<QPushButton*>(QStringLiteral("SpeichernButton"));
    int n = 0;
    for (auto _ : state) {
        call->SetzeText(QStringLiteral("QB%1ZZ").arg(n++));
        dok->SetzeText(QStringLiteral("K01"));
        speichern->setEnabled(true);
        speichern->click();
    }
    QDir::setCurrent(QDir::tempPath());
}
BENCHMARK(Speichern)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
