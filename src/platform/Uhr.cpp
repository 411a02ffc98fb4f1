/*
 * Default clock: reads the system's local date and time on each call.
 */
#include "platform/Uhr.h"

namespace platform {

QDateTime Uhr::Jetzt() const {
    return QDateTime::currentDateTime();
}

Uhr& Uhr::Vorgabe() {
    static Uhr system;
    return system;
}

} // namespace platform
