/*
 * Builds a table of DOKs by base callsign from log files and from the running log. OrdnerLesen
 * reads each archived log through LogDateiLesen and passes it to Uebernehmen. Uebernehmen keeps,
 * per base callsign, the entry with the latest date-and-time key, and Hinzunehmen merges two
 * tables by the same rule. The running log is kept in its own table, which carries no time keys
 * and is rebuilt or extended. Dok looks there first, so any DOK from the running log comes before
 * an archived one.
 */
#include "core/DokArchiv.h"

#include "core/LogDatei.h"
#include "core/Rufzeichen.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QTime>

namespace core {

namespace {

// A sortable key of the QSO's date and time; an invalid one sorts before every valid one.
QString ZeitSchluessel(const QString& datum, const QString& zeit) {
    const QDate d = QDate::fromString(datum, QStringLiteral("dd.MM.yyyy"));
    QTime t = QTime::fromString(zeit, QStringLiteral("HH:mm:ss"));
    if (!t.isValid())
        t = QTime::fromString(zeit, QStringLiteral("HH:mm"));
    if (!d.isValid() || !t.isValid())
        return {};
    // Fixed-width digits make string comparison chronological: a time of 20:15 ends the key in
    // 201500, which sorts after 19:59:59's 195959.
    return d.toString(QStringLiteral("yyyyMMdd")) + t.toString(QStringLiteral("HHmmss"));
}

} // namespace

DokArchiv::Lesung DokArchiv::OrdnerLesen(const QString& ordner) {
    Lesung l;
    const QFileInfoList dateien = QDir(ordner).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& info : dateien) {
        // Names other than *.TXT are passed over and are not counted as skipped.
        if (!info.fileName().endsWith(QLatin1String(".TXT"), Qt::CaseInsensitive))
            continue;
        // Only regular files are opened: a FIFO would block, a device would never end.
        if (!info.isFile() || info.size() > MaxDateiGroesse || !info.isReadable()) {
            ++l.uebersprungen;
            continue;
        }
        LogSpalten log;
        const LogLadeErgebnis e = LogDateiLesen(info.filePath(), log);
        // A log that cannot be read, or that was written by a newer version, adds nothing and
        // counts as skipped.
        if (e.unlesbar || e.neuereVersion) {
            ++l.uebersprungen;
            continue;
        }
        ++l.dateien;
        // QDir::Name orders the files, and Uebernehmen lets an equal key replace, so the
        // later-named file wins a tie.
        Uebernehmen(log);
    }
    return l;
}

void DokArchiv::Uebernehmen(const LogSpalten& log) {
    for (int i = 0; i < log.Anzahl(); ++i) {
        // A QSO without a received DOK, or whose call gives no base callsign, is ignored and does
        // not clear a known DOK.
        const QString dok = Getrimmt(log.SpalteDokEin.value(i));
        if (dok.isEmpty())
            continue;
        const QString grund = Grundrufzeichen(Getrimmt(log.SpalteCall.value(i)));
        if (grund.isEmpty())
            continue;
        const QString zeit = ZeitSchluessel(log.SpalteDatum.value(i), log.SpalteZeit.value(i));
        // An entry with an empty key gives way to any later line, while a valid key is never
        // replaced by an empty one, since empty compares below it.
        auto it = archiv_.find(grund);
        // At the same moment the later line wins, as it would in one log.
        if (it == archiv_.end())
            archiv_.insert(grund, {zeit, dok});
        else if (zeit >= it->zeit)
            *it = {zeit, dok};
    }
}

void DokArchiv::Hinzunehmen(const DokArchiv& andere) {
    for (auto it = andere.archiv_.cbegin(); it != andere.archiv_.cend(); ++it) {
        // On equal keys the other archive's entry wins.
        const auto hier = archiv_.find(it.key());
        if (hier == archiv_.end())
            archiv_.insert(it.key(), *it);
        else if (it->zeit >= hier->zeit)
            *hier = *it;
    }
}

void DokArchiv::LaufendesLogUebernehmen(const LogSpalten& log) {
    // Cleared first, so a QSO removed from the log leaves no DOK behind.
    laufend_.clear();
    // No time key here: insert replaces, so for one base callsign the last QSO in log order wins.
    for (int i = 0; i < log.Anzahl(); ++i)
        LaufendesQsoUebernehmen(log.SpalteCall.value(i), log.SpalteDokEin.value(i));
}

void DokArchiv::LaufendesQsoUebernehmen(const QString& call, const QString& dok) {
    const QString d = Getrimmt(dok);
    const QString grund = Grundrufzeichen(Getrimmt(call));
    if (!d.isEmpty() && !grund.isEmpty())
        laufend_.insert(grund, d);
}

std::optional<QString> DokArchiv::Dok(const QString& call) const {
    const QString grund = Grundrufzeichen(Getrimmt(call));
    // The running log wins whatever time the archived entry has.
    if (const auto it = laufend_.constFind(grund); it != laufend_.cend())
        return *it;
    if (const auto it = archiv_.constFind(grund); it != archiv_.cend())
        return it->dok;
    return std::nullopt;
}

int DokArchiv::Stationen() const {
    // A station known in both tables counts once.
    int n = static_cast<int>(archiv_.size());
    for (auto it = laufend_.cbegin(); it != laufend_.cend(); ++it)
        if (!archiv_.contains(it.key()))
            ++n;
    return n;
}

} // namespace core
