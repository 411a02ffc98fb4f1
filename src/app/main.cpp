// Tarvex: program entry. Wires up the platform services, the running contest and the entry model,
// creates the windows in their order and runs the event loop until the main window closes.
#include "app/TLogForm.h"
#include "core/Erfassung.h"
#include "core/Kontest.h"
#include "crash/TarvexAnwendung.h"
#include "platform/Meldungen.h"
#include "platform/MeldungenQt.h"
#include "platform/Shell.h"
#include "platform/ShellQt.h"
#include "platform/Uhr.h"
#include "platform/Version.h"
#include "platform/Zeitzone.h"
#include "scoring/Multiauswertung.h"

#include <QLocale>
#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    crash::TarvexAnwendung anwendung(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tarvex"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(platform::DateiVersion));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    platform::MeldungenQt meldungen;
    platform::Meldungen::SetzeInstanz(&meldungen);
    platform::ShellQt shell;
    platform::Shell::SetzeInstanz(&shell);

    // The system's clock and time zone; the contest and the entry model outlive the window that
    // shows them.
    const scoring::LaufendeMultiauswertung auswertungsregeln;
    core::Kontest kontest(&auswertungsregeln, {}, &platform::Uhr::Instanz());
    core::Erfassung erfassung(platform::Uhr::Instanz(), platform::Zeitzone::Instanz(), meldungen,
                              kontest);
    app::TLogForm hauptfenster(kontest, erfassung);
    hauptfenster.FensterErzeugen();
    hauptfenster.show();
    // Take the keyboard at start, also where no window manager hands it over.
    hauptfenster.raise();
    hauptfenster.activateWindow();
    const int ergebnis = anwendung.exec();
    platform::Meldungen::SetzeInstanz(nullptr);
    platform::Shell::SetzeInstanz(nullptr);
    // A copy of the log that still hangs (a stick that no longer answers) is left to its worker:
    // LOG.TXT and Log.ini are on the disk, and ending now without the destructors of the static
    // objects keeps the worker from running into them. A copy cut off so leaves only its temporary
    // file, which the next copy into that folder removes.
    if (!kontest.SicherungBeenden(std::chrono::milliseconds(200))) {
        std::fflush(nullptr);
        std::_Exit(ergebnis);
    }
    return ergebnis;
}
