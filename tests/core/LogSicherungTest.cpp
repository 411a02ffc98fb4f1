// The copies of LOG.TXT taken while logging: the settings, the names and their order, when a copy
// is due, what a copy holds, the rotation, and the failures that must neither stop the logging
// nor leave a half copy under a copy's name.
#include "core/LogSicherung.h"
#include "core/Kontest.h"
#include "core/LogDatei.h"
#include "platform/Codepage.h"
#include "platform/ProfilDatei.h"
#include "support/TestUmgebung.h"
#include "support/TextAusgabe.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <cerrno>
#include <cstring>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace core;
using testsupport::FesteUhr;
using testsupport::TestWelt;

namespace {

// The log's header line with its CRLF. Every copy of a whole log starts with it, and
// FruehererStand and Saetze depend on that.
const QByteArray Kopf = QByteArray(LogKopfzeile) + "\r\n";

// Builds the values of one QSO. Only the call changes with n, so the records of different QSOs
// differ in their bytes: Qso(7) gives the call "QA7X" and the same date, time, reports and mode as
// every other.
QsoWerte Qso(int n) {
    return {"13.12.2026", "18:05:00", QStringLiteral("QA%1X").arg(n), "59", "K32", "59", "K01", "2",
            "",           "SSB"};
}

QByteArray Lies(const QString& pfad) {
    QFile f(pfad);
    // An empty array stands for a file that cannot be opened, so a missing copy compares unequal
    // to any real state instead of stopping the test.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Everything in a folder, by name, hidden and special files included.
QStringList Inhalt(const QString& ordner) {
    // Hidden and system entries are listed too, so a leftover temporary file or special file in a
    // copy folder would make an "is empty" or exact-list check fail.
    return QDir(ordner).entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

QStringList Kopiennamen(const QString& ordner) {
    QStringList namen = Inhalt(ordner);
    // Only names SicherungsRang accepts count as copies; foreign files in the same folder are
    // dropped from the list.
    namen.removeIf([](const QString& n) { return !SicherungsRang(n); });
    return namen;
}

// A whole earlier state of `log`: its header, then whole records up to a line end.
bool FruehererStand(const QByteArray& kopie, const QByteArray& log) {
    // A copy passes only if it begins with the header, ends on a line end and is a prefix of the
    // final log. Records hold no line breaks, so a prefix ending in CRLF ends on a record
    // boundary. With a log of header plus 3 records, header plus 2 records passes; header plus 2.5
    // records fails the line-end check.
    return kopie.startsWith(Kopf) && kopie.endsWith("\r\n") && log.startsWith(kopie);
}

int Saetze(const QByteArray& log) {
    // Each record and the header end in exactly one LF, so the record count is LFs minus one. For
    // example, header plus 10 records has 11 LFs and gives 10. An empty array gives -1.
    return static_cast<int>(log.count('\n')) - 1;
}

// A contest started in a test world with [Sicherung] in its Log.ini: the contest takes the copies
// at its own moments.
struct Logbetrieb {
    explicit Logbetrieb(const SicherungsEinstellungen& e, const QByteArray& log = {}) {
        // LOG.TXT is written only when the test gives content; otherwise the contest starts with
        // no log file.
        if (!log.isEmpty())
            welt.Schreibe(QStringLiteral("LOG.TXT"), log);
        platform::IniDatei ini(welt.LogIni());
        // The [Sicherung] section must be in Log.ini before EinstellungenLaden runs, or the
        // contest would read no copy settings.
        SicherungsEinstellungenSchreiben(ini, e);
        k.EinstellungenLaden({5, 5, 655});
        // Loading the log after the settings lets the copy planning see the loaded count: a
        // non-empty log gets its copy at the start.
        k.LogLaden();
    }
    // True only when the QSO reached LOG.TXT on disk; copies are taken by the contest as a side
    // effect of this call.
    bool Speichern(int n) { return k.Speichern(Qso(n)).aufPlatte; }
    // Dereferenced without a check; the tests using it rely on the contest having built its
    // LogSicherung while loading.
    const LogSicherung& Sicherung() const { return *k.Sicherung(); }
    QString Ordner() const { return welt.Pfad(QStringLiteral("Sicherung")); }

    TestWelt welt;
    // Local time 19:05 on 13.12.2026. Copy names are in UTC, one hour earlier here, so the first
    // name reads 180500. Tests move the time on with addSecs.
    FesteUhr uhr{QDateTime(QDate(2026, 12, 13), QTime(19, 5, 0))};
    // Declared after welt and uhr, so both are already constructed when the contest takes the
    // clock's address; members initialise in declaration order.
    Kontest k{nullptr, {}, &uhr};
};

} // namespace

TEST(Sicherung, SettingsInLogIni) {
    struct Fall {
        const char* ini;
        QString ordner;
        int alle;
        int anzahl;
    };
    // An empty Log.ini gives the defaults "Sicherung", every 10, keep 20. Section and key names
    // match regardless of case. A blank folder, a negative interval or a zero count fall back to
    // the default. Alle=0 is kept, and so is Anzahl=1 beside a non-numeric Alle.
    const Fall faelle[] = {
        {"", "Sicherung", 10, 20},
        {"[sicherung]\r\nordner=/media/stick/log\r\nalle=0\r\nanzahl=3\r\n", "/media/stick/log", 0,
         3},
        {"[Sicherung]\r\nOrdner=  \r\nAlle=-1\r\nAnzahl=0\r\n", "Sicherung", 10, 20},
        {"[Sicherung]\r\nAlle=viele\r\nAnzahl=1\r\n", "Sicherung", 10, 1},
    };
    for (const Fall& f : faelle) {
        TestWelt welt;
        welt.Schreibe("Log.ini", f.ini);
        const SicherungsEinstellungen e =
            SicherungsEinstellungenLesen(platform::IniDatei(welt.LogIni()));
        EXPECT_EQ(e.Ordner, f.ordner) << f.ini;
        EXPECT_EQ(e.Alle, f.alle) << f.ini;
        EXPECT_EQ(e.Anzahl, f.anzahl) << f.ini;
    }
    TestWelt welt;
    welt.Schreibe("Log.ini", "[Einstellung]\r\nUTC=1\r\n");
    platform::IniDatei ini(welt.LogIni());
    // Writing appends the section after the existing one in CRLF lines and leaves [Einstellung] as
    // it was.
    SicherungsEinstellungenSchreiben(ini, {"../Stick", 5, 7});
    EXPECT_EQ(welt.Lies("Log.ini"),
              "[Einstellung]\r\nUTC=1\r\n[Sicherung]\r\nOrdner=../Stick\r\nAlle=5\r\nAnzahl=7\r\n");
    // The same IniDatei object answers with the values it just wrote, so no reload is needed
    // between writing and reading.
    const SicherungsEinstellungen e = SicherungsEinstellungenLesen(ini);
    EXPECT_EQ(e.Ordner, "../Stick");
    EXPECT_EQ(e.Alle, 5);
    EXPECT_EQ(e.Anzahl, 7);
}

TEST(Sicherung, FolderBesideTheLogOrAbsolute) {
    // A relative setting is resolved against the folder holding the log, not the working
    // directory.
    EXPECT_EQ(SicherungsOrdner("/home/op/abend/LOG.TXT", "Sicherung"), "/home/op/abend/Sicherung");
    // "../" is resolved and the trailing slash dropped: /home/op/abend plus ../Kopien/ gives
    // /home/op/Kopien.
    EXPECT_EQ(SicherungsOrdner("/home/op/abend/LOG.TXT", "../Kopien/"), "/home/op/Kopien");
    EXPECT_EQ(SicherungsOrdner("/home/op/abend/LOG.TXT", "/media/stick"), "/media/stick");
    // A relative log path is taken from the working directory, where the program keeps LOG.TXT.
    EXPECT_EQ(SicherungsOrdner("LOG.TXT", "Sicherung"), QDir::current().filePath("Sicherung"));
}

TEST(Sicherung, NamesAreUtcAndSortInTheirOrder) {
    // Local 20:05:12 in winter is 19:05:12 UTC, which is the time the name carries.
    const QDateTime winter(QDate(2026, 12, 13), QTime(20, 5, 12)); // Berlin, UTC+1
    EXPECT_EQ(SicherungsName(winter), "LOG_20261213-190512.TXT");
    // A counter of 2 or more is appended as two digits after "_". Counter 1, the default, adds
    // nothing.
    EXPECT_EQ(SicherungsName(winter, 2), "LOG_20261213-190512_02.TXT");
    EXPECT_EQ(SicherungsName(winter, 12), "LOG_20261213-190512_12.TXT");
    // On 1 July, 01:00 in summer time (UTC+2) is 23:00 UTC on the day before, so the date in the
    // name falls back to 30 June.
    EXPECT_EQ(SicherungsName(QDateTime(QDate(2026, 7, 1), QTime(1, 0, 0))),
              "LOG_20260630-230000.TXT");

    // Sorted by name, a day's copies stand in the order they were taken.
    QStringList namen;
    // Plain sorting must keep taking order. "190512.TXT" precedes "190512_02" because '.' sorts
    // before '_'; "_02" precedes "_10" digit by digit; and "190512_10" precedes "190513" at the
    // seconds.
    for (const auto& [t, z] : {std::pair{QTime(20, 5, 12), 1},
                               {QTime(20, 5, 12), 2},
                               {QTime(20, 5, 12), 10},
                               {QTime(20, 5, 13), 1}})
        namen << SicherungsName(QDateTime(QDate(2026, 12, 13), t), z);
    QStringList sortiert = namen;
    sortiert.sort();
    EXPECT_EQ(sortiert, namen);
    // Each rank is dereferenced, so every generated name must be accepted; ranks must rise in the
    // same order as the names.
    for (qsizetype i = 1; i < namen.size(); ++i)
        EXPECT_LT(*SicherungsRang(namen[i - 1]), *SicherungsRang(namen[i]))
            << namen[i].toStdString();

    // Each of these fails the name pattern in one way: lower case, an extra suffix, a '-' counter,
    // a one- or three-digit counter, "_01" (counter 1 is never written), month 13, hour 25, a
    // short or long time, another extension, a leading blank.
    for (const char* fremd :
         {"LOG.TXT", "LOG.BAK", "log_20261213-190512.txt", "LOG_20261213-190512.TXT.bak",
          "LOG_20261213-190512-2.TXT", "LOG_20261213-190512_2.TXT", "LOG_20261213-190512_01.TXT",
          "LOG_20261213-190512_002.TXT", "LOG_20261313-190512.TXT", "LOG_20261213-250512.TXT",
          "LOG_2026.TXT", "LOG_20261213-1905120.TXT", "LOG_Kopie-123.neu",
          " LOG_20261213-190512.TXT"})
        EXPECT_FALSE(SicherungsRang(QString::fromLatin1(fremd))) << fremd;
}

TEST(Sicherung, WhenACopyIsDue) {
    SicherungsPlan zehn(10);
    // At the start a copy is due only when the log holds QSOs: 0 gives none, 1 gives one.
    EXPECT_FALSE(zehn.Start(0));
    EXPECT_TRUE(zehn.Start(1));
    EXPECT_FALSE(zehn.Schliessen(0)) << "nothing logged, nothing changed";
    // With an interval of 10, saves bring 1 to 23 QSOs and only counts 10 and 20 are due.
    QList<int> faellig;
    for (int qsos = 1; qsos <= 23; ++qsos)
        if (zehn.Gespeichert(qsos))
            faellig << qsos;
    EXPECT_EQ(faellig, (QList<int>{10, 20}));
    // The count is the log's: a log loaded with 17 QSOs gets its copy at its 20th.
    EXPECT_FALSE(zehn.Gespeichert(18));
    // Being due depends on the count alone, not on how many saves came since the last copy, so 30
    // is due right after 23.
    EXPECT_TRUE(zehn.Gespeichert(30));

    SicherungsPlan nie(0);
    for (int qsos = 0; qsos <= 30; ++qsos)
        EXPECT_FALSE(nie.Gespeichert(qsos));
    // An interval of 0 turns off the copies on saving, but a log with QSOs is still copied at the
    // start.
    EXPECT_TRUE(nie.Start(4));

    SicherungsPlan geloescht(10);
    // A fresh plan counts as changed, so closing with an empty log still takes a copy.
    EXPECT_TRUE(geloescht.Geaendert());
    EXPECT_TRUE(geloescht.Schliessen(0)) << "the last QSO was deleted: the empty log is copied";
}

TEST(Sicherung, TwentyThreeSavesLeaveTheCopiesOfTheTenthTheTwentiethAndTheClosing) {
    // Copy every 10 QSOs and keep 3. Starting empty, no start copy is taken, and the three kept
    // copies are exactly the 10th, the 20th and the closing.
    Logbetrieb b({"Sicherung", 10, 3});
    // Counts Gesichert emissions; wait() runs the event loop until the next one or the timeout.
    QSignalSpy gesichert(b.k.Sicherung(), &LogSicherung::Gesichert);
    EXPECT_EQ(b.Sicherung().Anzeige().text, "Sicherung: –");
    for (int n = 1; n <= 23; ++n) {
        // A minute before each save: the 10th save is at 19:15 local, named 181500, and the 20th
        // is at 18:25 UTC.
        b.uhr.jetzt = b.uhr.jetzt.addSecs(60);
        ASSERT_TRUE(b.Speichern(n));
        // An operator takes longer than a copy between two QSOs; the test waits for it.
        if (n % 10 == 0) {
            ASSERT_TRUE(gesichert.wait(10000)) << "no copy after QSO " << n;
        }
    }
    EXPECT_EQ(b.Sicherung().Anzeige().text, "Sicherung: 18:25");
    // After 23 saves the clock stands at 19:28; one more minute makes the closing copy 18:29 UTC.
    b.uhr.jetzt = b.uhr.jetzt.addSecs(60);
    const std::optional<SicherungsErgebnis> zuletzt = b.k.SicherungAbschliessen();
    ASSERT_TRUE(zuletzt && zuletzt->ok) << (zuletzt ? zuletzt->grund.toStdString() : "none");
    // Lets a queued Gesichert from the closing copy arrive, so the count of 3 includes it.
    QCoreApplication::processEvents();
    EXPECT_EQ(gesichert.count(), 3) << "no copy at another moment";

    const QByteArray log = b.welt.Lies("LOG.TXT");
    const QStringList namen = Inhalt(b.Ordner());
    ASSERT_EQ(namen, (QStringList{"LOG_20261213-181500.TXT", "LOG_20261213-182500.TXT",
                                  "LOG_20261213-182900.TXT"}));
    QList<int> saetze;
    for (const QString& name : namen) {
        const QByteArray kopie = Lies(QDir(b.Ordner()).filePath(name));
        EXPECT_TRUE(FruehererStand(kopie, log)) << name.toStdString();
        saetze << Saetze(kopie);
    }
    // The copies hold 10, 20 and 23 records, the log as it stood at each moment.
    EXPECT_EQ(saetze, (QList<int>{10, 20, 23}));
    EXPECT_EQ(Lies(zuletzt->datei), log);
    EXPECT_EQ(zuletzt->datei, QDir(b.Ordner()).filePath(namen.last()));
    const SicherungsAnzeige a = b.Sicherung().Anzeige();
    EXPECT_EQ(a.text, "Sicherung: 18:29");
    EXPECT_FALSE(a.fehler);
}

TEST(Sicherung, CorrectionsDeletionsAndTheStartAreCopiedAsTheFileIsThen) {
    // Five records in the file's code page, so the contest loads a non-empty log and copies it at
    // the start.
    QByteArray log = Kopf;
    for (int n = 1; n <= 5; ++n)
        log += platform::TextNachAnsi(LogZeile(Qso(n))) + "\r\n";
    Logbetrieb b({"Sicherung", 10, 20}, log);
    QSignalSpy gesichert(b.k.Sicherung(), &LogSicherung::Gesichert);
    QList<QByteArray> staende;
    // The start copy is asynchronous; the file is read after the signal and is the state the copy
    // must match.
    ASSERT_TRUE(gesichert.wait(10000)) << "no copy at the start";
    staende << b.welt.Lies("LOG.TXT");

    QsoWerte q = b.k.Log().Qso(2);
    q.DokEin = "K06";
    // A correction is a moment of its own and is copied even though the interval of 10 is not
    // reached.
    ASSERT_TRUE(b.k.QsoErsetzen(2, q).ok);
    ASSERT_TRUE(gesichert.wait(10000)) << "no copy after the correction";
    staende << b.welt.Lies("LOG.TXT");

    ASSERT_TRUE(b.k.QsoLoeschen(0).ok);
    ASSERT_TRUE(gesichert.wait(10000)) << "no copy after the deletion";
    staende << b.welt.Lies("LOG.TXT");

    // The clock stood still: the copies of one second are counted on.
    const QStringList namen = Inhalt(b.Ordner());
    // All three copies fall in 18:05:00 UTC, so they are told apart by the counter: none, _02,
    // _03.
    ASSERT_EQ(namen, (QStringList{"LOG_20261213-180500.TXT", "LOG_20261213-180500_02.TXT",
                                  "LOG_20261213-180500_03.TXT"}));
    for (int i = 0; i < namen.size(); ++i)
        EXPECT_EQ(Lies(QDir(b.Ordner()).filePath(namen[i])), staende[i]) << i;

    // Closing unchanged: the newest copy holds the file already, no second one like it.
    const std::optional<SicherungsErgebnis> zuletzt = b.k.SicherungAbschliessen();
    // Closing with nothing changed still gives a result, naming the newest copy rather than
    // writing another.
    ASSERT_TRUE(zuletzt && zuletzt->ok);
    EXPECT_EQ(QFileInfo(zuletzt->datei).fileName(), namen.last());
    EXPECT_EQ(Inhalt(b.Ordner()), namen);
}

TEST(Sicherung, ACopyHoldsTheFileAsItWasAtTheRequest) {
    TestWelt welt;
    const QString ordner = welt.Pfad("Sicherung");
    const QDateTime zeit(QDate(2026, 12, 13), QTime(18, 5, 0), QTimeZone::utc());
    const QByteArray damals = Kopf + platform::TextNachAnsi(LogZeile(Qso(1))) + "\r\n";
    welt.Schreibe("LOG.TXT", damals);
    // Records which file state the request saw; the copy later holds that state, not what the file
    // has become.
    const LogStand stand = LogStandErmitteln(welt.LogTxt(), zeit);

    // Saved further before the worker came to it: the copy is still the file of the request.
    {
        QFile f(welt.LogTxt());
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(platform::TextNachAnsi(LogZeile(Qso(2))) + "\r\n");
    }
    bool veraltet = true;
    // The file has grown since the request; the copy still holds only the bytes of the request,
    // and veraltet is cleared to show the state was found.
    SicherungsErgebnis e = LogKopieren(welt.LogTxt(), stand, ordner, 20, &veraltet);
    ASSERT_TRUE(e.ok) << e.grund.toStdString();
    EXPECT_FALSE(veraltet);
    EXPECT_EQ(Lies(e.datei), damals);
    EXPECT_EQ(QFileInfo(e.datei).fileName(), "LOG_20261213-180500.TXT");

    // Rewritten meanwhile (a correction renames a new file over it): that state is gone, the
    // worker is told so and nothing is written ...
    const QByteArray neu = Kopf + platform::TextNachAnsi(LogZeile(Qso(3))) + "\r\n";
    // Replacing the file gives it a new identity. The state taken at 640 belongs to that file, and
    // the next replacement, with its record twice, makes that state unreachable.
    ASSERT_TRUE(DateiErsetzen(welt.LogTxt(), neu));
    const LogStand vorher = LogStandErmitteln(welt.LogTxt(), zeit.addSecs(1));
    ASSERT_TRUE(DateiErsetzen(welt.LogTxt(), neu + neu.mid(Kopf.size())));
    // With a veraltet pointer, an unreachable state is a failure that sets the flag and writes
    // nothing, so the folder still holds the first copy only.
    e = LogKopieren(welt.LogTxt(), vorher, ordner, 20, &veraltet);
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(veraltet);
    EXPECT_EQ(Kopiennamen(ordner), QStringList{"LOG_20261213-180500.TXT"});
    // ... and without a request to follow, the file as it is now is copied.
    e = LogKopieren(welt.LogTxt(), vorher, ordner, 20);
    // Without the pointer, the same unreachable state falls back to the current file.
    ASSERT_TRUE(e.ok) << e.grund.toStdString();
    EXPECT_EQ(Lies(e.datei), welt.Lies("LOG.TXT"));
}

TEST(Sicherung, SavesFasterThanTheCopiesLeaveOnlyWholeEarlierStates) {
    // Every save is due and 1000 are kept, so no rotation interferes; 40 fast saves can outrun the
    // worker.
    Logbetrieb b({"Sicherung", 1, 1000});
    for (int n = 1; n <= 40; ++n)
        ASSERT_TRUE(b.Speichern(n));
    const std::optional<SicherungsErgebnis> zuletzt = b.k.SicherungAbschliessen();
    ASSERT_TRUE(zuletzt && zuletzt->ok) << (zuletzt ? zuletzt->grund.toStdString() : "none");

    const QByteArray log = b.welt.Lies("LOG.TXT");
    EXPECT_EQ(Lies(zuletzt->datei), log);
    // Requests that came while a copy was written were taken together: at most one copy each,
    // each the file as one request saw it, and in the order of their names.
    const QStringList namen = Inhalt(b.Ordner());
    ASSERT_FALSE(namen.isEmpty());
    // Requests that waited were merged, so there can be fewer copies than saves, never more.
    EXPECT_LE(namen.size(), 40);
    int vorher = 0;
    for (const QString& name : namen) {
        ASSERT_TRUE(SicherungsRang(name)) << name.toStdString();
        const QByteArray kopie = Lies(QDir(b.Ordner()).filePath(name));
        EXPECT_TRUE(FruehererStand(kopie, log)) << name.toStdString();
        // Each copy must hold strictly more records than the one named before it; a name's order
        // is its state's order.
        EXPECT_GT(Saetze(kopie), vorher) << name.toStdString();
        vorher = Saetze(kopie);
    }
    // The last copy, the closing one, holds all 40 records.
    EXPECT_EQ(vorher, 40);
}

TEST(Sicherung, AFailureLetsTheLoggingGoOnAndIsTriedAgainAtTheNextMoment) {
    // A folder under /proc cannot be created, so every copy fails; every 2 QSOs makes the second
    // save a moment.
    Logbetrieb b({"/proc/nirgends", 2, 20});
    QSignalSpy gesichert(b.k.Sicherung(), &LogSicherung::Gesichert);
    ASSERT_TRUE(b.Speichern(1));
    ASSERT_TRUE(b.Speichern(2));
    // Gesichert is emitted for a failed copy too; the wait ends on the failure.
    ASSERT_TRUE(gesichert.wait(10000));
    ASSERT_TRUE(b.Speichern(3)) << "logging goes on";
    EXPECT_EQ(b.k.Log().Anzahl(), 3);
    const SicherungsAnzeige a = b.Sicherung().Anzeige();
    EXPECT_EQ(a.text, "Sicherung fehlgeschlagen");
    EXPECT_TRUE(a.fehler);
    EXPECT_TRUE(a.tipp.startsWith("Ordner /proc/nirgends kann nicht angelegt werden: "))
        << a.tipp.toStdString();
    // The tip must be longer than its fixed start, so the system's error text is appended.
    EXPECT_GT(a.tipp.size(),
              QStringLiteral("Ordner /proc/nirgends kann nicht angelegt werden: ").size())
        << "the system's reason follows";

    // The stick is back (here: a folder that can be written): the next moment copies.
    b.k.SicherungsEinstellungenAendern({"Sicherung", 2, 20});
    // The 4th save is again a multiple of 2 and copies into the new folder; the clock never moved,
    // so the name is 180500.
    ASSERT_TRUE(b.Speichern(4));
    ASSERT_TRUE(gesichert.wait(10000));
    EXPECT_EQ(b.Sicherung().Anzeige().text, "Sicherung: 18:05");
    EXPECT_EQ(Kopiennamen(b.Ordner()), QStringList{"LOG_20261213-180500.TXT"});
    EXPECT_EQ(Lies(b.Sicherung().Letztes()->datei), b.welt.Lies("LOG.TXT"));
}

TEST(Sicherung, WhatCannotBeCopiedIsNamedAndNothingIsLeft) {
    struct Fall {
        const char* name;
        std::function<void(const TestWelt&)> vorbereiten;
        QString ordner; // relative to the test world
        QString anfang; // of the reason, "@" standing for the test world's folder
        bool nurOhneRoot;
    };
    // Most cases need a log to read, so their failure comes from the folder or the copy file.
    const auto mitLog = [](const TestWelt& w) { w.Schreibe("LOG.TXT", Kopf); };
    const Fall faelle[] = {
        {"folder under /proc", mitLog, "/proc/nirgends",
         "Ordner /proc/nirgends kann nicht angelegt werden: ", false},
        {"folder under a file",
         [&](const TestWelt& w) {
             mitLog(w);
             w.Schreibe("Datei", "x");
         },
         "Datei/Sicherung", "Ordner @/Datei/Sicherung kann nicht angelegt werden: ", false},
        {"folder not writable",
         [&](const TestWelt& w) {
             mitLog(w);
             QDir().mkdir(w.Pfad("fest"));
             ::chmod(QFile::encodeName(w.Pfad("fest")).constData(), 0555);
         },
         "fest",
         "Die Sicherung @/fest/LOG_20261213-180500.TXT kann nicht geschrieben werden: ", true},
        {"no LOG.TXT", [](const TestWelt&) {}, "Sicherung",
         "Die Logdatei @/LOG.TXT kann nicht gelesen werden: ", false},
        {"LOG.TXT a FIFO",
         [](const TestWelt& w) { ::mkfifo(QFile::encodeName(w.LogTxt()).constData(), 0644); },
         "Sicherung", "Die Logdatei @/LOG.TXT kann nicht gelesen werden: keine gewöhnliche Datei",
         false},
        {"LOG.TXT a folder", [](const TestWelt& w) { QDir().mkdir(w.LogTxt()); }, "Sicherung",
         "Die Logdatei @/LOG.TXT kann nicht gelesen werden: keine gewöhnliche Datei", false},
    };
    const QDateTime zeit(QDate(2026, 12, 13), QTime(18, 5, 0), QTimeZone::utc());
    for (const Fall& f : faelle) {
        if (f.nurOhneRoot && ::geteuid() == 0)
            continue; // root writes into every folder; the read-only stick below stands in
        TestWelt welt;
        f.vorbereiten(welt);
        const QString ordner = SicherungsOrdner(welt.LogTxt(), f.ordner);
        // The overload taking a time copies the file as it is now and names the copy from that
        // time.
        const SicherungsErgebnis e = LogKopieren(welt.LogTxt(), ordner, 20, zeit);
        EXPECT_FALSE(e.ok) << f.name;
        // The expected text names the log's absolute folder, as the reasons do.
        const QString anfang =
            QString(f.anfang).replace(u'@', QFileInfo(welt.LogTxt()).absolutePath());
        EXPECT_TRUE(e.grund.startsWith(anfang)) << f.name << ": " << e.grund.toStdString();
        // Only reasons that end in a blank are followed by a system text; the "keine gewöhnliche
        // Datei" cases end with their fixed words.
        if (anfang.endsWith(u' ')) {
            EXPECT_GT(e.grund.size(), anfang.size()) << f.name << ": the system's reason follows";
        }
        // Where the folder was made or existed, the failure left nothing in it, not even a
        // temporary file.
        if (QFileInfo(ordner).isDir()) {
            EXPECT_TRUE(Inhalt(ordner).isEmpty()) << f.name;
        }
        // The tip shown for a failed copy is exactly the reason.
        EXPECT_EQ(SicherungsAnzeigeFuer(e, ordner).tipp, e.grund);
    }
}

TEST(Sicherung, TheRotationDeletesOnlyTheOldestCopies) {
    TestWelt welt;
    const QString ordner = welt.Pfad("Sicherung");
    QDir().mkdir(ordner);
    const QDir dir(ordner);
    // Five genuine names, already in rank order; keeping 2 must delete the first three.
    const QStringList kopien = {"LOG_20261212-230000.TXT", "LOG_20261213-190512.TXT",
                                "LOG_20261213-190512_02.TXT", "LOG_20261213-190512_10.TXT",
                                "LOG_20261213-190513.TXT"};
    const QStringList fremde = {"LOG.TXT",
                                "LOG.BAK",
                                "log_20261201-000000.txt",
                                "LOG_20261201-000000.TXT.bak",
                                "LOG_20261201-000000-2.TXT",
                                "LOG_20261201-000000_2.TXT",
                                "LOG_20261301-000000.TXT",
                                "LOG_2026.TXT",
                                "LOG_Kopie-1.neu",
                                "Notizen.txt"};
    // Each file holds its own name, so a later check can tell which one survived unchanged.
    for (const QString& n : kopien + fremde)
        welt.Schreibe("Sicherung/" + n, n.toLatin1());
    // Named like copies, but a folder and a link: neither is one of ours.
    ASSERT_TRUE(dir.mkdir("LOG_20000101-000000.TXT"));
    welt.Schreibe("Ziel.TXT", "bleibt");
    // The link points outside the folder; the rotation must neither delete the link nor touch
    // Ziel.TXT through it.
    ASSERT_TRUE(QFile::link(welt.Pfad("Ziel.TXT"), dir.filePath("LOG_20000101-000001.TXT")));
    const QStringList andere =
        fremde + QStringList{"LOG_20000101-000000.TXT", "LOG_20000101-000001.TXT"};

    SicherungenAufraeumen(ordner, 2);
    // kopien.mid(3) is "_10" and "190513", the two newest genuine copies; every foreign entry
    // stays.
    QStringList erwartet = andere + kopien.mid(3);
    erwartet.sort();
    EXPECT_EQ(Inhalt(ordner), erwartet);
    EXPECT_EQ(welt.Lies("Ziel.TXT"), "bleibt");

    // The copy just written stays even when a clock set back gave it the oldest name.
    welt.Schreibe("Sicherung/LOG_20250101-000000.TXT", "neu");
    // The path in the third argument is never deleted, although its 2025 name ranks oldest. It
    // counts toward the two kept, so besides it only the newest other, 190513, stays and "_10"
    // goes.
    SicherungenAufraeumen(ordner, 2, dir.filePath("LOG_20250101-000000.TXT"));
    erwartet = andere + QStringList{"LOG_20250101-000000.TXT", "LOG_20261213-190513.TXT"};
    erwartet.sort();
    EXPECT_EQ(Inhalt(ordner), erwartet);

    // A copy taken into a full rotation pushes out the oldest; the others stay as they were.
    welt.Schreibe("LOG.TXT", Kopf);
    // A copy into a rotation of 2 at 14.12 00:00 UTC. The new copy and 190513 stay, and the 2025
    // copy, no longer protected, is removed as the oldest.
    const SicherungsErgebnis e = LogKopieren(
        welt.LogTxt(), ordner, 2, QDateTime(QDate(2026, 12, 14), QTime(0, 0), QTimeZone::utc()));
    ASSERT_TRUE(e.ok) << e.grund.toStdString();
    erwartet = andere + QStringList{"LOG_20261213-190513.TXT", "LOG_20261214-000000.TXT"};
    erwartet.sort();
    EXPECT_EQ(Inhalt(ordner), erwartet);
    // The surviving older copy still holds its own name as bytes, so it was not rewritten.
    EXPECT_EQ(welt.Lies("Sicherung/LOG_20261213-190513.TXT"), "LOG_20261213-190513.TXT");
}

TEST(Sicherung, ANameThatIsTakenIsNeverReplaced) {
    TestWelt welt;
    welt.Schreibe("LOG.TXT", Kopf);
    const QString ordner = welt.Pfad("Sicherung");
    const QDir dir(ordner);
    // The first free name is taken by a folder and the second, at 816, by a link whose target does
    // not exist; neither may be replaced or followed.
    ASSERT_TRUE(QDir().mkpath(dir.filePath("LOG_20261213-180500.TXT")));
    ASSERT_TRUE(QFile::link(welt.Pfad("weg"), dir.filePath("LOG_20261213-180500_02.TXT")));
    const SicherungsErgebnis e = LogKopieren(
        welt.LogTxt(), ordner, 20, QDateTime(QDate(2026, 12, 13), QTime(18, 5), QTimeZone::utc()));
    ASSERT_TRUE(e.ok) << e.grund.toStdString();
    // Both taken names are skipped and the copy goes to the third counter.
    EXPECT_EQ(QFileInfo(e.datei).fileName(), "LOG_20261213-180500_03.TXT");
    EXPECT_TRUE(QFileInfo(dir.filePath("LOG_20261213-180500.TXT")).isDir());
    EXPECT_EQ(QFileInfo(dir.filePath("LOG_20261213-180500_02.TXT")).symLinkTarget(),
              welt.Pfad("weg"));
}

// Two logs saved to one stick by two programs: each copy keeps a name of its own even when both
// take the same name at the same moment.
TEST(Sicherung, TwoProgramsCopyingIntoOneFolderInOneSecondKeepEveryCopy) {
    // Each of the two processes makes this many copies, so 200 distinct names are expected.
    constexpr int Kopien = 100;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ordner = QDir(dir.path()).filePath("Stick");
    ASSERT_TRUE(QDir().mkdir(ordner));
    const QByteArrayList kennungen = {"A", "B"};
    std::vector<std::unique_ptr<QProcess>> kinder;
    for (const QByteArray& k : kennungen) {
        const QString log = QDir(dir.path()).filePath(QString::fromLatin1(k) + ".TXT");
        QFile f(log);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Kopf);
        f.close();
        // Each child gets its own log, the shared folder, its letter and the copy count; both run
        // at once.
        auto& kind = kinder.emplace_back(std::make_unique<QProcess>());
        kind->start(QStringLiteral(TARVEX_KOPIER_KIND),
                    {log, ordner, QString::fromLatin1(k), QString::number(Kopien)});
    }
    for (const auto& kind : kinder) {
        ASSERT_TRUE(kind->waitForFinished(60000));
        EXPECT_EQ(kind->exitCode(), 0) << kind->readAllStandardError().toStdString();
    }
    // Counts how many copies hold each content. For each letter, every state, the header plus
    // lines "A 1" up to "A i", must appear exactly once.
    QMap<QByteArray, int> staende;
    const QStringList namen = Inhalt(ordner);
    for (const QString& name : namen) {
        EXPECT_TRUE(SicherungsRang(name)) << name.toStdString() << " is no copy";
        ++staende[Lies(QDir(ordner).filePath(name))];
    }
    EXPECT_EQ(namen.size(), 2 * Kopien);
    for (const QByteArray& k : kennungen) {
        QByteArray stand = Kopf;
        for (int i = 1; i <= Kopien; ++i) {
            stand += k + ' ' + QByteArray::number(i) + "\r\n";
            EXPECT_EQ(staende.value(stand), 1) << k.constData() << " " << i;
        }
    }
}

TEST(Sicherung, AStickThatIsNotThereIsNotStoodInForByAFolderOnTheDisk) {
    TestWelt welt;
    welt.Schreibe("LOG.TXT", Kopf);
    const QDateTime zeit(QDate(2026, 12, 13), QTime(18, 5, 0), QTimeZone::utc());
    QTemporaryDir media;
    const QString stick = QDir(media.path()).filePath("STICK");
    const QString ordner = stick + "/Tarvex";
    // The copy folder is made only if its parent exists; a missing mount point fails with ENOENT
    // instead of a folder being made on the local disk.
    SicherungsErgebnis e = LogKopieren(welt.LogTxt(), ordner, 20, zeit);
    EXPECT_FALSE(e.ok);
    // The reason ends with the system's text for ENOENT.
    EXPECT_EQ(e.grund,
              "Ordner " + ordner + " kann nicht angelegt werden: " + qt_error_string(ENOENT));
    EXPECT_TRUE(Inhalt(media.path()).isEmpty());

    // The stick is there: the folder on it is made.
    ASSERT_TRUE(QDir().mkdir(stick));
    // Once the parent exists, the last folder level is made and the copy written.
    e = LogKopieren(welt.LogTxt(), ordner, 20, zeit);
    ASSERT_TRUE(e.ok) << e.grund.toStdString();
    EXPECT_EQ(Kopiennamen(ordner), QStringList{"LOG_20261213-180500.TXT"});

    // Beside LOG.TXT the folders are made as deep as the setting goes.
    e = LogKopieren(welt.LogTxt(), SicherungsOrdner(welt.LogTxt(), "Kopien/2026"), 20, zeit);
    // A relative setting beside LOG.TXT creates every missing level, here Kopien and 2026.
    ASSERT_TRUE(e.ok) << e.grund.toStdString();
    EXPECT_EQ(Kopiennamen(welt.Pfad("Kopien/2026")), QStringList{"LOG_20261213-180500.TXT"});
}

// A stick that no longer answers holds the copy being written. Neither the closing nor the end of
// the program waits for it beyond its limit; the worker finishes it alone once the stick answers,
// after its object is gone.
TEST(Sicherung, ACopyThatHangsHoldsNeitherTheClosingNorTheEnd) {
    TestWelt welt;
    welt.Schreibe("LOG.TXT", Kopf);
    const QString ordner = welt.Pfad("Sicherung");
    // The copy function waits on this future, so the copy cannot finish until set_value. Held by
    // shared_ptr and shared_future so the worker can still wait after the LogSicherung is gone.
    auto stick = std::make_shared<std::promise<void>>();
    const std::shared_future<void> antwortet = stick->get_future().share();
    const platform::Uhr uhr;
    {
        // Every QSO is a moment, keep 20. The last argument replaces the copy function with one
        // that blocks first; the lambda holds its own copy of the future.
        LogSicherung s(welt.LogTxt(), {"Sicherung", 1, 20}, uhr, nullptr,
                       [antwortet](const QString& log, const LogStand& stand, const QString& o,
                                   int anzahl, bool* veraltet) {
                           antwortet.wait();
                           return LogKopieren(log, stand, o, anzahl, veraltet);
                       });
        QSignalSpy gesichert(&s, &LogSicherung::Gesichert);
        s.JetztSichern();
        // Closing waits 100 ms for the hanging copy and reports failure; 100 ms shows as "0
        // Sekunden" in the reason.
        const std::optional<SicherungsErgebnis> e = s.Schliessen(1, std::chrono::milliseconds(100));
        ASSERT_TRUE(e);
        EXPECT_FALSE(e->ok);
        EXPECT_EQ(e->grund,
                  "Die Sicherung nach " + ordner + " ist nach 0 Sekunden noch nicht fertig.");
        EXPECT_EQ(s.Anzeige().text, "Sicherung fehlgeschlagen");
        // Ending gives up after its limit and returns false; the copy keeps running.
        EXPECT_FALSE(s.Beenden(std::chrono::milliseconds(100)));
        // Unterwegs is static and counts unfinished copies across all objects, so it survives the
        // object's end.
        EXPECT_EQ(LogSicherung::Unterwegs(), 1);
        QCoreApplication::processEvents();
        // A failed close emits no Gesichert for the hanging copy.
        EXPECT_EQ(gesichert.count(), 0);
    }
    stick->set_value();
    // After set_value the worker finishes alone and the count falls to 0.
    EXPECT_TRUE(QTest::qWaitFor([] { return LogSicherung::Unterwegs() == 0; }, 10000));
    QCoreApplication::processEvents(); // nothing reaches the object that is gone
    // The finished copy is whole and holds the header that was in LOG.TXT.
    EXPECT_EQ(Kopiennamen(ordner).size(), 1) << "the copy is finished, whole";
    EXPECT_EQ(Lies(QDir(ordner).filePath(Kopiennamen(ordner).value(0))), Kopf);
}

namespace {
// The folder of the copies on a small tmpfs of its own (mounting needs root, as the CI runs).
class SicherungPlatteVoll : public ::testing::Test {
protected:
    void SetUp() override {
        // Mounting needs root; other users skip instead of failing.
        if (::geteuid() != 0)
            GTEST_SKIP() << "mounting a small tmpfs needs root; the CI runs as root";
        ASSERT_TRUE(stick_.isValid());
        // A 32 KB tmpfs over the temporary folder, so "disk full" comes quickly and predictably.
        if (::mount("tmpfs", QFile::encodeName(stick_.path()).constData(), "tmpfs", 0,
                    "size=32k") != 0)
            GTEST_SKIP() << "tmpfs cannot be mounted here: " << std::strerror(errno);
        gemountet_ = true;
    }
    void TearDown() override {
        // Unmounted before QTemporaryDir's destructor removes the folder. MNT_DETACH lets it
        // detach even while something still uses it.
        if (gemountet_)
            ::umount2(QFile::encodeName(stick_.path()).constData(), MNT_DETACH);
    }
    // Each record from Qso is about 50 bytes, from 50 for "QA1X" to 52 for three-digit calls,
    // which the sizes below rely on.
    QByteArray Log(int saetze) const {
        QByteArray log = Kopf;
        for (int n = 1; n <= saetze; ++n)
            log += platform::TextNachAnsi(LogZeile(Qso(n))) + "\r\n";
        return log;
    }

