// The document side of the PDF writer: the objects and their order, the cross-reference table
// and trailer, the properties, fonts, and what a failure leaves behind.
#include "PdfTestHilfe.h"
#include "support/AbbrechendeGeraete.h"

#include "report/PdfMetriken.h"

#include <QDir>
#include <QFileInfo>
#include <csignal>
#include <sys/resource.h>

using namespace report;
using namespace pdftest;

namespace {

// Lists files and directories but not hidden entries, so a test can check that no temporary file
// or partial document stayed behind.
QStringList DateienIn(const QString& verzeichnis) {
    return QDir(verzeichnis).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
}

// The single-text document: one text in Arial bold 10 on page 1.
void SchreibeEinText(TPdfBox& box, const QString& pfad) {
    box.SetFileName(pfad);
    box.SetTitle(QStringLiteral("Test"));
    box.BeginDoc();
    box.Canvas().Font().Bold = true;
    box.Canvas().TextOut(100, 200, QStringLiteral("(Straße)"));
    box.EndDoc();
}

} // namespace

// The single-text document, checked byte-wise: object order, every xref entry, and the trailer
// with its ID.
TEST(PdfBox, EinTextDokumentObjekteXrefUndTrailer) {
    const QString pfad = testsupport::AusgabePfad(QStringLiteral("pdf-ein-text.pdf"));
    TestBox box;
    SchreibeEinText(box, pfad);
    const QByteArray pdf = Lies(pfad);

    const auto objekte = Objekte(pdf);
    // Object 1 comes first and 2 and 3 come last; 5–7 are the font's objects, 8 and 9 are the
    // page's content and page object, and 10 is the root. Number 4 is never used.
    EXPECT_EQ(Nummern(objekte), (std::vector<int>{1, 5, 6, 7, 8, 9, 10, 2, 3}));
    // objekte[3] is object 7, the font F0. The bold flag appears as the base name Arial,Bold.
    EXPECT_TRUE(objekte[3].text.contains("/Name/F0\n/BaseFont/Arial,Bold\n"));

    // Every entry is 20 bytes and points at its object's number line; 4 was never written.
    const auto eintraege = XrefEintraege(pdf);
    // Entries 0 through 10: one per object number up to the highest, the unused 0 and 4 included.
    ASSERT_EQ(eintraege.size(), 11);
    // Entry 0 heads the free list with generation 65535, as the PDF format requires; entry 4 is a
    // free entry with generation 0.
    EXPECT_EQ(eintraege[0], "0000000000 65535 f\r\n");
    EXPECT_EQ(eintraege[4], "0000000000 00000 f\r\n");
    for (const Objekt& o : objekte) {
        const QByteArray& e = eintraege[o.nummer];
        // Each offset is written as ten digits padded with zeros. For example, an object at byte
        // 1234 gives "0000001234 00000 n\r\n", two characters at the end making 20 bytes.
        EXPECT_EQ(e, QByteArray::number(o.offset).rightJustified(10, '0') + " 00000 n\r\n")
            << o.nummer;
    }

    // startxref must point at the "x" of "xref", one byte past the newline that was searched for.
    const qsizetype xref = pdf.lastIndexOf("\nxref\n") + 1;
    // The ID is computed from the box's clock and the absolute file name, and both halves of /ID
    // carry the same value.
    const QByteArray kennung =
        TPdfBox::Dokumentkennung(box.uhr.jetzt, QFileInfo(pfad).absoluteFilePath()).toLatin1();
    const QByteArray schluss = "trailer\n<<\n/Size 11\n/Root 10 0 R\n/Info 1 0 R\n/ID[(" + kennung +
                               ")(" + kennung + ")]\n>>\nstartxref\n" + QByteArray::number(xref) +
                               "\n%%EOF\n";
    EXPECT_TRUE(pdf.endsWith(schluss)) << pdf.right(200).constData();

    GleichDerVorlage(pfad, QStringLiteral("pdf-ein-text.pdf"));
    PruefeMitQpdf(pfad);
}

