// The update check against a real HTTP server on the loopback: the version decision, the
// downloads, the events and status texts, failures of the server and of the transfer, and a
// control file that tries to do harm.
#include "dialogs/UpdateChecker.h"
#include "ArchivTestHilfe.h"
#include "HttpTestServer.h"
#include "platform/Pfade.h"
#include "platform/Programmstart.h"
#include "platform/Versionsmarke.h"
#include "support/TestUmgebung.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

using namespace dialogs;
using testsupport::HttpTestServer;
using Antwort = testsupport::HttpTestServer::Antwort;
using platform::Knopf;

namespace {

// Records what would be started and whether the program would end.
class StartRekorder final : public platform::Programmstart {
public:
    // One recorded start request: program, its arguments and the working directory.
    struct Start {
        QString programm;
        QStringList argumente;
        QString verzeichnis;
    };
    // Records the request and reports success without running anything, so tests can check which
    // commands the control file would start.
    bool Starte(const QString& programm, const QStringList& argumente, const QString& verzeichnis,
                QString*) override {
        starts.push_back({programm, argumente, verzeichnis});
        return true;
    }
    // Counts requests to end the program instead of ending the test process.
    void BeendeProgramm() override { ++beendet; }
    std::vector<Start> starts;
    int beendet = 0;
};

// One Status signal as emitted: text, kind and HTTP status. The HTTP status is nonzero only for
// HttpFehler, as ServerfehlerUndKeinServer checks.
struct Status {
    QString text;
    UpdateStatus art;
    int httpStatus;
};

// A checker pointed at the loopback server. Its message boxes, shell and program starts are
// recorded, and its Status, FileDownloaded and Success signals are collected into status, geladen
// and erfolg.
class UpdatePruefung : public ::testing::Test {
protected:
    testsupport::TestWelt welt;
    testsupport::MeldungsRekorder boxen;
    testsupport::ShellRekorder shell;
    StartRekorder start;
    HttpTestServer server;
    // Held by pointer so Neu can replace it with a checker for another address.
    std::unique_ptr<TUpdateChecker> checker;
    std::vector<Status> status;
    QStringList geladen;
    int erfolg = 0;
    std::vector<WasIstNeu> wasIstNeu;
    // The answer the what's-new window gives; WasIstNeuAngenommenUndAbgelehnt turns it to false.
    bool wasIstNeuAnnehmen = true;

    void SetUp() override {
        // The temporary directory must exist before a check, because the control file is
        // downloaded into it.
        QDir().mkpath(welt.Pfad("tmp"));
        Neu(server.Adresse("log.inf"));
    }

    // Builds a fresh checker for `adresse`. The connections use the checker as context, so they go
    // away with the old checker when Neu replaces it. InternetVorhanden is forced true so the
    // result does not depend on the machine's network.
    void Neu(const QString& adresse) {
        checker = std::make_unique<TUpdateChecker>(UpdateNaehte{boxen, shell, start}, adresse);
        checker->TempVerzeichnis = welt.Pfad("tmp");
        checker->InternetVorhanden = [] { return true; };
        QObject::connect(checker.get(), &TUpdateChecker::Status, checker.get(),
                         [this](const QString& t, UpdateStatus s, int http) {
                             status.push_back({t, s, http});
                         });
        QObject::connect(checker.get(), &TUpdateChecker::FileDownloaded, checker.get(),
                         [this](const QString& d) { geladen << d; });
        QObject::connect(checker.get(), &TUpdateChecker::Success, checker.get(),
                         [this] { ++erfolg; });
        checker->ZeigeWasIstNeu = [this](const WasIstNeu& w) {
            wasIstNeu.push_back(w);
            return wasIstNeuAnnehmen;
        };
    }

    // The body the server answers for log.inf, the address every checker from SetUp asks for.
    void Steuerdatei(const QByteArray& inhalt) { server.Setze("log.inf", inhalt); }
    // The server address as bytes, ready to splice into control-file text.
    QByteArray Url(const QString& pfad) const { return server.Adresse(pfad).toLatin1(); }
    bool Pruefen() { return checker->Pruefen(); }

    // The status texts in emitted order, all of them or only those of one kind.
    QStringList Texte(std::optional<UpdateStatus> art = std::nullopt) const {
        QStringList t;
        for (const auto& s : status)
            if (!art || s.art == *art)
                t << s.text;
        return t;
    }
    // The files of a directory whose name starts with "WUPD": a transfer's leftovers.
    QStringList Reste(const QString& verzeichnis) const {
        // QDir::Hidden makes hidden leftovers count too.
        return QDir(verzeichnis).entryList({"WUPD*"}, QDir::Files | QDir::Hidden);
    }
};

// A control file that names no installed file, so the decision goes by date alone, with one file
// whose address Mit fills in.
const QByteArray EineDateiNachDatum = "[update]\r\ndate=01.02.2030\r\ntime=10:00\r\n"
                                      "[files]\r\ncount=1\r\n[file1]\r\nurl=%URL%\r\n";

// Takes the template by value and replaces every %URL% in the copy.
QByteArray Mit(QByteArray vorlage, const QByteArray& url) {
    return vorlage.replace("%URL%", url);
}

} // namespace

