// The cost of one poll of the rig ("f", then "m"), against a daemon stand-in in this process and
// against Debian's rigctld with Hamlib's dummy rig; then the CPU time this process spends over an
// idle period with the dummy rig connected and polled at the program's own rate.
//   bench_transceiver [benchmark flags] [--leerlauf_sekunden=60]   (0: no idle measurement)
#include "transceiver/RigctldKlient.h"
#include "transceiver/RigctldProzess.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>

using namespace transceiver;
using namespace std::chrono_literals;

namespace {

// Answers "f" and "m" at once, as rigctld does for the dummy rig.
class Antworter : public QObject {
public:
    // Listening on port 0 lets the system pick a free localhost port, which Port() then reports to
    // the client.
    Antworter() {
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            // The loop takes every connection queued since the signal; LowDelayOption turns off
            // Nagle's algorithm so the short answers leave at once.
            while (QTcpSocket* v = server_.nextPendingConnection()) {
                v->setSocketOption(QAbstractSocket::LowDelayOption, 1);
                connect(v, &QTcpSocket::readyRead, v, [v] {
                    // A readyRead may bring several lines or only part of one; only complete lines
                    // are answered, a partial one waits for the next signal.
                    while (v->canReadLine()) {
                        const QByteArray frage = v->readLine().trimmed();
                        // Any line other than "f" is answered as the mode question, with two
                        // lines.
                        v->write(frage == "f" ? "432200000\n" : "FM\n15000\n");
                    }
                });
            }
        });
    }
    quint16 Port() const { return server_.serverPort(); }

private:
    QTcpServer server_;
};

// Listens on port 0 to learn a free localhost port and closes it again at the end of the loop
// body; 4532, rigctld's default port, is skipped and asked again.
quint16 FreierPort() {
    for (;;) {
        QTcpServer s;
        s.listen(QHostAddress::LocalHost, 0);
        if (s.serverPort() != 4532)
            return s.serverPort();
    }
}

// Returns true once the client is connected, false after 15 s; the state is checked after the
// signal is connected, so a connection already made is not waited for.
bool WarteAufVerbindung(RigctldKlient& k) {
    QEventLoop schleife;
    QTimer::singleShot(15s, &schleife, &QEventLoop::quit);
    QObject::connect(&k, &RigctldKlient::ZustandGeaendert, &schleife, [&](auto z) {
        if (z == RigctldKlient::Verbindung::Verbunden)
            schleife.quit();
    });
    if (k.Zustand() != RigctldKlient::Verbindung::Verbunden)
        schleife.exec();
    return k.Zustand() == RigctldKlient::Verbindung::Verbunden;
}

// Polls by hand, one complete poll per iteration; the timer is set far off.
void Abfragen(benchmark::State& state, quint16 port) {
    // The hour-long poll interval keeps the client's own timer out of the measurement; only the
    // explicit Abfragen() below polls.
    RigctldKlient k({.abfrage = 1h, .wiederverbindung = 100ms, .antwortfrist = 5s});
    k.Verbinde(QStringLiteral("127.0.0.1"), port);
    if (!WarteAufVerbindung(k)) {
        state.SkipWithError("keine Verbindung");
        return;
    }
    QEventLoop schleife;
    // Each iteration starts one poll and spins the local loop until Abgefragt quits it, so an
    // iteration spans the whole round trip of both questions.
    QObject::connect(&k, &RigctldKlient::Abgefragt, &schleife, &QEventLoop::quit);
    for (auto _ : state) {
        k.Abfragen();
        schleife.exec();
    }
}

void AbfrageImProzess(benchmark::State& state) {
    Antworter antworter;
    Abfragen(state, antworter.Port());
}
// Real time is reported because an iteration is mostly spent waiting on the socket, not on this
// process's CPU.
BENCHMARK(AbfrageImProzess)->Unit(benchmark::kMicrosecond)->UseRealTime();

