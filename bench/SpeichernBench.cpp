// One whole save in the running main window with 1 000, 10 000 and 100 000 QSOs already in the
// log: columns, list row, the flushed LOG.TXT line, count and evaluation. A save must cost the
// same however long the log is; the ratios are printed at the end.
#include "LogErzeugen.h"
#include "Verhaeltnis.h"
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
        f.write(benchlog::Log(static_cast<int>(state.range(0))));
    }
    const scoring::LaufendeMultiauswertung regeln;
    core::Kontest kontest(&regeln);
    core::Erfassung erfassung(platform::Uhr::Instanz(), platform::Zeitzone::Instanz(),
                              platform::Meldungen::Instanz(), kontest);
    app::TLogForm form(kontest, erfassung);
    auto* call = form.findChild<widgets::TMaskEdit*>(QStringLiteral("CallMaskEdit"));
    auto* dok = form.findChild<widgets::TMaskEdit*>(QStringLiteral("QSONrInMaskEdit"));
    auto* speichern = form.findChild<QPushButton*>(QStringLiteral("SpeichernButton"));
    int n = 0;
    for (auto _ : state) {
        call->SetzeText(QStringLiteral("QB%1ZZ").arg(n++));
        dok->SetzeText(QStringLiteral("K%1").arg(n % 60, 2, 10, QChar(u'0')));
        speichern->setEnabled(true);
        speichern->click();
    }
    QDir::setCurrent(QDir::tempPath());
}
BENCHMARK(Speichern)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchlog::Laufen(
        argc, argv,
        {{"Speichern/100000", "Speichern/10000"}, {"Speichern/10000", "Speichern/1000"}});
    return 0;
}
