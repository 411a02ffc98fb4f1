// The system clock behind a seam, so that a test can set the time.
#pragma once

#include "platform/Naht.h"

#include <QDateTime>

namespace platform {

class Uhr : public Naht<Uhr> {
public:
    virtual ~Uhr() = default;
    // The local date and time.
    virtual QDateTime Jetzt() const;

private:
    friend class Naht<Uhr>;
    static Uhr& Vorgabe(); // the system clock
};

} // namespace platform
