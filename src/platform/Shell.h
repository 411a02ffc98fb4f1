// The desktop's "open": a file with its registered application, an address with the mail
// program or the web browser. Nothing waits for the started program.
#pragma once

#include "platform/Naht.h"

#include <QString>
#include <QUrl>

namespace platform {

class Shell : public Naht<Shell> {
public:
    virtual ~Shell() = default;
    virtual bool OeffneDatei(const QString& pfad) = 0;
    virtual bool OeffneAdresse(const QUrl& adresse) = 0;

private:
    friend class Naht<Shell>;
    static Shell& Vorgabe(); // opens nothing, until main() puts in the desktop's
};

} // namespace platform
