// The client against a rigctld of the test's own: what it reports, and what a daemon that goes
// away, stays silent, talks garbage, floods or breaks off costs it: never more than a "getrennt"
// and a new connection.
#include "transceiver/RigctldKlient.h"
#include "FalscherRig.h"
#include "transceiver/RigctldProtokoll.h"

#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>

using transceiver::RigctldKlient;
using transceivertest::FalscherRig;
using V = RigctldKlient::Verbindung;
using namespace std::chrono_literals;

namespace {

// Short intervals, so that no test waits for real ones; the answer deadline leaves a loaded
// machine (and the sanitizer build) room.
RigctldKlient::Takte Kurz() {
    return {.abfrage = 20ms, .wiederverbindung = 30ms, .antwortfrist = 1500ms};
}

class Klient : public ::testing::Test {
protected:
    FalscherRig rig;
    RigctldKlient klient{Kurz()};
    QSignalSpy frequenzen{&klient, &RigctldKlient::FrequenzGeaendert};
    QSignalSpy modes{&klient, &RigctldKlient::ModeGeaendert};
    QSignalSpy zustaende{&klient, &RigctldKlient::ZustandGeaendert};
    QSignalSpy abfragen{&klient, &RigctldKlient::Abgefragt};

    void Verbinde() { klient.Verbinde(QStringLiteral("127.0.0.1"), rig.Port()); }
    bool WarteAuf(V zustand, int ms = 5000) {
        return QTest::qWaitFor([&] { return klient.Zustand() == zustand; }, ms);
    }
    bool WarteAufAbfragen(int n) {
        const qsizetype ziel = abfragen.size() + n;
        return QTest::qWaitFor([&] { return abfragen.size() >= ziel; }, 5000);
    }
    QList<V> Zustaende() const {
        QList<V> z;
        for (const auto& s : zustaende)
            z.append(s.at(0).value<V>());
        return z;
    }
};

TEST_F(Klient, ReportsFrequencyAndModeOnlyWhenTheyChange) {
    EXPECT_EQ(klient.Zustand(), V::Aus);
    Verbinde();
    ASSERT_TRUE(WarteAuf(V::Verbunden));
    ASSERT_TRUE(WarteAufAbfragen(3));
    EXPECT_EQ(Zustaende(), (QList<V>{V::Getrennt, V::Verbunden}));
    ASSERT_EQ(frequenzen.size(), 1);
    EXPECT_EQ(frequenzen.at(0).at(0).toLongLong(), 145000000);
    ASSERT_EQ(modes.size(), 1);
    EXPECT_EQ(modes.at(0).at(0).toString(), "FM");
    EXPECT_EQ(klient.Frequenz(), 145000000);
    // One question after the other: "f", then "m" once the frequency is in.
    ASSERT_GE(rig.fragen.size(), 6);
    EXPECT_EQ(rig.fragen.mid(0, 4), (QByteArrayList{"f", "m", "f", "m"}));

    rig.frequenz = "432200000.000000";
    ASSERT_TRUE(QTest::qWaitFor([&] { return frequenzen.size() == 2; }, 5000));
    EXPECT_EQ(frequenzen.at(1).at(0).toLongLong(), 432200000);
    rig.mode = "USB";
    rig.passband = "2400";
    ASSERT_TRUE(QTest::qWaitFor([&] { return modes.size() == 2; }, 5000));
    EXPECT_EQ(modes.at(1).at(0).toString(), "USB");
    ASSERT_TRUE(WarteAufAbfragen(3));
    EXPECT_EQ(frequenzen.size(), 2);
    EXPECT_EQ(modes.size(), 2);
    EXPECT_EQ(rig.verbindungen, 1);
    EXPECT_EQ(Zustaende(), (QList<V>{V::Getrennt, V::Verbunden}));

    klient.Trenne();
    EXPECT_EQ(klient.Zustand(), V::Aus);
    EXPECT_FALSE(klient.Frequenz());
    const qsizetype gefragt = rig.fragen.size();
    QTest::qWait(150); // several poll and reconnect intervals
    EXPECT_EQ(rig.fragen.size(), gefragt);
    EXPECT_EQ(rig.verbindungen, 1);
}

TEST_F(Klient, RigErrorsKeepTheLink) {
    // "RPRT -5" for the frequency: the daemon is there but the rig does not answer.
    rig.antwort = [&](QTcpSocket* v, const QByteArray& frage) {
        if (frage == "f")
            v->write("RPRT -5\n");
        else
            rig.Ehrlich(v, frage);
    };
    Verbinde();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.fragen.size() >= 3; }, 5000));
    EXPECT_EQ(klient.Zustand(), V::Getrennt);
    EXPECT_EQ(rig.fragen.count("m"), 0);
    EXPECT_TRUE(frequenzen.isEmpty());

    // The rig tells the frequency but not the mode.
    rig.antwort = [&](QTcpSocket* v, const QByteArray& frage) {
        if (frage == "m")
            v->write("RPRT -11\n");
        else
            rig.Ehrlich(v, frage);
    };
    ASSERT_TRUE(WarteAuf(V::Verbunden));
    ASSERT_TRUE(WarteAufAbfragen(2));
    EXPECT_EQ(klient.Frequenz(), 145000000);
    ASSERT_EQ(modes.size(), 1);
    EXPECT_EQ(modes.at(0).at(0).toString(), "");

    rig.antwort = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return modes.size() == 2; }, 5000));
    EXPECT_EQ(modes.at(1).at(0).toString(), "FM");
    EXPECT_EQ(rig.verbindungen, 1);
}