TEST_F(UpdatePruefung, NeueVersionNachDatumLaedtDieDateiGanzUndMeldetJedenSchritt) {
    // The end marker makes a body cut short differ at the end, not only in size.
    const QByteArray zip = QByteArray(20000, 'z') + "ENDE";
    server.Setze("update.zip", zip);
    Steuerdatei(Mit(EineDateiNachDatum, Url("update.zip")));

    EXPECT_TRUE(Pruefen());

    const QString steuer = server.Adresse("log.inf"), datei = server.Adresse("update.zip");
    // The full order of status texts for a check that finds a new version and loads one file.
    EXPECT_EQ(
        Texte(),
        QStringList({"Prüfe Internetverbindung", "Internetverbindung besteht",
                     "Herunterladen : " + steuer, "Update-Control Datei gefunden",
                     "Neue Version wurde gefunden (nach Datum)",
                     "Neue Version gefunden: 01.02.2030", "Updateinstruktionen sind vorhanden",
                     "Herunterladen : " + datei, "Bearbeitung der Update-Control Datei beendet",
                     "Internetverbindung geschlossen"}));
    EXPECT_EQ(Texte(UpdateStatus::NeueVersion), QStringList{"Neue Version gefunden: 01.02.2030"});
    EXPECT_EQ(boxen.Texte(), QStringList{"Neue Dateien jetzt herunterladen ?"});
    EXPECT_EQ(welt.Lies("update.zip"), zip);
    // FileDownloaded fires for the control file in tmp as well, before the update file itself.
    EXPECT_EQ(geladen, QStringList({welt.Pfad("tmp/log.inf"), welt.Pfad("update.zip")}));
    EXPECT_EQ(erfolg, 1);
    // The control file is gone after the check, and no transfer left anything behind.
    EXPECT_FALSE(welt.Existiert("tmp/log.inf"));
    EXPECT_TRUE(Reste(welt.Pfad(".")).isEmpty());
    // Every request names the checker and bypasses the caches.
    ASSERT_EQ(server.anfragen.size(), 2);
    for (const auto& a : server.anfragen) {
        EXPECT_EQ(a.kopf.value("user-agent"), "UpdateChecker");
        EXPECT_EQ(a.kopf.value("cache-control"), "no-cache");
        EXPECT_EQ(a.kopf.value("pragma"), "no-cache");
    }
}

TEST_F(UpdatePruefung, VersionsentscheidungNachDatumVersionGroesseUndPruefsumme) {
    // 100 bytes followed by the version mark for 1.9.4.0. The checksum is taken from this same
    // file, so the "gleiche Pruefsumme" case matches it.
    welt.Schreibe("tarvex.bin", QByteArray(100, 'p') + platform::VersionsMarke({1, 9, 4, 0}));
    const qint32 summe = DateiPruefsumme(welt.Pfad("tarvex.bin"));
    // The line naming the installed file. Cases without it compare by date or have no installed
    // file.
    const QByteArray lokal = "localversion=" + welt.Pfad("tarvex.bin").toUtf8() + "\r\n";
    struct Fall {
        const char* name;
        QByteArray update;
        QString vergleich; // the status that names the comparison, or empty
        QString ergebnis;  // the code 4 or 5 status
        // liste is true where the download question comes and Success fires.
        bool liste;
    } faelle[] = {
        {"nur Datum: das installierte gilt als vom 1.1.1980", "date=02.01.1980\r\n",
         "Neue Version wurde gefunden (nach Datum)", "Neue Version gefunden: 02.01.1980", true},
        {"Datum vor 1980", "date=31.12.1979\r\ntime=23:59\r\n",
         "Neue Version wurde gefunden (nach Datum)",
         "Ihre Version ist aktuell. Keine neue Version gefunden", false},
        {"Datum, das nicht zu lesen ist", "date=morgen\r\n",
         "Neue Version wurde gefunden (nach Datum)",
         "Ihre Version ist aktuell. Keine neue Version gefunden", false},
        {"gleiche Version", lokal + "newversion=1.9.4.0\r\n",
         "Neue Version wurde gefunden (nach Versionsinfo)",
         "Ihre Version ist aktuell. Keine neue Version gefunden", false},
        {"neuere Version", lokal + "newversion=1.9.5.0\r\n",
         "Neue Version wurde gefunden (nach Versionsinfo)", "Neue Version gefunden: 1.9.5.0", true},
        {"drei Teile", lokal + "newversion=1.9.5\r\n",
         "Neue Version wurde gefunden (nach Versionsinfo)",
         "Ihre Version ist aktuell. Keine neue Version gefunden", false},
        {"andere Groesse", lokal + "newsize=99\r\n",
         "Neue Version wurde gefunden (nach Dateigröße)", "Neue Version gefunden: ", true},
        {"gleiche Pruefsumme", lokal + "newchecksum=" + QByteArray::number(summe) + "\r\n",
         "Neue Version wurde gefunden (nach Prüfsumme)",
         "Ihre Version ist aktuell. Keine neue Version gefunden", false},
        {"andere Pruefsumme", lokal + "newchecksum=12\r\nnewversion=3.0.0.0\r\n",
         "Neue Version wurde gefunden (nach Prüfsumme)", "Neue Version gefunden: 3.0.0.0", true},
        {"ohne installierte Datei", "newversion=1.0.0.0\r\n", "", "Neue Version gefunden: 1.0.0.0",
         true},
        {"unconditional trotz gleicher Version",
         lokal + "newversion=1.9.4.0\r\nunconditional=1\r\n", "", "", true},
    };
    // Each case starts from empty status, boxes and success count, and gets a fresh control file
    // with one file.
    for (const auto& f : faelle) {
        status.clear();
        boxen.Leeren();
        erfolg = 0;
        Steuerdatei("[update]\r\n" + f.update +
                    "[files]\r\ncount=1\r\n[file1]\r\nurl=" + Url("a.bin") + "\r\n");
        server.Setze("a.bin", "A");
        Pruefen();
        const QStringList texte = Texte();
        // Cases where the checker names no comparison leave vergleich empty and skip this check.
        if (!f.vergleich.isEmpty()) {
            EXPECT_TRUE(texte.contains(f.vergleich)) << f.name;
        }
        // At most one deciding status is expected. With unconditional=1 neither comes, yet the
        // download question and Success still follow.
        const QStringList entscheidung =
            Texte(UpdateStatus::KeineNeuere) + Texte(UpdateStatus::NeueVersion);
        EXPECT_EQ(entscheidung, f.ergebnis.isEmpty() ? QStringList() : QStringList{f.ergebnis})
            << f.name;
        // Success fires only where the file list is offered; a check that finds nothing newer ends
        // without it.
        EXPECT_EQ(erfolg, f.liste ? 1 : 0) << f.name;
        EXPECT_EQ(boxen.Texte().contains("Neue Dateien jetzt herunterladen ?"), f.liste) << f.name;
    }
}

