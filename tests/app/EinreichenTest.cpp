// "Log einreichen" as the operator meets it from the menu: the checks and the blocked button, the
// evening's files against the menu exports, the mail program, closing the evening and a folder
// that cannot be written.
#include "Hauptfenster.h"

#include "core/Einsendung.h"
#include "dialogs/TLogEinreichenDlg.h"
#include "dialogs/TStationsangabenDlg.h"
#include "platform/EMailProgramm.h"
#include "platform/Pfade.h"
#include "report/TfrmLogPdf.h"
#include "support/NurLesbar.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QStringList>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

const QByteArray DreiQsos = LogKopf + "1;24.03.2026;19:03:00;QA1ABC;59;K32;59;K01;2;;SSB;\r\n"
                                      "1;24.03.2026;19:10:00;QA2ABC;59;K32;59;Z22;2;;SSB;\r\n"
                                      "1;24.03.2026;19:20:00;QA3ABC;599;K32;599;K05;2;;CW;\r\n";

const QByteArray Station = "[Stationsangaben]\r\nStationscall=DA0XYZ/P\r\n"
                           "Kontestbezeichnung=RLP Abend 2 m\r\nFDmanagerName=Erika Muster\r\n"
                           "FDmanagerStr=Hauptstr. 1\r\nFDmanagerOrt=55116 Mainz\r\n"
                           "FDmanagerDOK=K32\r\n";

QByteArray LogIni(bool mitStation) {
    return "[Fenster]\r\nStarthinweise=0\r\nStarthinweiseVer=" +
           QByteArray(platform::DateiVersion) + "\r\n" + (mitStation ? Station : QByteArray());
}

// The program started on the evening's log, the archive read.
Gestartet StarteAbend(Umgebung& u, bool mitStation = true) {
    u.welt.Schreibe("Log.ini", LogIni(mitStation));
    u.welt.Schreibe("LOG.TXT", DreiQsos);
    auto f = Starte(u);
    if (!f->ArchivGeladen()) {
        QSignalSpy bereit(f.get(), &app::TLogForm::ArchivBereit);
        EXPECT_TRUE(bereit.wait(10000));
    }
    return f;
}

// The dialog as the menu item opens it, but not modal: the test goes on while it is shown.
dialogs::TLogEinreichenDlg* Oeffne(const Gestartet& f) {
    auto* dlg = f.Fenster<dialogs::TLogEinreichenDlg>();
    dlg->Oeffnen();
    dlg->show();
    QCoreApplication::processEvents();
    return dlg;
}

template <class T = QPushButton> T* In(dialogs::TLogEinreichenDlg* dlg, const char* name) {
    T* kind = dlg->findChild<T*>(QString::fromLatin1(name));
    if (!kind)
        ADD_FAILURE() << "the dialog has no " << name;
    return kind;
}

QStringList Zeilen(QListWidget* liste) {
    QStringList z;
    for (int i = 0; i < liste->count(); ++i)
        z << liste->item(i)->text();
    return z;
}

// A PDF without its file identifier, which the writer derives from the file's name.
QByteArray OhneKennung(QByteArray pdf) {
    const qsizetype von = pdf.indexOf("/ID[");
    const qsizetype bis = pdf.indexOf(']', von);
    return von < 0 || bis < 0 ? pdf : pdf.remove(von, bis - von + 1);
}

// PATH with `ordner` first on it, or alone, restored when it goes.
struct Pfad {
    QByteArray alt = qgetenv("PATH");
    explicit Pfad(const QString& ordner, bool allein) {
        qputenv("PATH", QFile::encodeName(ordner) + (allein ? QByteArray() : ':' + alt));
    }
    ~Pfad() { qputenv("PATH", alt); }
};

} // namespace

TEST(LogEinreichen, MenuItemSitsBetweenPrintingAndEnd) {
    Umgebung u;
    auto f = StarteAbend(u);
    QStringList namen;
    for (QAction* a : f.Kind<QMenu>("Hallo1")->actions())
        namen << a->objectName();
    EXPECT_EQ(namen, (QStringList{"NeuKontest", "mnuSTF", "mnuADIF", "mnuPDF", "mnuDrucken",
                                  "mnuEinreichen", "mnuEnde"}));
    EXPECT_EQ(f.Aktion("mnuEinreichen")->text(), "Log ein&reichen…");
    EXPECT_EQ(f.Fenster<dialogs::TLogEinreichenDlg>()->windowTitle(), "Log einreichen");
}