// Every fault ends in a dropped link and a new one; nothing of the faulty answer is reported.
TEST_F(Klient, GarbageAndBrokenAnswersDropTheLink) {
    struct Fall {
        const char* name;
        std::function<void(FalscherRig&, QTcpSocket*, const QByteArray&)> antwort;
        // The fault comes after a complete answer, which may be reported before it.
        bool danach = false;
    } faelle[] = {
        {"text for the frequency",
         [](FalscherRig&, QTcpSocket* v, const QByteArray&) { v->write("keine Ahnung\n"); }},
        {"binary for the frequency",
         [](FalscherRig&, QTcpSocket* v, const QByteArray&) {
             v->write(QByteArray("\x00\x01\xff\xfe\n", 5));
         }},
        {"negative frequency",
         [](FalscherRig&, QTcpSocket* v, const QByteArray&) { v->write("-145000000\n"); }},
        {"extended protocol",
         [](FalscherRig&, QTcpSocket* v, const QByteArray&) {
             v->write("get_freq:\nFrequency: 145000000\nRPRT 0\n");
         }},
        {"garbage for the mode",
         [](FalscherRig& r, QTcpSocket* v, const QByteArray& frage) {
             if (frage == "f")
                 r.Ehrlich(v, frage);
             else
                 v->write("F M!\n15000\n");
         }},
        {"garbage for the passband",
         [](FalscherRig& r, QTcpSocket* v, const QByteArray& frage) {
             if (frage == "f")
                 r.Ehrlich(v, frage);
             else
                 v->write("FM\nbreit\n");
         }},
        {"a line nobody asked for",
         [](FalscherRig& r, QTcpSocket* v, const QByteArray& frage) {
             r.Ehrlich(v, frage);
             if (frage == "m")
                 v->write("RPRT 0\n");
         },
         true},
        {"closed in the middle of the frequency",
         [](FalscherRig&, QTcpSocket* v, const QByteArray&) {
             v->write("43220");
             v->disconnectFromHost();
         }},
        {"closed after the mode, before the passband",
         [](FalscherRig& r, QTcpSocket* v, const QByteArray& frage) {
             if (frage == "f") {
                 r.Ehrlich(v, frage);
             } else {
                 v->write("USB\n");
                 v->disconnectFromHost();
             }
         }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        FalscherRig boese;
        boese.frequenz = "432200000";
        boese.antwort = [&](QTcpSocket* v, const QByteArray& frage) { f.antwort(boese, v, frage); };
        RigctldKlient k(Kurz());
        QSignalSpy hz(&k, &RigctldKlient::FrequenzGeaendert);
        QSignalSpy md(&k, &RigctldKlient::ModeGeaendert);
        k.Verbinde(QStringLiteral("127.0.0.1"), boese.Port());
        ASSERT_TRUE(QTest::qWaitFor([&] { return boese.verbindungen >= 3; }, 5000));
        if (!f.danach) {
            EXPECT_NE(k.Zustand(), V::Verbunden);
            EXPECT_TRUE(hz.isEmpty());
            EXPECT_TRUE(md.isEmpty());
        }

        boese.antwort = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return k.Zustand() == V::Verbunden; }, 5000));
        ASSERT_FALSE(hz.isEmpty());
        EXPECT_EQ(hz.last().at(0).toLongLong(), 432200000);
    }
}