struct DummyRig {
    RigctldProzess prozess;
    TransceiverEinstellungen e;
    // Fails at once when no rigctld is on the search path; otherwise succeeds only if the process
    // reports Laeuft right after Starte returns.
    bool Starte() {
        if (QStandardPaths::findExecutable(QStringLiteral("rigctld")).isEmpty())
            return false;
        e.Aktiv = true;
        e.Modell = 1;
        e.Port = FreierPort();
        prozess.Starte(e);
        return prozess.Zustand() == RigctldProzess::Lage::Laeuft;
    }
};

void AbfrageDummyRig(benchmark::State& state) {
    DummyRig rig;
    if (!rig.Starte()) {
        state.SkipWithError("rigctld fehlt");
        return;
    }
    Abfragen(state, rig.e.Port);
}
BENCHMARK(AbfrageDummyRig)->Unit(benchmark::kMicrosecond)->UseRealTime();

// User plus system time of this process, seconds and microseconds summed: 1 s 200 000 µs user and
// 0 s 300 000 µs system give 1.5.
double CpuSekunden() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_utime.tv_sec + r.ru_stime.tv_sec + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

// user + system time of another process, from /proc.
double CpuSekundenVon(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray stat = f.readAll();
    // The fields after the command name in parentheses; utime and stime are fields 14 and 15.
    const QList<QByteArray> felder = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (felder.size() < 13)
        return -1;
    // The fields count clock ticks; dividing by sysconf(_SC_CLK_TCK) gives seconds, e.g. 250 ticks
    // at 100 per second are 2.5 s.
    return (felder[11].toLongLong() + felder[12].toLongLong()) /
           static_cast<double>(sysconf(_SC_CLK_TCK));
}

int Leerlauf(int sekunden) {
    DummyRig rig;
    if (!rig.Starte()) {
        std::fprintf(stderr, "Leerlauf: rigctld fehlt\n");
        return 1;
    }
    // A default client polls at the program's own rate, which the report prints from
    // AktuelleTakte.
    RigctldKlient k; // the program's own intervals
    k.Verbinde(rig.e.Adresse, rig.e.Port);
    if (!WarteAufVerbindung(k)) {
        std::fprintf(stderr, "Leerlauf: keine Verbindung zum Dummy-Rig\n");
        return 1;
    }
    int abfragen = 0;
    QObject::connect(&k, &RigctldKlient::Abgefragt, [&] { ++abfragen; });
    const double vorher = CpuSekunden();
    const double rigVorher = CpuSekundenVon(rig.prozess.Pid());
    QEventLoop schleife;
    // The idle period runs a real event loop, so the client's poll and reconnect timers fire as in
    // the program.
    QTimer::singleShot(std::chrono::seconds(sekunden), &schleife, &QEventLoop::quit);
    schleife.exec();
    const double cpu = CpuSekunden() - vorher;
    const double rigCpu = CpuSekundenVon(rig.prozess.Pid()) - rigVorher;
    // The share of one core is cpu time over wall seconds: 0.3 s over 60 s prints 0.500 %.
    std::printf("Leerlauf %d s mit verbundenem Dummy-Rig (Abfrage alle %lld ms): %d Abfragen\n"
                "  CPU-Zeit dieses Prozesses: %.3f s (%.3f %% eines Kerns)\n"
                "  CPU-Zeit von rigctld:      %.3f s\n",
                sekunden, static_cast<long long>(k.AktuelleTakte().abfrage.count()), abfragen, cpu,
                100.0 * cpu / sekunden, rigCpu);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int sekunden = 60;
    std::vector<char*> rest;
    constexpr const char* Schalter = "--leerlauf_sekunden=";
    // The idle switch is taken out before Google Benchmark sees the arguments, which would
    // otherwise report it as unrecognized and end with 1; a value atoi cannot read gives 0 and
    // skips the idle measurement.
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], Schalter, std::strlen(Schalter)) == 0)
            sekunden = std::atoi(argv[i] + std::strlen(Schalter));
        else
            rest.push_back(argv[i]);
    }
    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    if (benchmark::ReportUnrecognizedArguments(n, rest.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The idle measurement runs only after every benchmark, and its result becomes the exit code.
    return sekunden > 0 ? Leerlauf(sekunden) : 0;
}
