// The program's own rigctld, with a stand-in "rigctld" first on PATH that writes down how it was
// started: its command line, that it ends with its owner (even when it ignores SIGTERM), that a
// missing rigctld is reported once, and that one that ends on its own is started again.
#include "transceiver/RigctldProzess.h"
#include "FalschesRigctld.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>

using transceiver::RigctldProzess;
using transceiver::TransceiverEinstellungen;
using transceivertest::FalschesRigctld;
using transceivertest::Suchpfad;
using L = RigctldProzess::Lage;
using namespace std::chrono_literals;

namespace {

// A pid of 0 or below is rejected first, because kill on such a pid targets process groups. Signal
// 0 only checks for existence, and it also succeeds on an uncollected zombie.
bool Lebt(qint64 pid) {
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0;
}

TransceiverEinstellungen MitModell(qint32 modell) {
    TransceiverEinstellungen e;
    e.Aktiv = true;
    e.Modell = modell;
    e.Port = 4538;
    return e;
}

TEST(RigctldProzess, StartsWithTheSettingsAndEndsWithItsOwner) {
    // With exec, sleep replaces the shell under the same pid, so the recorded pid is the process
    // that is still running.
    FalschesRigctld falsch("exec sleep 30\n");
    TransceiverEinstellungen e = MitModell(1035);
    e.Geraet = QStringLiteral("/dev/ttyUSB0");
    e.Baud = 38400;
    e.Adresse = QStringLiteral("192.168.1.20");
    auto prozess = std::make_unique<RigctldProzess>();
    QSignalSpy lagen(prozess.get(), &RigctldProzess::ZustandGeaendert);
    prozess->Starte(e);
    // The state is Laeuft as soon as Starte returns, before the child has written anything, which
    // is why the test waits for the start afterwards.
    EXPECT_EQ(prozess->Zustand(), L::Laeuft);
    ASSERT_TRUE(falsch.WarteAufStarts(1));
    EXPECT_EQ(falsch.Argumente(), (QStringList{"-m", "1035", "-r", "/dev/ttyUSB0", "-s", "38400",
                                               "-T", "192.168.1.20", "-t", "4538"}));
    const qint64 pid = falsch.Pids().front();
    EXPECT_TRUE(Lebt(pid));
    ASSERT_EQ(lagen.size(), 1);
    EXPECT_EQ(lagen.at(0).at(0).value<L>(), L::Laeuft);

    // Lebt is checked right after reset, so the destructor must have ended the child and collected
    // it before returning.
    prozess.reset();
    EXPECT_FALSE(Lebt(pid)) << "rigctld outlives the program";
}

TEST(RigctldProzess, ChildIgnoringSigtermIsKilled) {
    // The trap in kopf is set before the pid is written, so once the pid is seen, SIGTERM is
    // already ignored. With a 100 ms grace period, Beende has to escalate to a kill.
    FalschesRigctld falsch("exec sleep 30\n", "trap '' TERM\n");
    RigctldProzess prozess;
    prozess.SetzeGnadenfrist(100ms);
    prozess.Starte(MitModell(1));
    ASSERT_TRUE(falsch.WarteAufStarts(1));
    const qint64 pid = falsch.Pids().front();
    prozess.Beende();
    EXPECT_EQ(prozess.Zustand(), L::Aus);
    EXPECT_FALSE(Lebt(pid));
}

TEST(RigctldProzess, ModelZeroOnlyConnects) {
    FalschesRigctld falsch("exec sleep 30\n");
    RigctldProzess prozess;
    QSignalSpy lagen(&prozess, &RigctldProzess::ZustandGeaendert);
    // Model 0 starts no process: the state stays Aus, no signal is emitted and no pid is written.
    prozess.Starte(MitModell(0));
    QTest::qWait(100);
    EXPECT_EQ(prozess.Zustand(), L::Aus);
    EXPECT_TRUE(lagen.isEmpty());
    EXPECT_TRUE(falsch.Pids().isEmpty());
}

TEST(RigctldProzess, MissingRigctldIsReportedOnce) {
    QTemporaryDir leer;
    // With an empty directory as the whole PATH, rigctld cannot be found.
    Suchpfad ohne(leer.path().toUtf8());
    RigctldProzess prozess;
    QSignalSpy lagen(&prozess, &RigctldProzess::ZustandGeaendert);
    prozess.Starte(MitModell(1));
    EXPECT_EQ(prozess.Zustand(), L::Fehlt);
    // A second Starte that fails the same way emits no second signal, so the spy still holds
    // exactly one Fehlt.
    prozess.Starte(MitModell(1));
    QTest::qWait(50);
    EXPECT_EQ(prozess.Zustand(), L::Fehlt);
    ASSERT_EQ(lagen.size(), 1);
    EXPECT_EQ(lagen.at(0).at(0).value<L>(), L::Fehlt);

    // Switching to model 0 leaves the Fehlt state and returns to Aus.
    prozess.Starte(MitModell(0));
    EXPECT_EQ(prozess.Zustand(), L::Aus);
}

TEST(RigctldProzess, ChildEndingOnItsOwnIsStartedAgain) {
    // The child exits right after starting, so each restart after the 30 ms interval adds a pid;
    // three pids mean two restarts, with Wartet in between.
    FalschesRigctld falsch("exit 3\n");
    RigctldProzess prozess;
    prozess.SetzeWiederanlauf(30ms);
    QSignalSpy lagen(&prozess, &RigctldProzess::ZustandGeaendert);
    prozess.Starte(MitModell(1));
    ASSERT_TRUE(falsch.WarteAufStarts(3));
    bool wartete = false;
    for (const auto& l : lagen)
        wartete = wartete || l.at(0).value<L>() == L::Wartet;
    EXPECT_TRUE(wartete);

    prozess.Beende();
    EXPECT_EQ(prozess.Zustand(), L::Aus);
    const qsizetype starts = falsch.Pids().size();
    // 150 ms is five restart intervals, and no further start may appear after Beende.
    QTest::qWait(150);
    EXPECT_EQ(falsch.Pids().size(), starts);
}

} // namespace
