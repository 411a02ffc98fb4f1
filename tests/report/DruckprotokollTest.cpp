// The printed log on the test printer: pages, page heads, rows, the totals at their places, the
// evaluation's numbers, and the preview's buttons with their enabling rules.
#include "KopfTestDaten.h"
#include "SeitendruckerTestHilfe.h"

#include "core/Kontest.h"
#include "crash/TarvexAnwendung.h"
#include "report/Seitenvorschau.h"
#include "report/TfrmPrintPreview.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace seitendrucker_test;
using testsupport::MeldungsRekorder;
using testsupport::TestDrucker;
using testsupport::TestWelt;

namespace {

// Builds one evening for each test: a contest with a name, a station call, the own DOK K32 and the
// manager's name, and a print preview that gets the test printer, the clock and the message
// recorder. The QSOs are added later by each test.
struct Umgebung {
    TestWelt welt;
    MeldungsRekorder meldungen;
    TestDrucker drucker;
    const platform::Uhr uhr;
    core::Kontest kontest{nullptr};
    // Declared last, so it is destroyed first, before the contest, printer, clock and recorder it
    // was built with.
    std::unique_ptr<TfrmPrintPreview> fenster;

    Umgebung() {
        // A read-modify-write: the whole record is copied, four fields are changed and it is
        // stored back, so every other station field keeps its value.
        core::IniRecord station = kontest.Ini();
        station.Kontestbezeichnung = QStringLiteral("RLP Aktivitätsabend");
        station.Stationscall = QStringLiteral("DA0XYZ");
        station.FDmanagerDOK = QStringLiteral("K32");
        station.FDmanagerName = QStringLiteral("Erna Beispiel");
        kontest.StationsangabenAendern(station);
        fenster = std::make_unique<TfrmPrintPreview>(kontest, drucker, uhr, meldungen);
    }
    // Every QSO carries the same date, time, reports, sent DOK K32 and remark, so only call,
    // received DOK, band and mode vary between rows.
    void Qso(const QString& call, const QString& dok, const QString& band = "80",
             const QString& mode = "SSB") {
        kontest.Speichern(
            {"24.03.2026", "19:05:00", call, "59", "K32", "59", dok, band, "Bemerkung", mode});
    }
    // Changes only the district identifier, with the same copy-change-store pattern as the
    // constructor.
    void Distriktskenner(const QString& kenner) {
        core::IniRecord station = kontest.Ini();
        station.Distriktskenner = kenner;
        kontest.StationsangabenAendern(station);
    }
    // Row i gets call QA<i%10>AA<i> and DOK K<i%100, two digits>: i=5 gives QA5AA5/K05, i=56 gives
    // QA6AA56/K56. Up to 100 rows every DOK is distinct, and row 32 carries K32, the own DOK.
    void Qsos(int n, const QString& mode = "SSB") {
        for (int i = 0; i < n; ++i)
            Qso(QStringLiteral("QA%1AA%2").arg(i % 10).arg(i),
                QStringLiteral("K%1").arg(i % 100, 2, 10, QLatin1Char('0')), "80", mode);
    }
    TPagePrinter& pp() const { return *fenster->PagePrinter1; }
    TSeitenvorschau& vorschau() const { return *fenster->Vorschau1; }
    // Pages are counted from 1, as the tests pass them.
    QStringList Texte(int seite) const { return pp().Page(seite).Texte(); }
    // The text drawn right after `label` on the page (the totals are drawn label, value).
    QString Nach(int seite, const QString& label) const {
        const QStringList t = Texte(seite);
        const qsizetype i = t.indexOf(label);
        // A label that is missing, or is the last text of the page, yields "(kein <label>)"
        // instead of an out-of-range access, so a failed EXPECT_EQ shows which total was not
        // drawn.
        return i >= 0 && i + 1 < t.size() ? t.at(i + 1) : QStringLiteral("(kein %1)").arg(label);
    }
};

} // namespace