TEST_F(UpdatePruefung, DatumDerInstalliertenVersionAusVersionIni) {
    // LastDate and LastTime equal the control file's date and time, and an equal date does not
    // count as newer.
    welt.Schreibe("Version.ini", "[Tarvex]\r\nLastDate=01.02.2030\r\nLastTime=10:00\r\n");
    Steuerdatei(Mit(EineDateiNachDatum, Url("a.bin")));
    Pruefen();
    EXPECT_EQ(Texte(UpdateStatus::KeineNeuere),
              QStringList{"Ihre Version ist aktuell. Keine neue Version gefunden"});
    EXPECT_EQ(erfolg, 0);
    EXPECT_TRUE(boxen.Texte().isEmpty());
    // InstallierteVersionVom reads the same Version.ini, giving 1 February 2030, 10:00.
    EXPECT_EQ(InstallierteVersionVom(), QDateTime(QDate(2030, 2, 1), QTime(10, 0)));
}

TEST_F(UpdatePruefung, ServerfehlerUndKeinServer) {
    struct Fall {
        const char* name;
        int status; // 0: no server
        QStringList nichtGefunden;
        QStringList httpFehler;
    } faelle[] = {
        {"404", 404, {"Update-Control Datei nicht gefunden"}, {"Http-Status : 404"}},
        {"500", 500, {"Update-Control Datei nicht gefunden"}, {"Http-Status : 500"}},
        {"kein Server",
         0,
         {"Datei nicht gefunden : %A", "Update-Control Datei nicht gefunden"},
         {}},
    };
    for (const auto& f : faelle) {
        status.clear();
        // For "kein Server" a free port with nothing listening is used. The failed connection then
        // adds "Datei nicht gefunden : <address>" before the control-file status.
        const QString adresse =
            f.status
                ? server.Adresse("log.inf")
                : QStringLiteral("http://127.0.0.1:%1/log.inf").arg(HttpTestServer::FreierPort());
        // Each case gets a new checker, since the address differs from case to case.
        Neu(adresse);
        if (f.status)
            server.Setze("log.inf", Antwort{f.status, "Fehlerseite", Antwort::Art::Ganz});
        Pruefen();
        QStringList nichtGefunden = f.nichtGefunden;
        // Puts the address actually used in place of %A.
        nichtGefunden.replaceInStrings("%A", adresse);
        EXPECT_EQ(Texte(UpdateStatus::NichtGefunden), nichtGefunden) << f.name;
        EXPECT_EQ(Texte(UpdateStatus::HttpFehler), f.httpFehler) << f.name;
        // Every status except HttpFehler carries 0; HttpFehler carries the server's status code.
        for (const auto& s : status)
            EXPECT_EQ(s.httpStatus, s.art == UpdateStatus::HttpFehler ? f.status : 0)
                << f.name << " " << s.text.toStdString();
        // Even a failed check ends by closing the connection, and leaves neither the control file
        // nor a leftover transfer file behind.
        EXPECT_EQ(Texte().last(), "Internetverbindung geschlossen") << f.name;
        EXPECT_EQ(erfolg, 0) << f.name;
        EXPECT_FALSE(welt.Existiert("tmp/log.inf")) << f.name;
        EXPECT_TRUE(Reste(welt.Pfad(".")).isEmpty()) << f.name;
    }
}

