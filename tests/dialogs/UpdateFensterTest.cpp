// The update window with a local server: the operator's messages for each outcome, the address
// of the first download, tracing, and the window closing when a check ends with its file list.
#include "HttpTestServer.h"
#include "dialogs/TWasIstNeuDlg.h"
#include "dialogs/TfrmLogUpdate.h"
#include "platform/Programmstart.h"
#include "platform/Versionsmarke.h"
#include "support/TestUmgebung.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

using namespace dialogs;
using testsupport::HttpTestServer;
using Antwort = testsupport::HttpTestServer::Antwort;
using platform::Knopf;

namespace {

// Records each requested start as one space-joined line, program first, and reports success
// without running anything. For example, programm "touch" with the argument "/tmp/x" is stored as
// "touch /tmp/x", so a test can check that nothing was asked to start.
class NieStarten final : public platform::Programmstart {
public:
    bool Starte(const QString& programm, const QStringList& argumente, const QString&,
                QString*) override {
        gestartet << (QStringList{programm} + argumente).join(u' ');
        return true;
    }
    // Does nothing, so a request to end the program leaves the test process running.
    void BeendeProgramm() override {}
    QStringList gestartet;
};

// These are the fixed parts of the new-version message. Tests build the expected text as "Neue
// Version gefunden: " + version + Speicherort + target path + Entpacken.
const QString Speicherort = QStringLiteral(
    "\rWenn Sie sich gleich für den Download entscheiden wird dieser gespeichert unter: \r");
const QString Entpacken =
    QStringLiteral("\rDanach den Inhalt des ZIP-Files ins Programmverzeichnis entpacken!");

// Each test gets a fresh file world, message recorder, shell recorder, starter and local server.
// The server already serves update.zip from SetUp.
class UpdateFenster : public ::testing::Test {
protected:
    testsupport::TestWelt welt;
    // Records every message shown, with its text and kind, and hands out queued answers in the
    // order Antworte was called.
    testsupport::MeldungsRekorder boxen;
    testsupport::ShellRekorder shell;
    NieStarten start;
    HttpTestServer server;
    // Held by pointer so that a second call to Fenster() replaces the earlier window.
    std::unique_ptr<TfrmLogUpdate> fenster;

    // tmp is created before any window exists, so TempVerzeichnis names a real directory. Tests
    // compare the downloaded file against the body "PK zip".
    void SetUp() override {
        QDir().mkpath(welt.Pfad("tmp"));
        server.Setze("update.zip", "PK zip");
    }
    // The window as the program builds it at start (after Log.ini is in place), then shown.
    TfrmLogUpdate& Fenster(const QString& adresse = QString()) {
        // The recorders are passed in as the window's seams, so messages, shell calls and program
        // starts never reach the real desktop. An empty adresse means the server's log.inf.
        fenster = std::make_unique<TfrmLogUpdate>(UpdateNaehte{boxen, shell, start}, nullptr,
                                                  adresse.isEmpty() ? server.Adresse("log.inf")
                                                                    : adresse);
        // Setting TempVerzeichnis here is what makes {TMP} in a targetdir resolve under the
        // world's tmp, as the targetdir test expects.
        fenster->UpdateChecker1.TempVerzeichnis = welt.Pfad("tmp");
        // Always reporting a connection lets the check go straight to downloading log.inf.
        fenster->UpdateChecker1.InternetVorhanden = [] { return true; };
        fenster->show();
        return *fenster;
    }
    // The caller's lines go into [update], then `rest` follows before a one-file list. For
    // example, Steuerdatei("date=01.02.2030\r\n") serves
    // "[update]\r\ndate=01.02.2030\r\n[files]\r\ncount=1\r\n[file1]\r\nurl=<server>/update.zip\r\n".
    void Steuerdatei(const QByteArray& update, const QByteArray& rest = {}) {
        server.Setze("log.inf", "[update]\r\n" + update + rest +
                                    "[files]\r\ncount=1\r\n[file1]\r\nurl=" +
                                    server.Adresse("update.zip").toLatin1() + "\r\n");
    }
    // With no targetdir, the message names update.zip in the current directory with a trailing
    // slash, for example "/work/" + "update.zip".
    QString Hier() const { return QDir::currentPath() + u'/'; }
};

} // namespace