// The window as designed, before any build: title, size, every tooltip, a zoom of 80 % with its
// label, a plain background and Courier New as the page printer's font.
TEST(Druckprotokoll, FensterWieEntworfen) {
    Umgebung u;
    EXPECT_EQ(u.fenster->windowTitle(), "Druckvorschau Logausdruck");
    EXPECT_EQ(u.fenster->size(), QSize(732, 739));
    // The tooltips hold umlauts, so they are kept as UTF-8 literals and converted with fromUtf8 in
    // the loop below.
    const std::pair<QToolButton*, const char*> knoepfe[] = {
        {u.fenster->ToolbarButton1, "Drucken"},
        {u.fenster->btnPagePrev, "Seite zurück"},
        {u.fenster->btnPageNext, "nächste Seite"},
        {u.fenster->btnZoomOut, "Verkleinern"},
        {u.fenster->btnZoomIn, "Vergrößern"},
        {u.fenster->btnFitToWidth, "Auf Seitenbreite anpassen"},
        {u.fenster->btnFitToHeight, "Auf Seitenhöhe anpassen"},
        {u.fenster->btnExitPrintpreview, "Druckvorschau beenden"}};
    for (const auto& [knopf, hinweis] : knoepfe)
        EXPECT_EQ(knopf->toolTip(), QString::fromUtf8(hinweis));
    EXPECT_EQ(u.fenster->lblZoomfaktor->toolTip(), "Anzeigegröße");
    EXPECT_EQ(u.fenster->lblZoomfaktor->text(), " 80% ");
    // With no pages built yet, the page label carries no "von" part.
    EXPECT_EQ(u.fenster->lblPageNr->text(), " 1 ");
    EXPECT_EQ(u.vorschau().ZoomPercent(), 80);
    EXPECT_FALSE(u.vorschau().Stil().GradientBackground);
    EXPECT_EQ(u.pp().Font().Name, "Courier New");
}

// 56 rows fit on page 1 and the 57th starts page 2, so these two counts test the page break from
// both sides.
TEST(Druckprotokoll, SechsundfuenfzigUndSiebenundfuenfzigQsos) {
    for (const int anzahl : {56, 57}) {
        SCOPED_TRACE(anzahl);
        Umgebung u;
        u.Qsos(anzahl);
        // The pages exist only after the refresh; the counts below read what that build drew.
        u.fenster->ToolbarBtnAktualisierenClick();
        const int seiten = anzahl == 56 ? 1 : 2;
        ASSERT_EQ(u.pp().PageCount(), seiten);
        EXPECT_EQ(u.fenster->lblPageNr->text(), QStringLiteral(" 1 von %1 ").arg(seiten));
        EXPECT_FALSE(u.fenster->btnPagePrev->isEnabled());
        // "next page" is enabled only when a second page exists; "previous" never is on page 1.
        EXPECT_EQ(u.fenster->btnPageNext->isEnabled(), seiten == 2);
        QStringList alle;
        for (int s = 1; s <= seiten; ++s) {
            const QStringList t = u.Texte(s);
            alle += t;
            // Each page head names its own number and the total, for example "Seite: 2 von 2".
            EXPECT_TRUE(t.contains(QStringLiteral("Seite: %1 von %2").arg(s).arg(seiten)))
                << t.join(" / ").toStdString();
            EXPECT_TRUE(t.contains("RLP Aktivitätsabend"));
            EXPECT_TRUE(t.contains("Erna Beispiel"));
            // "Mul" on page 1; "Multi" wraps in its column on later pages.
            EXPECT_TRUE(t.contains("Mul"));
            EXPECT_EQ(t.contains("ti"), s > 1);
        }
        // Every generated call appears somewhere, whichever page holds it.
        for (int i = 0; i < anzahl; ++i)
            EXPECT_TRUE(alle.contains(QStringLiteral("QA%1AA%2").arg(i % 10).arg(i))) << i;
        if (seiten == 2) {
            // Row 56 is the only one beyond the first page's 56 rows: 56 % 10 = 6 gives QA6AA56.
            EXPECT_TRUE(u.Texte(2).contains("QA6AA56")) << "the one row of page 2";
        }
        // The totals on the last page only. K32 is the own DOK: it counts as a multiplier, but
        // its QSO has no points in the printed log.
        EXPECT_FALSE(seiten == 2 && u.Texte(1).contains("Summe Multis "));
        // All DOKs K00..K55 (or K56) are distinct and each counts once, the own K32 included, so
        // the multipliers equal the QSO count.
        EXPECT_EQ(u.Nach(seiten, "Summe Multis "), QString::number(anzahl));
        EXPECT_EQ(u.Nach(seiten, "QSOs wertbar"), QString::number(anzahl - 1));
        EXPECT_EQ(u.Nach(seiten, "QSOs Total"), QString::number(anzahl));
        // One point per scoring QSO times the multipliers: 56 QSOs give 55 × 56 = 3080, and 57
        // give 56 × 57 = 3192.
        EXPECT_EQ(u.Nach(seiten, "QSO-Punkte "), QString::number((anzahl - 1) * anzahl));
        // All rows are SSB, so the digital-only hint is absent.
        EXPECT_FALSE(u.Texte(seiten).contains(" (QSOs * 3 Pkt CW/DIGI-Only * Multis)"));
        EXPECT_TRUE(u.Texte(seiten).contains("Call: DA0XYZ / DOK: K32"));
    }
}