TEST_F(UpdatePruefung, OhneInternetverbindungEndetDiePruefungStill) {
    checker->InternetVorhanden = [] { return false; };
    Steuerdatei(Mit(EineDateiNachDatum, Url("a.bin")));
    Pruefen();
    // The check stops right after asking for the connection and sends no request at all.
    EXPECT_EQ(Texte(), QStringList{"Prüfe Internetverbindung"});
    EXPECT_TRUE(server.anfragen.isEmpty());
    // The system's own answer: wherever it cannot tell, a connection is assumed.
    (void)InternetVerbindungVorhanden();
}

TEST_F(UpdatePruefung, AbgebrocheneUebertragungLaesstKeineTeildatei) {
    const QByteArray zip(50000, 'n');
    // The server breaks the connection partway through the body.
    server.Setze("update.zip", Antwort{200, zip, Antwort::Art::BrichtAb});
    server.Setze("zwei.bin", "ZWEI");
    // An older copy at the target proves that a broken transfer does not overwrite it.
    welt.Schreibe("update.zip", "alte Fassung");
    Steuerdatei("[update]\r\ndate=01.02.2030\r\n[files]\r\ncount=2\r\n[file1]\r\nurl=" +
                Url("update.zip") + "\r\n[file2]\r\nurl=" + Url("zwei.bin") + "\r\n");
    Pruefen();
    EXPECT_EQ(
        Texte(UpdateStatus::NichtGefunden),
        QStringList{"Updatedatei kann nicht geladen werden : " + server.Adresse("update.zip")});
    EXPECT_EQ(welt.Lies("update.zip"), "alte Fassung");
    EXPECT_EQ(welt.Lies("zwei.bin"), "ZWEI"); // the other files are still fetched
    EXPECT_TRUE(Reste(welt.Pfad(".")).isEmpty());
    // One failed file does not stop the check; Success still fires.
    EXPECT_EQ(erfolg, 1);

    // A control file that breaks off counts as missing.
    status.clear();
    // 5000 semicolons cut off mid-body; a control file that arrives incomplete is reported as not
    // found.
    server.Setze("log.inf", Antwort{200, QByteArray(5000, ';'), Antwort::Art::BrichtAb});
    Pruefen();
    EXPECT_EQ(Texte(UpdateStatus::NichtGefunden),
              QStringList{"Update-Control Datei nicht gefunden"})
        << Texte().join("|").toStdString();
    EXPECT_FALSE(welt.Existiert("tmp/log.inf"));
    EXPECT_TRUE(Reste(welt.Pfad(".")).isEmpty());
}

TEST_F(UpdatePruefung, SteuerdateiUeberEinMegabyteGiltAlsFehlend) {
    for (const qsizetype groesse :
         {TUpdateChecker::MaxSteuerGroesse + 1, TUpdateChecker::MaxSteuerGroesse}) {
        status.clear();
        QByteArray gross = Mit(EineDateiNachDatum, Url("a.bin"));
        // Padded after the last entry up to the exact size, so the content stays the same in both
        // runs.
        gross += QByteArray(groesse - gross.size(), ';');
        Steuerdatei(gross);
        server.Setze("a.bin", "A");
        Pruefen();
        const bool zuGross = groesse > TUpdateChecker::MaxSteuerGroesse;
        EXPECT_EQ(
            Texte(UpdateStatus::NichtGefunden).contains("Update-Control Datei nicht gefunden"),
            zuGross)
            << groesse;
        EXPECT_EQ(Texte(UpdateStatus::NeueVersion).size(), zuGross ? 0 : 1) << groesse;
        EXPECT_TRUE(Reste(welt.Pfad(".")).isEmpty());
    }
}

