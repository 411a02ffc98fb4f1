// Closing the evening: LOG.TXT, and LOG.BAK when there is one, moved into the folder "Archiv"
// beside them under the evening's name. A file already in the archive is never replaced.
#pragma once

#include <QString>

namespace core {

struct ArchivErgebnis {
    bool ok = false;
    QString name;   // "2026-10-14_DA0XYZ-P-2.TXT", the log's name in the archive
    QString txt;    // the log's new path; also set when the backup failed and the log could not
                    // be moved back
    QString bak;    // the backup's new path; empty when there was no LOG.BAK
    QString fehler; // when not ok: what failed, with the system's reason
};

// The name the log would get now: "<datum>_<call>.TXT", or with "-2", "-3" ... before ".TXT"
// for the first number whose .TXT and .BAK are both free. For the question before the move; the
// move itself takes the next free name again.
QString ArchivNameVorschlag(const QString& logPfad, const QString& datum, const QString& call);

// Moves `logPfad` (LOG.TXT) to Archiv/<datum>_<call>.TXT beside it, creating the folder, and
// LOG.BAK beside it to the same name with ".BAK". Each move is one rename that refuses to replace
// an existing file (renameat2 with RENAME_NOREPLACE, or link and unlink where the file system
// lacks it), so a file that appears meanwhile is never lost: the next number is taken instead.
// The log and its backup always share the number; if the backup cannot follow, the log is moved
// back and nothing has changed. `datum` is "yyyy-MM-dd", `call` the station call as entered
// (core::DateinamenCall makes it a name; it must hold a letter or a digit).
ArchivErgebnis AbendArchivieren(const QString& logPfad, const QString& datum, const QString& call);

} // namespace core