// Missing station data block the files; filled in through "Stationsangaben…" the checks run again
// and the button is free. A LOG.TXT changed by an editor blocks them again.
TEST(LogEinreichen, ErrorsDisableTheButtonUntilTheyAreMended) {
    Umgebung u;
    auto f = StarteAbend(u, false);
    auto* dlg = Oeffne(f);
    const QStringList zeilen = Zeilen(In<QListWidget>(dlg, "lstPruefung"));
    for (const char* fehler :
         {"Fehler: Stationsrufzeichen fehlt", "Fehler: Name des Verantwortlichen fehlt",
          "Fehler: Straße des Verantwortlichen fehlt", "Fehler: Ort des Verantwortlichen fehlt",
          "Fehler: eigener DOK fehlt"})
        EXPECT_TRUE(zeilen.contains(QString::fromUtf8(fehler))) << fehler;
    EXPECT_FALSE(In(dlg, "btnDateien")->isEnabled());
    EXPECT_FALSE(In(dlg, "btnEMail")->isEnabled());

    // The station data dialog, modal from here, filled in and saved as the operator would.
    QTimer::singleShot(0, [&f] {
        auto* sd = f.Fenster<dialogs::TStationsangabenDlg>();
        const std::pair<const char*, const char*> werte[] = {
            {"StationsCallEdit", "DA0XYZ/P"}, {"KontestnameEdit", "RLP Abend 2 m"},
            {"VANameEdit", "Erika Muster"},   {"VAStrasseEdit", "Hauptstr. 1"},
            {"VAOrtEdit", "55116 Mainz"},     {"VAdokEdit", "K32"}};
        EXPECT_TRUE(sd->isModal());
        for (const auto& [feld, text] : werte)
            sd->findChild<QLineEdit*>(feld)->setText(QString::fromLatin1(text));
        sd->findChild<QPushButton*>("OKBtn")->click();
    });
    In(dlg, "btnStationsangaben")->click();
    EXPECT_FALSE(Zeilen(In<QListWidget>(dlg, "lstPruefung")).join('\n').contains("Fehler:"))
        << Zeilen(In<QListWidget>(dlg, "lstPruefung")).join('\n').toStdString();
    EXPECT_TRUE(In(dlg, "btnDateien")->isEnabled());

    dlg->reject();
    u.welt.Schreibe("LOG.TXT", DreiQsos + "1;24.03.2026;19:40:00;QA9ABC;59;K32;59;K09;2;;SSB;\r\n");
    dlg = Oeffne(f);
    EXPECT_TRUE(Zeilen(In<QListWidget>(dlg, "lstPruefung"))
                    .contains("Fehler: LOG.TXT wurde außerhalb des Programms geändert"));
    EXPECT_FALSE(In(dlg, "btnDateien")->isEnabled());
    dlg->reject();
}

// The evening's files are what the menu exports write, from a fresh evaluation: station data
// changed since the last save count in the panels and in the STF's claims.
TEST(LogEinreichen, FilesAreTheMenuExportsAfterAFullEvaluation) {
    Umgebung u;
    auto f = StarteAbend(u);
    const QString panelVorher = f.Anzeige("Panel3")->text();
    core::IniRecord neu = f.Kontest().Ini();
    neu.Distriktskenner = "Z";
    f.Kontest().StationsangabenAendern(neu);
    ASSERT_EQ(f.Anzeige("Panel3")->text(), panelVorher) << "panels wait for the next save";

    auto* dlg = Oeffne(f);
    In(dlg, "btnDateien")->click();
    ASSERT_TRUE(u.meldungen.eintraege.empty()) << u.meldungen.Texte().join('\n').toStdString();
    EXPECT_NE(f.Anzeige("Panel3")->text(), panelVorher) << "evaluated afresh";
    const QString ordner = u.welt.Pfad("Einsendung/2026-03-24_DA0XYZ-P");
    EXPECT_EQ(dlg->Ordner(), ordner);
    const QByteArray stf = u.welt.Lies("Einsendung/2026-03-24_DA0XYZ-P/DA0XYZ-P_2026-03-24.stf");
    const QByteArray adi = u.welt.Lies("Einsendung/2026-03-24_DA0XYZ-P/DA0XYZ-P_2026-03-24.adi");
    const QByteArray pdf = u.welt.Lies("Einsendung/2026-03-24_DA0XYZ-P/DA0XYZ-P_2026-03-24.pdf");
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files | QDir::Hidden).size(), 3) << "no left-overs";
    const QStringList liste = Zeilen(In<QListWidget>(dlg, "lstDateien"));
    ASSERT_EQ(liste.size(), 4);
    EXPECT_EQ(liste[0], QStringLiteral("DA0XYZ-P_2026-03-24.stf  (%1 Bytes)")
                            .arg(QLocale(QLocale::German).toString(stf.size())));
    EXPECT_EQ(In<QLabel>(dlg, "lblDateien")->text(),
              "Dateien für den Auswerter in " + QDir::toNativeSeparators(ordner) + ":");
    const QString multis = f.Anzeige("Panel3")->text().mid(8);
    const QString punkte = f.Anzeige("pnlQsoPunkte")->text().mid(12);
    EXPECT_EQ(
        liste[3],
        QStringLiteral("Beansprucht: 4 QSOs, %1 Multiplikatoren, %2 Punkte").arg(multis, punkte))
        << "as the STF claims them";
    EXPECT_TRUE(stf.contains("ClaimedMult  " + multis.toLatin1() + "\r\n"));
    EXPECT_TRUE(In(dlg, "btnEMail")->isEnabled());
    dlg->reject();

    f.Aktion("mnuSTF")->trigger();
    f.Aktion("mnuADIF")->trigger();
    f.Fenster<report::TfrmLogPdf>()->btnDoPdfClick();
    EXPECT_EQ(stf, u.welt.Lies("LOG.STF"));
    EXPECT_EQ(adi, u.welt.Lies("LOG.ADI"));
    const QByteArray menuPdf = u.welt.Lies(QFileInfo(report::TfrmLogPdf::PdfDatei()).fileName());
    ASSERT_FALSE(menuPdf.isEmpty());
    EXPECT_EQ(OhneKennung(pdf), OhneKennung(menuPdf));
}