// The totals, footer, head and band list are drawn at fixed millimetre places. Each place is
// converted to device units by the page printer before it is compared with the text's top-left
// corner.
TEST(Druckprotokoll, SummenAnIhrenFestenPlaetzen) {
    Umgebung u;
    u.Qso("QA1AA", "K01", "80", "PSK");
    u.Qso("QA1AB", "K02", "2", "RTTY");
    u.fenster->ToolbarBtnAktualisierenClick();
    const TSeitenBild& seite = u.pp().Page(1);
    // Finds the text on page 1, checks where it starts and returns it, so a caller can also check
    // its font.
    const auto an = [&](const char* text, double x, double y) {
        const TextBefehl t = TextAuf(seite, QString::fromUtf8(text));
        EXPECT_EQ(t.oben, QPoint(u.pp().UnitToDevX(x), u.pp().UnitToDevY(y))) << text;
        return t;
    };
    an("Summe Multis ", 97, 274);
    an("QSOs wertbar", 97, 278);
    an("QSOs Total", 150, 278);
    an("QSO-Punkte ", 97, 282);
    an("12", 130, 282); // 2 QSOs of 3 points, 2 multipliers
    an(" (QSOs * 3 Pkt CW/DIGI-Only * Multis)", 135, 282);
    an("Call: DA0XYZ / DOK: K32", 1, 278);
    // The page number sits in the top right of the head and is set bold.
    const TextBefehl kopf = an("Seite: 1 von 1", 165, 1);
    EXPECT_TRUE(kopf.font.bold());
    // The band list joins the bands in QSO order with "+": 80 from the first QSO, then 2.
    an("80+2", 60, 18);
    // The totals are set in Arial, while the page printer's font is Courier New.
    EXPECT_EQ(TextAuf(seite, "Summe Multis ").font.family(), QFont("Arial").family());
}

