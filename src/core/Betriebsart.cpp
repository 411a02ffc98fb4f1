/*
 * Holds the per-mode data table together with the report check and the mode cycle built on it.
 */
#include "core/Betriebsart.h"

namespace core {
namespace {
constexpr std::array<BetriebsartDaten, 6> Tabelle = {{
    {Betriebsart::SSB, "SSB", "SSB ", "00;0; ", "59", 59},
    {Betriebsart::CW, "CW", " CW ", "000;0; ", "599", 599},
    {Betriebsart::FM, "FM", " FM ", "00;0; ", "59", 59},
    {Betriebsart::PSK, "PSK", "PSK ", "000;0; ", "599", 599},
    {Betriebsart::RTTY, "RTTY", "RTTY", "000;0; ", "599", 599},
    {Betriebsart::SSTV, "SSTV", "SSTV", "000;0; ", "599", 599},
}};
} // namespace

const BetriebsartDaten& Daten(Betriebsart art) {
    // Indexes the table by the enumerator's integer value, so the rows must stay in the enum's
    // order.
    return Tabelle[static_cast<int>(art)];
}

bool RapportGueltig(QStringView rapport, const BetriebsartDaten& mode, bool mitGrenze) {
    // A report must have exactly as many characters as the mode's rapport text and consist only of
    // ASCII digits; with mitGrenze, its value must also not exceed grenze. With the CW row, "59"
    // fails on its length and "699" fails the limit.
    if (rapport.size() != qsizetype(qstrlen(mode.rapport)))
        return false;
    for (const QChar c : rapport)
        if (c < u'0' || c > u'9')
            return false;
    return !mitGrenze || rapport.toInt() <= mode.grenze;
}

Betriebsart NaechsteImKreis(Betriebsart art) {
    switch (art) {
    case Betriebsart::CW:
        return Betriebsart::SSB;
    case Betriebsart::SSB:
        return Betriebsart::FM;
    case Betriebsart::PSK:
        return Betriebsart::RTTY;
    case Betriebsart::RTTY:
        return Betriebsart::SSTV;
    case Betriebsart::SSTV:
        return Betriebsart::CW;
    case Betriebsart::FM:
        break;
    }
    // FM, and any value the switch does not name, continues at PSK.
    return Betriebsart::PSK;
}

} // namespace core
