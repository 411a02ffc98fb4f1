// Closing the evening in the running contest: the log moved into the archive and a new empty one
// begun, its refusals, and the check whether LOG.TXT is still the file the program knows.
#include "core/Kontest.h"
#include "core/LogDatei.h"
#include "support/TestUmgebung.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using namespace core;
using testsupport::TestWelt;

namespace {
const QByteArray Kopf = QByteArray(LogKopfzeile) + "\r\n";
const QByteArray ZweiQsos = Kopf + "1;24.03.2026;19:03:00;QA1ABC;59;K32;59;K01;2;;SSB;\r\n"
                                   "1;24.03.2026;19:30:00;QA2ABC;59;K32;59;Z22;2;;SSB;\r\n";

QsoWerte Qso(const QString& call, const QString& dok = "K01") {
    return {"24.03.2026", "19:45:00", call, "59", "K32", "59", dok, "2", "", "SSB"};
}

void Starten(Kontest& k) {
    k.EinstellungenLaden({5, 5, 655});
    IniRecord r = k.Ini();
    r.Stationscall = "DA0XYZ/P";
    k.StationsangabenAendern(r);
    k.LogLaden();
}
} // namespace

// Only what this program wrote keeps the file its own; a line appended by an editor, a file put
// in its place or removed does not.
TEST(AbendAbschluss, LogTxtChangedOutsideIsNoticed) {
    struct Fall {
        const char* name;
        std::function<void(Kontest&, const TestWelt&)> tun;
        bool geaendert;
    };
    const Fall faelle[] = {
        {"untouched", [](Kontest&, const TestWelt&) {}, false},
        {"own save", [](Kontest& k, const TestWelt&) { k.Speichern(Qso("QA3ABC")); }, false},
        {"own correction", [](Kontest& k, const TestWelt&) { k.QsoErsetzen(0, Qso("QA4ABC")); },
         false},
        {"own deletion", [](Kontest& k, const TestWelt&) { k.QsoLoeschen(1); }, false},
        {"line appended by an editor",
         [](Kontest&, const TestWelt& w) {
             w.Schreibe("LOG.TXT",
                        ZweiQsos + "1;24.03.2026;19:40:00;QA9ABC;59;K32;59;K09;2;;SSB;\r\n");
         },
         true},
        {"same size, other bytes",
         [](Kontest&, const TestWelt& w) {
             QByteArray b = ZweiQsos;
             b.replace("QA2ABC", "QA2ABD");
             w.Schreibe("LOG.TXT", b);
         },
         true},
        {"removed", [](Kontest&, const TestWelt& w) { QFile::remove(w.LogTxt()); }, true},
        {"save after an outside change",
         [](Kontest& k, const TestWelt& w) {
             w.Schreibe("LOG.TXT", ZweiQsos + "\r\n");
             k.Speichern(Qso("QA3ABC"));
         },
         true},
    };
    for (const Fall& f : faelle) {
        TestWelt welt;
        welt.Schreibe("LOG.TXT", ZweiQsos);
        Kontest k(nullptr);
        Starten(k);
        f.tun(k, welt);
        EXPECT_EQ(k.LogVonAussenGeaendert(), f.geaendert) << f.name;
    }
    // A log begun by this program's first save is its own too.
    TestWelt welt;
    Kontest k(nullptr);
    Starten(k);
    EXPECT_FALSE(k.LogVonAussenGeaendert()) << "no file yet";
    k.Speichern(Qso("QA3ABC"));
    EXPECT_FALSE(k.LogVonAussenGeaendert()) << "file made by the first save";
}

