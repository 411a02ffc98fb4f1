// Copies of LOG.TXT taken while logging, into a second folder: the settings of [Sicherung], the
// rule for when a copy is due, one copy with the rotation of the old ones, and the worker that
// takes the copies off the UI thread and reports each result back to it.
#pragma once

#include "platform/Uhr.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace platform {
class IniDatei;
}

namespace core {

// The keys of [Sicherung] in Log.ini.
struct SicherungsEinstellungen {
    QString Ordner = QStringLiteral("Sicherung"); // relative to LOG.TXT's folder, or absolute
    qint32 Alle = 10;   // a copy after every so many QSOs; 0: only at the start and at closing
    qint32 Anzahl = 20; // copies kept
    friend bool operator==(const SicherungsEinstellungen&,
                           const SicherungsEinstellungen&) = default;
};
// An empty Ordner, a negative Alle or an Anzahl below 1 reads as its default.
SicherungsEinstellungen SicherungsEinstellungenLesen(const platform::IniDatei& ini);
// All three keys; a failed write raises Fehler like every write of Log.ini.
void SicherungsEinstellungenSchreiben(platform::IniDatei& ini, const SicherungsEinstellungen& e);

// The folder the copies of the log file `logPfad` go to: `ordner` taken from LOG.TXT's folder
// when it is relative.
QString SicherungsOrdner(const QString& logPfad, const QString& ordner);

// "LOG_<UTC yyyyMMdd-HHmmss>.TXT"; a second copy within the same second gets "_02", "_03", ...
// before ".TXT", which sorts after the first one by name.
QString SicherungsName(const QDateTime& zeit, int zaehler = 1);
// The order of a copy's name among the others (its time, then its counter), or nothing for a name
// that is not a copy's.
std::optional<std::pair<QString, int>> SicherungsRang(const QString& name);

// When a copy is due. The contest tells it what happened; it answers true when a copy is to be
// taken now. After a save the count is the log's number of QSOs: a copy is due whenever it
// reaches a multiple of Alle, so with 10 after the 10th, the 20th, ... QSO of the log.
class SicherungsPlan {
public:
    explicit SicherungsPlan(int alle = 10) : alle_(alle) {}
    void SetzeAlle(int alle) { alle_ = alle; }