// Six bands, a portable call and long station data: every text of the page head ends left of the
// next column's left edge and above the next row; a band list too wide for its column goes on in
// a second line, and what two lines cannot hold ends with "..".
TEST(Druckprotokoll, KopfwerteBleibenInIhrenSpalten) {
    // Long station data and six bands overflow the head's columns. Each head text is checked
    // against the left edge of the next column and the top of the next row, using the test
    // printer's measurements.
    Umgebung u;
    core::IniRecord ini = u.kontest.Ini();
    kopftest::LangeStationsangaben(ini);
    u.kontest.StationsangabenAendern(ini);
    // Six QSOs with the same call and DOK, differing only by band, so the band list gets six
    // entries.
    for (const char* band : kopftest::SechsBaender)
        u.Qso("QA1AA", "K01", QString::fromLatin1(band));
    u.fenster->ToolbarBtnAktualisierenClick();
    ASSERT_EQ(u.pp().PageCount(), 1);
    const auto x = [&](double mm) { return u.pp().UnitToDevX(mm); };
    const auto y = [&](double mm) { return u.pp().UnitToDevY(mm); };

    QStringList baender, strasse;
    int kopfTexte = 0;
    for (const TextBefehl& t : TexteAuf(u.pp().Page(1))) {
        // Texts at 23 mm and below belong to the table, not the head.
        if (t.oben.y() >= y(23))
            continue; // the table
        ++kopfTexte;
        // Right and bottom edges are computed from the test printer's text width and font height,
        // not read from the page.
        const int rechts = t.oben.x() + u.drucker.Textbreite(t.font, t.text);
        const int unten = t.oben.y() + u.drucker.Metrik(t.font).hoehe;
        // The column a text starts in, and where the next one begins.
        double grenze = 200, zeileUnten = 5.2;
        // In the top row, the contest name ends before "Seite:" at 165 mm, and "Seite:" runs to
        // 200 mm.
        if (t.oben.y() < y(5.2)) {
            grenze = t.oben.x() < x(165) ? 165 : 200; // the contest name, then "Seite:"
        } else {
            // The last row start at or above the text decides its lower limit: a text at 13.5 mm
            // matches 8 and 13, so zeileUnten becomes 13 + 5 = 18.
            for (const double zeile : {8.0, 13.0, 18.0})
                if (t.oben.y() >= y(zeile))
                    zeileUnten = zeile + 5;
            // Head columns start at 60, 80 and 122 mm; a text must end before the next column's
            // start.
            grenze = t.oben.x() < x(60)    ? 60
                     : t.oben.x() < x(80)  ? 80
                     : t.oben.x() < x(122) ? 122
                                           : 200;
            // The band values sit in the 60–80 mm column, in the row starting at 18 mm and in any
            // continuation line below it.
            if (t.oben.x() >= x(60) && t.oben.x() < x(80) && t.oben.y() >= y(18))
                baender << t.text;
            // The street value is the 122 mm column of the row from 13 to 18 mm; its continuation
            // line falls in the same band.
            if (t.oben.x() >= x(122) && t.oben.y() >= y(13) && t.oben.y() < y(18))
                strasse << t.text;
        }
        EXPECT_LT(rechts, x(grenze)) << t.text.toStdString();
        EXPECT_LE(unten, y(zeileUnten)) << t.text.toStdString();
    }
    // Fourteen head texts at their usual places, plus one continuation line each for the band list
    // and the street.
    EXPECT_EQ(kopfTexte, 14 + 2) << "two values in two lines";
    // The band list breaks after "40+" and the rest, "10+160", goes on in the second line.
    EXPECT_EQ(baender, (QStringList{"80+2+0.70+40+", "10+160"}));
    ASSERT_EQ(strasse.size(), 2);
    EXPECT_EQ(strasse[0], "Hauptstraße 1");
    // The street needs more than two lines; the second one is cut and ends with "..".
    EXPECT_TRUE(strasse[1].startsWith("hhh") && strasse[1].endsWith("h.."))
        << strasse[1].toStdString();
    // The portable call is set in a smaller type so that it fits whole, instead of being cut.
    EXPECT_TRUE(u.Texte(1).contains("QB/DA0XYZ/MM")) << "set smaller, whole";
    EXPECT_TRUE(u.Texte(1).contains(u.kontest.Ini().FDmanagerName));
    EXPECT_TRUE(u.Texte(1).contains(u.kontest.Ini().Kontestbezeichnung));
    // What fits stays where it was, in the head's type.
    const TextBefehl ort = TextAuf(u.pp().Page(1), "12345 Köln");
    EXPECT_EQ(ort.oben, QPoint(x(122), y(18)));
    EXPECT_EQ(ort.font.pixelSize(), TextAuf(u.pp().Page(1), "Ort: ").font.pixelSize());
}

// One SSB QSO among digital ones removes the digital-only hint.
TEST(Druckprotokoll, EinSsbNimmtDenHinweis) {
    Umgebung u;
    u.Qso("QA1AA", "K01", "80", "PSK");
    u.Qso("QA1AB", "K02", "2", "SSB");
    u.fenster->ToolbarBtnAktualisierenClick();
    EXPECT_FALSE(u.Texte(1).contains(" (QSOs * 3 Pkt CW/DIGI-Only * Multis)"));
    // Without the hint each QSO counts one point: 2 QSOs × 2 multipliers = 4, against 12 when both
    // are digital.
    EXPECT_EQ(u.Nach(1, "QSO-Punkte "), "4");
}

// Long callsigns wrap in their cell and push rows onto pages the page printer begins by itself:
// every page head still names the final count.
TEST(Druckprotokoll, SeitenzahlImKopfIstDieEndgueltige) {
    // 56 rows would fit one page if each took one line. The long calls wrap in their cell, so the
    // rows grow taller and spill onto pages that the page printer begins by itself.
    Umgebung u;
    for (int i = 0; i < 56; ++i)
        u.Qso(QStringLiteral("QA1ABCDEFGHIJKLMN%1/P").arg(i), "K01");
    u.fenster->ToolbarBtnAktualisierenClick();
    const int seiten = u.pp().PageCount();
    ASSERT_GT(seiten, 1);
    int koepfe = 0;
    for (int s = 1; s <= seiten; ++s)
        for (const QString& t : u.Texte(s))
            if (t.startsWith("Seite: ")) {
                ++koepfe;
                EXPECT_TRUE(t.endsWith(QStringLiteral(" von %1").arg(seiten))) << t.toStdString();
            }
    // Pages the page printer begins itself get no head, so the one head counted belongs to page 1,
    // and it still names the final page count.
    EXPECT_EQ(koepfe, 1) << "only the explicit page has a head";
}

