// What the program makes of the rig: the program's mode for the rig's mode, and the text and
// light of the TRX panel. The band comes from the caller's band table, handed in as a lookup.
#pragma once

#include "core/Betriebsart.h"
#include "transceiver/RigctldKlient.h"

#include <QString>
#include <functional>
#include <optional>

namespace transceiver {

// The contest band (its text in the band table) a frequency in Hz lies in, or nothing outside the
// contest bands.
using BandSuche = std::function<std::optional<QString>(qint64 hz)>;

// The program's mode for the rig's mode token while the program is in mode `aktuell`; nothing
// where the rig's mode says nothing about the program's (AM, and any mode not named here):
// USB, LSB: SSB; CW, CWR: CW; FM, FMN, WFM: FM; RTTY, RTTYR: RTTY; PKTUSB, PKTLSB, PKTFM: PSK,
// except that a program in PSK, RTTY or SSTV stays there (all three are sent as packet modes).
std::optional<core::Betriebsart> BetriebsartVomRig(const QString& rigMode,
                                                   core::Betriebsart aktuell);

// MHz with three decimals and a decimal comma, cut to the kHz: "432,200", "3,550".
QString MhzText(qint64 hz);

enum class TrxAmpel { Gruen, Rot };

struct TrxAnzeige {
    QString text;
    TrxAmpel ampel = TrxAmpel::Rot;
    bool operator==(const TrxAnzeige&) const = default;
};

// Everything the panel depends on.
struct TrxLage {
    bool aktiv = false;        // [Transceiver] Aktiv
    bool rigctldFehlt = false; // the program's own rigctld cannot be started
    RigctldKlient::Verbindung verbindung = RigctldKlient::Verbindung::Aus;
    std::optional<qint64> hz;
    QString rigMode;                                        // the rig's token, empty when unknown
    core::Betriebsart betriebsart = core::Betriebsart::SSB; // the program's current mode
};

// "TRX: aus", "TRX: rigctld fehlt", "TRX: getrennt", "TRX: 432,200 MHz FM" or
// "TRX: 14,200 MHz (kein Kontestband)"; green only while connected. The mode is the one the
// program takes from the rig; a rig mode the program has no mode for is shown as the rig names it.
TrxAnzeige TrxAnzeigeFuer(const TrxLage& lage, const BandSuche& band);

} // namespace transceiver
