#include "core/LogSicherung.h"

#include "core/LogKorrektur.h"
#include "platform/Dateien.h"
#include "platform/ProfilDatei.h"
#include "platform/Uhr.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimeZone>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

namespace {

// Texts without a static object of their own: a worker left running at the program's end may
// still use them after the static objects are gone.
QString Sektion() {
    return QStringLiteral("Sicherung");
}
QString Zeitformat() {
    return QStringLiteral("yyyyMMdd-HHmmss");
}
// The copies one second may have; past it something else is wrong.
constexpr int MaxZaehler = 9999;
// Workers left running by Beenden that have not finished yet.
std::atomic<int> unterwegs{0};
// How long the worker waits for the request that follows a rewrite of LOG.TXT, and how long the
// destructor waits for a copy still being written.
constexpr auto NachzueglerFrist = std::chrono::milliseconds(500);
constexpr auto AbschiedsFrist = std::chrono::seconds(2);

QString Nativ(const QString& pfad) {
    return QDir::toNativeSeparators(pfad);
}

// The folder, with every missing one above it when `mitEltern`; `fehler` is the errno of the step
// that failed.
bool OrdnerAnlegen(const QString& ordner, bool mitEltern, int& fehler) {
    struct stat st {};
    const QByteArray name = QFile::encodeName(ordner);
    if (::stat(name.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return true;
        fehler = ENOTDIR;
        return false;
    }
    const QString oben = QFileInfo(ordner).absolutePath();
    if (mitEltern && oben != ordner && !OrdnerAnlegen(oben, true, fehler))
        return false;
    if (::mkdir(name.constData(), 0777) == 0)
        return true;
    fehler = errno;
    // Made meanwhile by someone else is as good.
    return fehler == EEXIST && ::stat(name.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The copies in the folder (regular files only, links left alone), newest first.
QList<QFileInfo> Kopien(const QString& ordner) {
    QList<std::pair<std::pair<QString, int>, QFileInfo>> gefunden;
    const QFileInfoList alle =
        QDir(ordner).entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::NoSort);
    for (const QFileInfo& info : alle)
        if (info.isFile() && !info.isSymLink())
            if (const auto rang = SicherungsRang(info.fileName()))
                gefunden.append({*rang, info});
    std::sort(gefunden.begin(), gefunden.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<QFileInfo> kopien;
    for (const auto& [rang, info] : gefunden)
        kopien.append(info);
    return kopien;
}

// The temporary name of this process's copy being written. A second program writing into the
// same folder (two logs saved to one stick) has a name of its own.
QString TemporaerName(pid_t pid) {
    return QStringLiteral("LOG_Kopie-%1.neu").arg(pid);
}

// A temporary file left behind by a process that was killed while it wrote a copy.
void ResteEntfernen(const QDir& ordner) {
    const QRegularExpression muster(QStringLiteral("^LOG_Kopie-([0-9]{1,9})\\.neu$"));
    const pid_t selbst = ::getpid();
    for (const QString& name : ordner.entryList(QDir::Files | QDir::NoSymLinks, QDir::NoSort)) {
        const QRegularExpressionMatch m = muster.match(name);
        if (!m.hasMatch())
            continue;
        const pid_t pid = m.captured(1).toInt();
        if (pid != selbst && ::kill(pid, 0) != 0 && errno == ESRCH)
            QFile::remove(ordner.filePath(name));
    }
}

// The file's first `groesse` bytes, read whole.
bool AnfangLesen(QFile& datei, qint64 groesse, QByteArray& inhalt) {
    inhalt = datei.read(groesse);
    return inhalt.size() == groesse && datei.error() == QFileDevice::NoError;
}

} // namespace

SicherungsEinstellungen SicherungsEinstellungenLesen(const platform::IniDatei& ini) {
    const SicherungsEinstellungen vorgabe;
    SicherungsEinstellungen e;
    e.Ordner = ini.LeseText(Sektion(), QStringLiteral("Ordner"), vorgabe.Ordner).trimmed();
    if (e.Ordner.isEmpty())
        e.Ordner = vorgabe.Ordner;
    e.Alle = ini.LeseGanzzahl(Sektion(), QStringLiteral("Alle"), vorgabe.Alle);
    if (e.Alle < 0)
        e.Alle = vorgabe.Alle;
    e.Anzahl = ini.LeseGanzzahl(Sektion(), QStringLiteral("Anzahl"), vorgabe.Anzahl);
    if (e.Anzahl < 1)
        e.Anzahl = vorgabe.Anzahl;
    return e;
}

void SicherungsEinstellungenSchreiben(platform::IniDatei& ini, const SicherungsEinstellungen& e) {
    ini.SchreibeText(Sektion(), QStringLiteral("Ordner"), e.Ordner);
    ini.SchreibeGanzzahl(Sektion(), QStringLiteral("Alle"), e.Alle);
    ini.SchreibeGanzzahl(Sektion(), QStringLiteral("Anzahl"), e.Anzahl);
}

QString SicherungsOrdner(const QString& logPfad, const QString& ordner) {
    if (QDir::isAbsolutePath(ordner))
        return QDir::cleanPath(ordner);
    return QDir::cleanPath(QFileInfo(logPfad).absolutePath() + u'/' + ordner);
}

QString SicherungsName(const QDateTime& zeit, int zaehler) {
    QString name = QStringLiteral("LOG_") + zeit.toUTC().toString(Zeitformat());
    if (zaehler > 1)
        name += QStringLiteral("_%1").arg(zaehler, 2, 10, QLatin1Char('0'));
    return name + QStringLiteral(".TXT");
}

std::optional<std::pair<QString, int>> SicherungsRang(const QString& name) {
    // "LOG_" yyyyMMdd "-" HHmmss [ "_" counter ] ".TXT"
    constexpr qsizetype Stempel = 15;
    if (!name.startsWith(u"LOG_") || !name.endsWith(u".TXT") || name.size() < 8 + Stempel)
        return std::nullopt;
    const QStringView mitte = QStringView(name).sliced(4, name.size() - 8);
    const QStringView stempel = mitte.first(Stempel);
    const QStringView rest = mitte.sliced(Stempel);
    const auto ziffern = [](QStringView t) {
        return std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    if (!ziffern(stempel.first(8)) || stempel[8] != u'-' || !ziffern(stempel.sliced(9)))
        return std::nullopt;
    int zaehler = 1;
    if (!rest.isEmpty()) {
        if (rest.size() < 3 || rest.size() > 10 || rest[0] != u'_' || !ziffern(rest.sliced(1)))
            return std::nullopt;
        zaehler = rest.sliced(1).toInt();
    }
    QDateTime zeit = QDateTime::fromString(stempel.toString(), Zeitformat());
    zeit.setTimeZone(QTimeZone::utc());
    // Only a name this program writes: a real time, and "_02" but not "_2", "_01" or "_002".
    if (!zeit.isValid() || SicherungsName(zeit, zaehler) != name)
        return std::nullopt;
    return std::pair{stempel.toString(), zaehler};
}

bool SicherungsPlan::Gespeichert(int qsos) {
    geaendert_ = true;
    return alle_ > 0 && qsos > 0 && qsos % alle_ == 0;
}

bool SicherungsPlan::Geaendert() {
    geaendert_ = true;
    return true;
}

LogStand LogStandErmitteln(const QString& logPfad, const QDateTime& utc) {
    LogStand s;
    s.zeit = utc;
    struct stat st {};
    if (::stat(QFile::encodeName(logPfad).constData(), &st) == 0 && S_ISREG(st.st_mode)) {
        s.bekannt = true;
        s.geraet = st.st_dev;
        s.knoten = st.st_ino;
        s.groesse = st.st_size;
    }
    return s;
}

SicherungsErgebnis LogKopieren(const QString& logPfad, const LogStand& stand, const QString& ordner,
                               int anzahl, bool* veraltet) {
    SicherungsErgebnis e;
    e.zeit = stand.zeit;
    if (veraltet)
        *veraltet = false;

    int fehler = 0;
    QString logOrdner = QFileInfo(logPfad).absolutePath();
    if (!logOrdner.endsWith(u'/'))
        logOrdner += u'/';
    const bool beimLog = QDir::cleanPath(ordner).startsWith(logOrdner);
    if (!OrdnerAnlegen(ordner, beimLog, fehler)) {
        e.grund = QStringLiteral("Ordner %1 kann nicht angelegt werden: %2")
                      .arg(Nativ(ordner), qt_error_string(fehler));
        return e;
    }

    // The same rule as the loader and the exports: a regular file only, read whole.
    QFile datei(logPfad);
    if (!platform::RegulaerOeffnen(datei, QIODevice::ReadOnly)) {
        const int warum = errno;
        const QFileInfo info(logPfad);
        e.grund = QStringLiteral("Die Logdatei %1 kann nicht gelesen werden: %2")
                      .arg(Nativ(logPfad), info.exists() && !info.isFile()
                                               ? QStringLiteral("keine gewöhnliche Datei")
                                               : qt_error_string(warum));
        return e;
    }
    QByteArray inhalt;
    bool gelesen = false;
    struct stat st {};
    const bool selbe = stand.bekannt && ::fstat(datei.handle(), &st) == 0 &&
                       static_cast<quint64>(st.st_dev) == stand.geraet &&
                       static_cast<quint64>(st.st_ino) == stand.knoten &&
                       st.st_size >= stand.groesse;
    if (selbe) {
        gelesen = AnfangLesen(datei, stand.groesse, inhalt);
    } else if (stand.bekannt && veraltet) {
        *veraltet = true;
        e.grund = QStringLiteral("Die Logdatei %1 wurde inzwischen ersetzt.").arg(Nativ(logPfad));
        return e;
    } else {
        inhalt = datei.readAll();
        gelesen = datei.error() == QFileDevice::NoError;
    }
    if (!gelesen) {
        e.grund = QStringLiteral("Die Logdatei %1 kann nicht gelesen werden: %2")
                      .arg(Nativ(logPfad), datei.errorString());
        return e;
    }
    datei.close();

    const QDir dir(ordner);
    const QList<QFileInfo> kopien = Kopien(ordner);
    // The newest copy holds these bytes already (a start after a closing, "Jetzt sichern" twice):
    // a second file like it would only push an older state out of the rotation.
    if (!kopien.isEmpty() && kopien.first().size() == inhalt.size()) {
        const platform::DateiInhalt neueste =
            platform::RegulaerLesen(kopien.first().filePath(), inhalt.size());
        if (neueste.stand == platform::DateiInhalt::Gelesen && neueste.bytes == inhalt) {
            e.ok = true;
            e.datei = kopien.first().filePath();
            SicherungenAufraeumen(ordner, anzahl, e.datei);
            return e;
        }
    }

    // A second copy within the same second counts on from the highest one there: a number freed
    // by the rotation would sort the new copy below the older ones of that second. A name taken
    // meanwhile (a second program saving into the same folder) is never replaced: the copy takes
    // the next number.
    const QString sekunde = stand.zeit.toUTC().toString(Zeitformat());
    int zaehler = 1;
    for (const QFileInfo& kopie : kopien)
        if (const auto rang = SicherungsRang(kopie.fileName()); rang && rang->first == sekunde)
            zaehler = std::max(zaehler, rang->second + 1);
    QString ziel = dir.filePath(SicherungsName(stand.zeit, zaehler));
    const auto fehlgeschlagen = [&](const QString& warum) {
        e.grund = QStringLiteral("Die Sicherung %1 kann nicht geschrieben werden: %2")
                      .arg(Nativ(ziel), warum);
        return e;
    };
    ResteEntfernen(dir);
    QFile neu(dir.filePath(TemporaerName(::getpid())));
    QString warum;
    if (!NeueDateiSchreiben(neu, inhalt, &warum))
        return fehlgeschlagen(warum);
    for (;; ziel = dir.filePath(SicherungsName(stand.zeit, ++zaehler))) {
        int nummer = 0;
        const platform::Umbenannt u =
            platform::OhneErsetzenUmbenennen(neu.fileName(), ziel, nummer);
        if (u == platform::Umbenannt::Ja)
            break;
        if (u == platform::Umbenannt::Belegt && zaehler < MaxZaehler)
            continue;
        QFile::remove(neu.fileName());
        return fehlgeschlagen(qt_error_string(u == platform::Umbenannt::Belegt ? EEXIST : nummer));
    }
    platform::OrdnerFlushen(ordner);
    e.ok = true;
    e.datei = ziel;
    SicherungenAufraeumen(ordner, anzahl, ziel);
    return e;
}

SicherungsErgebnis LogKopieren(const QString& logPfad, const QString& ordner, int anzahl,
                               const QDateTime& utc) {
    LogStand jetzt;
    jetzt.zeit = utc;
    return LogKopieren(logPfad, jetzt, ordner, anzahl);
}

void SicherungenAufraeumen(const QString& ordner, int anzahl, const QString& behalten) {
    const QList<QFileInfo> kopien = Kopien(ordner);
    const QString geschont = behalten.isEmpty() ? QString() : QFileInfo(behalten).fileName();
    // The copy just written stays even when its name sorts below older ones (the clock was set
    // back): it is the one state that is surely current.
    int bleiben = std::max(anzahl, 1);
    if (!geschont.isEmpty()) {
        const bool dabei = std::any_of(kopien.begin(), kopien.end(), [&](const QFileInfo& k) {
            return k.fileName() == geschont;
        });
        if (dabei)
            --bleiben;
    }
    for (const QFileInfo& kopie : kopien) {
        if (kopie.fileName() == geschont)
            continue;
        if (bleiben > 0) {
            --bleiben;
            continue;
        }
        QFile::remove(kopie.filePath());
    }
}

SicherungsAnzeige SicherungsAnzeigeFuer(const std::optional<SicherungsErgebnis>& letztes,
                                        const QString& ordner) {
    SicherungsAnzeige a;
    if (!letztes) {
        a.text = QStringLiteral("Sicherung: –");
        a.tipp = QStringLiteral("Noch keine Sicherung in %1").arg(Nativ(ordner));
    } else if (letztes->ok) {
        a.text = QStringLiteral("Sicherung: ") + letztes->zeit.toUTC().toString(u"hh:mm");
        a.tipp = QStringLiteral("Letzte Sicherung: %1").arg(Nativ(letztes->datei));
    } else {
        a.text = QStringLiteral("Sicherung fehlgeschlagen");
        a.tipp = letztes->grund;
        a.fehler = true;
    }
    return a;
}

// What the UI thread and the worker share, always under the lock. It outlives the object when a
// copy hangs at its destruction (a stick that no longer answers), so the worker can finish alone.
struct LogSicherung::Zustand {
    std::mutex sperre;
    std::condition_variable signal;
    QString logPfad;
    QString ordner;
    int anzahl = 20;
    LogStand stand;               // of the newest request
    quint64 angefragt = 0;        // requests so far
    quint64 erledigt = 0;         // the requests up to this one are covered by a finished copy
    bool ende = false;            // the object is going: take no further copy
    bool beendet = false;         // the worker has left
    bool zurueckgelassen = false; // counted in `unterwegs` until the worker has left
    std::optional<SicherungsErgebnis> letztes;
    LogSicherung* besitzer = nullptr; // null once the object is going
    Kopierer kopierer;
};

LogSicherung::LogSicherung(const QString& logPfad, const SicherungsEinstellungen& einstellungen,
                           const platform::Uhr& uhr, QObject* parent, Kopierer kopierer)
    : QObject(parent), uhr_(uhr), logPfad_(QFileInfo(logPfad).absoluteFilePath()),
      einstellungen_(einstellungen), plan_(einstellungen.Alle),
      zustand_(std::make_shared<Zustand>()) {
    zustand_->kopierer = kopierer ? std::move(kopierer)
                                  : Kopierer([](const QString& log, const LogStand& stand,
                                                const QString& ordner, int anzahl, bool* veraltet) {
                                        return LogKopieren(log, stand, ordner, anzahl, veraltet);
                                    });
    zustand_->logPfad = logPfad_;
    zustand_->ordner = SicherungsOrdner(logPfad_, einstellungen_.Ordner);
    zustand_->anzahl = einstellungen_.Anzahl;
    zustand_->besitzer = this;
    arbeiter_ = std::thread(&LogSicherung::Arbeiten, zustand_);
}

LogSicherung::~LogSicherung() {
    Beenden(AbschiedsFrist);
}

bool LogSicherung::Beenden(std::chrono::milliseconds grenze) {
    if (arbeiter_.joinable()) {
        bool verlassen;
        {
            std::unique_lock l(zustand_->sperre);
            zustand_->besitzer = nullptr;
            zustand_->ende = true;
            zustand_->signal.notify_all();
            verlassen = zustand_->signal.wait_for(l, grenze, [&] { return zustand_->beendet; });
            if (!verlassen) {
                zustand_->zurueckgelassen = true;
                ++unterwegs;
            }
        }
        if (verlassen)
            arbeiter_.join();
        else
            arbeiter_.detach();
    }
    std::lock_guard l(zustand_->sperre);
    return zustand_->beendet;
}

int LogSicherung::Unterwegs() {
    return unterwegs;
}

void LogSicherung::SetzeEinstellungen(const SicherungsEinstellungen& einstellungen) {
    einstellungen_ = einstellungen;
    plan_.SetzeAlle(einstellungen.Alle);
    std::lock_guard l(zustand_->sperre);
    zustand_->ordner = SicherungsOrdner(logPfad_, einstellungen.Ordner);
    zustand_->anzahl = einstellungen.Anzahl;
}

QString LogSicherung::Ordner() const {
    return SicherungsOrdner(logPfad_, einstellungen_.Ordner);
}

void LogSicherung::Start(int qsos) {
    if (plan_.Start(qsos))
        Anfordern();
}

void LogSicherung::Gespeichert(int qsos) {
    if (plan_.Gespeichert(qsos))
        Anfordern();
}

void LogSicherung::Geaendert() {
    if (plan_.Geaendert())
        Anfordern();
}

void LogSicherung::JetztSichern() {
    Anfordern();
}

void LogSicherung::Anfordern() {
    // The state is taken here, at the moment, so that the copy shows the file as it is now even
    // when the worker comes to it only after further saves.
    const LogStand stand = LogStandErmitteln(logPfad_, uhr_.Jetzt().toUTC());
    std::lock_guard l(zustand_->sperre);
    if (zustand_->ende)
        return;
    zustand_->stand = stand;
    ++zustand_->angefragt;
    zustand_->signal.notify_all();
}

bool LogSicherung::Abwarten(std::chrono::milliseconds grenze) const {
    std::unique_lock l(zustand_->sperre);
    const quint64 auftrag = zustand_->angefragt;
    return zustand_->signal.wait_for(l, grenze, [&] { return zustand_->erledigt >= auftrag; });
}

std::optional<SicherungsErgebnis> LogSicherung::Schliessen(int qsos,
                                                           std::chrono::milliseconds grenze) {
    if (plan_.Schliessen(qsos))
        Anfordern();
    std::optional<SicherungsErgebnis> e;
    const bool fertig = Abwarten(grenze);
    {
        std::lock_guard l(zustand_->sperre);
        if (zustand_->angefragt == 0)
            return letztes_;
        if (fertig) {
            e = zustand_->letztes;
        } else {
            e = SicherungsErgebnis{};
            e->zeit = zustand_->stand.zeit;
            e->grund =
                QStringLiteral("Die Sicherung nach %1 ist nach %2 Sekunden noch nicht fertig.")
                    .arg(Nativ(zustand_->ordner))
                    .arg(std::chrono::duration_cast<std::chrono::seconds>(grenze).count());
        }
    }
    letztes_ = e;
    return e;
}

SicherungsAnzeige LogSicherung::Anzeige() const {
    return SicherungsAnzeigeFuer(letztes_, Ordner());
}

void LogSicherung::Uebernehmen(const SicherungsErgebnis& ergebnis) {
    letztes_ = ergebnis;
    emit Gesichert(ergebnis);
}

void LogSicherung::Arbeiten(std::shared_ptr<Zustand> z) {
    std::unique_lock l(z->sperre);
    for (;;) {
        z->signal.wait(l, [&] { return z->ende || z->erledigt < z->angefragt; });
        if (z->ende)
            break;
        const quint64 auftrag = z->angefragt;
        const LogStand stand = z->stand;
        const QString logPfad = z->logPfad;
        const QString ordner = z->ordner;
        const int anzahl = z->anzahl;
        l.unlock();
        bool veraltet = false;
        SicherungsErgebnis e = z->kopierer(logPfad, stand, ordner, anzahl, &veraltet);
        l.lock();
        if (veraltet) {
            // LOG.TXT was rewritten (a correction) after this request; the request of that
            // rewrite follows at once and is the one to copy. Without one, someone else replaced
            // the file, and the copy is of the file as it is.
            z->signal.wait_for(l, NachzueglerFrist,
                               [&] { return z->ende || z->angefragt != auftrag; });
            if (z->ende)
                break;
            if (z->angefragt != auftrag)
                continue;
            LogStand jetzt;
            jetzt.zeit = stand.zeit;
            l.unlock();
            e = z->kopierer(logPfad, jetzt, ordner, anzahl, nullptr);
            l.lock();
        }
        z->erledigt = auftrag;
        z->letztes = e;
        // Posted while the lock is held: the object cannot go between the look and the post, and
        // an event still waiting when it goes is dropped with it.
        if (LogSicherung* b = z->besitzer)
            QMetaObject::invokeMethod(
                b, [b, e] { b->Uebernehmen(e); }, Qt::QueuedConnection);
        z->signal.notify_all();
    }
    z->beendet = true;
    if (z->zurueckgelassen)
        --unterwegs;
    z->signal.notify_all();
}

} // namespace core
