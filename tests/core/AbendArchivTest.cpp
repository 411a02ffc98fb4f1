// Closing the evening with real files: LOG.TXT and LOG.BAK moved into Archiv under the evening's
// name, never over a file that is there already, and nothing moved when a move cannot be done.
#include "core/AbendArchiv.h"

#include "support/NurLesbar.h"
#include "support/TestUmgebung.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

using namespace core;
using testsupport::TestWelt;

namespace {
const QString Datum = QStringLiteral("2026-10-14");
const QString Call = QStringLiteral("DA0XYZ/P");

QStringList Archivinhalt(const TestWelt& welt) {
    return QDir(welt.Pfad("Archiv")).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}
} // namespace

TEST(AbendArchiv, AbendeEinesTagesBekommenNummern) {
    TestWelt welt;
    const struct {
        const char* abend;
        QByteArray log;
        QByteArray bak; // empty: no LOG.BAK
        const char* name;
    } abende[] = {
        {"erster Abend, mit Sicherung, ohne Ordner Archiv", "log 1", "bak 1",
         "2026-10-14_DA0XYZ-P.TXT"},
        {"zweiter Abend ohne Sicherung", "log 2", "", "2026-10-14_DA0XYZ-P-2.TXT"},
        {"dritter Abend mit Sicherung", "log 3", "bak 3", "2026-10-14_DA0XYZ-P-3.TXT"},
    };
    for (const auto& a : abende) {
        SCOPED_TRACE(a.abend);
        welt.Schreibe("LOG.TXT", a.log);
        if (!a.bak.isEmpty())
            welt.Schreibe("LOG.BAK", a.bak);
        EXPECT_EQ(ArchivNameVorschlag(welt.LogTxt(), Datum, Call), a.name);

        const ArchivErgebnis r = AbendArchivieren(welt.LogTxt(), Datum, Call);
        ASSERT_TRUE(r.ok) << r.fehler.toStdString();
        EXPECT_EQ(r.name, a.name);
        EXPECT_EQ(r.txt, welt.Pfad(QStringLiteral("Archiv/") + a.name));
        EXPECT_EQ(welt.Lies("Archiv/" + QString(a.name)), a.log);
        QString bak = QStringLiteral("Archiv/") + a.name;
        bak.replace(".TXT", ".BAK");
        if (a.bak.isEmpty()) {
            EXPECT_TRUE(r.bak.isEmpty());
            EXPECT_FALSE(welt.Existiert(bak));
        } else {
            EXPECT_EQ(r.bak, welt.Pfad(bak));
            EXPECT_EQ(welt.Lies(bak), a.bak);
        }
        EXPECT_FALSE(welt.Existiert("LOG.TXT"));
        EXPECT_FALSE(welt.Existiert("LOG.BAK"));
    }
    // Nothing of an earlier evening was replaced on the way.
    EXPECT_EQ(welt.Lies("Archiv/2026-10-14_DA0XYZ-P.TXT"), "log 1");
    EXPECT_EQ(welt.Lies("Archiv/2026-10-14_DA0XYZ-P.BAK"), "bak 1");
    EXPECT_EQ(Archivinhalt(welt),
              (QStringList{"2026-10-14_DA0XYZ-P-2.TXT", "2026-10-14_DA0XYZ-P-3.BAK",
                           "2026-10-14_DA0XYZ-P-3.TXT", "2026-10-14_DA0XYZ-P.BAK",
                           "2026-10-14_DA0XYZ-P.TXT"}));
}

// A backup left in the archive by hand takes its number with it: the log and its backup of one
// evening always share a number, and the stray file stays as it was.
TEST(AbendArchiv, EineFremdeSicherungBelegtIhreNummer) {
    TestWelt welt;
    QDir().mkpath(welt.Pfad("Archiv"));
    welt.Schreibe("Archiv/2026-10-14_QA1ABC.BAK", "fremd");
    welt.Schreibe("LOG.TXT", "log");
    welt.Schreibe("LOG.BAK", "bak");
    const ArchivErgebnis r = AbendArchivieren(welt.LogTxt(), Datum, "QA1ABC");
    ASSERT_TRUE(r.ok) << r.fehler.toStdString();
    EXPECT_EQ(r.name, "2026-10-14_QA1ABC-2.TXT");
    EXPECT_EQ(welt.Lies("Archiv/2026-10-14_QA1ABC-2.BAK"), "bak");
    EXPECT_EQ(welt.Lies("Archiv/2026-10-14_QA1ABC.BAK"), "fremd");
    EXPECT_FALSE(welt.Existiert("Archiv/2026-10-14_QA1ABC.TXT"));
}

