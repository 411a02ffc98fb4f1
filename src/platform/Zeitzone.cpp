/*
 * Computes the system's time-zone bias at the seam clock's current instant.
 */
#include "platform/Zeitzone.h"

#include "platform/Uhr.h"

#include <QTimeZone>

namespace platform {

std::optional<int> Zeitzone::BiasMinuten() const {
    const QTimeZone zone = QTimeZone::systemTimeZone();
    if (!zone.isValid())
        return std::nullopt;
    // A test clock thus also picks the daylight-saving offset; e.g. offsetFromUtc 7200 s gives
    // -120.
    return -zone.offsetFromUtc(Uhr::Instanz().Jetzt()) / 60;
}

Zeitzone& Zeitzone::Vorgabe() {
    static Zeitzone system;
    return system;
}

} // namespace platform