    QTemporaryDir stick_;
    bool gemountet_ = false;
};
} // namespace

TEST_F(SicherungPlatteVoll, AFullStickLeavesNoHalfCopy) {
    TestWelt welt;
    const QString ordner = stick_.path();
    const QDateTime zeit(QDate(2026, 12, 13), QTime(18, 5, 0), QTimeZone::utc());
    // 12 KB fit on the 32 KB stick; 24 KB more do not.
    const QByteArray klein = Log(12 * 1024 / 50);
    // 12*1024/50 = 245 records, about 12 KB; the one copy of it fits into the 32 KB.
    welt.Schreibe("LOG.TXT", klein);
    SicherungsErgebnis e = LogKopieren(welt.LogTxt(), ordner, 20, zeit);
    ASSERT_TRUE(e.ok) << e.grund.toStdString();

    // 24*1024/50 = 491 records, about 24 KB. Together with the first copy's 12 KB this exceeds 32
    // KB, so this copy fails part way.
    const QByteArray gross = Log(24 * 1024 / 50);
    welt.Schreibe("LOG.TXT", gross);
    // 600 seconds later gives the name 181500, which the reason must name.
    e = LogKopieren(welt.LogTxt(), ordner, 20, zeit.addSecs(600));
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.grund.startsWith(QStringLiteral("Die Sicherung %1/LOG_20261213-181500.TXT "
                                                  "kann nicht geschrieben werden: ")
                                       .arg(ordner)))
        << e.grund.toStdString();
    // The partial copy is removed and no temporary file remains; the earlier copy is untouched.
    EXPECT_EQ(Inhalt(ordner), QStringList{"LOG_20261213-180500.TXT"}) << "no half copy, no rest";
    EXPECT_EQ(Lies(QDir(ordner).filePath("LOG_20261213-180500.TXT")), klein);