TEST_F(Klient, SilenceCountsAsGone) {
    Verbinde();
    ASSERT_TRUE(WarteAuf(V::Verbunden));
    klient.SetzeTakte({.abfrage = 20ms, .wiederverbindung = 30ms, .antwortfrist = 100ms});
    rig.antwort = [](QTcpSocket*, const QByteArray&) {};
    ASSERT_TRUE(WarteAuf(V::Getrennt));
    EXPECT_FALSE(klient.Frequenz());
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.verbindungen >= 3; }, 5000));

    rig.antwort = nullptr;
    ASSERT_TRUE(WarteAuf(V::Verbunden));
    // After the loss the same frequency is news again.
    ASSERT_EQ(frequenzen.size(), 2);
    EXPECT_EQ(frequenzen.at(1).at(0).toLongLong(), 145000000);
}

TEST_F(Klient, FloodWithoutLineEndIsNeverBuffered) {
    constexpr qint64 HundertMB = 100LL * 1024 * 1024;
    Verbinde();
    ASSERT_TRUE(WarteAuf(V::Verbunden));
    rig.antwort = [&](QTcpSocket* v, const QByteArray&) { rig.Flute(v, HundertMB); };
    ASSERT_TRUE(WarteAuf(V::Getrennt));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.getrennt >= 1; }, 5000));
    // What Qt reads ahead (1 KB) and the one partial line, whatever was sent.
    EXPECT_LE(klient.PufferSpitze(), 1024 + transceiver::RigctldZeileMax);
    // The flood stopped with the connection, long before its end: only what the kernel's
    // buffers took.
    EXPECT_LT(rig.geflutet, HundertMB / 4);

    rig.antwort = nullptr;
    ASSERT_TRUE(WarteAuf(V::Verbunden));
}

TEST_F(Klient, FindsTheDaemonAgainAfterARestart) {
    // Nothing listens yet: a daemon started after the program.
    rig.Schliesse();
    Verbinde();
    EXPECT_EQ(klient.Zustand(), V::Getrennt);
    QTest::qWait(100);
    EXPECT_EQ(klient.Zustand(), V::Getrennt);
    ASSERT_TRUE(rig.HoereWieder());
    ASSERT_TRUE(WarteAuf(V::Verbunden));

    rig.Schliesse();
    ASSERT_TRUE(WarteAuf(V::Getrennt));
    rig.frequenz = "3550000";
    rig.mode = "CW";
    ASSERT_TRUE(rig.HoereWieder());
    ASSERT_TRUE(WarteAuf(V::Verbunden));
    EXPECT_EQ(klient.Frequenz(), 3550000);
    EXPECT_EQ(klient.Mode(), "CW");
    EXPECT_EQ(Zustaende(), (QList<V>{V::Getrennt, V::Verbunden, V::Getrennt, V::Verbunden}));
}

TEST_F(Klient, ReceiverMayDropTheLinkInsideASignal) {
    QObject::connect(&klient, &RigctldKlient::FrequenzGeaendert, &klient, [&] { klient.Trenne(); });
    Verbinde();
    ASSERT_TRUE(QTest::qWaitFor([&] { return frequenzen.size() == 1; }, 5000));
    EXPECT_EQ(klient.Zustand(), V::Aus);
    QTest::qWait(100);
    EXPECT_TRUE(modes.isEmpty());
    EXPECT_TRUE(abfragen.isEmpty());
    EXPECT_EQ(Zustaende(), (QList<V>{V::Getrennt, V::Aus}));
    EXPECT_EQ(rig.verbindungen, 1);
}

} // namespace