TEST_F(UpdatePruefung, WasIstNeuAngenommenUndAbgelehnt) {
    // Sent with CRLF line ends and Latin-1 bytes. The window receives LF line ends and the decoded
    // "ä", as the expected text shows.
    server.Setze("neu.txt", "Neu in dieser Version:\r\n- mehr B\xE4nder\r\n");
    server.Setze("a.bin", "A");
    Steuerdatei("[update]\r\ndate=01.02.2030\r\n[whatsnew]\r\nfile=" + Url("neu.txt") +
                "\r\ncaption=Was ist neu\r\n[files]\r\ncount=1\r\n[file1]\r\nurl=" + Url("a.bin") +
                "\r\n");
    Pruefen();
    ASSERT_EQ(wasIstNeu.size(), 1u);
    EXPECT_EQ(wasIstNeu[0].caption, "Was ist neu");
    EXPECT_EQ(wasIstNeu[0].text, "Neu in dieser Version:\n- mehr Bänder\n");
    // Without button texts in the control file the window gets "Ok" and "Cancel".
    EXPECT_EQ(wasIstNeu[0].okbtn, "Ok");
    EXPECT_EQ(wasIstNeu[0].cancelbtn, "Cancel");
    EXPECT_TRUE(Texte(UpdateStatus::WasIstNeu).contains("Was-ist-neu Information vorhanden"));
    // The what's-new file does not stay in the temporary directory.
    EXPECT_FALSE(welt.Existiert("tmp/neu.txt"));
    EXPECT_EQ(erfolg, 1);

    status.clear();
    erfolg = 0;
    boxen.Leeren();
    // A refusal ends the check before the download question: no box and no Success, but the
    // connection is still closed.
    wasIstNeuAnnehmen = false;
    Pruefen();
    EXPECT_EQ(Texte(UpdateStatus::WasIstNeuAbgelehnt), QStringList{"Was-ist-neu nicht akzeptiert"});
    EXPECT_TRUE(boxen.Texte().isEmpty()); // no download question
    EXPECT_EQ(erfolg, 0);
    EXPECT_EQ(Texte().last(), "Internetverbindung geschlossen");
}

TEST_F(UpdatePruefung, AbfrageMitNeinUndDownloadfrageMitNein) {
    server.Setze("a.bin", "A");
    // A "\n" in the control file becomes "\r" in the box text.
    Steuerdatei("[update]\r\ndate=01.02.2030\r\n[action]\r\nmsg=Hinweis\\nzweite Zeile\r\n"
                "query=Weiter\\nwirklich?\r\n[files]\r\ncount=1\r\n[file1]\r\nurl=" +
                Url("a.bin") + "\r\n");
    // "Nein" to the query stops the check: nothing is fetched and Success does not fire.
    boxen.Antworte(Knopf::Nein);
    Pruefen();
    EXPECT_EQ(boxen.Texte(), QStringList({"Hinweis\rzweite Zeile", "Weiter\rwirklich?"}));
    EXPECT_EQ(erfolg, 0);
    EXPECT_FALSE(welt.Existiert("a.bin"));

    // "Nein" to the downloads: nothing is fetched, and the check still ends with its file list.
    boxen.Leeren();
    // "Ja" to the query, then "Nein" to the download question. The check still ends with Success,
    // and the server gets no request for the file.
    boxen.Antworte(Knopf::Ja);
    boxen.Antworte(Knopf::Nein);
    Pruefen();
    EXPECT_EQ(boxen.Texte().last(), "Neue Dateien jetzt herunterladen ?");
    EXPECT_FALSE(welt.Existiert("a.bin"));
    EXPECT_EQ(server.Anzahl("a.bin"), 0);
    EXPECT_EQ(erfolg, 1);
}

TEST_F(UpdatePruefung, BefehleUndAdressenDesServersNurNachJa) {
    server.Setze("a.bin", "A");
    const QString datei = welt.Pfad("x");
    // runbefore, htmldlg, showURL and runafter together. {APP} in runafter is expanded to the
    // directory shown in the expected question below.
    Steuerdatei("[update]\r\ndate=01.02.2030\r\n[action]\r\nrunbefore=touch " + datei.toUtf8() +
                "\r\nhtmldlg=https://example.org/info.html\r\nshowURL=http://example.org/neu\r\n"
                "runafter=rm -rf {APP}/wichtig\r\n[files]\r\ncount=1\r\n[file1]\r\nurl=" +
                Url("a.bin") + "\r\n");
    // "\r\r" puts the program or address on a line of its own in the box.
    const QString starten = "Die Update-Control Datei möchte dieses Programm starten:\r\r%1\r\r"
                            "Soll es gestartet werden ?";
    const QString oeffnen = "Die Update-Control Datei möchte diese Adresse öffnen:\r\r%1\r\r"
                            "Soll sie geöffnet werden ?";
    // The questions come in this order: htmldlg, runbefore, showURL, the download question, then
    // runafter.
    const QStringList fragen{oeffnen.arg("https://example.org/info.html"),
                             starten.arg("touch " + datei), oeffnen.arg("http://example.org/neu"),
                             "Neue Dateien jetzt herunterladen ?",
                             starten.arg("rm -rf " + welt.Pfad(".").chopped(2) + "/wichtig")};

    // "Nein" to every question except the download question.
    for (const Knopf k : {Knopf::Nein, Knopf::Nein, Knopf::Nein, Knopf::Ja, Knopf::Nein})
        boxen.Antworte(k);
    Pruefen();
    EXPECT_EQ(boxen.Texte(), fragen);
    EXPECT_TRUE(start.starts.empty());
    EXPECT_TRUE(shell.adressen.isEmpty());
    EXPECT_EQ(welt.Lies("a.bin"), "A"); // the check went on after each "Nein"
    // The HTML status is emitted even though opening the address was refused.
    EXPECT_TRUE(Texte(UpdateStatus::HtmlZusatz).contains("HTML Zusatzinformation vorhanden"));

    // Unscripted, every box gets Enter: the addresses open, the commands do not start.
    boxen.Leeren();
    shell.adressen.clear();
    Pruefen();
    EXPECT_TRUE(start.starts.empty());
    EXPECT_EQ(shell.adressen.size(), 2);

    boxen.Leeren();
    shell.adressen.clear();
    // "Ja" to all five. Both commands are started, each split into program and arguments, and both
    // addresses open in file order.
    for (int i = 0; i < 5; ++i)
        boxen.Antworte(Knopf::Ja);
    Pruefen();
    ASSERT_EQ(start.starts.size(), 2u);
    EXPECT_EQ(start.starts[0].programm, "touch");
    EXPECT_EQ(start.starts[0].argumente, QStringList{datei});
    EXPECT_EQ(start.starts[1].programm, "rm");
    EXPECT_EQ(shell.adressen,
              QList<QUrl>({QUrl("https://example.org/info.html"), QUrl("http://example.org/neu")}));
}

