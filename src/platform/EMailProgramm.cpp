/*
 * Looks xdg-email up on PATH at each call and launches it detached with the given arguments, its
 * standard input read from the null device. It reports only whether the launch itself worked and,
 * if not, why.
 */
#include "platform/EMailProgramm.h"

#include <QProcess>
#include <QStandardPaths>

namespace platform {

QString EMailProgramm::Pfad() {
    return QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
}

EMailProgramm::Ergebnis EMailProgramm::Starte(const QStringList& argumente) {
    Ergebnis e;
    // Looked up anew on each start, so a program installed while this one runs is found.
    const QString programm = Pfad();
    if (programm.isEmpty()) {
        e.fehler = QString::fromUtf8(XdgEmailFehltText);
        return e;
    }
    QProcess prozess;
    prozess.setProgram(programm);
    prozess.setArguments(argumente);
    // The mail program reads nothing from this program's standard input.
    prozess.setStandardInputFile(QProcess::nullDevice());
    e.gestartet = prozess.startDetached();
    if (!e.gestartet)
        e.fehler =
            QStringLiteral("xdg-email kann nicht gestartet werden: %1").arg(prozess.errorString());
    return e;
}

} // namespace platform
