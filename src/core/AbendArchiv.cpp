/*
 * Closes an evening by renaming LOG.TXT, and LOG.BAK if present, into the archive folder beside
 * them under a name made of date and call, with "-2", "-3" ... when taken. Belegt judges a place
 * by lstat alone. ArchivNameVorschlag only proposes a name; AbendArchivieren walks the numbers
 * with renames that refuse to replace, moving the log back when its backup cannot follow, and
 * flushes the folders after success.
 */
#include "core/AbendArchiv.h"

#include "core/DokArchiv.h"
#include "core/Einsendung.h"
#include "core/LogKorrektur.h"
#include "platform/Dateien.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace core {
namespace {

using platform::OhneErsetzenUmbenennen;
using platform::Umbenannt;

// More evenings of one date and call than anyone holds; past it something else is wrong.
constexpr int MaxNummer = 999;

// lstat rather than stat: a symbolic link counts as taken even when it points nowhere. Any failing
// lstat counts as free.
bool Belegt(const QString& pfad) {
    struct stat st;
    return ::lstat(QFile::encodeName(pfad).constData(), &st) == 0;
}

struct Orte {
    QString ordner; // the folder of LOG.TXT
    QString archiv;
    QString bak;
};

Orte OrteVon(const QString& logPfad) {
    const QDir ordner = QFileInfo(logPfad).absoluteDir();
    return {ordner.path(), ordner.filePath(QString::fromLatin1(ArchivOrdner)),
            ordner.filePath(QString::fromLatin1(LogSicherungName))};
}

// A date as AbendDatum gives it, and a call with at least one letter or digit: "-" alone names
// no evening.
bool NameTauglich(const QString& datum, const QString& call) {
    // E.g. "2026-02-30" is refused, as is any other format.
    if (!QDate::fromString(datum, QStringLiteral("yyyy-MM-dd")).isValid())
        return false;
    const QString c = DateinamenCall(call);
    // A call that becomes only dashes as a file name is refused.
    return std::any_of(c.cbegin(), c.cend(), [](QChar z) { return z != u'-'; });
}

QString Stamm(const QString& datum, const QString& call, int nummer) {
    const QString stamm = AbendName(datum, call);
    // Number 1 keeps the plain name; 2 gives "<stamm>-2".
    return nummer > 1 ? stamm + QStringLiteral("-%1").arg(nummer) : stamm;
}

} // namespace

QString ArchivNameVorschlag(const QString& logPfad, const QString& datum, const QString& call) {
    const Orte o = OrteVon(logPfad);
    const QDir archiv(o.archiv);
    // Stops below MaxNummer; when all those are taken, the 999 name is proposed without a check.
    for (int nr = 1; nr < MaxNummer; ++nr) {
        const QString stamm = Stamm(datum, call, nr);
        if (!Belegt(archiv.filePath(stamm + QStringLiteral(".TXT"))) &&
            !Belegt(archiv.filePath(stamm + QStringLiteral(".BAK"))))
            return stamm + QStringLiteral(".TXT");
    }
    return Stamm(datum, call, MaxNummer) + QStringLiteral(".TXT");
}

ArchivErgebnis AbendArchivieren(const QString& logPfad, const QString& datum, const QString& call) {
    ArchivErgebnis r;
    const QString logName = QFileInfo(logPfad).fileName();
    if (!NameTauglich(datum, call)) {
        r.fehler = QStringLiteral("%1 kann nicht archiviert werden: kein gültiges Datum oder "
                                  "Rufzeichen für den Namen")
                       .arg(logName);
        return r;
    }
    const Orte o = OrteVon(logPfad);
    // An existing folder is accepted; any other failure ends the archiving before anything moves.
    if (::mkdir(QFile::encodeName(o.archiv).constData(), 0777) != 0 && errno != EEXIST) {
        r.fehler = QStringLiteral("Der Ordner %1 kann nicht angelegt werden: %2")
                       .arg(QDir::toNativeSeparators(o.archiv), qt_error_string(errno));
        return r;
    }
    const QDir archiv(o.archiv);
    const QString bakName = QFileInfo(o.bak).fileName();
    // Decided once; a backup that vanishes later is caught by ENOENT below.
    bool mitBak = Belegt(o.bak);

    for (int nr = 1; nr <= MaxNummer; ++nr) {
        const QString stamm = Stamm(datum, call, nr);
        const QString txtZiel = archiv.filePath(stamm + QStringLiteral(".TXT"));
        const QString bakZiel = archiv.filePath(stamm + QStringLiteral(".BAK"));
        // The pair keeps one number, and a stray backup of that number is not made to look like
        // this evening's: a number counts as free only when both places are.
        if (Belegt(bakZiel))
            continue;
        const QString ziel = QStringLiteral("%1/%2.TXT").arg(QLatin1String(ArchivOrdner), stamm);
        int nummer = 0;
        // On Fehler, nummer receives the system's error number.
        const Umbenannt txt = OhneErsetzenUmbenennen(logPfad, txtZiel, nummer);
        // A log of that name appeared meanwhile: the next number is tried.
        if (txt == Umbenannt::Belegt)
            continue;
        if (txt == Umbenannt::Fehler) {
            r.fehler = QStringLiteral("%1 kann nicht nach %2 verschoben werden: %3")
                           .arg(logName, ziel, qt_error_string(nummer));
            return r;
        }
        if (mitBak) {
            const Umbenannt bak = OhneErsetzenUmbenennen(o.bak, bakZiel, nummer);
            if (bak == Umbenannt::Fehler && nummer == ENOENT) {
                mitBak = false; // gone meanwhile: nothing left to keep
            } else if (bak != Umbenannt::Ja) {
                // The backup's place was taken or the move failed: the log goes back under its old
                // name, again without replacing.
                int zurueck = 0;
                // If even that fails, the log stays in the archive; r.txt tells where, while ok
                // stays false.
                if (OhneErsetzenUmbenennen(txtZiel, logPfad, zurueck) != Umbenannt::Ja) {
                    r.fehler = QStringLiteral("%1 kann nicht nach %2/%3.BAK verschoben werden: "
                                              "%4. %5 liegt schon als %6.")
                                   .arg(bakName, QLatin1String(ArchivOrdner), stamm,
                                        bak == Umbenannt::Belegt ? qt_error_string(EEXIST)
                                                                 : qt_error_string(nummer),
                                        logName, ziel);
                    r.txt = txtZiel;
                    platform::OrdnerFlushen(o.archiv);
                    return r;
                }
                // With the log back, a taken backup place just means the next number.
                if (bak == Umbenannt::Belegt)
                    continue;
                r.fehler =
                    QStringLiteral("%1 kann nicht nach %2/%3.BAK verschoben werden: %4")
                        .arg(bakName, QLatin1String(ArchivOrdner), stamm, qt_error_string(nummer));
                return r;
            }
        }
        // Both folders are flushed so both renames are on the disk before success is reported.
        platform::OrdnerFlushen(o.archiv);
        platform::OrdnerFlushen(o.ordner);
        r.ok = true;
        r.name = stamm + QStringLiteral(".TXT");
        r.txt = txtZiel;
        r.bak = mitBak ? bakZiel : QString();
        return r;
    }
    // Reached only when every number from 1 to 999 had a taken place.
    r.fehler = QStringLiteral("%1 kann nicht archiviert werden: im Ordner %2 ist kein Name %3 "
                              "bis -%4 mehr frei")
                   .arg(logName, QLatin1String(ArchivOrdner), AbendName(datum, call))
                   .arg(MaxNummer);
    return r;
}

} // namespace core
