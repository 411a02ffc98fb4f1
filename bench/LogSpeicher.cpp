// The memory a loaded log takes: writes a large LOG.TXT, or loads one and reports what the process
// holds (measure it from outside with /usr/bin/time -v, which reports the peak).
//   log_speicher erzeugen ANZAHL DATEI   writes a log of ANZAHL QSOs
//   log_speicher spalten DATEI           the columns, the duplicate index and the list
//   log_speicher kontest DATEI           the whole start: also the evaluation and the DOK archive
#include "LogErzeugen.h"
#include "core/Kontest.h"
#include "core/LogDatei.h"
#include "core/QsoListe.h"
#include "core/Rufzeichen.h"
#include "platform/Pfade.h"
#include "scoring/Multiauswertung.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

namespace {

QByteArray Status(const char* feld) {
    QFile f(QStringLiteral("/proc/self/status"));
    f.open(QIODevice::ReadOnly);
    for (const QByteArray& zeile : f.readAll().split('\n'))
        if (zeile.startsWith(feld))
            return zeile.simplified();
    return {};
}

int Erzeugen(int anzahl, const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly))
        return 1;
    f.write(benchlog::Kopf);
    constexpr int Block = 100000;
    for (int i = 0; i < anzahl; i += Block)
        f.write(benchlog::Zeilen(std::min(Block, anzahl - i), 4711u + unsigned(i)));
    std::printf("%s: %lld bytes\n", qPrintable(pfad), f.size());
    return 0;
}

int Spalten(const QString& pfad) {
    core::LogSpalten log;
    const auto e = core::LogDateiLesen(pfad, log);
    core::DoppelIndex index;
    index.Aufbauen(log.SpalteCall);
    core::QsoListenModell modell(log);
    modell.FillQsoGrid();
    std::printf("%d QSOs, %s, %s\n", e.anzahl, Status("VmRSS").constData(),
                Status("VmHWM").constData());
    return 0;
}

int Kontest(const QString& pfad) {
    QTemporaryDir dir;
    platform::SetzeProgrammVerzeichnis(dir.path());
    platform::SetzeEinstellungsVerzeichnis(dir.path());
    QFile::link(QFileInfo(pfad).absoluteFilePath(), dir.filePath("LOG.TXT"));
    QFile ini(dir.filePath("Log.ini"));
    ini.open(QIODevice::WriteOnly);
    ini.write("[Stationsangaben]\r\nFDmanagerDOK=K32\r\n");
    ini.close();
    QDir::setCurrent(dir.path());
    const scoring::LaufendeMultiauswertung regeln;
    core::Kontest k(&regeln);
    k.EinstellungenLaden({0, 0, 655});
    const core::Kontest::LogStart s = k.LogLaden();
    std::printf("%d QSOs, Multis %d, %s, %s\n", k.Log().Anzahl(), s.auswertung.Multis,
                Status("VmRSS").constData(), Status("VmHWM").constData());
    QDir::setCurrent(QDir::tempPath());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() == 4 && a[1] == u"erzeugen")
        return Erzeugen(a[2].toInt(), a[3]);
    if (a.size() == 3 && a[1] == u"spalten")
        return Spalten(a[2]);
    if (a.size() == 3 && a[1] == u"kontest")
        return Kontest(a[2]);
    std::fprintf(stderr, "log_speicher erzeugen ANZAHL DATEI | spalten DATEI | kontest DATEI\n");
    return 2;
}
