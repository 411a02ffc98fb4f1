// The [Transceiver] section of Log.ini and the command line of the program's own rigctld.
#include "transceiver/TransceiverEinstellungen.h"
#include "platform/ProfilDatei.h"
#include "support/TestUmgebung.h"

#include <gtest/gtest.h>

using namespace transceiver;
using testsupport::TestWelt;

// Log.ini has no [Transceiver] section here, so every field shows its default. The ini object is
// built once. The test expects each later read to see the file as Schreibe last left it.
TEST(TransceiverEinstellungen, DefaultsAndBadValues) {
    TestWelt welt;
    const platform::IniDatei ini(welt.LogIni());
    const TransceiverEinstellungen vorgabe = TransceiverEinstellungenLesen(ini);
    EXPECT_FALSE(vorgabe.Aktiv);
    EXPECT_EQ(vorgabe.Adresse, "127.0.0.1");
    EXPECT_EQ(vorgabe.Port, 4532);
    EXPECT_EQ(vorgabe.Modell, 0);
    EXPECT_EQ(vorgabe.Geraet, "");
    EXPECT_EQ(vorgabe.Baud, 0);

    welt.Schreibe("Log.ini", "[transceiver]\r\naktiv=1\r\nAdresse= 192.168.1.20 \r\nPort=4540\r\n"
                             "Modell=3073\r\nGeraet=/dev/ttyUSB0\r\nBaud=19200\r\n");
    TransceiverEinstellungen e = TransceiverEinstellungenLesen(ini);
    EXPECT_TRUE(e.Aktiv);
    EXPECT_EQ(e.Adresse, "192.168.1.20");
    EXPECT_EQ(e.Port, 4540);
    EXPECT_EQ(e.Modell, 3073);
    EXPECT_EQ(e.Geraet, "/dev/ttyUSB0");
    EXPECT_EQ(e.Baud, 19200);

    for (const char* port : {"0", "65536", "-4532", "abc"}) {
        welt.Schreibe("Log.ini", QByteArray("[Transceiver]\r\nPort=") + port +
                                     "\r\nAdresse=\r\nModell=-1\r\nBaud=-9600\r\n");
        e = TransceiverEinstellungenLesen(ini);
        EXPECT_EQ(e.Port, 4532) << port;
        EXPECT_EQ(e.Adresse, "127.0.0.1");
        EXPECT_EQ(e.Modell, 0);
        EXPECT_EQ(e.Baud, 0);
    }
}

TEST(TransceiverEinstellungen, WrittenAndReadBack) {
    TestWelt welt;
    welt.Schreibe("Log.ini", "[Stationsangaben]\r\nStationscall=QA1ABC\r\n");
    platform::IniDatei ini(welt.LogIni());
    TransceiverEinstellungen e;
    e.Aktiv = true;
    e.Modell = 1;
    e.Geraet = QStringLiteral("/dev/ttyACM0");
    // The new section goes after the existing one with CRLF line ends and keys in a fixed order.
    // Adresse, Port and Baud were never set, so they are written with their defaults.
    TransceiverEinstellungenSchreiben(ini, e);
    EXPECT_EQ(welt.Lies("Log.ini"),
              QByteArray("[Stationsangaben]\r\nStationscall=QA1ABC\r\n"
                         "[Transceiver]\r\nAktiv=1\r\nAdresse=127.0.0.1\r\nPort=4532\r\n"
                         "Modell=1\r\nGeraet=/dev/ttyACM0\r\nBaud=0\r\n"));
    // Reading the written file gives back an equal struct.
    EXPECT_EQ(TransceiverEinstellungenLesen(ini), e);
}

TEST(TransceiverEinstellungen, RigctldCommandLine) {
    const struct {
        qint32 modell;
        const char* geraet;
        qint32 baud;
        QStringList argumente;
    } faelle[] = {
        {1, "", 0, {"-m", "1", "-T", "127.0.0.1", "-t", "4532"}},
        {3073,
         "/dev/ttyUSB0",
         0,
         {"-m", "3073", "-r", "/dev/ttyUSB0", "-T", "127.0.0.1", "-t", "4532"}},
        {1035,
         " /dev/ttyS0 ",
         4800,
         {"-m", "1035", "-r", "/dev/ttyS0", "-s", "4800", "-T", "127.0.0.1", "-t", "4532"}},
        // A device name with a blank stays one argument; no shell sees it.
        {2028,
         "/dev/serial/by-id/usb-Rig 1",
         0,
         {"-m", "2028", "-r", "/dev/serial/by-id/usb-Rig 1", "-T", "127.0.0.1", "-t", "4532"}},
    };
    // -m and the model always come first. -r comes only for a device that is not empty after
    // trimming, so " /dev/ttyS0 " becomes "/dev/ttyS0". -s comes only for a baud rate other than
    // 0. -T and -t with the address and port always close the list.
    for (const auto& f : faelle) {
        TransceiverEinstellungen e;
        e.Modell = f.modell;
        e.Geraet = QString::fromLatin1(f.geraet);
        e.Baud = f.baud;
        EXPECT_EQ(RigctldArgumente(e), f.argumente) << f.modell;
    }
}
