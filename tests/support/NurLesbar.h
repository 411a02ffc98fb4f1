// A folder that cannot be written, not even by root: as root a small tmpfs mounted on it and
// made read-only after the files were put in; for anyone else a folder without write permission.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <sys/mount.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace testsupport {

using DateiListe = std::vector<std::pair<QString, QByteArray>>;

inline bool NurLesbar(const QString& ordner, const DateiListe& dateien) {
    QDir().mkpath(ordner);
    const QByteArray pfad = QFile::encodeName(ordner);
    const bool root = geteuid() == 0;
    if (root && ::mount("tarvex", pfad.constData(), "tmpfs", 0, "size=1m") != 0)
        return false;
    bool ok = true;
    for (const auto& [name, inhalt] : dateien) {
        QFile f(ordner + u'/' + name);
        ok = ok && f.open(QIODevice::WriteOnly) && f.write(inhalt) == inhalt.size();
    }
    if (!root)
        return ok && QFile::setPermissions(ordner, QFile::ReadOwner | QFile::ExeOwner);
    return ok && ::mount("tarvex", pfad.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

// The folder holding `log` as LOG.TXT.
inline bool NurLesbar(const QString& ordner, const QByteArray& log) {
    return NurLesbar(ordner, {{QStringLiteral("LOG.TXT"), log}});
}

// Writable again (as root: the file system gone), so that the temporary directory can be removed.
inline void NurLesbarAufheben(const QString& ordner) {
    if (geteuid() == 0)
        ::umount(QFile::encodeName(ordner).constData());
    else
        QFile::setPermissions(ordner, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace testsupport
