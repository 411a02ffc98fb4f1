/*
 * Vorgabe returns one DruckerQt, built on its first call and kept for the program's whole run.
 */
#include "platform/Drucker.h"
#include "platform/DruckerQt.h"

namespace platform {

Drucker& Drucker::Vorgabe() {
    static DruckerQt qt;
    return qt;
}

} // namespace platform