// Checks the window as built, before any check runs, and the default control file address.
TEST_F(UpdateFenster, AufbauUndKnopf) {
    auto& f = Fenster();
    EXPECT_EQ(f.windowTitle(), "Update");
    EXPECT_EQ(f.Button1->text(), "Auf neue Version prüfen");
    EXPECT_TRUE(f.Button1->isEnabled());
    EXPECT_EQ(TUpdateChecker::StandardAdresse(), "http://www.example.org/tarvex/log.inf");
}

// A date in 2030 counts as newer. With no answers queued, the recorder's default lets the download
// go ahead, giving three messages, the saved file, the first file's address in DownloadUrl, and a
// hidden, accepted window.
TEST_F(UpdateFenster, NeuereVersionNachDatumLaedtUndSchliesstDasFenster) {
    Steuerdatei("date=01.02.2030\r\n");
    auto& f = Fenster();
    f.Button1->click();
    EXPECT_EQ(boxen.Texte(), QStringList({"Neue Version gefunden: 01.02.2030" + Speicherort +
                                              Hier() + "update.zip" + Entpacken,
                                          "Neue Dateien jetzt herunterladen ?",
                                          "Die Updateprüfung ist abgeschlossen!"}));
    // The closing message is shown as a plain notice, not a question.
    EXPECT_EQ(boxen.eintraege.back().art, "Zeige");
    EXPECT_EQ(welt.Lies("update.zip"), "PK zip");
    EXPECT_EQ(f.DownloadUrl, server.Adresse("update.zip"));
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Accepted);
}

TEST_F(UpdateFenster, DownloadfrageMitNeinSchliesstDasFensterEbenso) {
    Steuerdatei("date=01.02.2030\r\n");
    auto& f = Fenster();
    // Answers are used in order: Ok for the new-version notice, then Nein for the download
    // question.
    boxen.Antworte(Knopf::Ok);
    boxen.Antworte(Knopf::Nein);
    f.Button1->click();
    EXPECT_EQ(boxen.Texte().last(), "Die Updateprüfung ist abgeschlossen!");
    EXPECT_FALSE(welt.Existiert("update.zip"));
    EXPECT_FALSE(f.isVisible());
}

TEST_F(UpdateFenster, VersionGegenDieInstallierteDatei) {
    // The installed file is 64 filler bytes followed by the version mark 1.9.4.0. localversion
    // points at it, so newversion is compared with the version read from that file rather than
    // with a date.
    welt.Schreibe("tarvex.bin", QByteArray(64, 'x') + platform::VersionsMarke({1, 9, 4, 0}));
    const QByteArray lokal = "localversion=" + welt.Pfad("tarvex.bin").toUtf8() + "\r\n";

    Steuerdatei(lokal + "newversion=1.9.4.0\r\n");
    auto& f = Fenster();
    f.Button1->click();
    EXPECT_EQ(boxen.Texte(), QStringList{"Es gibt keine neuere Version"});
    EXPECT_TRUE(f.isVisible()); // nothing found: the window stays open

    // The recorded texts are cleared so the second round starts at index 0. The same window is
    // clicked again after the served control file has been replaced.
    boxen.Leeren();
    Steuerdatei(lokal + "newversion=1.9.5.0\r\n");
    boxen.Antworte(Knopf::Ok);
    boxen.Antworte(Knopf::Nein);
    f.Button1->click();
    EXPECT_EQ(boxen.Texte().first(),
              "Neue Version gefunden: 1.9.5.0" + Speicherort + Hier() + "update.zip" + Entpacken);
}

