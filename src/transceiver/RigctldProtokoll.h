// The lines of rigctld's default protocol that the client reads: a frequency in Hz, a mode token,
// a passband, and the error line "RPRT n". Each reader takes one line without its line feed and
// says nothing for anything that is not exactly such a line.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>

namespace transceiver {

// The longest line the client takes from the daemon. The longest honest answer is a mode token
// or a frequency with decimals, a few dozen bytes; anything longer is not rigctld talking.
inline constexpr qsizetype RigctldZeileMax = 256;

// The Hamlib error code of "RPRT -5"; 0 is success (the answer to a set command).
std::optional<int> RprtCode(QByteArrayView zeile);
// "432200000", or "432200000.000000" as some versions and other daemons print it; up to 13
// digits (below 10 THz), rounded to whole Hz.
std::optional<qint64> FrequenzHz(QByteArrayView zeile);
// A mode token such as "USB", "PKTUSB" or "D-STAR", in upper case.
std::optional<QString> ModeToken(QByteArrayView zeile);
// The passband line after the mode: an integer in Hz, -1 and 0 included.
bool PassbandGueltig(QByteArrayView zeile);

} // namespace transceiver
