/*
 * Turns the rig's mode token into the program's Betriebsart and builds the TRX panel's text and
 * light from a TrxLage, checking in turn whether following is on, whether rigctld is missing, the
 * link, and the band.
 */
#include "transceiver/TrxRegeln.h"

namespace transceiver {

using core::Betriebsart;

std::optional<Betriebsart> BetriebsartVomRig(const QString& rigMode, Betriebsart aktuell) {
    // Trimmed and upper-cased, so "usb " matches USB.
    const QString m = rigMode.trimmed().toUpper();
    if (m == u"USB" || m == u"LSB")
        return Betriebsart::SSB;
    if (m == u"CW" || m == u"CWR")
        return Betriebsart::CW;
    if (m == u"FM" || m == u"FMN" || m == u"WFM")
        return Betriebsart::FM;
    if (m == u"RTTY" || m == u"RTTYR")
        return Betriebsart::RTTY;
    if (m == u"PKTUSB" || m == u"PKTLSB" || m == u"PKTFM") {
        // Aktuell SSB with "PKTUSB" gives PSK; aktuell RTTY keeps RTTY.
        if (aktuell == Betriebsart::PSK || aktuell == Betriebsart::RTTY ||
            aktuell == Betriebsart::SSTV)
            return aktuell;
        return Betriebsart::PSK;
    }
    return std::nullopt;
}

QString MhzText(qint64 hz) {
    // Integer division cuts to the kHz: 3550999 Hz gives 3550 kHz and "3,550", and 432200000 gives
    // "432,200".
    const qint64 khz = hz / 1000;
    return QStringLiteral("%1,%2").arg(khz / 1000).arg(khz % 1000, 3, 10, QChar(u'0'));
}

TrxAnzeige TrxAnzeigeFuer(const TrxLage& lage, const BandSuche& band) {
    using V = RigctldKlient::Verbindung;
    if (!lage.aktiv)
        return {QStringLiteral("TRX: aus"), TrxAmpel::Rot};
    if (lage.rigctldFehlt)
        return {QStringLiteral("TRX: rigctld fehlt"), TrxAmpel::Rot};
    // A negative frequency is shown as disconnected.
    if (lage.verbindung != V::Verbunden || !lage.hz || *lage.hz < 0)
        return {QStringLiteral("TRX: getrennt"), TrxAmpel::Rot};
    QString text = QStringLiteral("TRX: %1 MHz").arg(MhzText(*lage.hz));
    // An empty lookup, or no band for this frequency, still shows green but without any mode.
    if (!band || !band(*lage.hz))
        return {text + QStringLiteral(" (kein Kontestband)"), TrxAmpel::Gruen};
    // An unmapped token such as "AM" is shown as the rig gives it; an empty one adds nothing.
    if (const auto art = BetriebsartVomRig(lage.rigMode, lage.betriebsart))
        text += u' ' + QString::fromLatin1(core::Daten(*art).menu);
    else if (!lage.rigMode.isEmpty())
        text += u' ' + lage.rigMode;
    return {text, TrxAmpel::Gruen};
}

} // namespace transceiver
