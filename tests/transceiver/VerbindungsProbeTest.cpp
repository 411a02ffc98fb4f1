// "Verbindung testen" without a window: the report of a daemon that answers, of one that stays
// silent or is not there, of a missing rigctld and of one that ends at once, with its last output.
#include "transceiver/VerbindungsProbe.h"
#include "FalscherRig.h"
#include "FalschesRigctld.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>

using transceiver::TransceiverEinstellungen;
using transceiver::VerbindungsProbe;
using transceivertest::FalscherRig;
using transceivertest::FalschesRigctld;
using namespace std::chrono_literals;

namespace {

TransceiverEinstellungen Auf(quint16 port, qint32 modell = 0) {
    TransceiverEinstellungen e;
    e.Aktiv = true;
    e.Port = port;
    e.Modell = modell;
    return e;
}

// Where nothing answers the test waits its whole deadline; where something does, a loaded machine
// gets room.
struct Probe {
    explicit Probe(std::chrono::milliseconds frist = 400ms) : probe({frist, 30ms}) {}
    VerbindungsProbe probe;
    QSignalSpy fertig{&probe, &VerbindungsProbe::Fertig};

    // The one report of the test.
    QString Bericht(const TransceiverEinstellungen& e, bool eigenes,
                    std::function<QString()> ausgabe = {}) {
        probe.Starte(e, eigenes, std::move(ausgabe));
        if (!QTest::qWaitFor([&] { return !fertig.isEmpty(); }, 10000))
            return QStringLiteral("kein Bericht");
        QTest::qWait(50);
        EXPECT_EQ(fertig.size(), 1);
        EXPECT_FALSE(probe.Laeuft());
        return fertig.first().at(0).toString();
    }
    bool Gefunden() const { return !fertig.isEmpty() && fertig.first().at(1).toBool(); }
};

TEST(VerbindungsProbe, NamesWhatTheRigTold) {
    const struct {
        const char* frequenz;
        const char* mode;
        const char* bericht;
    } faelle[] = {
        {"432200000", "FM", "antwortet: 432,200 MHz FM, Band 0.70."},
        {"3550000.000000", "CWR", "antwortet: 3,550 MHz CWR, Band 80."},
        {"14200000", "USB", "antwortet: 14,200 MHz USB, kein Kontestband."},
    };
    for (const auto& f : faelle) {
        FalscherRig rig;
        rig.frequenz = f.frequenz;
        rig.mode = f.mode;
        Probe p(5000ms);
        EXPECT_EQ(p.Bericht(Auf(rig.Port()), false),
                  QStringLiteral("rigctld auf 127.0.0.1:%1 ").arg(rig.Port()) + f.bericht);
        EXPECT_TRUE(p.Gefunden());
    }
}

TEST(VerbindungsProbe, SaysWhenNothingAnswers) {
    FalscherRig stumm;
    stumm.antwort = [](QTcpSocket*, const QByteArray&) {};
    FalscherRig weg;
    weg.Schliesse();
    for (const quint16 port : {stumm.Port(), weg.Port()}) {
        Probe p;
        EXPECT_EQ(p.Bericht(Auf(port), false),
                  QStringLiteral("Keine Antwort von rigctld auf 127.0.0.1:%1 innerhalb von 1 s.\n"
                                 "Mit Modell 0 startet das Programm rigctld nicht selbst.")
                      .arg(port));
        EXPECT_FALSE(p.Gefunden());
    }

    // A rigctld that runs already for these settings tells why, in its last lines.
    QStringList zeilen;
    for (int i = 1; i <= 10; ++i)
        zeilen << QStringLiteral("  Zeile %1").arg(i);
    Probe p;
    EXPECT_EQ(p.Bericht(Auf(stumm.Port(), 1), false, [&] { return zeilen.join(u'\n'); }),
              QStringLiteral("Keine Antwort von rigctld auf 127.0.0.1:%1 innerhalb von 1 s.\n"
                             "rigctld meldet:\nZeile 3\nZeile 4\nZeile 5\nZeile 6\nZeile 7\n"
                             "Zeile 8\nZeile 9\nZeile 10")
                  .arg(stumm.Port()));
}

TEST(VerbindungsProbe, ItsOwnRigctld) {
    {
        QTemporaryDir leer;
        transceivertest::Suchpfad ohne(leer.path().toUtf8());
        Probe p;
        EXPECT_EQ(p.Bericht(Auf(4539, 1), true),
                  "rigctld fehlt: Es gehört zum Debian-Paket libhamlib-utils.");
    }
    // One that cannot open the rig says so and ends; its warnings are on for the test.
    FalschesRigctld falsch(
        "echo 'serial_open: Unable to open /dev/ttyUSB7 - No such file or directory' >&2\n"
        "exit 1\n");
    TransceiverEinstellungen e = Auf(4539, 1035);
    e.Geraet = QStringLiteral("/dev/ttyUSB7");
    Probe p(5000ms);
    EXPECT_EQ(p.Bericht(e, true),
              "rigctld hat sich gleich nach dem Start beendet.\nrigctld meldet:\n"
              "serial_open: Unable to open /dev/ttyUSB7 - No such file or directory");
    EXPECT_EQ(falsch.Argumente(), (QStringList{"-m", "1035", "-r", "/dev/ttyUSB7", "-T",
                                               "127.0.0.1", "-t", "4539", "-vv"}));
    EXPECT_EQ(falsch.Pids().size(), 1) << "the test's rigctld is not started again";
}

// A rigctld that keeps running is ended with the test, whatever the finding.
TEST(VerbindungsProbe, EndsItsOwnRigctld) {
    FalschesRigctld falsch("exec sleep 30\n");
    Probe p;
    p.Bericht(Auf(FalscherRig().Port(), 1), true);
    ASSERT_EQ(falsch.Pids().size(), 1);
    EXPECT_NE(::kill(static_cast<pid_t>(falsch.Pids().front()), 0), 0);
}

} // namespace