    // Room again: the next moment copies.
    ASSERT_TRUE(QFile::remove(QDir(ordner).filePath("LOG_20261213-180500.TXT")));
    // With the old copy removed there is room again; 1200 seconds on gives 182500.
    e = LogKopieren(welt.LogTxt(), ordner, 20, zeit.addSecs(1200));
    ASSERT_TRUE(e.ok) << e.grund.toStdString();
    EXPECT_EQ(Inhalt(ordner), QStringList{"LOG_20261213-182500.TXT"});
    EXPECT_EQ(Lies(e.datei), gross);
}

TEST_F(SicherungPlatteVoll, AReadOnlyStickIsNamed) {
    TestWelt welt;
    welt.Schreibe("LOG.TXT", Log(3));
    // Remounts the same tmpfs read-only, so creating the copy fails with EROFS.
    ASSERT_EQ(::mount(nullptr, QFile::encodeName(stick_.path()).constData(), nullptr,
                      MS_REMOUNT | MS_RDONLY, nullptr),
              0)
        << std::strerror(errno);
    const SicherungsErgebnis e =
        LogKopieren(welt.LogTxt(), stick_.path(), 20,
                    QDateTime(QDate(2026, 12, 13), QTime(18, 5, 0), QTimeZone::utc()));
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.grund, QStringLiteral("Die Sicherung %1/LOG_20261213-180500.TXT kann nicht "
                                      "geschrieben werden: %2")
                           .arg(stick_.path(), qt_error_string(EROFS)));
    // A read-only stick leaves nothing behind, not even an empty copy file.
    EXPECT_TRUE(Inhalt(stick_.path()).isEmpty());
}
