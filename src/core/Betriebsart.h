// The six operating modes with their report masks, default reports and limits, and the rule of a
// report.
#pragma once

#include <QString>
#include <array>

namespace core {

enum class Betriebsart { SSB, CW, FM, PSK, RTTY, SSTV };

struct BetriebsartDaten {
    Betriebsart art;
    const char* menu;  // caption of the menu item
    const char* label; // text of the mode label, four characters
    const char* maske; // report mask
    const char* rapport;
    int grenze; // upper limit of the report given
};

const BetriebsartDaten& Daten(Betriebsart art);
inline constexpr std::array<Betriebsart, 6> AlleBetriebsarten = {
    Betriebsart::SSB, Betriebsart::CW,   Betriebsart::FM,
    Betriebsart::PSK, Betriebsart::RTTY, Betriebsart::SSTV};

// A report as the mode's report mask lets it be typed: exactly the mask's digits; the report
// given also no higher than the mode's limit. The entry mask and the correction of a logged QSO
// both judge a report by this.
bool RapportGueltig(QStringView rapport, const BetriebsartDaten& mode, bool mitGrenze);
// The next mode of the label's click cycle CW, SSB, FM, PSK, RTTY, SSTV, CW.
Betriebsart NaechsteImKreis(Betriebsart art);

} // namespace core