TEST_F(UpdateFenster, DieMeldungNenntDasWirklicheZielverzeichnis) {
    // targetdir={TMP}/neu: both the message and the saved file use TempVerzeichnis + "/neu".
    server.Setze("log.inf", "[update]\r\ndate=01.02.2030\r\n[files]\r\ncount=1\r\n[file1]\r\n"
                            "url=" +
                                server.Adresse("update.zip").toLatin1() +
                                "\r\ntargetdir={TMP}/neu\r\n");
    auto& f = Fenster();
    f.Button1->click();
    EXPECT_EQ(boxen.Texte().first(), "Neue Version gefunden: 01.02.2030" + Speicherort +
                                         welt.Pfad("tmp/neu/update.zip") + Entpacken);
    EXPECT_EQ(welt.Lies("tmp/neu/update.zip"), "PK zip");
}

TEST_F(UpdateFenster, KeinServerUndHttpFehler) {
    // Nothing listens on the port FreierPort returns, so downloading log.inf fails. That gives two
    // messages, and the window stays open.
    const QString adresse =
        QStringLiteral("http://127.0.0.1:%1/log.inf").arg(HttpTestServer::FreierPort());
    auto& f = Fenster(adresse);
    f.Button1->click();
    EXPECT_EQ(boxen.Texte(),
              QStringList({"Datei nicht gefunden : " + adresse + "\rKeine Updateinfos verfügbar",
                           "Update-Control Datei nicht gefunden\rKeine Updateinfos verfügbar"}));
    EXPECT_TRUE(f.isVisible());

    boxen.Leeren();
    // When the server answers 404, only the second of the two messages appears.
    server.Setze("log.inf", Antwort{404, "weg", Antwort::Art::Ganz});
    // A new window is built for the server's own address, replacing the first.
    Fenster().Button1->click();
    EXPECT_EQ(boxen.Texte(),
              QStringList{"Update-Control Datei nicht gefunden\rKeine Updateinfos verfügbar"});
}

// With Trace=1 in Log.ini, each status text is also shown as an Information message, just before
// the message it leads to. This runs from "Prüfe Internetverbindung" to "Internetverbindung
// geschlossen".
TEST_F(UpdateFenster, MitTraceJederStatustextVorSeinerMeldung) {
    welt.Schreibe("Log.ini", "[Trace]\r\nTrace=1\r\n");
    const QString adresse =
        QStringLiteral("http://127.0.0.1:%1/log.inf").arg(HttpTestServer::FreierPort());
    Fenster(adresse).Button1->click();
    const QString nichtGefunden = "Datei nicht gefunden : " + adresse;
    EXPECT_EQ(boxen.Texte(),
              QStringList({"Prüfe Internetverbindung", "Internetverbindung besteht",
                           "Herunterladen : " + adresse, nichtGefunden,
                           nichtGefunden + "\rKeine Updateinfos verfügbar",
                           "Update-Control Datei nicht gefunden",
                           "Update-Control Datei nicht gefunden\rKeine Updateinfos verfügbar",
                           "Internetverbindung geschlossen"}));
    for (const auto& e : boxen.eintraege)
        EXPECT_EQ(e.art, "Information");
}

TEST_F(UpdateFenster, BefehlDesServersWirdGezeigtUndMitNeinNieGestartet) {
    // The runbefore command under [action] is shown in the second message, a question, between two
    // pairs of \r. After Nein, start.gestartet stays empty.
    Steuerdatei("date=01.02.2030\r\n", "[action]\r\nrunbefore=touch /tmp/x\r\n");
    auto& f = Fenster();
    boxen.Antworte(Knopf::Ok);
    boxen.Antworte(Knopf::Nein);
    f.Button1->click();
    ASSERT_GE(boxen.Texte().size(), 2);
    EXPECT_EQ(boxen.eintraege[1].art, "Frage");
    EXPECT_TRUE(boxen.Texte()[1].contains("\r\rtouch /tmp/x\r\r"));
    EXPECT_TRUE(start.gestartet.isEmpty());
    EXPECT_EQ(boxen.Texte().last(), "Die Updateprüfung ist abgeschlossen!");
}