    bool Start(int qsos) const { return qsos > 0; }
    bool Gespeichert(int qsos);
    bool Geaendert(); // a correction or a deletion that was written
    // At closing, when the log holds QSOs or was changed since the start (the last one deleted).
    bool Schliessen(int qsos) const { return qsos > 0 || geaendert_; }

private:
    int alle_;
    bool geaendert_ = false;
};

struct SicherungsErgebnis {
    bool ok = false;
    QDateTime zeit; // UTC: the moment the copy shows
    QString datei;  // the copy (also when the newest one held these bytes already)
    QString grund;  // a German sentence with the system's reason when not ok
};

// The state of LOG.TXT at a moment, taken on the UI thread right after a change: a copy made later
// holds the file's first `groesse` bytes as long as it is still the same file, so it is the file
// exactly as it was then, whatever has been appended since.
struct LogStand {
    QDateTime zeit; // UTC
    bool bekannt = false;
    quint64 geraet = 0;
    quint64 knoten = 0;
    qint64 groesse = 0;
};
LogStand LogStandErmitteln(const QString& logPfad, const QDateTime& utc);

// One copy, in the calling thread: the log file read as the regular file it must be (whatever its
// size), written to a temporary name in the folder, flushed and renamed to its SicherungsName
// without replacing a file (a copy that another program wrote there meanwhile keeps its name, this
// one takes the next counter), then the oldest copies beyond `anzahl` deleted. When the newest copy
// already holds exactly these bytes, no new one is written. A failure leaves no file under a
// copy's name. A missing folder beside LOG.TXT is created with the ones above it; elsewhere (a
// stick) only its last level is, so that a stick that is not there is not stood in for by a
// folder on the disk below its mount point.
// `veraltet` (when given) tells the caller that the file was no longer the one of `stand`; then
// nothing is written and the result is not ok.
SicherungsErgebnis LogKopieren(const QString& logPfad, const LogStand& stand, const QString& ordner,
                               int anzahl, bool* veraltet = nullptr);
// The same for the file as it is now, whatever `stand` it had.
SicherungsErgebnis LogKopieren(const QString& logPfad, const QString& ordner, int anzahl,
                               const QDateTime& utc);

// Deletes the oldest copies in `ordner` beyond the newest `anzahl`, never `behalten`; nothing but
// regular files named as copies is touched.
void SicherungenAufraeumen(const QString& ordner, int anzahl, const QString& behalten = {});

// What the status panel shows.
struct SicherungsAnzeige {
    QString text;
    QString tipp;
    bool fehler = false; // shown in red
};
// Before the first copy "Sicherung: –" with the folder as the tip; after a copy "Sicherung: hh:mm"
// (UTC) with the copy's path; after a failure "Sicherung fehlgeschlagen" with the reason.
SicherungsAnzeige SicherungsAnzeigeFuer(const std::optional<SicherungsErgebnis>& letztes,
                                        const QString& ordner);

// The copies of one log while logging. It lives on the UI thread; one worker thread of its own
// takes the copies in the background, one at a time. A request while a copy is running or waiting
// leaves one copy to be taken afterwards, of the file as the newest request saw it. Every result
// comes back on the UI thread as the signal Gesichert.
class LogSicherung : public QObject {
    Q_OBJECT
public:
    // What takes one copy on the worker: LogKopieren, or a test's stand-in for a copy that hangs.
    using Kopierer =
        std::function<SicherungsErgebnis(const QString& logPfad, const LogStand& stand,
                                         const QString& ordner, int anzahl, bool* veraltet)>;
    // `uhr` names the moment of each copy; it must outlive this object.
    LogSicherung(const QString& logPfad, const SicherungsEinstellungen& einstellungen,
                 const platform::Uhr& uhr, QObject* parent = nullptr, Kopierer kopierer = {});
    // Beenden with a short wait.
    ~LogSicherung() override;

    // The end: no further copy is taken, and the worker is waited for at most `grenze`. True when
    // it has left; otherwise a copy hangs (a stick that no longer answers) and the worker is left
    // to finish it alone, on state of its own that outlives this object.
    bool Beenden(std::chrono::milliseconds grenze);
    // The workers of this process left running by Beenden that have not finished yet. While there
    // is one, the process must end without destroying its static objects (std::_Exit): the worker
    // may wake up in the middle of that and use them.
    static int Unterwegs();

    const SicherungsEinstellungen& Einstellungen() const { return einstellungen_; }
    // Takes effect from the next copy on.
    void SetzeEinstellungen(const SicherungsEinstellungen& einstellungen);
    QString Ordner() const;

    // The moments, each called right after what it names has finished on the UI thread.
    void Start(int qsos);       // the log is loaded
    void Gespeichert(int qsos); // a save sequence is through; the log holds `qsos`
    void Geaendert();           // a correction or deletion was written
    void JetztSichern();        // "Jetzt sichern"
    // Waits at most `grenze` until every copy asked for so far is taken; true when they are.
    bool Abwarten(std::chrono::milliseconds grenze) const;
    // Closing: the last copy requested (when due) and waited for, at most `grenze`. The result of
    // the last copy, or nothing when none was ever asked for.
    std::optional<SicherungsErgebnis>
    Schliessen(int qsos, std::chrono::milliseconds grenze = std::chrono::seconds(15));

    // The last result that has reached the UI thread, and the panel for it.
    const std::optional<SicherungsErgebnis>& Letztes() const { return letztes_; }
    SicherungsAnzeige Anzeige() const;

signals:
    void Gesichert(const core::SicherungsErgebnis& ergebnis);

private:
    struct Zustand;
    void Anfordern();
    void Uebernehmen(const SicherungsErgebnis& ergebnis);
    static void Arbeiten(std::shared_ptr<Zustand> z);

    const platform::Uhr& uhr_;
    QString logPfad_;
    SicherungsEinstellungen einstellungen_;
    SicherungsPlan plan_;
    std::optional<SicherungsErgebnis> letztes_;
    std::shared_ptr<Zustand> zustand_;
    std::thread arbeiter_;
};

} // namespace core
