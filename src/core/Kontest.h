// The running contest without a window: the settings record, the in-memory log with its counter,
// the duplicate index, the special lists, the list model and the running evaluation's state, with
// the start-up loading, the save sequence and the correction of a logged QSO, and the copies of
// LOG.TXT that these take in the background. Others read its state and change it only through the
// operations below, each of which keeps Log.ini, LOG.TXT and memory in step. The program makes one
// at start; the main window shows what it returns.
#pragma once

#include "core/Auswertung.h"
#include "core/DokArchiv.h"
#include "core/IniRecord.h"
#include "core/LaufendeStatistik.h"
#include "core/LogKorrektur.h"
#include "core/LogSicherung.h"
#include "core/LogSpalten.h"
#include "core/QsoListe.h"
#include "core/Rufzeichen.h"
#include "core/SonderListen.h"
#include "core/StatistikLage.h"

#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace core {

class Kontest {
public:
    // The evaluation's rules (scoring's); without them every evaluation is empty. `kopierer` takes
    // each copy of LOG.TXT on the copies' worker: LogKopieren unless a test hands in a copy that
    // hangs. `uhr` names the moments of the copies (without one, the system clock); it must
    // outlive the contest.
    explicit Kontest(const Auswerter* auswerter, LogSicherung::Kopierer kopierer = {},
                     const platform::Uhr* uhr = nullptr);
    ~Kontest();
    Kontest(const Kontest&) = delete;
    Kontest& operator=(const Kontest&) = delete;

    // --- the state, to read ---
    // The settings; the district code in upper case.
    const IniRecord& Ini() const { return ini_; }
    // Every received DOK is held trimmed.
    const LogSpalten& Log() const { return log_; }
    // Between saves the number of QSOs plus 1.
    qint32 QsoNummer() const { return qsoNummer_; }
    const SonderListen& Sonderlisten() const { return sonderlisten_; }
    // The DOKs of earlier evenings and of this one, by base callsign.
    const DokArchiv& Archiv() const { return archiv_; }
    // The model of the QSO list, for the view that shows it.
    QsoListenModell& Liste() { return liste_; }
    const Auswertung& LetzteAuswertung() const { return auswertung_.Letzte(); }
    // What the evaluation knows per band and per QSO. After reloaded lists or changed station data
    // it still describes the old ones until the next save (or Auswerten).
    const AuswertungsStand& Auswertungsstand() const { return auswertung_.Stand(); }
    // How the evening goes, from the log and the evaluation: a save adds its QSO, everything that
    // evaluates the whole log recomputes it.
    const Abendstatistik& Statistik() const { return statistik_.Statistik(); }

    // Start-up, first half: Log.ini and the special lists from the program's directory; the copies
    // of the log take their settings from [Sicherung].
    StartEinstellungen EinstellungenLaden(const HauptfensterLage& lage);

    struct LogStart {
        QStringList meldungen;    // plain boxes, in order
        bool bandGelesen = false; // at least one QSO was loaded
        QString letztesBand;      // the band of the last QSO loaded
        Auswertung auswertung;
    };
    // Start-up, second half: LOG.TXT into the log, the list filled, the evaluation run; then a copy
    // of a log that holds QSOs.
    LogStart LogLaden();

    enum class Pruefung { Neu, Ungueltig, Gearbeitet };
    // The plausibility and the duplicate check of a callsign about to be logged, trimmed.
    Pruefung RufzeichenPruefen(const QString& call) const;
    static QString Meldung(Pruefung p);

    struct Gespeichert {
        bool aufPlatte = false; // the line is on the disk
        QStringList meldungen;  // plain boxes, in order
        Auswertung auswertung;
    };
    // The save sequence: the columns, the list's new top row, the line appended to LOG.TXT and
    // flushed to the disk, the evaluation, the counter. A ";" or a line break in a value would
    // split the record in the file, so the values enter the log as LogFelder makes them, the
    // callsign and the received DOK trimmed as the file holds them. The QSOs still waiting for the
    // disk go first, in their order. When the whole sequence is through and a copy of the log is
    // due, it is asked for; the worker takes it.
    Gespeichert Speichern(const QsoWerte& qso);

    // The QSOs of the log whose lines are not in LOG.TXT yet (the disk was full, the file could
    // not be written), oldest first. They stay in the log, the list shows them in red, and every
    // later save, and closing, writes them first.
    const QList<int>& Ausstehend() const { return ausstehend_; }
    // Tries to write them now; true when none is left waiting.
    bool AusstehendeSchreiben();
    // LOG.TXT is no longer what the program loaded and wrote since (someone else changed, replaced
    // or removed it): its records may not be the QSOs the list shows.
    bool LogVonAussenGeaendert() const;
    struct Korrektur {
        bool ok = false;
        QString meldung;       // the plain box to show when refused or not written
        int feld = -1;         // the field a refusal is about (a QsoFeld), -1 for none
        Auswertung auswertung; // after a change
    };
    // The checks of a corrected QSO before anything is written, with the entry mask's rules and
    // texts. A value left as it was passes (the band, a callsign that the log holds twice); the
    // reports are checked again when the mode changed. The callsign is trimmed, and a time
    // "hh:mm" becomes "hh:mm:00", as a save writes them.
    Korrektur QsoPruefen(int index, QsoWerte& neu) const;
    // QSO `index` (0 the oldest) replaced by `neu` or removed: LOG.TXT rewritten with only its
    // line changed, then the log, the duplicate index, the list, the counter and the evaluation
    // follow as after a save, and a copy of the log is asked for. A refusal or a failed write
    // changes nothing.
    Korrektur QsoErsetzen(int index, QsoWerte neu);
    Korrektur QsoLoeschen(int index);