// A refresh that yields nothing keeps whatever the preview showed before, including the page
// label.
TEST(Druckprotokoll, OhneDistriktOderOhneQsoBleibtDieVorschau) {
    Umgebung u;
    u.fenster->ToolbarBtnAktualisierenClick();
    // An empty log builds no page at all.
    EXPECT_EQ(u.pp().PageCount(), 0);
    EXPECT_EQ(u.fenster->lblPageNr->text(), " 1 ");
    u.Qsos(3);
    // The identifier "1" is rejected with a message, but the district comes from the own DOK
    // instead, so the log is still built.
    u.Distriktskenner(QStringLiteral("1"));
    u.fenster->ToolbarBtnAktualisierenClick();
    EXPECT_EQ(u.meldungen.Texte(), QStringList{"Ungültiger Distriktskenner"});
    EXPECT_EQ(u.pp().PageCount(), 1) << "the district came from the own DOK";
    // With "KL" the refresh builds nothing new: the pages of the earlier build stay, and the new
    // QSO QB1ZZ is missing from them.
    u.Distriktskenner(QStringLiteral("KL"));
    u.Qso("QB1ZZ", "K09");
    u.fenster->ToolbarBtnAktualisierenClick();
    EXPECT_EQ(u.pp().PageCount(), 1) << "the pages of the earlier build stay";
    EXPECT_FALSE(u.Texte(1).contains("QB1ZZ"));
}

// 120 rows give three pages. The loop runs twice, so a second refresh must reset the page buttons
// and the label to page 1 again.
TEST(Druckprotokoll, KnoepfeDerVorschau) {
    Umgebung u;
    u.Qsos(120);
    for (int mal = 0; mal < 2; ++mal) {
        u.fenster->ToolbarBtnAktualisierenClick();
        ASSERT_EQ(u.pp().PageCount(), 3);
        EXPECT_FALSE(u.fenster->btnPagePrev->isEnabled()) << mal;
        EXPECT_TRUE(u.fenster->btnPageNext->isEnabled()) << mal;
        u.fenster->btnPageNext->click();
        u.fenster->btnPageNext->click();
        EXPECT_EQ(u.fenster->lblPageNr->text(), " 3 von 3 ");
        EXPECT_FALSE(u.fenster->btnPageNext->isEnabled());
        EXPECT_TRUE(u.fenster->btnPagePrev->isEnabled());
        // A click on "next page" while on the last page leaves the preview at page 3.
        u.fenster->btnPageNext->click();
        EXPECT_EQ(u.vorschau().PageNumber(), 3);
        u.fenster->btnPagePrev->click();
        EXPECT_EQ(u.fenster->lblPageNr->text(), " 2 von 3 ");
    }
    // Zoom steps: below 100 % a click moves 10 points (80 → 90, 84 → 74); from 100 % up it moves
    // 25 (100 → 125, 130 → 105). The result is held between 10 and 500, so 14 → 10 and 490 → 500.
    struct Fall {
        int von;
        bool hinein;
        int nach;
    } zoom[] = {{20, false, 10}, {10, false, 10},  {80, false, 70},  {130, false, 105},
                {80, true, 90},  {100, true, 125}, {490, true, 500}, {500, true, 500},
                {84, true, 94},  {84, false, 74},  {14, false, 10}};
    for (const auto& z : zoom) {
        // Each case starts from a zoom set directly on the preview, so the cases do not depend on
        // one another.
        u.vorschau().SetZoomPercent(z.von);
        (z.hinein ? u.fenster->btnZoomIn : u.fenster->btnZoomOut)->click();
        EXPECT_EQ(u.vorschau().ZoomPercent(), z.nach) << z.von << (z.hinein ? " +" : " -");
        EXPECT_EQ(u.fenster->lblZoomfaktor->text(), QStringLiteral(" %1% ").arg(z.nach));
    }
    // Fit-to-width picks its own zoom; the test checks only that the label follows the preview's
    // value.
    u.fenster->btnFitToWidth->click();
    EXPECT_EQ(u.fenster->lblZoomfaktor->text(),
              QStringLiteral(" %1% ").arg(u.vorschau().ZoomPercent()));
}