TEST(AbendAbschluss, MovesTheLogAndBeginsAnEmptyOne) {
    TestWelt welt;
    welt.Schreibe("LOG.TXT", ZweiQsos);
    welt.Schreibe("LOG.BAK", Kopf);
    Kontest k(nullptr);
    Starten(k);
    int gemeldet = 0;
    k.BeiNeuemLog([&] {
        ++gemeldet;
        EXPECT_EQ(k.Log().Anzahl(), 0) << "told once the log is empty";
    });

    const Kontest::Abschluss a = k.AbendAbschliessen();
    ASSERT_TRUE(a.ok) << a.meldung.toStdString();
    EXPECT_EQ(a.name, "2026-03-24_DA0XYZ-P.TXT");
    EXPECT_EQ(welt.Lies("Archiv/2026-03-24_DA0XYZ-P.TXT"), ZweiQsos);
    EXPECT_EQ(welt.Lies("Archiv/2026-03-24_DA0XYZ-P.BAK"), Kopf);
    EXPECT_FALSE(welt.Existiert("LOG.BAK"));
    EXPECT_EQ(welt.Lies("LOG.TXT"), Kopf) << "the header line written";
    EXPECT_EQ(gemeldet, 1);
    EXPECT_EQ(k.Log().Anzahl(), 0);
    EXPECT_EQ(k.QsoNummer(), 1);
    EXPECT_EQ(k.Liste().rowCount(), 0);
    EXPECT_EQ(a.auswertung, Auswertung{});
    EXPECT_FALSE(k.LogVonAussenGeaendert());
    EXPECT_EQ(k.Archiv().Dok("QA1ABC/P"), "K01") << "the evening is the archive's newest";
    EXPECT_EQ(k.RufzeichenPruefen("QA1ABC"), Kontest::Pruefung::Neu);

    // The archive read at start may come in later and lacks the evening: it is kept all the same.
    k.ArchivUebernehmen(DokArchiv{});
    EXPECT_EQ(k.Archiv().Dok("QA2ABC"), "Z22");

    k.Speichern(Qso("QA1ABC"));
    EXPECT_EQ(welt.Lies("LOG.TXT"),
              Kopf + "1;24.03.2026;19:45:00;QA1ABC;59;K32;59;K01;2;;SSB;\r\n");
    EXPECT_FALSE(k.LogVonAussenGeaendert());

    // The second evening of the same date and call takes the next number.
    const Kontest::Abschluss zweiter = k.AbendAbschliessen();
    ASSERT_TRUE(zweiter.ok);
    EXPECT_EQ(zweiter.name, "2026-03-24_DA0XYZ-P-2.TXT");
    EXPECT_EQ(welt.Lies("Archiv/2026-03-24_DA0XYZ-P.TXT"), ZweiQsos) << "never replaced";
}

TEST(AbendAbschluss, RefusedWhileQsosWaitForTheDiskOrTheLogIsEmpty) {
    {
        TestWelt leer;
        Kontest ohne(nullptr);
        Starten(ohne);
        const Kontest::Abschluss a = ohne.AbendAbschliessen();
        EXPECT_FALSE(a.ok);
        EXPECT_TRUE(a.meldung.contains("keine QSOs")) << a.meldung.toStdString();
    }
    TestWelt welt;
    welt.Schreibe("LOG.TXT", ZweiQsos);
    Kontest k(nullptr);
    Starten(k);
    int gemeldet = 0;
    k.BeiNeuemLog([&] { ++gemeldet; });
    QDir(welt.Pfad("")).rename("LOG.TXT", "LOG.alt");
    QDir(welt.Pfad("")).mkdir("LOG.TXT"); // cannot be written now
    k.Speichern(Qso("QA3ABC"));
    ASSERT_EQ(k.Ausstehend().size(), 1);

    const Kontest::Abschluss a = k.AbendAbschliessen();
    EXPECT_FALSE(a.ok);
    EXPECT_TRUE(a.meldung.contains("noch nicht in LOG.TXT geschrieben")) << a.meldung.toStdString();
    EXPECT_EQ(k.Log().Anzahl(), 3);
    EXPECT_FALSE(QDir(welt.Pfad("Archiv")).exists());
    EXPECT_EQ(gemeldet, 0);
}
