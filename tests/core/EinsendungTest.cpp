// The names of the evening's files, the evaluator's address in Log.ini, and the mail handed to
// xdg-email: built here, received exactly by a recording xdg-email first on PATH.
#include "core/Einsendung.h"

#include "platform/EMailProgramm.h"
#include "platform/ProfilDatei.h"
#include "support/TestUmgebung.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace core;
using testsupport::TestWelt;

namespace {

// PATH with `ordner` in front, or `ordner` alone, until the end of the scope.
class PfadVorne {
public:
    // Saves the old PATH, then sets the folder in front of it, joined by a colon, or alone when
    // `allein` is set, so that a program in the folder is found first or only there.
    PfadVorne(const QString& ordner, bool allein) : alt_(qgetenv("PATH")) {
        qputenv("PATH", QFile::encodeName(ordner) + (allein ? QByteArray() : ":" + alt_));
    }
    // Restores the saved PATH, so later tests find the usual programs again.
    ~PfadVorne() { qputenv("PATH", alt_); }

private:
    // PATH as raw bytes, as it was before construction.
    QByteArray alt_;
};

// An xdg-email that writes its arguments, each ended by NUL, into `ausgabe`; the file appears
// only once it is complete.
void RekorderAnlegen(const QString& ordner, const QString& ausgabe) {
    QFile skript(ordner + "/xdg-email");
    ASSERT_TRUE(skript.open(QIODevice::WriteOnly));
    // The loop writes into a .tmp file that is renamed only after the loop, so the polling reader
    // never sees a half-written list. NUL ends each argument, which keeps the body's newlines
    // intact.
    skript.write("#!/bin/sh\nout='" + QFile::encodeName(ausgabe) +
                 "'\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$out.tmp\" && "
                 "mv \"$out.tmp\" \"$out\"\n");
    skript.close();
    // Without the execute bit the launcher would not count the script as a program, as
    // OhneXdgEmail shows.
    ASSERT_TRUE(skript.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

QStringList Aufgezeichnet(const QString& ausgabe) {
    // The program runs detached; give it what a slow machine needs, no more.
    const QDeadlineTimer frist(10000);
    // Polls every 10 ms until the file appears or 10 seconds pass. On timeout the open below
    // fails.
    while (!QFile::exists(ausgabe) && !frist.hasExpired())
        QThread::msleep(10);
    QFile f(ausgabe);
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("(nichts aufgezeichnet)")};
    QStringList argumente;
    for (const QByteArray& a : f.readAll().split('\0'))
        argumente.append(QString::fromUtf8(a));
    // For example, "--utf8\0--subject\0" splits into "--utf8", "--subject" and "". The empty last
    // entry is dropped.
    argumente.removeLast(); // after the last NUL
    return argumente;
}

// Ends in a slash, so file paths are made by plain concatenation.
const QString Ordner = QStringLiteral("/home/op/Tarvex/Einsendung/2026-10-14_DA0XYZ-P/");
// The address has blanks at both ends, and the expected argument list has it trimmed.
const EMailInhalt Beispiel{.adresse = " auswertung@example.org ",
                           .kontest = QStringLiteral("RLP Aktivitätsabend"),
                           .call = "DA0XYZ/P",
                           .name = "Erika Muster",
                           .qsos = "43",
                           .multis = "17",
                           .punkte = "714",
                           .stfPfad = Ordner + "DA0XYZ-P_2026-10-14.stf",
                           .pdfPfad = Ordner + "DA0XYZ-P_2026-10-14.pdf"};

const QString BeispielText = QStringLiteral("Hallo,\n\n"
                                            "anbei das Log von DA0XYZ/P zum RLP Aktivitätsabend, "
                                            "als STF-Datei und als PDF-Auswertung.\n\n"
                                            "Beanspruchte QSOs: 43\n"
                                            "Beanspruchte Multiplikatoren: 17\n"
                                            "Beanspruchte Punkte: 714\n\n"
                                            "73\n"
                                            "Erika Muster\n");

} // namespace

TEST(Einsendung, CallImDateinamen) {
    // From the cases: surrounding whitespace is trimmed and case is kept. Each slash, backslash,
    // dot at the start or after a backslash, :*?"<>|, space, non-ASCII letter, NUL and DEL becomes
    // one dash, so "..\..\etc" gives six dashes.
    const std::pair<QString, const char*> faelle[] = {
        {"DA0XYZ/P", "DA0XYZ-P"},
        {" QA1ABC \t", "QA1ABC"},
        {"QB/QA1ABC/P", "QB-QA1ABC-P"},
        {"qa1abc", "qa1abc"},
        {"..\\..\\etc", "------etc"}, // no climbing out, no Windows separator
        {".QA1ABC", "-QA1ABC"},       // no hidden file
        {"A:B*C?D\"E<F>G|H", "A-B-C-D-E-F-G-H"},
        {"QA1 ABC", "QA1-ABC"},
        {QStringLiteral("DÖ1ÄB"), "D-1-B"},
        {QString("QA") + QChar(0) + "1\x7f", "QA-1-"},
        {"", ""},
    };
    for (const auto& [call, sicher] : faelle)
        EXPECT_EQ(DateinamenCall(call), sicher) << call.toStdString();
    // The evening's name puts the date first and the file name puts the call first. Both use the
    // call with its slash turned into a dash.
    EXPECT_EQ(AbendName("2026-10-14", "DA0XYZ/P"), "2026-10-14_DA0XYZ-P");
    EXPECT_EQ(EinsendeDateiName("2026-10-14", "DA0XYZ/P", "stf"), "DA0XYZ-P_2026-10-14.stf");
}

TEST(Einsendung, AdresseInLogIni) {
    TestWelt welt;
    welt.Schreibe("Log.ini", "[Stationsangaben]\r\nStationscall=DA0XYZ/P\r\n");
    platform::IniDatei ini(welt.LogIni());
    // A Log.ini without an Einsendung section reads as an empty address.
    EXPECT_EQ(EinsendeAdresseLesen(ini), "");
    EinsendeAdresseSchreiben(ini, "  auswertung@example.org ");
    EXPECT_EQ(EinsendeAdresseLesen(ini), "auswertung@example.org");
    // The new section is appended after the existing one, with CRLF line ends and the trimmed
    // address.
    EXPECT_EQ(welt.Lies("Log.ini"), "[Stationsangaben]\r\nStationscall=DA0XYZ/P\r\n"
                                    "[Einsendung]\r\nAdresse=auswertung@example.org\r\n");
}

TEST(Einsendung, ArgumenteKommenGenauAn) {
    const EMailInhalt& m = Beispiel;
    // Options and attachments come first and the address is last.
    const QStringList erwartet{"--utf8",
                               "--subject",
                               QStringLiteral("RLP Aktivitätsabend DA0XYZ/P"),
                               "--body",
                               BeispielText,
                               "--attach",
                               m.stfPfad,
                               "--attach",
                               m.pdfPfad,
                               "auswertung@example.org"};
    EXPECT_EQ(EMailArgumente(m), erwartet);

    EMailInhalt ohne = m;
    ohne.adresse = "  ";
    ohne.name.clear();
    const QStringList a = EMailArgumente(ohne);
    // A blank address is left out, which leaves nine arguments. Without a name the body ends at
    // "73\n".
    EXPECT_EQ(a.size(), 9) << "without an address the mail program asks for it";
    EXPECT_EQ(a.last(), m.pdfPfad);
    EXPECT_TRUE(a[4].endsWith("Punkte: 714\n\n73\n"));

    QTemporaryDir dir;
    const QString ausgabe = dir.filePath("argv");
    RekorderAnlegen(dir.path(), ausgabe);
    // The rest of PATH stays, because the script needs sh, printf and mv.
    const PfadVorne pfad(dir.path(), false);
    // Starte runs the program detached, so the test waits for the recording instead of the
    // process.
    const platform::EMailProgramm::Ergebnis e = platform::EMailProgramm::Starte(EMailArgumente(m));
    ASSERT_TRUE(e.gestartet) << e.fehler.toStdString();
    EXPECT_EQ(Aufgezeichnet(ausgabe), erwartet);
}

TEST(Einsendung, OhneXdgEmail) {
    QTemporaryDir dir;
    // A file of that name that may not be run is no program either.
    QFile nichtAusfuehrbar(dir.filePath("xdg-email"));
    ASSERT_TRUE(nichtAusfuehrbar.open(QIODevice::WriteOnly));
    nichtAusfuehrbar.close();
    // PATH holds only this folder, so no xdg-email elsewhere on the machine can be found.
    const PfadVorne pfad(dir.path(), true);
    const platform::EMailProgramm::Ergebnis e = platform::EMailProgramm::Starte({"--utf8"});
    EXPECT_FALSE(e.gestartet);
    EXPECT_EQ(e.fehler, "xdg-email fehlt (Debian-Paket xdg-utils)");
}