// Without a printer, or with one that refuses the job, the operator reads in German what to do;
// the preview stays open and no error reaches the handler of unexpected errors.
TEST(Druckprotokoll, DruckenOhneDruckerOderAbgelehntSagtWasZuTunIst) {
    // A missing or refusing printer must end in one warning the operator can act on; no exception
    // may reach the hook for unexpected errors.
    Umgebung u;
    QStringList unerwartet;
    // Installs the hook that collects the text of any unexpected error; it is reset at the end, so
    // later tests see the default again.
    crash::TarvexAnwendung::SetzeAnzeige(
        [&](const QString& text, const QString&) { unerwartet << text; });
    u.Qsos(57);
    // Showing the window builds the pages by itself; no refresh click is made here.
    u.fenster->show();
    ASSERT_EQ(u.pp().PageCount(), 2);
    // The printer data is saved and then cleared, so that the test printer has no default printer;
    // it is put back for the second half.
    const auto daten = u.drucker.daten;
    u.drucker.daten.reset();
    // Messages from the build are cleared first, so the recorder's single entry below comes from
    // the print click.
    u.meldungen.Leeren();
    QTest::mouseClick(u.fenster->ToolbarButton1, Qt::LeftButton);
    // Lets any queued work of the click run before the results are checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(unerwartet.isEmpty()) << unerwartet.join('|').toStdString();
    ASSERT_EQ(u.meldungen.eintraege.size(), 1u);
    EXPECT_EQ(u.meldungen.eintraege[0].art, "Warnung");
    EXPECT_EQ(u.meldungen.eintraege[0].text,
              "Es ist kein Standarddrucker eingerichtet. Richten Sie einen Drucker ein, oder "
              "schicken Sie die Auswertung als PDF-Datei („Datei“ → „Auswertung in PDF“).");
    // Without a printer no job is opened at all, and the preview keeps its two pages.
    EXPECT_TRUE(u.drucker.auftraege.empty()) << "no job started";
    EXPECT_TRUE(u.fenster->isVisible());
    EXPECT_EQ(u.pp().PageCount(), 2);

    // A printer that takes the first page and refuses the second.
    u.drucker.daten = daten;
    // Called after each page: page 1 is printed, then the request for a further page is refused.
    u.drucker.nachSeite = [](int seite) {
        if (seite == 1)
            throw platform::DruckAbgelehnt(platform::DruckAbgelehnt::Schritt::NeueSeite,
                                           QStringLiteral("The printer refused a new page"));
    };
    u.meldungen.Leeren();
    QTest::mouseClick(u.fenster->ToolbarButton1, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(unerwartet.isEmpty()) << unerwartet.join('|').toStdString();
    EXPECT_EQ(
        u.meldungen.Texte(),
        QStringList{"Der Drucker hat den Auftrag abgelehnt: Er nahm keine weitere Seite an."});
    ASSERT_EQ(u.drucker.auftraege.size(), 1u);
    // The refused job stays in the test printer's list marked as aborted, and the preview stays
    // open.
    EXPECT_TRUE(u.drucker.auftraege[0].abgebrochen);
    EXPECT_TRUE(u.fenster->isVisible());
    crash::TarvexAnwendung::SetzeAnzeige({});
}

// A successful print goes to the default printer as one finished job. Its title joins the contest
// name and the station call.
TEST(Druckprotokoll, DruckenGehtAnDenStandarddrucker) {
    Umgebung u;
    u.Qsos(57);
    u.fenster->ToolbarBtnAktualisierenClick();
    u.fenster->ToolbarButton1->click();
    ASSERT_EQ(u.drucker.auftraege.size(), 1u);
    const auto& auftrag = u.drucker.auftraege.front();
    EXPECT_EQ(auftrag.titel, "RLP Aktivitätsabend / DA0XYZ");
    EXPECT_TRUE(auftrag.beendet);
    ASSERT_EQ(auftrag.seiten.size(), 2u);
    // seiten[1] is the second page, whose head names the final total.
    EXPECT_TRUE(auftrag.seiten[1].Texte().contains("Seite: 2 von 2"));
}