    // The evaluation over the whole log.
    Auswertung Auswerten();

    // The archive folder beside LOG.TXT, and the archive read from it (any thread); the result
    // is handed over with ArchivUebernehmen, which adds the running log as the most recent.
    static QString ArchivPfad();
    static DokArchiv ArchivLesen(const QString& ordner, DokArchiv::Lesung* lesung = nullptr);
    void ArchivUebernehmen(DokArchiv archiv);

    struct Abschluss {
        bool ok = false;
        QString meldung; // why not, for a plain box
        QString name;    // the log's name in the archive
        Auswertung auswertung;
    };
    // "Abend abschließen": LOG.TXT (and LOG.BAK) moved into the archive as
    // Archiv/<evening's date>_<call>.TXT, never replacing a file, then a new empty log begins:
    // LOG.TXT with its header line, no QSOs, the counter at 1, an empty list and evaluation. The
    // DOKs of the evening stay known to the suggestion as the most recent archived ones. Refused,
    // with nothing changed, while QSOs wait for the disk, for a log without QSOs, or when the move
    // fails.
    Abschluss AbendAbschliessen();
    // Called after a new empty log began (the evening closed), once per call, in the order given:
    // whatever shows or keeps something of the log starts afresh there. The callers outlive
    // every later operation of the contest.
    void BeiNeuemLog(std::function<void()> beobachter);

    // "Sonderlisten neu einlesen": the text of the box that reports what was read. The panels
    // keep their values; the next save evaluates the whole log with the new lists.
    QString SonderListenNeuEinlesen();

    // --- the settings; a failed write of Log.ini raises platform::Fehler ---
    // "Speichern" of the station data: the ten station keys of `neu` (its other fields are not
    // looked at), the district code upper-cased, all ten written in their order to Log.ini and
    // then taken into memory; a failed write leaves memory as it was. A new own DOK or district
    // code is evaluated over the whole log at the next save.
    void StationsangabenAendern(const IniRecord& neu);
    // The search window's creation reads its position and the automatic-search switch again; the
    // position is kept.
    SuchEinstellungen SuchEinstellungenLaden(const HauptfensterLage& lage);
    // The search window's position, written when it differs from the kept one.
    void SuchPositionSpeichern(int left, int top);
    // The window "Statistik": its place and size from Log.ini, which are kept; without keys it
    // stands beside the main window.
    StatistikLage StatistikLageLaden(const HauptfensterLage& lage);
    // Its place and size, written when they differ from the kept ones.
    void StatistikLageSpeichern(const StatistikLage& neu);
    // "UTC" or "Lokalzeit" of the clock: kept now, written when the program closes.
    void ZeitmodusSetzen(bool utc);
    // The windows' scale (brought to a step within the limits) and "Hoher Kontrast": written to
    // Log.ini at once, then kept.
    void ZoomSetzen(int prozent);
    void KontrastSetzen(bool an);
    // Closing: the main window's position when it moved, then the time mode.
    void BeimSchliessenSpeichern(int logformLeft, int logformTop);

    // --- the copies of LOG.TXT, taken by a worker thread of their own from EinstellungenLaden on
    // --- The copies with their settings, for the one who shows their results (the signal
    // Gesichert, Anzeige); null before EinstellungenLaden.
    const LogSicherung* Sicherung() const { return sicherung_.get(); }
    // "Speichern" of the dialog "Sicherung": written to Log.ini [Sicherung], then taken from the
    // next copy on; a failed write leaves the copies as they were.
    void SicherungsEinstellungenAendern(const SicherungsEinstellungen& neu);
    // "Jetzt sichern": a copy asked for now; the result comes as every other one.
    void JetztSichern();
    // Closing, once the QSOs still waiting for the disk were tried: the last copy asked for when
    // due and waited for, at most `grenze`. Its result, or nothing when no copy was ever asked
    // for.
    std::optional<SicherungsErgebnis>
    SicherungAbschliessen(std::chrono::milliseconds grenze = std::chrono::seconds(15));
    // The program's end: the worker stopped. False when a copy still hangs; the process must then
    // end without destroying its static objects (see LogSicherung::Unterwegs).
    bool SicherungBeenden(std::chrono::milliseconds grenze = std::chrono::seconds(2));

    // The file the log is kept in: LOG.TXT in the working directory.
    static QString LogPfad();
    // The file a correction keeps the previous LOG.TXT in.
    static QString LogSicherungPfad();

private:
    IniRecord ini_;
    LogSpalten log_;
    qint32 qsoNummer_ = 0;
    DoppelIndex doppelte_;
    SonderListen sonderlisten_;
    DokArchiv archiv_;
    LaufendeAuswertung auswertung_;
    LaufendeStatistik statistik_;
    StatistikLage statistikLage_;
    QsoListenModell liste_;
    QList<int> ausstehend_;

    // Writes the waiting QSOs; the message of a failure, or an empty text.
    QString Nachschreiben();
    LogFingerabdruck logStand_;
    std::vector<std::function<void()>> neuesLogBeobachter_;
    // The copies with these settings from now on, made at the first call.
    void SicherungEinrichten(const SicherungsEinstellungen& e);
    LogSicherung::Kopierer kopierer_;
    platform::Uhr systemUhr_;
    const platform::Uhr& uhr_;
    std::unique_ptr<LogSicherung> sicherung_;
};

} // namespace core