TEST_F(UpdatePruefung, AdressenOhneHttpWerdenNieGeoeffnet) {
    // Neither a file: nor a javascript: address gets a question box or reaches the shell.
    Steuerdatei("[update]\r\ndate=01.02.2030\r\n[action]\r\nshowURL=file:///etc/passwd\r\n"
                "htmldlg=javascript:alert(1)\r\n");
    Pruefen();
    EXPECT_TRUE(boxen.Texte().isEmpty());
    EXPECT_TRUE(shell.adressen.isEmpty());
}

TEST_F(UpdatePruefung, DateinamenUndZielverzeichnisseBleibenWoSieHingehoeren) {
    server.Setze("gut.bin", "G");
    server.Setze("LOG.TXT", "vom Server");
    server.Setze("boese.bin", "B");
    welt.Schreibe("LOG.TXT", "mein Log");
    const QByteArray gut = Url("gut.bin"), boese = Url("boese.bin");
    // One file entry; erlaubt tells whether the checker may load it.
    struct Eintrag {
        QByteArray url, targetdir;
        bool erlaubt;
    } eintraege[] = {
        {Url(""), "", false},
        {Url("."), "", false},
        {gut + "/..", "", false},
        {Url("LOG.TXT"), "", false},
        {boese, "../draussen", false},
        {boese, "/tmp/tarvex-update-absolut", false},
        {boese, "{TMP}/../draussen", false},
        {boese, "neu/../../draussen", false},
        {boese, "C:\\draussen", false},
        {"file:///etc/hostname", "", false},
        {gut, "{TMP}/neu/tief", true},
        {gut, "unter\\ordner", true},
    };
    // count matches the number of entries, and sections are numbered from 1 in table order.
    QByteArray steuer = "[update]\r\ndate=01.02.2030\r\n[files]\r\ncount=" +
                        QByteArray::number(std::size(eintraege)) + "\r\n";
    int n = 0;
    for (const auto& e : eintraege)
        steuer += "[file" + QByteArray::number(++n) + "]\r\nurl=" + e.url +
                  "\r\ntargetdir=" + e.targetdir + "\r\n";
    Steuerdatei(steuer);
    Pruefen();

    // The rejection statuses expected, in entry order.
    QStringList abgelehnt;
    for (const auto& e : eintraege) {
        const QString url = QString::fromUtf8(e.url);
        if (url.startsWith("file:")) // no transfer for that kind of address at all
            abgelehnt << "Datei nicht gefunden : " + url;
        if (!e.erlaubt)
            abgelehnt << "Updatedatei kann nicht geladen werden : " + url;
    }
    EXPECT_EQ(Texte(UpdateStatus::NichtGefunden), abgelehnt);
    // {TMP} resolves to the checker's TempVerzeichnis, and a backslash in targetdir acts as a path
    // separator.
    EXPECT_EQ(welt.Lies("tmp/neu/tief/gut.bin"), "G");
    EXPECT_EQ(welt.Lies("unter/ordner/gut.bin"), "G");
    // The local LOG.TXT is kept, and the server is never even asked for it (see below).
    EXPECT_EQ(welt.Lies("LOG.TXT"), "mein Log");
    EXPECT_EQ(server.Anzahl("boese.bin"), 0);
    EXPECT_EQ(server.Anzahl("LOG.TXT"), 0);
    EXPECT_FALSE(QFileInfo::exists(welt.Pfad("../draussen")));
    EXPECT_FALSE(QFileInfo::exists("/tmp/tarvex-update-absolut"));
}

