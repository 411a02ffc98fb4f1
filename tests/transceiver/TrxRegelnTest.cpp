// The rules from the rig to the program: the mode mapping and the TRX panel's text and light.
#include "transceiver/TrxRegeln.h"

#include "core/Baender.h"

#include <gtest/gtest.h>
#include <ostream>

using namespace transceiver;
using core::Betriebsart;

namespace core {
// GoogleTest finds this PrintTo through argument-dependent lookup in core, so a failed comparison
// shows the mode's menu text.
inline void PrintTo(Betriebsart art, std::ostream* aus) {
    *aus << Daten(art).menu;
}
} // namespace core

namespace {

// The band box's band for a frequency, from the band table.
std::optional<QString> Band(qint64 hz) {
    // Returns nullopt for a frequency in no band. TrxAnzeigeFuer takes this function as its band
    // lookup.
    if (const core::Band* b = core::BandZuFrequenz(hz))
        return QString::fromLatin1(b->text);
    return std::nullopt;
}

} // namespace

// The expected mappings are these. USB and LSB give SSB, CW and CWR give CW, FMN and WFM give FM,
// RTTYR gives RTTY. Packet modes give PSK, but while PSK, RTTY or SSTV is current, that mode is
// kept. AM, DSB, an empty string and Hamlib's PSK give nullopt, meaning no change. Lower-case
// "usb" still maps.
TEST(TrxRegeln, ModeFromRig) {
    using B = Betriebsart;
    const struct {
        const char* rig;
        B aktuell;
        std::optional<B> neu;
    } faelle[] = {
        {"USB", B::CW, B::SSB},        {"LSB", B::FM, B::SSB},        {"CW", B::SSB, B::CW},
        {"CWR", B::SSB, B::CW},        {"FM", B::SSB, B::FM},         {"FMN", B::CW, B::FM},
        {"WFM", B::CW, B::FM},         {"RTTY", B::SSB, B::RTTY},     {"RTTYR", B::PSK, B::RTTY},
        {"PKTUSB", B::SSB, B::PSK},    {"PKTLSB", B::CW, B::PSK},     {"PKTFM", B::FM, B::PSK},
        {"PKTUSB", B::PSK, B::PSK},    {"PKTUSB", B::RTTY, B::RTTY},  {"PKTFM", B::SSTV, B::SSTV},
        {"AM", B::FM, std::nullopt},   {"DSB", B::SSB, std::nullopt}, {"", B::CW, std::nullopt},
        {"PSK", B::SSB, std::nullopt}, // Hamlib's own PSK is not among the rig modes followed
        {"usb", B::CW, B::SSB},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(BetriebsartVomRig(QString::fromLatin1(f.rig), f.aktuell), f.neu)
            << f.rig << " in " << core::Daten(f.aktuell).menu;
}

// Hertz are cut down to whole kilohertz, not rounded, so 14'200'999 gives "14,200" and 999 gives
// "0,000". A comma separates three decimals, and 1296 MHz has no grouping.
TEST(TrxRegeln, MegahertzText) {
    const struct {
        qint64 hz;
        const char* text;
    } faelle[] = {{432'200'000, "432,200"}, {3'550'000, "3,550"},        {14'200'999, "14,200"},
                  {144'300'000, "144,300"}, {1'296'000'000, "1296,000"}, {999, "0,000"},
                  {7'000'001, "7,000"}};
    for (const auto& f : faelle)
        EXPECT_EQ(MhzText(f.hz), QString::fromLatin1(f.text)) << f.hz;
}

// When the first flag is off, the panel shows "aus" even if the second flag is set. With the first
// flag on, the second flag gives "rigctld fehlt". A link that is not Verbunden gives "getrennt",
// and so does a link with no frequency. Only a connected rig with a frequency turns the light
// green.
TEST(TrxRegeln, PanelTextAndLight) {
    using V = RigctldKlient::Verbindung;
    using B = Betriebsart;
    const auto gruen = TrxAmpel::Gruen;
    const auto rot = TrxAmpel::Rot;
    const struct {
        const char* name;
        TrxLage lage;
        TrxAnzeige anzeige;
    } faelle[] = {
        {"off", {false, false, V::Verbunden, 432'200'000, "FM", B::FM}, {"TRX: aus", rot}},
        {"off wins over missing", {false, true, V::Aus, {}, "", B::SSB}, {"TRX: aus", rot}},
        {"rigctld missing", {true, true, V::Getrennt, {}, "", B::SSB}, {"TRX: rigctld fehlt", rot}},
        {"no answer", {true, false, V::Getrennt, {}, "", B::SSB}, {"TRX: getrennt", rot}},
        {"connected without a frequency",
         {true, false, V::Verbunden, {}, "", B::SSB},
         {"TRX: getrennt", rot}},
        {"70 cm FM",
         {true, false, V::Verbunden, 432'200'000, "FM", B::SSB},
         {"TRX: 432,200 MHz FM", gruen}},
        {"2 m USB",
         {true, false, V::Verbunden, 144'300'000, "USB", B::CW},
         {"TRX: 144,300 MHz SSB", gruen}},
        {"80 m CW reverse",
         {true, false, V::Verbunden, 3'550'000, "CWR", B::SSB},
         {"TRX: 3,550 MHz CW", gruen}},
        {"outside the bands",
         {true, false, V::Verbunden, 14'200'000, "USB", B::SSB},
         {"TRX: 14,200 MHz (kein Kontestband)", gruen}},
        {"packet while in RTTY",
         {true, false, V::Verbunden, 144'300'000, "PKTUSB", B::RTTY},
         {"TRX: 144,300 MHz RTTY", gruen}},
        {"packet while in SSB",
         {true, false, V::Verbunden, 144'300'000, "PKTUSB", B::SSB},
         {"TRX: 144,300 MHz PSK", gruen}},
        {"a mode the program has not",
         {true, false, V::Verbunden, 432'200'000, "AM", B::FM},
         {"TRX: 432,200 MHz AM", gruen}},
        {"mode unknown",
         {true, false, V::Verbunden, 28'500'000, "", B::SSB},
         {"TRX: 28,500 MHz", gruen}},
    };
    for (const auto& f : faelle) {
        // Band is passed as a plain function. A nullptr lookup is handled as well, as the check
        // after the loop shows.
        const TrxAnzeige a = TrxAnzeigeFuer(f.lage, Band);
        EXPECT_EQ(a.text, f.anzeige.text) << f.name;
        EXPECT_EQ(a.ampel, f.anzeige.ampel) << f.name;
    }
    // Without a band table every frequency lies outside.
    EXPECT_EQ(TrxAnzeigeFuer({true, false, V::Verbunden, 432'200'000, "FM", B::FM}, nullptr).text,
              "TRX: 432,200 MHz (kein Kontestband)");
}