// Each failure names the file and the system's reason, and leaves LOG.TXT and LOG.BAK in place.
TEST(AbendArchiv, WasNichtGehtBleibtLiegen) {
    TestWelt welt;
    welt.Schreibe("LOG.TXT", "log");
    welt.Schreibe("LOG.BAK", "bak");

    welt.Schreibe("Archiv", "eine Datei, kein Ordner");
    ArchivErgebnis r = AbendArchivieren(welt.LogTxt(), Datum, Call);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.fehler,
              "LOG.TXT kann nicht nach Archiv/2026-10-14_DA0XYZ-P.TXT verschoben werden: " +
                  qt_error_string(ENOTDIR));
    QFile::remove(welt.Pfad("Archiv"));

    r = AbendArchivieren(welt.LogTxt(), "", Call);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(
        r.fehler,
        "LOG.TXT kann nicht archiviert werden: kein gültiges Datum oder Rufzeichen für den Namen");
    for (const auto& [datum, call] : {std::pair<QString, QString>{"2026-10-14/..", Call},
                                      {"14.10.2026", Call},
                                      {Datum, " / "}}) {
        r = AbendArchivieren(welt.LogTxt(), datum, call);
        EXPECT_EQ(r.fehler, "LOG.TXT kann nicht archiviert werden: kein gültiges Datum oder "
                            "Rufzeichen für den Namen")
            << datum.toStdString() << " " << call.toStdString();
    }

    // No one may create a folder in /proc, root included.
    r = AbendArchivieren("/proc/LOG.TXT", Datum, Call);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.fehler.startsWith("Der Ordner /proc/Archiv kann nicht angelegt werden: "))
        << r.fehler.toStdString();

    EXPECT_EQ(welt.Lies("LOG.TXT"), "log");
    EXPECT_EQ(welt.Lies("LOG.BAK"), "bak");
    EXPECT_FALSE(welt.Existiert("Archiv"));
}

TEST(AbendArchiv, NurLesbarerOrdner) {
    TestWelt welt;
    const QString ordner = welt.Pfad("nurlesen");
    if (!testsupport::NurLesbar(ordner, {{"LOG.TXT", "log"}, {"LOG.BAK", "bak"}}))
        GTEST_SKIP() << "a read-only folder needs root to mount a file system";
    const ArchivErgebnis r = AbendArchivieren(ordner + "/LOG.TXT", Datum, Call);
    const int grund = geteuid() == 0 ? EROFS : EACCES;
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.fehler, "Der Ordner " + ordner +
                            "/Archiv kann nicht angelegt werden: " + qt_error_string(grund));
    EXPECT_EQ(welt.Lies("nurlesen/LOG.TXT"), "log");
    EXPECT_EQ(welt.Lies("nurlesen/LOG.BAK"), "bak");
    EXPECT_EQ(QDir(ordner).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{"LOG.BAK", "LOG.TXT"}));
    testsupport::NurLesbarAufheben(ordner);
}

// The log and its backup move together or not at all: a LOG.BAK that cannot be moved (here a
// mount point, which no rename moves) brings the log back from the archive.
TEST(AbendArchiv, OhneSicherungGehtDasLogZurueck) {
    if (geteuid() != 0)
        GTEST_SKIP() << "a backup no rename can move needs a mount point, which needs root";
    TestWelt welt;
    welt.Schreibe("LOG.TXT", "log");
    const QByteArray bak = QFile::encodeName(welt.Pfad("LOG.BAK"));
    QDir().mkpath(welt.Pfad("LOG.BAK"));
    if (::mount("tarvex", bak.constData(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "tmpfs cannot be mounted here: " << std::strerror(errno);
    const ArchivErgebnis r = AbendArchivieren(welt.LogTxt(), Datum, Call);
    ::umount(bak.constData());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.fehler, "LOG.BAK kann nicht nach Archiv/2026-10-14_DA0XYZ-P.BAK verschoben "
                        "werden: " +
                            qt_error_string(EBUSY));
    EXPECT_EQ(welt.Lies("LOG.TXT"), "log");
    EXPECT_TRUE(Archivinhalt(welt).isEmpty());
}
