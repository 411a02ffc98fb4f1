// The desktop's mail program, reached through xdg-email (freedesktop, Debian xdg-utils): a mail
// with subject, body and attachments opened for the operator to send.
#pragma once

#include <QString>
#include <QStringList>

namespace platform {

inline constexpr auto XdgEmailFehltText = "xdg-email fehlt (Debian-Paket xdg-utils)";

class EMailProgramm {
public:
    struct Ergebnis {
        bool gestartet = false;
        QString fehler; // XdgEmailFehltText, or why it could not be started
    };

    // The program as found on PATH now; empty when there is none.
    static QString Pfad();
    // Starts xdg-email with these arguments and does not wait: with some mail programs it runs
    // as long as the mail window stays open, and the program must neither hang nor end it.
    // Whether the mail program then opens is not known here.
    static Ergebnis Starte(const QStringList& argumente);
};

} // namespace platform