TEST_F(UpdateFenster, WasIstNeuImEigenenDialog) {
    server.Setze("neu.txt", "Zeile 1\r\nZeile 2\r\n");
    // The [whatsnew] section sets the text file, the caption and the two button labels of the
    // dialog.
    Steuerdatei("date=01.02.2030\r\n",
                "[whatsnew]\r\nfile=" + server.Adresse("neu.txt").toLatin1() +
                    "\r\ncaption=Neuigkeiten\r\nokbtn=Weiter\r\n"
                    "cancelbtn=Lieber nicht\r\n");
    auto& f = Fenster();
    QSize groesse;
    QString titel, text, ok, abbrechen;
    bool nurLesen = false, mittig = false;
    // Looks for the dialog while the check runs, and answers it once it is shown.
    QTimer suche;
    // click() blocks inside the dialog's own event loop, so a 5 ms timer polls for the visible
    // dialog. It reads the dialog's state and then presses Cancel, which ends that loop and lets
    // the click return.
    QObject::connect(&suche, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<TWasIstNeuDlg*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        suche.stop();
        groesse = dialog->size();
        titel = dialog->windowTitle();
        text = dialog->Text->toPlainText();
        nurLesen = dialog->Text->isReadOnly();
        ok = dialog->OkBtn->text();
        abbrechen = dialog->CancelBtn->text();
        const QPoint mitte = dialog->screen()->availableGeometry().center();
        // The dialog counts as centred when its frame's centre is within 2 pixels (Manhattan
        // distance) of the screen's available centre.
        mittig = (dialog->frameGeometry().center() - mitte).manhattanLength() <= 2;
        dialog->CancelBtn->click();
    });
    suche.start(5);
    f.Button1->click();
    EXPECT_EQ(groesse, QSize(400, 400));
    EXPECT_EQ(titel, "Neuigkeiten");
    // The CR LF line ends of neu.txt read back as "\n".
    EXPECT_EQ(text, "Zeile 1\nZeile 2\n");
    EXPECT_TRUE(nurLesen);
    EXPECT_TRUE(mittig);
    EXPECT_EQ(ok, "Weiter");
    EXPECT_EQ(abbrechen, "Lieber nicht");
    // Refused: no download question, the window stays open.
    EXPECT_EQ(boxen.Texte().size(), 1);
    EXPECT_TRUE(f.isVisible());
}

TEST_F(UpdateFenster, KnopfGesperrtWaehrendDerPruefungZweiterDruckAbgelehnt) {
    // log.inf is served slowly and padded with 200 ';', so the check is still running when the
    // timer fires 60 ms in.
    server.Setze("log.inf",
                 Antwort{200, "[update]\r\nnewversion=1.0.0.0\r\n" + QByteArray(200, ';'),
                         Antwort::Art::Langsam, 15, 16});
    auto& f = Fenster();
    bool gesperrt = false;
    // While the first check runs, the timer records whether the button is disabled and presses it
    // a second time. The server must still count exactly one request for log.inf, and the button
    // is enabled again afterwards.
    QTimer::singleShot(60, [&] {
        gesperrt = !f.Button1->isEnabled();
        f.Button1Click();
    });
    f.Button1Click();
    EXPECT_TRUE(gesperrt);
    EXPECT_TRUE(f.Button1->isEnabled());
    EXPECT_EQ(server.Anzahl("log.inf"), 1);
}

TEST_F(UpdateFenster, SchliessenWaehrendDerPruefungBeendetSieOhneWeitereMeldung) {
    Steuerdatei("date=01.02.2030\r\n");
    // update.zip is 50000 bytes sent slowly, so the download is still under way when the window is
    // closed.
    server.Setze("update.zip", Antwort{200, QByteArray(50000, 'z'), Antwort::Art::Langsam, 20});
    auto& f = Fenster();
    // When the download question is shown, the window is closed 150 ms later, during the download.
    // The check then ends with no third message and no saved file.
    boxen.beimZeigen = [&](const auto& e) {
        if (e.text == "Neue Dateien jetzt herunterladen ?")
            QTimer::singleShot(150, [&] { f.close(); });
    };
    f.Button1->click();
    EXPECT_EQ(boxen.Texte().size(), 2); // the new version and the download question only
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(welt.Existiert("update.zip"));
}