// A recording xdg-email first on PATH gets subject, body, both attachments and the address, which
// Log.ini keeps; without one the operator hears so and gets the folder.
TEST(LogEinreichen, TheMailProgramGetsTheFilesAndTheFigures) {
    Umgebung u;
    auto f = StarteAbend(u);
    QDir(u.welt.Pfad("")).mkpath("bin");
    const QString aufzeichnung = u.welt.Pfad("xdg-email.args");
    u.welt.Schreibe("bin/xdg-email",
                    "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"" +
                        QFile::encodeName(aufzeichnung) + ".teil\"\nmv \"" +
                        QFile::encodeName(aufzeichnung) + ".teil\" \"" +
                        QFile::encodeName(aufzeichnung) + "\"\n");
    QFile::setPermissions(u.welt.Pfad("bin/xdg-email"), QFile::ReadOwner | QFile::ExeOwner);

    auto* dlg = Oeffne(f);
    In(dlg, "btnDateien")->click();
    In<QLineEdit>(dlg, "edtAdresse")->setText("auswertung@example.org");
    {
        Pfad pfad(u.welt.Pfad("bin"), false);
        In(dlg, "btnEMail")->click();
    }
    for (int i = 0; i < 100 && !QFile::exists(aufzeichnung); ++i)
        QTest::qWait(50);
    ASSERT_TRUE(QFile::exists(aufzeichnung)) << "xdg-email was not started";
    QByteArrayList roh = u.welt.Lies("xdg-email.args").split('\0');
    roh.removeLast();
    QStringList args;
    for (const QByteArray& a : roh)
        args << QString::fromUtf8(a);
    const QString stf = u.welt.Pfad("Einsendung/2026-03-24_DA0XYZ-P/DA0XYZ-P_2026-03-24.stf");
    const QString pdf = u.welt.Pfad("Einsendung/2026-03-24_DA0XYZ-P/DA0XYZ-P_2026-03-24.pdf");
    ASSERT_EQ(args.size(), 10) << args.join('|').toStdString();
    EXPECT_EQ(args.mid(0, 4),
              (QStringList{"--utf8", "--subject", "RLP Abend 2 m DA0XYZ/P", "--body"}));
    const QString claims = Zeilen(In<QListWidget>(dlg, "lstDateien")).last();
    const QStringList zahlen = claims.split(' ');
    EXPECT_TRUE(args[4].contains("Beanspruchte QSOs: 4\n")) << args[4].toStdString();
    EXPECT_TRUE(args[4].contains("Beanspruchte Multiplikatoren: " + zahlen[3] + "\n"));
    EXPECT_TRUE(args[4].contains("Beanspruchte Punkte: " + zahlen[5] + "\n"));
    EXPECT_EQ(args.mid(5),
              (QStringList{"--attach", stf, "--attach", pdf, "auswertung@example.org"}));
    EXPECT_TRUE(
        u.welt.Lies("Log.ini").contains("[Einsendung]\r\nAdresse=auswertung@example.org\r\n"));
    EXPECT_TRUE(u.meldungen.eintraege.empty());

    {
        Pfad leer(u.welt.Pfad("Archiv-gibt-es-nicht"), true);
        In(dlg, "btnEMail")->click();
    }
    EXPECT_EQ(u.meldungen.Texte(), QStringList{platform::XdgEmailFehltText});
    EXPECT_EQ(u.shell.dateien, QStringList{dlg->Ordner()});
    dlg->reject();
}

