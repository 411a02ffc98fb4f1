#include "platform/Programmstart.h"

#include <QCoreApplication>
#include <QProcess>

namespace platform {
namespace {

class SystemStart final : public Programmstart {
public:
    bool Starte(const QString& programm, const QStringList& argumente, const QString& verzeichnis,
                QString* fehler) override {
        QProcess prozess;
        prozess.setProgram(programm);
        prozess.setArguments(argumente);
        prozess.setWorkingDirectory(verzeichnis);
        if (prozess.startDetached())
            return true;
        if (fehler)
            *fehler = prozess.errorString();
        return false;
    }
    // Closes the windows first, so that the main window stores what it stores when it closes.
    void BeendeProgramm() override { QCoreApplication::quit(); }
};

} // namespace

Programmstart& Programmstart::Vorgabe() {
    static SystemStart system;
    return system;
}

} // namespace platform