TEST_F(UpdatePruefung, KomprimierteDateiWirdEntpacktCabBleibt) {
    const QByteArray inhalt = QByteArray(3000, 'k') + "Ende";
    // Built with 'n', hilfe.bi_ must arrive unpacked as hilfe.bin. The .cab is stored as loaded
    // despite compressed=1, and a body that is not SZDD fails.
    server.Setze("hilfe.bi_", testsupport::Szdd(inhalt, 'n'));
    server.Setze("paket.cab", "MSCF...");
    server.Setze("kaputt.ex_", "kein SZDD");
    Steuerdatei("[update]\r\ndate=01.02.2030\r\n[files]\r\ncount=3\r\n[file1]\r\nurl=" +
                Url("hilfe.bi_") + "\r\ncompressed=1\r\n[file2]\r\nurl=" + Url("paket.cab") +
                "\r\ncompressed=1\r\n[file3]\r\nurl=" + Url("kaputt.ex_") + "\r\ncompressed=1\r\n");
    Pruefen();
    EXPECT_EQ(welt.Lies("hilfe.bin"), inhalt);
    EXPECT_EQ(welt.Lies("paket.cab"), "MSCF...");
    EXPECT_EQ(
        Texte(UpdateStatus::NichtGefunden),
        QStringList{"Updatedatei kann nicht geladen werden : " + server.Adresse("kaputt.ex_")});
}

// A control file with an [application] section and two files: the second goes to the subdirectory
// zwei, or to a missing address when zweiteDateiKaputt is set.
class Neustart : public UpdatePruefung {
protected:
    void Steuer(const QByteArray& application, bool zweiteDateiKaputt = false) {
        server.Setze("komp.bin", "neue Komponente");
        Steuerdatei("[update]\r\ndate=01.02.2030\r\n[application]\r\n" + application +
                    "[files]\r\ncount=2\r\n[file1]\r\nurl=" + Url("komp.bin") +
                    "\r\n[file2]\r\nurl=" + Url(zweiteDateiKaputt ? "fehlt.bin" : "komp.bin") +
                    "\r\ntargetdir=zwei\r\n");
    }
};

TEST_F(Neustart, SchreibtUpdEntpacktUndStartetEsDannEndetDasProgramm) {
    // appcomps names komp.bin and tarvex, separated by ";".
    Steuer("appupdate=1\r\nappname=tarvex\r\nappcomps=komp.bin;tarvex\r\n");
    Pruefen();
    EXPECT_EQ(boxen.Texte(), QStringList({"Neue Dateien jetzt herunterladen ?",
                                          "Anwendung schließen um neue Dateien zu aktivieren ?"}));
    ASSERT_EQ(start.starts.size(), 1u);
    const auto& s = start.starts[0];
    // The helper is written into the temporary directory and started with the process id, appname,
    // appcomps and the program directory, in the order UpdTest passes them.
    EXPECT_EQ(s.programm, welt.Pfad("tmp/upd"));
    EXPECT_EQ(s.argumente,
              QStringList({QString::number(QCoreApplication::applicationPid()), "tarvex",
                           "komp.bin;tarvex", platform::ProgrammVerzeichnis()}));
    EXPECT_EQ(s.verzeichnis, QDir::currentPath());
    // After the helper starts, ending the program is requested exactly once.
    EXPECT_EQ(start.beendet, 1);
    EXPECT_EQ(erfolg, 1);
    // The helper is the one the build packed, byte for byte, and may run.
    QFile gebaut(QStringLiteral(TARVEX_UPD_ENTPACKT));
    ASSERT_TRUE(gebaut.open(QIODevice::ReadOnly));
    EXPECT_EQ(welt.Lies("tmp/upd"), gebaut.readAll());
    EXPECT_TRUE(QFileInfo(welt.Pfad("tmp/upd")).isExecutable());
    // The packed upd.ex_ remains in tmp beside the unpacked helper.
    EXPECT_TRUE(welt.Existiert("tmp/upd.ex_"));
}

TEST_F(Neustart, BleibtAusWennEtwasFehltOderNichtPasst) {
    struct Fall {
        const char* name;
        QByteArray application;
        bool kaputt;
        QStringList boxen;
    } faelle[] = {
        {"Nein zum Schliessen",
         "appupdate=1\r\nappname=tarvex\r\nappcomps=komp.bin\r\n",
         false,
         {"Neue Dateien jetzt herunterladen ?",
          "Anwendung schließen um neue Dateien zu aktivieren ?"}},
        {"keine Komponente geladen",
         "appupdate=1\r\nappname=tarvex\r\nappcomps=anderes\r\n",
         false,
         {"Neue Dateien jetzt herunterladen ?"}},
        {"eine Datei fehlgeschlagen",
         "appupdate=1\r\nappname=tarvex\r\nappcomps=komp.bin\r\n",
         true,
         {"Neue Dateien jetzt herunterladen ?"}},
        {"appupdate nicht 1",
         "appupdate=0\r\nappname=tarvex\r\nappcomps=komp.bin\r\n",
         false,
         {"Neue Dateien jetzt herunterladen ?"}},
        {"Programm ausserhalb",
         "appupdate=1\r\nappname=/bin/sh -c id\r\nappcomps=komp.bin\r\n",
         false,
         {"Neue Dateien jetzt herunterladen ?"}},
    };
    // Each case clears the boxes, their scripted answers, the recorded starts and the status. It
    // then scripts "Ja" to the download and "Nein" for a possible close question.
    for (const auto& f : faelle) {
        boxen.Leeren();
        boxen.antworten.clear();
        start.starts.clear();
        start.beendet = 0;
        status.clear();
        Steuer(f.application, f.kaputt);
        boxen.Antworte(Knopf::Ja);
        boxen.Antworte(Knopf::Nein);
        Pruefen();
        EXPECT_EQ(boxen.Texte(), f.boxen) << f.name;
        EXPECT_TRUE(start.starts.empty()) << f.name;
        EXPECT_EQ(start.beendet, 0) << f.name;
    }
    // The status is cleared per case, so this error comes from the last case, the program outside
    // the program directory.
    EXPECT_TRUE(Texte(UpdateStatus::ProzessFehler)
                    .first()
                    .startsWith("Fehler beim bearbeiten des Update-Prozesses : "));
}