// The ID for fixed times and file names: values change with both the time and the name.
TEST(PdfBox, Dokumentkennung) {
    const struct {
        QDateTime jetzt;
        const char* name;
        const char* kennung;
    } faelle[] = {
        {QDateTime(QDate(2016, 3, 24), QTime(19, 5)), "C:\\Log\\Test.pdf", "424537951gef"},
        {QDateTime(QDate(2000, 1, 1), QTime(0, 0)), "ab", "365260000"},
        {QDateTime(QDate(1899, 12, 30), QTime(12, 0)), "xyZ12345Q", "5000ZQ"},
        // 0.00005 days is 4.32 s: half a unit, rounded up.
        {QDateTime(QDate(2000, 1, 1), QTime(0, 0, 4, 320)), "/tmp/a.pdf", "365260001mad"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(TPdfBox::Dokumentkennung(f.jetzt, QString::fromLatin1(f.name)),
                  QString::fromLatin1(f.kennung))
            << f.name;
}

// The Info object follows the properties set before BeginDoc. The page size follows the paper name
// and orientation given.
TEST(PdfBox, InformationUndSeiteNachDenEigenschaften) {
    const QString pfad = testsupport::AusgabePfad(QStringLiteral("pdf-info.pdf"));
    TestBox box;
    box.SetFileName(pfad);
    box.SetAuthor(QStringLiteral("DL1ABC"));
    box.SetKeywords(QStringLiteral("Öl"));
    // The paper name is accepted in lower case.
    box.SetPaperSizeName(QStringLiteral("a5"));
    box.SetOrientation(poLandscape);
    box.BeginDoc();
    // BeginDoc opens page 1, so this NewPage makes two pages, as /Count 2 shows.
    box.NewPage();
    box.EndDoc();
    const QByteArray pdf = Lies(pfad);
    const auto objekte = Objekte(pdf);
    // Title always, Subject only when given, a Producer of the writer's own when none is set.
    EXPECT_EQ(objekte[0].text, "1 0 obj\n<<\n/CreationDate(D:20160324190500)\n/Title()\n"
                               "/Author(DL1ABC)\n/Keywords(\xD6l)\n"
                               "/Producer(Tarvex PDF writer)\n>>\nendobj\n");
    EXPECT_EQ(Nummern(objekte), (std::vector<int>{1, 5, 6, 7, 8, 9, 2, 3}));
    // Width 595.276 exceeds height 419.528, so landscape has swapped the A5 sides.
    EXPECT_TRUE(objekte[2].text.contains("/MediaBox[ 0 0 595.276 419.528 ]\n"));
    EXPECT_TRUE(objekte[6].text.contains("/Kids[\n6 0 R\n8 0 R\n]\n/Count 2\n/Resources 3 0 R\n"));
    // No text was drawn, so the font dictionary of the resources is empty.
    EXPECT_TRUE(objekte[7].text.contains("/ProcSet[/PDF/Text/ImageC]\n/Font<<\n>>\n>>\n"));
    // An empty page has an empty stream of length 0.
    EXPECT_EQ(objekte[1].text, "5 0 obj\n<<\n/Length 0\n>>\nstream\nendstream\nendobj\n");
    PruefeMitQpdf(pfad);
}

// Sizes are kept in the current length unit and change with paper name, orientation and unit. A
// custom size replaces the paper name.
TEST(PdfBox, SeitengroesseEinheitUndAusrichtung) {
    TestBox box;
    EXPECT_EQ(box.PaperSizeName(), "A4");
    // The default unit is tenths of a millimetre: A4's 210 mm gives 2100.
    EXPECT_EQ(box.PageWidth(), 2100);
    box.SetPaperSizeName(QStringLiteral("LETTER"));
    // The name is stored in its canonical spelling, whatever case was given.
    EXPECT_EQ(box.PaperSizeName(), "Letter");
    EXPECT_EQ(box.PageWidth(), 2159);
    EXPECT_EQ(box.PageHeight(), 2794);
    box.SetOrientation(poLandscape);
    EXPECT_EQ(box.PageWidth(), 2794);
    box.SetOrientation(poLandscape); // no second swap
    EXPECT_EQ(box.PageWidth(), 2794);
    // A new paper name keeps the orientation, so A4 comes back as 2970 × 2100.
    box.SetPaperSizeName(QStringLiteral("a4")); // stays landscape
    EXPECT_EQ(box.PageWidth(), 2970);
    EXPECT_EQ(box.PageHeight(), 2100);
    box.SetOrientation(poPortrait);
    box.SetLengthUnit(luPoint);
    EXPECT_EQ(box.PageWidth(), 595);
    EXPECT_EQ(box.PageHeight(), 842);
    box.SetLengthUnit(luTenth);
    // Converting through points loses a tenth: 595 pt × 25.4 / 72 × 10 = 2099.03, which gives
    // 2099, while 842 pt gives 2970.4, which gives 2970.
    EXPECT_EQ(box.PageWidth(), 2099);
    EXPECT_EQ(box.PageHeight(), 2970);
    box.SetPageHeight(1000);
    EXPECT_EQ(box.PaperSizeName(), "Custom");
    // An unknown paper name fails and leaves the custom height unchanged.
    EXPECT_EQ(Fehlertext([&] { box.SetPaperSizeName(QStringLiteral("A7")); }),
              "Invalid property value: PaperSizeName");
    EXPECT_EQ(box.PageHeight(), 1000);
}

// Every property setter called while a document is open fails. The failure also abandons the
// document, firing OnAbort once and writing no file.
TEST(PdfBox, EigenschaftenBeiOffenemDokumentVerweigert) {
    testsupport::TestWelt welt;
    const struct {
        const char* meldung;
        std::function<void(TPdfBox&)> aendern;
    } faelle[] = {
        {"FileName", [](TPdfBox& b) { b.SetFileName({}); }},
        {"Title", [](TPdfBox& b) { b.SetTitle({}); }},
        {"Producer", [](TPdfBox& b) { b.SetProducer({}); }},
        {"LengthUnit", [](TPdfBox& b) { b.SetLengthUnit(luPoint); }},
        {"EmbedFonts", [](TPdfBox& b) { b.SetEmbedFonts(true); }},
        {"WantShow", [](TPdfBox& b) { b.SetWantShow(true); }},
        {"Orientation (use NewSection method)", [](TPdfBox& b) { b.SetOrientation(poLandscape); }},
        {"PageWidth (use NewSection method)", [](TPdfBox& b) { b.SetPageWidth(1); }},
        {"PageHeight (use NewSection method)", [](TPdfBox& b) { b.SetPageHeight(1); }},
        {"PaperSizeName (use NewSection method)",
         [](TPdfBox& b) { b.SetPaperSizeName(QStringLiteral("A4")); }},
    };
    // A fresh box per case, since each failure ends its document.
    for (const auto& f : faelle) {
        TestBox box;
        int abgebrochen = 0;
        box.OnAbort = [&] { ++abgebrochen; };
        box.BeginDoc();
        EXPECT_EQ(Fehlertext([&] { f.aendern(box); }),
                  QStringLiteral("Can't modify property when printing: ") + f.meldung);
        // The failure abandoned the document.
        EXPECT_EQ(abgebrochen, 1) << f.meldung;
        EXPECT_FALSE(box.Printing());
        EXPECT_FALSE(welt.Existiert(QStringLiteral("File.pdf"))) << f.meldung;
    }
    // With no document open, the same setters work.
    TestBox box;
    box.SetTitle(QStringLiteral("frei"));
    EXPECT_EQ(box.Title(), "frei");
}

// An empty file name falls back to File.pdf, and a name without a directory goes to the program
// directory.
TEST(PdfBox, DateinameLeerOderOhneVerzeichnisImProgrammverzeichnis) {
    testsupport::TestWelt welt;
    for (const QString& name : {QString(), QStringLiteral("Auswertung.pdf")}) {
        TestBox box;
        box.SetFileName(name);
        box.BeginDoc();
        box.EndDoc();
        const QString erwartet = name.isEmpty() ? QStringLiteral("File.pdf") : name;
        EXPECT_EQ(box.Zieldatei(), welt.Pfad(erwartet));
        // Each file begins with the PDF 1.3 header.
        EXPECT_TRUE(welt.Lies(erwartet).startsWith("%PDF-1.3\n"));
        PruefeMitQpdf(welt.Pfad(erwartet));
    }
    // Nothing but the two files: no temporary file stays behind.
    EXPECT_EQ(DateienIn(welt.Pfad({})),
              (QStringList{QStringLiteral("Auswertung.pdf"), QStringLiteral("File.pdf")}));
}

// Failures at BeginDoc: bad sizes, a missing directory, a directory in the target's place, and a
// second BeginDoc.
TEST(PdfBox, FehlerBeimBeginnen) {
    testsupport::TestWelt welt;
    {
        TestBox box;
        // Zero and negative page sizes are rejected when the document begins, not when they are
        // set.
        box.SetPageHeight(0);
        EXPECT_EQ(Fehlertext([&] { box.BeginDoc(); }), "Invalid property value: PageHeight");
        box.SetPageHeight(100);
        box.SetPageWidth(0);
        EXPECT_EQ(Fehlertext([&] { box.BeginDoc(); }), "Invalid property value: PageWidth");
        box.SetPageWidth(-5);
        EXPECT_EQ(Fehlertext([&] { box.BeginDoc(); }), "Invalid property value: PageWidth");
    }
    {
        const QString fehlt = welt.Pfad(QStringLiteral("gibt-es-nicht/x.pdf"));
        TestBox box;
        box.SetFileName(fehlt);
        // The file could not be opened, so the box is not printing and drawing fails as before any
        // document.
        EXPECT_EQ(Fehlertext([&] { box.BeginDoc(); }), "Can't open file: " + fehlt);
        EXPECT_FALSE(box.Printing());
        // Nothing was opened, so drawing is misuse again.
        EXPECT_EQ(Fehlertext([&] { box.Canvas().TextOut(0, 0, QStringLiteral("x")); }),
                  "Document not opened");
    }
    {
        // A directory in the target's place cannot be replaced.
        QDir(welt.Pfad({})).mkdir(QStringLiteral("Ordner.pdf"));
        TestBox box;
        box.SetFileName(welt.Pfad(QStringLiteral("Ordner.pdf")));
        EXPECT_EQ(Fehlertext([&] { box.BeginDoc(); }),
                  "File locked: " + welt.Pfad(QStringLiteral("Ordner.pdf")));
        // The directory in the target's place is left as it was.
        EXPECT_TRUE(QFileInfo(welt.Pfad(QStringLiteral("Ordner.pdf"))).isDir());
    }
    {
        TestBox box;
        int abgebrochen = 0;
        box.OnAbort = [&] { ++abgebrochen; };
        box.BeginDoc();
        // A second BeginDoc fails and abandons the open document too: OnAbort fires once and no
        // file is left.
        EXPECT_EQ(Fehlertext([&] { box.BeginDoc(); }), "PDF document already open");
        EXPECT_EQ(abgebrochen, 1);
        EXPECT_FALSE(welt.Existiert(QStringLiteral("File.pdf")));
    }
}

// The old file is removed as soon as a document begins. Only a document that reaches EndDoc leaves
// a file.
TEST(PdfBox, AlteDateiGehtBeimBeginnUndNurEineFertigeKommtNach) {
    testsupport::TestWelt welt;
    welt.Schreibe(QStringLiteral("File.pdf"), "alt");
    {
        TestBox box;
        box.BeginDoc();
        box.Canvas().TextOut(10, 10, QStringLiteral("neu"));
        EXPECT_FALSE(welt.Existiert(QStringLiteral("File.pdf"))) << "the old evaluation is gone";
        // A failure mid-document: no partial file remains, under any name.
        EXPECT_EQ(
            Fehlertext([&] { box.Canvas().AddGridColumn(QStringLiteral("G"), 1, 0, 0, false); }),
            "Invalid Grid name: G");
        EXPECT_TRUE(DateienIn(welt.Pfad({})).isEmpty());
    }
    {
        TestBox box;
        box.BeginDoc();
        box.EndDoc();
        EXPECT_TRUE(welt.Lies(QStringLiteral("File.pdf")).startsWith("%PDF-1.3"));
    }
    {
        // A box destroyed with its document open leaves nothing either.
        TestBox box;
        box.SetFileName(QStringLiteral("offen.pdf"));
        box.BeginDoc();
    }
    // The box destroyed while open left no offen.pdf; only the finished File.pdf of the second
    // block remains.
    EXPECT_EQ(DateienIn(welt.Pfad({})), QStringList{QStringLiteral("File.pdf")});
}

// A file size limit stands in for a full disk: it is reached while pages are written, or only
// when the last bytes, still in the file's buffer, go to the disk at the end.
TEST(PdfBox, SchreibfehlerVerwirftDieDatei) {
    // Each case writes 58 text lines per page (y from 0 to 2850 in steps of 50). A limit of 20000
    // bytes is hit between the 20 pages, and one of 500 bytes only when one page is flushed at the
    // end.
    const struct {
        const char* name;
        rlim_t grenze;
        int seiten;
    } faelle[] = {{"between the pages", 20000, 20}, {"at the end", 500, 1}};
    for (const auto& f : faelle) {
        testsupport::TestWelt welt;
        TestBox box;
        QString fehler;
        {
            // The limit holds only inside this block, so the checks below run without it.
            const testsupport::DateiGrenze grenze(f.grenze);
            try {
                box.BeginDoc();
                for (int seite = 0; seite < f.seiten; ++seite) {
                    if (seite > 0)
                        box.NewPage();
                    for (int y = 0; y < 2900; y += 50)
                        box.Canvas().TextOut(100, y, QStringLiteral("Zeile mit etwas Text darin"));
                }
                box.EndDoc();
            } catch (const PdfFehler& e) {
                fehler = e.Text();
            }
        }
        // Either way the same error is reported, the document is no longer printing, and neither
        // the file nor a partial one remains.
        EXPECT_EQ(fehler, "File write error, or disk full") << f.name;
        EXPECT_FALSE(box.Printing()) << f.name;
        EXPECT_TRUE(DateienIn(welt.Pfad({})).isEmpty())
            << f.name << ": " << DateienIn(welt.Pfad({})).join(' ').toStdString();
    }
}

// Events fire in a fixed order. BeginDoc fires OnStart while the page number is still 0, then
// OnNewPage for page 1; EndDoc resets the number to 0.
TEST(PdfBox, EreignisseUndSeitenzahl) {
    testsupport::TestWelt welt;
    TestBox box;
    QStringList ereignisse;
    box.OnStart = [&] { ereignisse << QStringLiteral("Start %1").arg(box.PageNumber()); };
    box.OnNewPage = [&] { ereignisse << QStringLiteral("Seite %1").arg(box.PageNumber()); };
    box.OnEnd = [&] { ereignisse << QStringLiteral("Ende"); };
    box.OnAbort = [&] { ereignisse << QStringLiteral("Abbruch"); };
    EXPECT_EQ(box.PageNumber(), 0);
    box.BeginDoc();
    box.NewPage();
    box.NewPage();
    // BeginDoc's page plus two NewPage calls gives 3.
    EXPECT_EQ(box.PageNumber(), 3);
    box.EndDoc();
    EXPECT_EQ(box.PageNumber(), 0);
    // A second EndDoc without an open document fires no event.
    box.EndDoc(); // nothing happens
    EXPECT_EQ(ereignisse, (QStringList{"Start 0", "Seite 1", "Seite 2", "Seite 3", "Ende"}));
    // Three pages without text give 10 objects: the Info object, a content stream and page object
    // per page (6), the root, and objects 2 and 3.
    EXPECT_EQ(Objekte(welt.Lies(QStringLiteral("File.pdf"))).size(), 10u);
}

// Drawing and grids before any document, after a failure has abandoned one, and in the next
// document.
TEST(PdfBox, NachAbbruchTutZeichnenNichtsGridsPruefenWeiter) {
    testsupport::TestWelt welt;
    TestBox box;
    TPdfCanvas& c = box.Canvas();
    // Before any document, drawing, measuring and the grids are misuse.
    for (const auto& aufruf : std::vector<std::function<void()>>{
             [&] { c.TextOut(0, 0, QStringLiteral("x")); }, [&] { c.Rectangle(0, 0, 5, 5); },
             [&] { c.MoveTo(1, 1); }, [&] { c.TextWidth(QStringLiteral("x")); },
             [&] { c.DefineGrid(QStringLiteral("G"), 0, 0); }, [&] { box.NewPage(); }})
        EXPECT_EQ(Fehlertext(aufruf), "Document not opened");

    box.BeginDoc();
    // The font size and pen width are changed just before a failure, to show that abandoning the
    // document resets them.
    c.Font().Size = 20;
    c.Pen().Width = 7;
    // An unknown grid name abandons the document; no file is written.
    EXPECT_EQ(Fehlertext([&] { c.SetGridPosition(QStringLiteral("G"), 0, 0); }),
              "Invalid Grid name: G");
    EXPECT_FALSE(welt.Existiert(QStringLiteral("File.pdf")));
    // The drawing state is back at its defaults.
    EXPECT_EQ(c.Font().Size, 10);
    EXPECT_EQ(c.Pen().Width, 1);

    // With the document abandoned, drawing does nothing and measuring returns 1. NewPage and
    // EndDoc produce no file.
    c.TextOut(0, 0, QStringLiteral("x"));
    c.Rectangle(0, 0, 5, 5);
    c.LineTo(5, 5);
    EXPECT_EQ(c.TextWidth(QStringLiteral("breiter Text")), 1);
    EXPECT_EQ(c.TextHeight(QStringLiteral("x")), 1);
    box.NewPage();
    box.EndDoc();
    EXPECT_EQ(box.PageNumber(), 0);
    EXPECT_FALSE(welt.Existiert(QStringLiteral("File.pdf")));
    // Grids keep checking: the abandoned document took its grids with it.
    EXPECT_EQ(Fehlertext([&] { c.AddGridColumn(QStringLiteral("G"), 10, 0, 0, false); }),
              "Invalid Grid name: G");
    c.DefineGrid(QStringLiteral("G"), 0, 0);
    EXPECT_EQ(Fehlertext([&] { c.AddGridRow(QStringLiteral("G"), 10); }),
              "Grid Cols not defined: G");
    c.AddGridColumn(QStringLiteral("G"), 10, 0, 0, false);
    // Columns exist now, but no position has been set, so a row is refused as out of page.
    EXPECT_EQ(Fehlertext([&] { c.AddGridRow(QStringLiteral("G"), 10); }),
              "Grid row out of page: G");
    c.SetGridPosition(QStringLiteral("G"), 0, 0);
    c.AddGridRow(QStringLiteral("G"), 10);
    // Grid G has one column, so column 1 is an invalid cell, while column 0 is accepted.
    EXPECT_EQ(Fehlertext([&] { c.GridCellText(QStringLiteral("G"), 1, {}, 0); }),
              "Invalid cell: G(1,0)");
    c.GridCellText(QStringLiteral("G"), 0, QStringLiteral("still"), 0);

    // The next document starts afresh.
    box.BeginDoc();
    EXPECT_EQ(c.Grid(QStringLiteral("G")), nullptr);
    box.EndDoc();
    PruefeMitQpdf(welt.Pfad(QStringLiteral("File.pdf")));
}

// A font set before BeginDoc survives BeginDoc and NewPage. EndDoc resets the font to Arial and
// the brush to solid white.
TEST(PdfBox, ZeichenzustandBleibtUeberSeitenUndDokumentbeginn) {
    testsupport::TestWelt welt;
    TestBox box;
    box.Canvas().Font().Name = QStringLiteral("Courier New");
    box.BeginDoc();
    EXPECT_EQ(box.Canvas().Font().Name, "Courier New");
    box.NewPage();
    EXPECT_EQ(box.Canvas().Font().Name, "Courier New");
    box.EndDoc();
    EXPECT_EQ(box.Canvas().Font().Name, "Arial");
    EXPECT_EQ(box.Canvas().Brush().Style, bsSolid);
    EXPECT_EQ(box.Canvas().Brush().Color, clWhite);
}

// A font object is written once for each distinct name, style and character set; the size is not
// part of that key.
TEST(PdfBox, SchriftenEinmalJeNameStilUndZeichensatz) {
    const QString pfad = testsupport::AusgabePfad(QStringLiteral("pdf-schriften.pdf"));
    TestBox box;
    box.SetFileName(pfad);
    box.BeginDoc();
    TPdfCanvas& c = box.Canvas();
    c.TextOut(10, 10, QStringLiteral("Arial 10"));
    c.Font().Size = 14;
    // Arial 14 differs from Arial 10 only in size, so it reuses F0.
    c.TextOut(10, 100, QStringLiteral("Arial 14"));
    c.Font().Bold = true;
    c.TextOut(10, 200, QStringLiteral("Arial fett"));
    c.Font().Name = QStringLiteral("Courier New");
    // Courier New bold is only measured, never drawn, yet it still gets its own font entry, F2.
    c.TextWidth(QStringLiteral("gemessen"));
    c.Font().Bold = false;
    c.Font().Italic = true;
    // The lower-case "arial" maps to the same Arial entry.
    c.Font().Name = QStringLiteral("arial");
    c.TextOut(10, 300, QStringLiteral("Arial kursiv"));
    c.Font().Italic = false;
    // Only the character set changes, yet this makes a separate font F4 with the base name Arial.
    c.Font().Charset = ANSI_CHARSET;
    c.TextOut(10, 400, QStringLiteral("Arial ANSI"));
    box.NewPage();
    // On page 2 the default font draws with F0 again.
    c.Font() = TPdfFont{};
    c.TextOut(10, 10, QStringLiteral("wieder F0"));
    box.EndDoc();

    const QByteArray pdf = Lies(pfad);
    const auto objekte = Objekte(pdf);
    // Five fonts of three objects each (5–19), two pages of content stream and page object
    // (20–23), the root 24, then 2 and 3.
    EXPECT_EQ(Nummern(objekte), (std::vector<int>{1,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                                  16, 17, 18, 19, 20, 21, 22, 23, 24, 2,  3}));
    const struct {
        int font;
        const char* basis;
        int flags;
    } erwartet[] = {{7, "Arial", 32},
                    {10, "Arial,Bold", 32},
                    {13, "Courier#20New,Bold", 34},
                    {16, "Arial,Italic", 96},
                    {19, "Arial", 32}};
    for (size_t i = 0; i < std::size(erwartet); ++i) {
        const auto& e = erwartet[i];
        // The index is the object number minus 4, since objekte[0] is object 1 and from index 1 on
        // the numbers run from 5; font 7 is objekte[3].
        const QByteArray& font = objekte[static_cast<size_t>(e.font) - 4].text;
        EXPECT_TRUE(font.contains("/Name/F" + QByteArray::number(qsizetype(i)) + "\n/BaseFont/" +
                                  e.basis + "\n"))
            << font.constData();
        EXPECT_TRUE(font.contains("/Widths " + QByteArray::number(e.font - 2) +
                                  " 0 R\n/FontDescriptor " + QByteArray::number(e.font - 1)))
            << font.constData();
        const QByteArray& beschreibung = objekte[static_cast<size_t>(e.font) - 5].text;
        EXPECT_TRUE(beschreibung.contains("/Flags " + QByteArray::number(e.flags) + "\n"))
            << beschreibung.constData();
    }
    // The space in the font name is written as #20, the PDF escape for a byte in a name.
    EXPECT_TRUE(objekte[13 - 5].text.contains(
        "/FontName/Courier#20New\n/Ascent 833\n/Descent -300\n/ItalicAngle 0\n/CapHeight 833\n"));
    EXPECT_TRUE(objekte[16 - 5].text.contains("/ItalicAngle -12\n"));
    EXPECT_TRUE(pdf.contains("/Font<<\n/F0 7 0 R\n/F1 10 0 R\n/F2 13 0 R\n/F3 16 0 R\n/F4 19 0 R\n"
                             ">>\n"));
    const auto seiten = Seiteninhalte(pdf);
    ASSERT_EQ(seiten.size(), 2u);
    // Page 1 last set F0 at 14 pt; the font reset on page 2 sets 10 pt.
    EXPECT_TRUE(seiten[0].contains("/F0 14 Tf"));
    EXPECT_TRUE(seiten[1].contains("/F0 10 Tf"));
    PruefeMitQpdf(pfad);
}

// Width arrays are written 16 numbers per line, each followed by a space, and a last short line
// keeps the same format.
TEST(PdfBox, BreitenSechzehnJeZeileAuchBeiAngebrochenerLetzterZeile) {
    // A font of 95 codes: five full lines and one of fifteen.
    static short breiten[95];
    for (int i = 0; i < 95; ++i)
        breiten[i] = static_cast<short>(100 + i);
    // A test metric covering codes 32..126, which is 95 widths: five lines of 16 and one of 15.
    PdfSchriftMetrik schmal{"Schmal", false, false, 32, 126, breiten, 700,
                            200,      0,     -100,  50, 250, 50,      SchriftFamilie::Script};
    // The metric is registered for every box and removed after EndDoc, so later tests do not see
    // it.
    RegistriereSchriftMetrik(schmal);
    const QString pfad = testsupport::AusgabePfad(QStringLiteral("pdf-breiten.pdf"));
    TestBox box;
    box.SetFileName(pfad);
    box.BeginDoc();
    box.Canvas().Font().Name = QStringLiteral("Schmal");
    box.Canvas().TextOut(10, 10, QStringLiteral("abc"));
    box.Canvas().Font().Name = QStringLiteral("Arial");
    box.Canvas().TextOut(10, 100, QStringLiteral("abc"));
    box.EndDoc();
    VergissRegistrierteSchriften();

    const auto objekte = Objekte(Lies(pfad));
    const QList<QByteArray> zeilen = objekte[1].text.split('\n');
    ASSERT_EQ(zeilen.size(), 11); // number line, "[", six lines, "]", "endobj", ""
    EXPECT_EQ(zeilen[1], "[");
    for (int z = 0; z < 6; ++z) {
        QByteArray erwartet;
        for (int i = z * 16; i < std::min(95, z * 16 + 16); ++i)
            erwartet += QByteArray::number(100 + i) + ' ';
        EXPECT_EQ(zeilen[2 + z], erwartet) << z;
    }
    EXPECT_EQ(zeilen[8], "]");
    EXPECT_TRUE(objekte[3].text.contains("/FirstChar 32\n/LastChar 126\n"));
    EXPECT_TRUE(objekte[2].text.contains("/Flags 40\n")); // script family: 32 + 8
    // Arial's 224 codes: fourteen full lines.
    EXPECT_EQ(objekte[4].text.count('\n'), 1 + 1 + 14 + 2);
    PruefeMitQpdf(pfad);
}

// A font without a metric, or with an unsupported character set, fails at the first measurement.
// The failure abandons the document, so no file is left.
TEST(PdfBox, SchriftOhneMetrikOderZeichensatzVerweigert) {
    testsupport::TestWelt welt;
    const struct {
        const char* name;
        int zeichensatz;
        const char* fehler;
    } faelle[] = {{"Comic Sans MS", DEFAULT_CHARSET, "This font is not TrueType: Comic Sans MS"},
                  {"Arial", OEM_CHARSET, "Font character set not supported: Arial"}};
    for (const auto& f : faelle) {
        TestBox box;
        box.BeginDoc();
        box.Canvas().Font().Name = QString::fromLatin1(f.name);
        box.Canvas().Font().Charset = f.zeichensatz;
        EXPECT_EQ(Fehlertext([&] { box.Canvas().TextWidth(QStringLiteral("x")); }), f.fehler);
        EXPECT_FALSE(welt.Existiert(QStringLiteral("File.pdf")));
    }
}

// With WantShow set, the finished file is handed to the shell after OnEnd runs. If OnEnd deleted
// the file, the show step reports it missing and the shell gets nothing.
TEST(PdfBox, WantShowOeffnetDieFertigeDatei) {
    testsupport::TestWelt welt;
    TestBox box;
    box.SetWantShow(true);
    box.OnEnd = [&] { QFile::remove(welt.Pfad(QStringLiteral("File.pdf"))); };
    EXPECT_EQ(Fehlertext([&] {
                  box.BeginDoc();
                  box.EndDoc();
              }),
              "File not found: " + welt.Pfad(QStringLiteral("File.pdf")));
    EXPECT_TRUE(box.shell.dateien.isEmpty());
    // Without the deleting handler, the shell receives the file's full path.
    box.OnEnd = nullptr;
    box.BeginDoc();
    box.EndDoc();
    EXPECT_EQ(box.shell.dateien, QStringList{welt.Pfad(QStringLiteral("File.pdf"))});
}

// NewPage lets queued events run: the invocation posted before it has run by the time NewPage
// returns.
TEST(PdfBox, NeueSeiteLaesstWartendeEreignisseDurch) {
    testsupport::TestWelt welt;
    TestBox box;
    box.BeginDoc();
    int gelaufen = 0;
    QObject empfaenger;
    QMetaObject::invokeMethod(
        &empfaenger, [&] { ++gelaufen; }, Qt::QueuedConnection);
    EXPECT_EQ(gelaufen, 0);
    box.NewPage();
    EXPECT_EQ(gelaufen, 1);
    box.EndDoc();
}
