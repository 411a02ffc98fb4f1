// The running contest without a window: start-up loading, the duplicate check and the save
// sequence, asserted on what lands on disk and what the list and the evaluation hold.
#include "core/Kontest.h"
#include "core/LogDatei.h"
#include "platform/Fehler.h"
#include "support/TestUmgebung.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace core;
using testsupport::TestWelt;

namespace {
const QByteArray Kopf = QByteArray(LogKopfzeile) + "\r\n";

QsoWerte Qso(const QString& call, const QString& dok = "K01") {
    return {"24.03.2026", "19:05:00", call, "59", "K32", "59", dok, "2", "", "SSB"};
}

// Start-up as the main window runs it, with the window at 5, 5.
void Starten(Kontest& k) {
    k.EinstellungenLaden({5, 5, 655});
    k.LogLaden();
}

// An evaluation that counts QSOs as multipliers and notes what the log and the file held when it
// ran, whether over the whole log or for one QSO.
struct Zaehler final : Auswerter {
    mutable int laeufe = 0;
    mutable int qsosImLog = -1;
    mutable QByteArray dateiBeimLauf;
    void Lauf(const LogSpalten& log) const {
        ++laeufe;
        qsosImLog = log.Anzahl();
        QFile f(QString::fromLatin1(LogDateiName));
        dateiBeimLauf = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void Neu(AuswertungsStand& s, const LogSpalten& log, const IniRecord&,
             const SonderListen&) const override {
        Lauf(log);
        s.Distrikt = "K";
        s.Qsos = s.Multis = log.Anzahl();
        s.Beitraege.resize(log.Anzahl());
    }
    void Dazu(AuswertungsStand& s, const LogSpalten& log, int, const SonderListen&) const override {
        Lauf(log);
        ++s.Qsos;
        ++s.Multis;
        s.Beitraege.append(1);
    }
};
} // namespace

TEST(Kontest, StartWithoutFilesAndWithALog) {
    {
        TestWelt welt;
        Zaehler z;
        Kontest k(&z);
        const StartEinstellungen e = k.EinstellungenLaden({5, 5, 655});
        EXPECT_EQ(k.Ini().Stationscall, "CALL UNBEKANNT");
        EXPECT_TRUE(e.starthinweise);
        const Kontest::LogStart s = k.LogLaden();
        EXPECT_EQ(s.meldungen, QStringList{"Kontestbeginn? Keinen Logfile gefunden: LOG.TXT"});
        EXPECT_FALSE(s.bandGelesen);
        EXPECT_EQ(k.QsoNummer(), 1);
        EXPECT_EQ(k.Liste().rowCount(), 1) << "the single empty row";
        EXPECT_EQ(z.laeufe, 1);
    }
    {
        TestWelt welt;
        welt.Schreibe("Log.ini", "[Stationsangaben]\r\nFDmanagerDOK=K32\r\n");
        welt.Schreibe("LogSonderDOKs.txt", "Z22\r\n");
        welt.Schreibe("LOG.TXT", Kopf + "1;d;z;QA1ABC;59;K32;59;K01;80;;SSB;\r\n"
                                        "1;d;z;QB/QA3ABC;59;K32;59;Z22;40;;SSB;\r\n");
        Zaehler z;
        Kontest k(&z);
        k.EinstellungenLaden({5, 5, 655});
        EXPECT_EQ(k.Ini().FDmanagerDOK, "K32");
        EXPECT_TRUE(k.Sonderlisten().SonderDOKListe.Enthaelt("z22"));
        const Kontest::LogStart s = k.LogLaden();
        EXPECT_TRUE(s.meldungen.isEmpty());
        EXPECT_EQ(s.letztesBand, "40");
        EXPECT_EQ(s.auswertung.Multis, 2);
        EXPECT_EQ(k.QsoNummer(), 3);
        EXPECT_EQ(k.Liste().index(0, 2).data().toString(), "QB/QA3ABC");
        EXPECT_EQ(k.RufzeichenPruefen("QA3ABC/P"), Kontest::Pruefung::Gearbeitet);
        EXPECT_EQ(k.RufzeichenPruefen("QA1ABD"), Kontest::Pruefung::Neu);
        EXPECT_EQ(k.RufzeichenPruefen("QAB"), Kontest::Pruefung::Ungueltig);
        EXPECT_EQ(Kontest::Meldung(Kontest::Pruefung::Gearbeitet), "STOP - heute schon gearbeitet");
    }
}

TEST(Kontest, SaveSequenceWritesTheLineBeforeTheEvaluation) {
    TestWelt welt;
    Zaehler z;
    Kontest k(&z);
    Starten(k);
    const Kontest::Gespeichert g = k.Speichern(Qso("QA1ABC", " K 32 "));
    EXPECT_TRUE(g.aufPlatte);
    EXPECT_TRUE(g.meldungen.isEmpty());
    const QByteArray zeile = "1;24.03.2026;19:05:00;QA1ABC;59;K32;59;K 32;2;;SSB;\r\n";
    EXPECT_EQ(welt.Lies("LOG.TXT"), Kopf + zeile);
    EXPECT_EQ(z.dateiBeimLauf, Kopf + zeile) << "the evaluation sees the QSO on disk";
    EXPECT_EQ(z.qsosImLog, 1);
    EXPECT_EQ(g.auswertung.Multis, 1);
    EXPECT_EQ(k.LetzteAuswertung().Multis, 1);
    EXPECT_EQ(k.QsoNummer(), 2);
    EXPECT_EQ(k.Liste().rowCount(), 2) << "the new top row above the empty one";
    EXPECT_EQ(k.Liste().index(0, 2).data().toString(), "QA1ABC");
    EXPECT_EQ(k.RufzeichenPruefen("QA1ABC/P"), Kontest::Pruefung::Gearbeitet);

    k.Speichern(Qso("QA2ABC"));
    EXPECT_EQ(k.Liste().index(0, 2).data().toString(), "QA2ABC");
    EXPECT_EQ(k.QsoNummer(), 3);
    // A second contest object reads back what the first wrote.
    Kontest neu(&z);
    Starten(neu);
    EXPECT_EQ(neu.Log().SpalteCall, (QStringList{"QA1ABC", "QA2ABC"}));
}

// Blanks at the ends of a callsign, typed or left in the file by an older version, are no part of
// it: not for the checks, not in the log.
TEST(Kontest, ACallsignIsCheckedAndSavedWithoutTheBlanksAtItsEnds) {
    TestWelt welt;
    welt.Schreibe("LOG.TXT", Kopf + "1;d;z; QA1ABC;59;K32;59;K01;80;;SSB;\r\n"
                                    "1;d;z;QB/QA3ABC\t;59;K32;59;Z22;40;;SSB;\r\n");
    Zaehler z;
    Kontest k(&z);
    Starten(k);
    const std::pair<const char*, Kontest::Pruefung> faelle[] = {
        {"QA1ABC", Kontest::Pruefung::Gearbeitet},     {" QA1ABC", Kontest::Pruefung::Gearbeitet},
        {"QA1ABC/P  ", Kontest::Pruefung::Gearbeitet}, {"QA3ABC/QB", Kontest::Pruefung::Gearbeitet},
        {"\tQA3ABC ", Kontest::Pruefung::Gearbeitet},  {"QA0ABCDE ", Kontest::Pruefung::Neu},
        {"   ", Kontest::Pruefung::Ungueltig},         {"QA 1ABC", Kontest::Pruefung::Neu},
    };
    for (const auto& [call, pruefung] : faelle)
        EXPECT_EQ(k.RufzeichenPruefen(QString::fromLatin1(call)), pruefung) << call;

    k.Speichern(Qso(" QA4ABC  "));
    EXPECT_EQ(k.Log().SpalteCall.last(), "QA4ABC");
    EXPECT_TRUE(welt.Lies("LOG.TXT").endsWith(
        "\r\n1;24.03.2026;19:05:00;QA4ABC;59;K32;59;K01;2;;SSB;\r\n"));
    EXPECT_EQ(k.RufzeichenPruefen("QA4ABC"), Kontest::Pruefung::Gearbeitet);
}

TEST(Kontest, AFailedWriteIsReportedAndTheQsoStaysInTheLog) {
    TestWelt welt;
    Kontest k(nullptr);
    Starten(k);
    QDir(welt.Pfad("")).mkdir("LOG.TXT");
    const Kontest::Gespeichert g = k.Speichern(Qso("QA1ABC"));
    EXPECT_FALSE(g.aufPlatte);
    EXPECT_EQ(g.meldungen, QStringList{"Schreibfehler im Logfile: LOG.TXT"});
    EXPECT_EQ(k.Log().Anzahl(), 1);
}

// QSOs that could not be written wait, in order, and are marked in the list; every later save
// writes them first, and once the file can be written again they are all on the disk, whole.
TEST(Kontest, QsosThatCouldNotBeWrittenWaitAndAreWrittenLater) {
    TestWelt welt;
    Kontest k(nullptr);
    Starten(k);
    k.Speichern(Qso("QA1AA"));
    QDir(welt.Pfad("")).rename("LOG.TXT", "LOG.bak");
    QDir(welt.Pfad("")).mkdir("LOG.TXT"); // cannot be written now
    const auto ausstehend = [&k](int zeile) {
        return k.Liste().index(zeile, 2).data(QsoListenModell::AusstehendRolle).toBool();
    };

    for (const char* call : {"QA2AA", "QA3AA"}) {
        const Kontest::Gespeichert g = k.Speichern(Qso(call));
        EXPECT_FALSE(g.aufPlatte) << call;
        EXPECT_EQ(g.meldungen, QStringList{"Schreibfehler im Logfile: LOG.TXT"}) << call;
    }
    EXPECT_EQ(k.Ausstehend(), (QList<int>{1, 2}));
    EXPECT_EQ(k.Log().Anzahl(), 3) << "shown and counted all the same";
    EXPECT_TRUE(ausstehend(0) && ausstehend(1));
    EXPECT_FALSE(ausstehend(2)) << "QA1AA is on the disk";
    EXPECT_FALSE(k.AusstehendeSchreiben());

    QDir(welt.Pfad("")).rmdir("LOG.TXT");
    QDir(welt.Pfad("")).rename("LOG.bak", "LOG.TXT");
    const Kontest::Gespeichert g = k.Speichern(Qso("QA4AA"));
    EXPECT_TRUE(g.aufPlatte);
    EXPECT_TRUE(g.meldungen.isEmpty());
    EXPECT_TRUE(k.Ausstehend().isEmpty());
    for (int zeile = 0; zeile < 4; ++zeile)
        EXPECT_FALSE(ausstehend(zeile)) << zeile;
    const QByteArray datei = welt.Lies("LOG.TXT");
    EXPECT_EQ(datei.count('\n'), 5);
    Kontest neu(nullptr);
    Starten(neu);
    EXPECT_EQ(neu.Log().SpalteCall, (QStringList{"QA1AA", "QA2AA", "QA3AA", "QA4AA"}));
}

TEST(Kontest, ClosingWritesWaitingQsos) {
    TestWelt welt;
    Kontest k(nullptr);
    Starten(k);
    QDir(welt.Pfad("")).mkdir("LOG.TXT");
    k.Speichern(Qso("QA1AA"));
    EXPECT_FALSE(k.AusstehendeSchreiben());
    QDir(welt.Pfad("")).rmdir("LOG.TXT");
    EXPECT_TRUE(k.AusstehendeSchreiben());
    EXPECT_EQ(welt.Lies("LOG.TXT"), Kopf + "1;24.03.2026;19:05:00;QA1AA;59;K32;59;K01;2;;SSB;\r\n");
}

// Every reader of the log takes the received DOK without the blanks around it: a hand-edited
// LOG.TXT and the mask both hand in blanks, and the log holds the DOK trimmed from the start (the
// evaluation, the list and the search read it as it stands).
TEST(Kontest, ReceivedDoksAreHeldTrimmedFromTheFileAndFromASave) {
    TestWelt welt;
    welt.Schreibe("LOG.TXT", Kopf + "1;d;z;QA1AA;59;K32;59; K01 ;80;;SSB;\r\n"
                                    "1;d;z;QA2AA;59;K32;59;\tz22;80;;SSB;\r\n");
    Kontest k(nullptr);
    Starten(k);
    EXPECT_EQ(k.Log().SpalteDokEin, (QStringList{"K01", "z22"}));
    k.Speichern(Qso("QA3AA", " K 32\t"));
    EXPECT_EQ(k.Log().SpalteDokEin.last(), "K 32");
    EXPECT_EQ(k.Liste().index(0, 6).data().toString(), "K 32");
}

// "Speichern" of the station data: the ten keys into memory and Log.ini, the district code in
// upper case as the evaluation takes it; what is not station data is left as it was.
TEST(Kontest, StationDataAreKeptAndWrittenInStep) {
    TestWelt welt;
    welt.Schreibe("Log.ini", "[Fenster]\r\nSuchLeft=40\r\n");
    Kontest k(nullptr);
    Starten(k);
    IniRecord neu = k.Ini();
    neu.Stationscall = "DL0XYZ";
    neu.Kontestbezeichnung = "RLP Abend 2 m";
    neu.Operators = "dl1aa";
    neu.FDmanagerName = "Erika Muster";
    neu.FDmanagerStr = " Weg 2";
    neu.FDmanagerOrt = "55116 Mainz";
    neu.FDmanagerTelGesch = "";
    neu.FDmanagerTelPrivat = "06131 2";
    neu.FDmanagerDOK = "K32";
    neu.Distriktskenner = "k";
    neu.SuchLeft = 999;
    neu.ZeitmodusUTC = false;
    k.StationsangabenAendern(neu);

    EXPECT_EQ(k.Ini().Stationscall, "DL0XYZ");
    EXPECT_EQ(k.Ini().FDmanagerStr, " Weg 2");
    EXPECT_EQ(k.Ini().FDmanagerDOK, "K32");
    EXPECT_EQ(k.Ini().Distriktskenner, "K");
    EXPECT_EQ(k.Ini().SuchLeft, 40) << "no station data";
    EXPECT_TRUE(k.Ini().ZeitmodusUTC) << "no station data";
    const QByteArray ini = welt.Lies("Log.ini");
    EXPECT_TRUE(ini.contains("Distriktskenner=K\r\n"));
    EXPECT_TRUE(ini.contains("FDmanagerStr= Weg 2\r\n"));
    EXPECT_FALSE(ini.contains("UTC")) << "the time mode is written at closing only";

    Kontest wieder(nullptr);
    Starten(wieder);
    const IniRecord& r = wieder.Ini();
    EXPECT_EQ(r.Stationscall, "DL0XYZ");
    EXPECT_EQ(r.Kontestbezeichnung, "RLP Abend 2 m");
    EXPECT_EQ(r.Operators, "dl1aa");
    EXPECT_EQ(r.FDmanagerName, "Erika Muster");
    EXPECT_EQ(r.FDmanagerOrt, "55116 Mainz");
    EXPECT_EQ(r.FDmanagerTelGesch, "");
    EXPECT_EQ(r.FDmanagerTelPrivat, "06131 2");
    EXPECT_EQ(r.FDmanagerDOK, "K32");
    EXPECT_EQ(r.Distriktskenner, "K");
    EXPECT_EQ(r.SuchLeft, 40);
}

// Log.ini is written before memory takes the station data: when it cannot be written, the error
// goes up and the contest keeps the data it had, which the file still holds.
TEST(Kontest, StationDataThatCannotBeWrittenAreNotTaken) {
    TestWelt welt;
    welt.Schreibe("Log.ini", "[Stationsangaben]\r\nStationscall=DL0ABC\r\nFDmanagerDOK=K32\r\n");
    Kontest k(nullptr);
    Starten(k);
    const IniRecord vorher = k.Ini();
    IniRecord neu = vorher;
    neu.Stationscall = "DL0XYZ";
    neu.FDmanagerDOK = "Z22";
    neu.Distriktskenner = "k";
    testsupport::LogIniSperren(welt);
    EXPECT_THROW(k.StationsangabenAendern(neu), platform::Fehler);
    EXPECT_EQ(k.Ini().Stationscall, "DL0ABC");
    EXPECT_EQ(k.Ini().FDmanagerDOK, "K32");
    EXPECT_EQ(k.Ini().Distriktskenner, vorher.Distriktskenner);

    testsupport::LogIniFreigeben(welt);
    k.StationsangabenAendern(neu);
    EXPECT_EQ(k.Ini().Stationscall, "DL0XYZ");
    EXPECT_EQ(k.Ini().Distriktskenner, "K");
    EXPECT_TRUE(welt.Lies("Log.ini").contains("FDmanagerDOK=Z22\r\n"));
}

// The windows' places and the time mode: the search window's position is read again when it is
// created and written only when it moved; the time mode waits in memory for the closing, which
// writes the main window's position only when it moved.
TEST(Kontest, WindowPlacesAndTimeModeAreWrittenWhenTheyChanged) {
    TestWelt welt;
    Kontest k(nullptr);
    Starten(k);
    const SuchEinstellungen s = k.SuchEinstellungenLaden({100, 50, 600});
    EXPECT_EQ(s.left, 400);
    EXPECT_EQ(s.top, 65);
    EXPECT_TRUE(s.autoSuche);
    EXPECT_EQ(k.Ini().SuchLeft, 400);
    EXPECT_EQ(k.Ini().SuchTop, 65);
    k.SuchPositionSpeichern(400, 65);
    k.ZeitmodusSetzen(false);
    EXPECT_FALSE(k.Ini().ZeitmodusUTC);
    EXPECT_FALSE(welt.Existiert("Log.ini")) << "nothing moved, nothing closed";

    k.SuchPositionSpeichern(300, 200);
    EXPECT_EQ(k.Ini().SuchLeft, 300);
    EXPECT_EQ(k.Ini().SuchTop, 200);
    EXPECT_EQ(welt.Lies("Log.ini"), "[Fenster]\r\nSuchLeft=300\r\nSuchTop=200\r\n");

    k.BeimSchliessenSpeichern(5, 5);
    EXPECT_EQ(welt.Lies("Log.ini"),
              "[Fenster]\r\nSuchLeft=300\r\nSuchTop=200\r\n[Einstellung]\r\nUTC=0\r\n");
    k.BeimSchliessenSpeichern(40, 60);
    EXPECT_EQ(welt.Lies("Log.ini"), "[Fenster]\r\nSuchLeft=300\r\nSuchTop=200\r\nLogformLeft=40\r\n"
                                    "LogformTop=60\r\n[Einstellung]\r\nUTC=0\r\n");
    EXPECT_EQ(k.Ini().LogformLeft, 40);
}

// An own DOK with ";" edited into Log.ini by hand: the log holds and the file gets "," instead,
// so every record keeps its eleven fields and reads back into the same columns.
TEST(Kontest, AHandEditedOwnDokWithSemicolonNeverSplitsARecord) {
    TestWelt welt;
    welt.Schreibe("Log.ini", "[Stationsangaben]\r\nFDmanagerDOK=K;32\r\n");
    Kontest k(nullptr);
    Starten(k);
    QsoWerte q = Qso("QA1AA");
    q.DokAus = k.Ini().FDmanagerDOK;
    q.Bemerkung = "a;b";
    k.Speichern(q);
    EXPECT_EQ(k.Log().SpalteDokAus.last(), "K,32");
    EXPECT_EQ(welt.Lies("LOG.TXT"),
              Kopf + "1;24.03.2026;19:05:00;QA1AA;59;K,32;59;K01;2;a,b;SSB;\r\n");
    Kontest neu(nullptr);
    Starten(neu);
    EXPECT_EQ(neu.Log().Qso(0).Mode, "SSB");
    EXPECT_EQ(neu.Log().Qso(0).Bemerkung, "a,b");
}

// A value of any length stays whole in the log; the list shows its beginning only, so drawing it
// costs nothing (a 50 MB line without ";" froze the list page for minutes).
TEST(QsoListenModell, AHugeValueIsShownShortAndKeptWhole) {
    LogSpalten log;
    const QString riesig(5'000'000, u'x');
    log.Anhaengen({"d", "z", riesig, "59", "K32", "59", "K01", "2", "", "SSB"});
    QsoListenModell modell(log);
    modell.FillQsoGrid();
    const QString gezeigt = modell.index(0, 2).data().toString();
    EXPECT_EQ(gezeigt.size(), QsoListenModell::ZellenLaenge + 1);
    EXPECT_TRUE(gezeigt.endsWith(u'\u2026'));
    EXPECT_EQ(modell.index(0, 7).data().toString(), "2");
    EXPECT_EQ(log.SpalteCall[0].size(), riesig.size());
}