TEST_F(Neustart, OhneFrageBeiSilentrestart) {
    // The upper-case KOMP.BIN still matches the loaded komp.bin. With silentrestart the close
    // question is skipped, yet the helper starts and the end is requested.
    Steuer("appupdate=1\r\nappname=tarvex\r\nappcomps=KOMP.BIN\r\nsilentrestart=1\r\n");
    Pruefen();
    EXPECT_EQ(boxen.Texte(), QStringList{"Neue Dateien jetzt herunterladen ?"});
    EXPECT_EQ(start.starts.size(), 1u);
    EXPECT_EQ(start.beendet, 1);
}

TEST_F(UpdatePruefung, LangsameUebertragungLaesstEreignisseDurchUndEinZweiterStartWirdAbgelehnt) {
    server.Setze("log.inf",
                 Antwort{200, Mit(EineDateiNachDatum, Url("a.bin")), Antwort::Art::Langsam, 20, 8});
    server.Setze("a.bin", "A");
    int takte = 0;
    bool zweiterStart = true;
    QTimer takt;
    // The timer ticks while Pruefen waits, which shows that events keep running. A second Pruefen
    // during the check is refused with false.
    QObject::connect(&takt, &QTimer::timeout, [&] {
        ++takte;
        if (checker->Laeuft())
            zweiterStart = checker->Pruefen();
    });
    takt.start(10);
    EXPECT_TRUE(Pruefen());
    takt.stop();
    EXPECT_GT(takte, 5);
    EXPECT_FALSE(zweiterStart);
    // The refused second start sent no request of its own.
    EXPECT_EQ(server.Anzahl("log.inf"), 1);
    EXPECT_EQ(erfolg, 1);
}

TEST_F(UpdatePruefung, AbbrechenBeendetDieUebertragungOhneWeitereMeldung) {
    server.Setze("update.zip", Antwort{200, QByteArray(100000, 'u'), Antwort::Art::Langsam, 20});
    Steuerdatei(Mit(EineDateiNachDatum, Url("update.zip")));
    QStringList waehrenddessen;
    // After 200 ms, while the slow body is still arriving, records the leftover files and cancels.
    QTimer::singleShot(200, [&] {
        waehrenddessen = Reste(welt.Pfad("."));
        checker->Abbrechen();
    });
    Pruefen();
    // The body went to a "WUPD" file in the current directory, which is gone now.
    EXPECT_EQ(waehrenddessen.size(), 1);
    EXPECT_FALSE(welt.Existiert("update.zip"));
    EXPECT_TRUE(Reste(welt.Pfad(".")).isEmpty());
    EXPECT_FALSE(welt.Existiert("tmp/log.inf"));
    // Cancelling adds no status: the last one is still the start of the download.
    EXPECT_EQ(Texte().last(), "Herunterladen : " + server.Adresse("update.zip"));
    EXPECT_EQ(erfolg, 0);
}

TEST(UpdatePruefungHttps, SteuerdateiUndDateiUeberHttps) {
    testsupport::TestWelt welt;
    testsupport::MeldungsRekorder boxen;
    // The test certificate is trusted before the HTTPS server is created.
    HttpTestServer::VertraueZertifikat();
    // true makes the server answer over HTTPS, so both the control file and the file travel
    // encrypted.
    HttpTestServer server(true);
    server.Setze("a.bin", "sicher");
    server.Setze("log.inf", "[update]\r\ndate=01.02.2030\r\n[files]\r\ncount=1\r\n[file1]\r\nurl=" +
                                server.Adresse("a.bin").toLatin1() + "\r\n");
    QDir().mkpath(welt.Pfad("tmp"));
    testsupport::ShellRekorder shell;
    StartRekorder start;
    TUpdateChecker checker({boxen, shell, start}, server.Adresse("log.inf"));
    checker.TempVerzeichnis = welt.Pfad("tmp");
    checker.InternetVorhanden = [] { return true; };
    int erfolg = 0;
    QObject::connect(&checker, &TUpdateChecker::Success, [&] { ++erfolg; });
    checker.Pruefen();
    EXPECT_EQ(welt.Lies("a.bin"), "sicher");
    EXPECT_EQ(erfolg, 1);
}
