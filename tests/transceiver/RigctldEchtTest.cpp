// The client and the program's own rigctld against Debian's rigctld with Hamlib's dummy rig
// (model 1), set by rigctl as another program on the same rig would: the frequency and mode
// arrive, a killed daemon is seen, started again by the program and found again; the test of the
// settings finds the dummy rig through a rigctld of its own.
#include "support/DummyRig.h"
#include "transceiver/RigctldKlient.h"
#include "transceiver/RigctldProzess.h"
#include "transceiver/VerbindungsProbe.h"

#include <QSignalSpy>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>

using namespace transceiver;
using V = RigctldKlient::Verbindung;
using namespace std::chrono_literals;

namespace {

bool Warte(const std::function<bool()>& bedingung) {
    return QTest::qWaitFor(bedingung, 15000);
}

TEST(RigctldEcht, FollowsTheDummyRigAndFindsItAgainAfterAKill) {
    if (!testsupport::RigctldDa())
        GTEST_SKIP() << testsupport::OhneRigctld;
    TransceiverEinstellungen e;
    e.Aktiv = true;
    e.Modell = 1;
    e.Port = testsupport::FreierRigPort();
    ASSERT_NE(e.Port, 0);

    auto daemon = std::make_unique<RigctldProzess>();
    daemon->SetzeWiederanlauf(100ms);
    daemon->Starte(e);
    ASSERT_EQ(daemon->Zustand(), RigctldProzess::Lage::Laeuft);
    RigctldKlient klient({.abfrage = 50ms, .wiederverbindung = 100ms, .antwortfrist = 3000ms});
    QSignalSpy hz(&klient, &RigctldKlient::FrequenzGeaendert);
    QSignalSpy zustaende(&klient, &RigctldKlient::ZustandGeaendert);
    klient.Verbinde(e.Adresse, e.Port);
    ASSERT_TRUE(Warte([&] { return klient.Zustand() == V::Verbunden; }))
        << daemon->LetzteAusgabe().toStdString();

    ASSERT_EQ(testsupport::Rigctl(e.Port, {"M", "USB", "2400"}), "");
    ASSERT_TRUE(Warte([&] { return klient.Mode() == "USB"; }));
    ASSERT_EQ(testsupport::Rigctl(e.Port, {"F", "432200000"}), "");
    ASSERT_EQ(testsupport::Rigctl(e.Port, {"M", "FM", "15000"}), "");
    ASSERT_TRUE(Warte([&] { return klient.Frequenz() == 432200000 && klient.Mode() == "FM"; }));
    ASSERT_FALSE(hz.isEmpty());
    EXPECT_EQ(hz.last().at(0).toLongLong(), 432200000);

    // Killed, it is seen gone at once; the program starts it again and the client finds it.
    const qint64 pid = daemon->Pid();
    const qsizetype vorher = zustaende.size();
    ASSERT_EQ(::kill(static_cast<pid_t>(pid), SIGKILL), 0);
    ASSERT_TRUE(Warte([&] { return zustaende.size() >= vorher + 2; }));
    EXPECT_EQ(zustaende.at(vorher).at(0).value<V>(), V::Getrennt);
    EXPECT_EQ(zustaende.at(vorher + 1).at(0).value<V>(), V::Verbunden);
    EXPECT_NE(daemon->Pid(), pid);
    // A new dummy rig starts on its own frequency again, and that is reported.
    ASSERT_TRUE(Warte([&] { return klient.Frequenz() && klient.Frequenz() != 432200000; }));
    EXPECT_EQ(hz.last().at(0).toLongLong(), *klient.Frequenz());

    const qint64 zweiter = daemon->Pid();
    daemon.reset();
    EXPECT_NE(::kill(static_cast<pid_t>(zweiter), 0), 0) << "rigctld outlives its owner";
    ASSERT_TRUE(Warte([&] { return klient.Zustand() == V::Getrennt; }));
}

TEST(RigctldEcht, TheTestOfTheSettingsStartsAndEndsItsOwnRigctld) {
    if (!testsupport::RigctldDa())
        GTEST_SKIP() << testsupport::OhneRigctld;
    TransceiverEinstellungen e;
    e.Modell = 1;
    e.Port = testsupport::FreierRigPort();
    VerbindungsProbe probe;
    QSignalSpy fertig(&probe, &VerbindungsProbe::Fertig);
    probe.Starte(e, true);
    ASSERT_TRUE(Warte([&] { return !fertig.isEmpty(); }));
    EXPECT_EQ(
        fertig.first().at(0).toString(),
        QStringLiteral("rigctld auf 127.0.0.1:%1 antwortet: 145,000 MHz FM, Band 2.").arg(e.Port));
    EXPECT_TRUE(fertig.first().at(1).toBool());
    EXPECT_FALSE(testsupport::HoertAuf(e.Port)) << "the test's rigctld outlives the test";
}

} // namespace