// Refused before the files; Enter on the question is "Nein"; "Ja" archives the log and the window
// shows the empty one at once, whose first QSO gets its DOK from the evening just closed.
TEST(LogEinreichen, ClosingTheEveningMovesTheLogAndEmptiesTheWindow) {
    Umgebung u;
    auto f = StarteAbend(u);
    auto* dlg = Oeffne(f);
    In(dlg, "btnAbschliessen")->click();
    ASSERT_EQ(u.meldungen.eintraege.size(), 1u);
    EXPECT_TRUE(u.meldungen.eintraege[0].text.startsWith("Der Abend wird erst abgeschlossen"));
    u.meldungen.Leeren();

    In(dlg, "btnDateien")->click();
    In(dlg, "btnAbschliessen")->click(); // unscripted: as Enter on the box
    ASSERT_EQ(u.meldungen.eintraege.size(), 1u);
    EXPECT_EQ(u.meldungen.eintraege[0].art, "Frage");
    EXPECT_EQ(
        u.meldungen.eintraege[0].text,
        "Den Abend abschließen? LOG.TXT wird nach Archiv/2026-03-24_DA0XYZ-P.TXT verschoben.");
    EXPECT_EQ(u.welt.Lies("LOG.TXT"), DreiQsos) << "Nein";
    EXPECT_TRUE(dlg->isVisible());

    EXPECT_EQ(f.Kontest().Statistik().AnzahlText(), "QSOs: 3");
    u.meldungen.Antworte(platform::Knopf::Ja);
    In(dlg, "btnAbschliessen")->click();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(u.welt.Lies("Archiv/2026-03-24_DA0XYZ-P.TXT"), DreiQsos);
    EXPECT_EQ(u.welt.Lies("LOG.TXT"), LogKopf);
    EXPECT_EQ(f.Anzeige("pnlQsoAnzahl")->text(), "QSO Anzahl: 0");
    EXPECT_EQ(f.Anzeige("Panel3")->text(), "Multis: 0");
    EXPECT_EQ(f.Anzeige("pnlQsoPunkte")->text(), "QSO Punkte: 0");
    EXPECT_EQ(f.Kontest().Statistik().AnzahlText(), "QSOs: 0");
    EXPECT_EQ(f.Modell()->rowCount(), 0);

    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    f->FokusAuf(f.Maske("CallMaskEdit"));
    ASSERT_EQ(QApplication::focusWidget(), f.Maske("CallMaskEdit"));
    Tippe("qa2abc");
    Taste(Qt::Key_Return); // report given
    Taste(Qt::Key_Return); // report received
    Taste(Qt::Key_Return); // DOK received
    EXPECT_EQ(f.Maske("QSONrInMaskEdit")->Text().trimmed(), "Z22");
    EXPECT_TRUE(f.Erfassung().DokIstVorschlag());
}

// A folder that cannot be written: the file is named with the system's reason, nothing is left
// in it, and the mail waits for files that were written.
TEST(LogEinreichen, AReadOnlyFolderNamesTheFileAndLeavesNothing) {
    Umgebung u;
    auto f = StarteAbend(u);
    auto* dlg = Oeffne(f);
    const QString ordner = dlg->Ordner();
    ASSERT_TRUE(NurLesbar(ordner, DateiListe{}));
    In(dlg, "btnDateien")->click();
    const QStringList gelesen =
        QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    NurLesbarAufheben(ordner);
    ASSERT_EQ(u.meldungen.eintraege.size(), 1u);
    const QString text = u.meldungen.eintraege[0].text;
    const QString stf = QDir(ordner).filePath("DA0XYZ-P_2026-03-24.stf");
    EXPECT_TRUE(text.startsWith("Die Datei " + stf + " kann nicht geschrieben werden: "))
        << text.toStdString();
    EXPECT_GT(text.size(), text.indexOf(": ") + 2) << "a reason follows";
    EXPECT_TRUE(gelesen.isEmpty()) << gelesen.join(' ').toStdString();
    EXPECT_FALSE(In(dlg, "btnEMail")->isEnabled());
    EXPECT_TRUE(In<QListWidget>(dlg, "lstDateien")->count() == 0);
    dlg->reject();
}
