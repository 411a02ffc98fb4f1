// The page surface: the content lines of texts, rectangles and lines, the measurements, and
// the grids with their failures.
#include "PdfTestHilfe.h"

#include <QFileInfo>

using namespace report;
using namespace pdftest;

namespace {

// Draws on page 1 of a document of its own and returns the content lines of that page.
QList<QByteArray> Zeichne(const QString& name, const std::function<void(TPdfCanvas&)>& zeichnen,
                          TLengthUnit einheit = luTenth) {
    // Builds its own document per call, so every test case starts on an empty first page; the
    // length unit defaults to tenths of a millimetre, which is what X and Y below convert.
    const QString pfad = testsupport::AusgabePfad(name);
    TestBox box;
    box.SetFileName(pfad);
    box.SetLengthUnit(einheit);
    box.BeginDoc();
    zeichnen(box.Canvas());
    box.EndDoc();
    // The file is checked with qpdf before its content is read, so a structurally broken file
    // fails here rather than as a mismatch of lines.
    PruefeMitQpdf(pfad);
    const auto seiten = Seiteninhalte(Lies(pfad));
    // A document without pages yields an empty list instead of an error, so a comparison against
    // the expected lines still reports a readable difference.
    return seiten.empty() ? QList<QByteArray>{} : seiten.front();
}

// Content lines without the font switches, colours and pen settings: only what is placed.
QList<QByteArray> Platziert(const QList<QByteArray>& zeilen) {
    // Keeps text positions, text shows, filled rectangles and line segments; stroked or
    // filled-and-stroked rectangles ending in "re S" or "re B" are dropped along with the state
    // lines.
    QList<QByteArray> aus;
    for (const QByteArray& z : zeilen)
        if (z.endsWith(" Td") || z.endsWith(" Tj") || z.endsWith(" re f") || z.endsWith(" m") ||
            z.endsWith(" l S"))
            aus.append(z);
    return aus;
}

// Only the "Td" lines, that is, where each text run starts, in drawing order.
QList<QByteArray> TextPositionen(const QList<QByteArray>& zeilen) {
    QList<QByteArray> aus;
    for (const QByteArray& z : zeilen)
        if (z.endsWith(" Td"))
            aus.append(z);
    return aus;
}

// Tenths of a millimetre to points: 254 tenths make an inch of 72 points, so 100 gives 28.346.
QByteArray X(int zehntel) {
    return PdfZahl(zehntel * 72.0 / 254.0);
}
// The page runs 2970 tenths from top to bottom and PDF counts upwards from the bottom edge, so
// Y(0) is 841.89 and Y(2970) is 0.
QByteArray Y(int zehntel) {
    return PdfZahl((2970 - zehntel) * 72.0 / 254.0);
}

} // namespace

TEST(PdfCanvas, TextMitOberkanteAmPunkt) {
    const auto zeilen = Zeichne(QStringLiteral("pdf-text.pdf"), [](TPdfCanvas& c) {
        // The parentheses must come out escaped with a backslash, and ß as its single Latin-1
        // byte.
        c.TextOut(100, 200, QStringLiteral("(Straße)"));
    });
    // y: (2970 - 200) * 72 / 254 = 785.197, less the ascent 10 * 0.905.
    EXPECT_EQ(zeilen, (QList<QByteArray>{"BT", "/F0 10 Tf", "0 0 0 rg", "28.346 776.147 Td",
                                         "(\\(Stra\xDF"
                                         "e\\)) Tj",
                                         "ET"}));
}

TEST(PdfCanvas, UnterstrichenUndDurchgestrichen) {
    const auto zeilen = Zeichne(QStringLiteral("pdf-unterstrich.pdf"), [](TPdfCanvas& c) {
        c.Font().Size = 20;
        c.Font().Underline = true;
        c.Font().StrikeOut = true;
        c.Font().Color = clRed;
        c.TextOut(0, 0, QStringLiteral("AW"));
    });
    // Baseline 841.89 - 20 * 0.905 = 823.79; "AW" is (667 + 944) thousandths wide at 20 points.
    ASSERT_EQ(zeilen.size(), 14);
    // Six lines in, after BT, font, colour, position, show and ET, come the two strokes: the
    // thicker underline below the baseline and the strikeout above it, both the full text width
    // long and in the text colour.
    EXPECT_EQ(zeilen[2], "1 0 0 rg");
    EXPECT_EQ(zeilen.mid(6),
              (QList<QByteArray>{"1 0 0 RG", "[]0 d", "1.46 w", "0 822.41 m 32.22 822.41 l S",
                                 "1 0 0 RG", "[]0 d", "1 w", "0 828.47 m 32.22 828.47 l S"}));
}

TEST(PdfCanvas, RechteckFuellungUndRand) {
    // Each case fixes brush style, pen style and pen width and lists every content line the
    // rectangle must produce; an empty list means nothing is drawn at all.
    const struct {
        const char* fall;
        TBrushStyle pinsel;
        TPenStyle stift;
        int breite;
        QList<QByteArray> zeilen;
    } faelle[] = {
        {"beides",
         bsSolid,
         psSolid,
         1,
         {"1 1 1 rg", "0 0 0 RG", "[]0 d", "0.283 w", "28.346 785.197 28.346 14.173 re B"}},
        {"nur Rand",
         bsClear,
         psSolid,
         10,
         {"0 0 0 RG", "[]0 d", "2.835 w", "28.346 785.197 28.346 14.173 re S"}},
        {"gestrichelt",
         bsClear,
         psDash,
         1,
         {"0 0 0 RG", "[3 3]0 d", "0.283 w", "28.346 785.197 28.346 14.173 re S"}},
        {"nur Fuellung", bsSolid, psClear, 1, {"1 1 1 rg", "28.346 785.197 28.346 14.173 re f"}},
        {"Stift ohne Breite",
         bsSolid,
         psSolid,
         0,
         {"1 1 1 rg", "28.346 785.197 28.346 14.173 re f"}},
        {"nichts", bsClear, psClear, 1, {}},
    };
    for (const auto& f : faelle) {
        const auto zeilen = Zeichne(QStringLiteral("pdf-rechteck.pdf"), [&](TPdfCanvas& c) {
            c.Brush().Style = f.pinsel;
            c.Pen().Style = f.stift;
            c.Pen().Width = f.breite;
            // Normalised to x 100..200 and y 150..200: 28.346 wide and 14.173 high, with the
            // bottom edge at Y(200) = 785.197; a pen width of 1 tenth is 0.283 points and 10
            // tenths 2.835.
            c.Rectangle(200, 200, 100, 150); // corners in any order
        });
        // Every case reuses the same file name, which works because Zeichne reads each file back
        // before the next case writes it.
        EXPECT_EQ(zeilen, f.zeilen) << f.fall;
    }
}

TEST(PdfCanvas, LinienUndFlachesRechteck) {
    const auto zeilen = Zeichne(QStringLiteral("pdf-linien.pdf"), [](TPdfCanvas& c) {
        c.MoveTo(0, 0);
        // From the top left corner to the bottom right one: 0 841.89 to 595.276 0.
        c.LineTo(2100, 2970);
        c.Pen().Color = clBlue;
        c.Rectangle(20, 50, 2000, 50); // no height: a line
        c.LineTo(20, 60);              // on from the rectangle's end
        // With a clear pen neither the line to 0,0 nor the zero-width rectangle produces any
        // content, so the expected lines end with the second blue stroke.
        c.Pen().Style = psClear;
        c.LineTo(0, 0);
        c.Rectangle(0, 0, 0, 100);
    });
    // Pen colour, dash and width are written again before every stroke, even when they are
    // unchanged.
    EXPECT_EQ(zeilen, (QList<QByteArray>{
                          "0 0 0 RG", "[]0 d", "0.283 w", "0 841.89 m", "595.276 0 l S", "0 0 1 RG",
                          "[]0 d", "0.283 w", "5.669 827.717 m", "566.929 827.717 l S", "0 0 1 RG",
                          "[]0 d", "0.283 w", "566.929 827.717 m", "5.669 824.882 l S"}));
}

TEST(PdfCanvas, TextbreiteUndTexthoehe) {
    // Each case measures under a fresh box with the given unit; widths and heights come back
    // rounded to whole units of that unit.
    testsupport::TestWelt welt;
    const struct {
        TLengthUnit einheit;
        const char* font;
        bool fett;
        int groesse;
        const char* text;
        int breite, hoehe;
    } faelle[] = {
        // "Hallo" in Arial: 722 + 556 + 222 + 222 + 556 = 2278 thousandths.
        {luTenth, "Arial", false, 10, "Hallo", 80, 39},
        {luPoint, "Arial", false, 10, "Hallo", 23, 11},
        {luTenth, "Arial", true, 12, "", 0, 47},
        {luTenth, "Courier New", false, 10, "12345", 106, 40},
        {luPoint, "Courier New", true, -10, "Straße", 36, 11}, // a negative size counts as its size
    };
    for (const auto& f : faelle) {
        TestBox box;
        box.SetLengthUnit(f.einheit);
        box.BeginDoc();
        TPdfCanvas& c = box.Canvas();
        c.Font().Name = QString::fromLatin1(f.font);
        c.Font().Bold = f.fett;
        c.Font().Size = f.groesse;
        // Arial "Hallo" is 22.78 points, which is 80.4 tenths, hence 80 in tenths and 23 in
        // points; Courier's 600 per character gives 5 × 6 = 30 points, that is 106 tenths.
        EXPECT_EQ(c.TextWidth(QString::fromUtf8(f.text)), f.breite) << f.font << f.text;
        // The height depends on font and size but not on the text: the empty string still reports
        // 47, and Courier is one tenth taller than Arial at the same size.
        EXPECT_EQ(c.TextHeight(QString::fromUtf8(f.text)), f.hoehe) << f.font << f.text;
        box.EndDoc();
    }
}

// --- grids ------------------------------------------------------------------------------------

namespace {

// These sum to 1960, so centring on the 2100-wide page puts the left edge at 70 and the right edge
// at 2030; the last column has no width and only marks that right edge.
const int Tabellenspalten[] = {170, 160, 350, 120, 120, 120, 120, 210, 100, 490, 0};

void DefiniereTabelle(TPdfCanvas& c, const QString& name) {
    // Mode 2 centres the grid and 5 is the cell inset; every column here aligns left horizontally
    // and 2 vertically, without wrapping.
    c.DefineGrid(name, 2, 5);
    for (const int breite : Tabellenspalten)
        c.AddGridColumn(name, breite, 0, 2, false);
}

} // namespace

TEST(PdfGrid, ZentrierteTabelle1960BreitAb70) {
    const auto zeilen = Zeichne(QStringLiteral("pdf-grid-zentriert.pdf"), [](TPdfCanvas& c) {
        c.Brush().Color = clSilver;
        DefiniereTabelle(c, QStringLiteral("Kopf"));
        // In the centred mode the x given here is ignored; only y, 250, counts.
        c.SetGridPosition(QStringLiteral("Kopf"), 0, 250);
        const TPdfGrid* grid = c.Grid(QStringLiteral("Kopf"));
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->TotalWidth, 1960);
        EXPECT_EQ(grid->Left, 70);
        EXPECT_EQ(grid->Cols.front().X, 70);
        EXPECT_EQ(grid->Cols.back().X, 2030);
        c.AddGridRow(QStringLiteral("Kopf"), 45);
        c.AddGridRow(QStringLiteral("Kopf"), 0);
        EXPECT_EQ(grid->Rows.size(), 2u);
        // The current y advances by each row's height: 250 + 45 + 0.
        EXPECT_EQ(grid->CurrentY, 295);
    });
    QList<QByteArray> erwartet;
    // Ten silver cells: the zero-width column has no fill.
    int x = 70;
    for (int i = 0; i < 10; ++i) {
        // Each fill's lower left corner is at the row's bottom, 295, and its height is the row's
        // 45.
        erwartet.append(X(x) + " " + Y(295) + " " + PdfZahl(Tabellenspalten[i] * 72.0 / 254.0) +
                        " " + PdfZahl(45 * 72.0 / 254.0) + " re f");
        x += Tabellenspalten[i];
    }
    // Eleven vertical lines, the last one the right border at 2030.
    x = 70;
    for (const int breite : Tabellenspalten) {
        // Each vertical line spans the first row from its top at 250 down to 295.
        erwartet.append(X(x) + " " + Y(250) + " m");
        erwartet.append(X(x) + " " + Y(295) + " l S");
        x += breite;
    }
    // The first row's horizontal rule lies along its top edge, from the grid's left to its right
    // border.
    erwartet.append(X(70) + " " + Y(250) + " m");
    erwartet.append(X(2030) + " " + Y(250) + " l S");
    // The row of height 0: only its rule.
    erwartet.append(X(70) + " " + Y(295) + " m");
    erwartet.append(X(2030) + " " + Y(295) + " l S");
    EXPECT_EQ(Platziert(zeilen), erwartet);
    // Silver is 192 of 255 per channel, written as 0.753.
    EXPECT_EQ(zeilen.count("0.753 0.753 0.753 rg"), 10);
    EXPECT_EQ(X(2030), "575.433");
}

TEST(PdfGrid, LinkeKanteNachModus) {
    // Mode 0 takes x as the left edge, mode 1 as the right edge (2100 − 1960 = 140), and mode 2
    // centres and ignores x.
    const struct { int modus, x, links; } faelle[] = {{0, 100, 100}, {1, 2100, 140}, {2, 999, 70}};
    for (const auto& f : faelle) {
        Zeichne(QStringLiteral("pdf-grid-modus.pdf"), [&](TPdfCanvas& c) {
            DefiniereTabelle(c, QStringLiteral("G"));
            // Defining an existing name again starts it over with no columns rather than adding to
            // the old ones.
            c.DefineGrid(QStringLiteral("G"), f.modus, 5); // clears the columns
            EXPECT_TRUE(c.Grid(QStringLiteral("G"))->Cols.empty());
            for (const int breite : Tabellenspalten)
                c.AddGridColumn(QStringLiteral("G"), breite, 0, 0, false);
            c.SetGridPosition(QStringLiteral("G"), f.x, 10);
            EXPECT_EQ(c.Grid(QStringLiteral("G"))->Left, f.links) << f.modus;
        });
    }
}

TEST(PdfGrid, FehlerVerwerfenDasDokument) {
    // Each case builds a grid G in the given mode with one column of the given width, or none when
    // the width is 0, and then runs its call, which must fail with the given message.
    testsupport::TestWelt welt;
    const struct {
        const char* fall;
        int modus, x, breite;
        std::function<void(TPdfCanvas&)> aufruf;
        const char* fehler;
    } faelle[] = {
        {"zentriert zu breit", 2, 0, 2200,
         [](TPdfCanvas& c) { c.SetGridPosition(QStringLiteral("G"), 0, 0); },
         "Grid too wide: G (2200)"},
        {"rechts ueber den Rand", 0, 1, 2100,
         [](TPdfCanvas& c) { c.SetGridPosition(QStringLiteral("G"), 1, 0); },
         "Grid too wide: G (2100)"},
        {"links vor dem Rand", 1, 2099, 2100,
         [](TPdfCanvas& c) { c.SetGridPosition(QStringLiteral("G"), 2099, 0); },
         "Grid too wide: G (2100)"},
        {"Zeile unter der Seite", 0, 0, 100,
         [](TPdfCanvas& c) {
             // The first row runs from 2900 to 2970, which still fits; the second, of height 1,
             // would cross the page's bottom.
             c.SetGridPosition(QStringLiteral("G"), 0, 2900);
             c.AddGridRow(QStringLiteral("G"), 70); // ends exactly at the page's bottom
             c.AddGridRow(QStringLiteral("G"), 1);
         },
         "Grid row out of page: G"},
        {"Zeile ohne Position", 0, 0, 100,
         [](TPdfCanvas& c) { c.AddGridRow(QStringLiteral("G"), 1); }, "Grid row out of page: G"},
        {"Zeile negativ", 0, 0, 100,
         [](TPdfCanvas& c) {
             // A negative height is rejected like a row that leaves the page.
             c.SetGridPosition(QStringLiteral("G"), 0, 100);
             c.AddGridRow(QStringLiteral("G"), -1);
         },
         "Grid row out of page: G"},
        {"ohne Spalten", 0, 0, 0,
         [](TPdfCanvas& c) {
             // A second DefineGrid on the name leaves it without columns, so positioning it fails.
             c.DefineGrid(QStringLiteral("G"), 0, 0);
             c.SetGridPosition(QStringLiteral("G"), 0, 0);
         },
         "Grid Cols not defined: G"},
        {"unbekannt", 0, 0, 100,
         [](TPdfCanvas& c) { c.AddGridColumn(QStringLiteral("H"), 1, 0, 0, false); },
         "Invalid Grid name: H"},
        {"Zelle rechts", 0, 0, 100,
         [](TPdfCanvas& c) {
             c.SetGridPosition(QStringLiteral("G"), 0, 0);
             c.AddGridRow(QStringLiteral("G"), 10);
             // Column 0 of row 0 is valid; the message names the column first and the row second.
             c.GridCellText(QStringLiteral("G"), 0, QStringLiteral("gut"), 0);
             c.GridCellText(QStringLiteral("G"), 1, QStringLiteral("x"), 0);
         },
         "Invalid cell: G(1,0)"},
        {"Zelle unten", 0, 0, 100,
         [](TPdfCanvas& c) {
             c.SetGridPosition(QStringLiteral("G"), 0, 0);
             c.AddGridRow(QStringLiteral("G"), 10);
             c.GridCellText(QStringLiteral("G"), 0, QStringLiteral("x"), 1);
         },
         "Invalid cell: G(0,1)"},
        {"Zelle negativ", 0, 0, 100,
         [](TPdfCanvas& c) { c.GridCellText(QStringLiteral("G"), -1, QStringLiteral("x"), 0); },
         "Invalid cell: G(-1,0)"},
    };
    for (const auto& f : faelle) {
        TestBox box;
        box.SetFileName(QStringLiteral("Grid.pdf"));
        box.BeginDoc();
        TPdfCanvas& c = box.Canvas();
        c.DefineGrid(QStringLiteral("G"), f.modus, 5);
        if (f.breite > 0)
            c.AddGridColumn(QStringLiteral("G"), f.breite, 0, 0, false);
        // After a grid error the box has stopped printing and no file is left behind.
        EXPECT_EQ(Fehlertext([&] { f.aufruf(c); }), f.fehler) << f.fall;
        EXPECT_FALSE(box.Printing()) << f.fall;
        // Checked through the test world, so a file left behind by an earlier case would also show
        // up here.
        EXPECT_FALSE(welt.Existiert(QStringLiteral("Grid.pdf"))) << f.fall;
    }
}

TEST(PdfGrid, ZellentextAusrichtungUndKuerzung) {
    // One column of 400 at x 100, inset 5, a row of 100 at y 500. Arial 10: "Hallo" is 80 wide,
    // every text 39 high.
    const struct {
        // h and v are the horizontal and vertical alignment codes; x and y are the expected top
        // left corner of the text in tenths.
        int h, v;
        const char* text;
        int x, y;
        const char* gezeigt;
    } faelle[] = {
        {0, 0, "Hallo", 105, 505, "Hallo"},
        {1, 1, "Hallo", 415, 556, "Hallo"},
        {2, 2, "Hallo", 260, 531, "Hallo"}, // half the free width: (400 - 80) / 2
        // 44 "W" are 1465 tenths wide; 11 of them (366) fit into 390, 12 (400) do not.
        {0, 0, "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", 105, 505, "WWWWWWWWWWW"},
        {1, 0, "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", 105, 505, "WWWWWWWWWWW"},
        {2, 2, "WWWWWWWWWWWW", 105, 531, "WWWWWWWWWWW"},
    };
    for (const auto& f : faelle) {
        const auto zeilen = Zeichne(QStringLiteral("pdf-grid-zelle.pdf"), [&](TPdfCanvas& c) {
            c.DefineGrid(QStringLiteral("G"), 0, 5);
            c.AddGridColumn(QStringLiteral("G"), 400, f.h, f.v, false);
            c.SetGridPosition(QStringLiteral("G"), 100, 500);
            c.AddGridRow(QStringLiteral("G"), 100);
            c.GridCellText(QStringLiteral("G"), 0, QString::fromLatin1(f.text), 0);
            // The same measurements with the font the cell text was drawn in, which the expected
            // positions rely on.
            EXPECT_EQ(c.TextWidth(QStringLiteral("Hallo")), 80);
            EXPECT_EQ(c.TextHeight(QStringLiteral("Hallo")), 39);
        });
        // The expected y is the top edge converted to points, less the ascent of 10 × 0.905 =
        // 9.05, since "Td" places the baseline.
        const QByteArray ort = X(f.x) + " " + PdfZahl((2970 - f.y) * 72.0 / 254.0 - 9.05) + " Td";
        EXPECT_EQ(TextPositionen(zeilen), QList<QByteArray>{ort}) << f.text;
        EXPECT_TRUE(zeilen.contains("(" + QByteArray(f.gezeigt) + ") Tj")) << f.text;
    }
}

TEST(PdfGrid, UmbruchInDerZelle) {
    const auto zeilen = Zeichne(QStringLiteral("pdf-grid-umbruch.pdf"), [](TPdfCanvas& c) {
        c.DefineGrid(QStringLiteral("G"), 0, 5);
        // Same inset of 5, so each line has 290 tenths; the last argument turns wrapping on.
        c.AddGridColumn(QStringLiteral("G"), 300, 0, 0, true);
        c.SetGridPosition(QStringLiteral("G"), 100, 500);
        // The 90 tenths inside the insets hold two lines of 39 (78) but not three (117); the words
        // left over are not drawn.
        c.AddGridRow(QStringLiteral("G"), 100); // room for two lines of 39
        c.GridCellText(QStringLiteral("G"), 0,
                       QStringLiteral("Hallo Hallo Hallo Hallo Hallo Hallo Hallo Hallo"), 0);
    });
    QList<QByteArray> texte;
    for (const QByteArray& z : zeilen)
        if (z.endsWith(" Tj"))
            texte.append(z);
    // Three "Hallo" (261) fit into 290, four (351) do not; a third line would not fit the height.
    EXPECT_EQ(texte, (QList<QByteArray>{"(Hallo Hallo Hallo) Tj", "(Hallo Hallo Hallo) Tj"}));
    // The second line starts one text height lower: 505 + 39 = 544, that is 2970 − 544 = 2426.
    EXPECT_EQ(TextPositionen(zeilen),
              (QList<QByteArray>{X(105) + " " + PdfZahl(2465 * 72.0 / 254.0 - 9.05) + " Td",
                                 X(105) + " " + PdfZahl(2426 * 72.0 / 254.0 - 9.05) + " Td"}));
}

TEST(PdfGrid, NeueSeiteLeertDieZeilen) {
    testsupport::TestWelt welt;
    TestBox box;
    box.BeginDoc();
    TPdfCanvas& c = box.Canvas();
    DefiniereTabelle(c, QStringLiteral("G"));
    c.SetGridPosition(QStringLiteral("G"), 0, 100);
    c.AddGridRow(QStringLiteral("G"), 45);
    // Starting a page empties the grid's rows but keeps its columns, so the grid has to be
    // positioned again.
    box.NewPage();
    EXPECT_TRUE(c.Grid(QStringLiteral("G"))->Rows.empty());
    // With no rows left even cell 0,0 is out of range.
    EXPECT_EQ(Fehlertext([&] { c.GridCellText(QStringLiteral("G"), 0, {}, 0); }),
              "Invalid cell: G(0,0)");
}

TEST(PdfCanvas, GemischtesDokumentBleibtByteFuerByte) {
    // Every drawing path once or more on two pages; the fixture holds the bytes the writer has
    // always written for it, so work on the writer's speed cannot change its output unnoticed.
    const QString pfad = testsupport::AusgabePfad(QStringLiteral("pdf-gemischt.pdf"));
    TestBox box;
    box.SetFileName(pfad);
    box.SetTitle(QStringLiteral("Gemischt (1)"));
    box.BeginDoc();
    TPdfCanvas& c = box.Canvas();
    // Six colours, including components outside 0..255, whose written form the fixture then pins
    // down.
    const PdfFarbe farben[] = {clBlack, clSilver, clRed, clBlue, {1, 128, 254}, {300, -5, 77}};
    for (int i = 0; i < 6; ++i) {
        c.Font().Name = i % 2 ? QStringLiteral("Courier New") : QStringLiteral("arial");
        // Sizes 7 to 11, then −12 to take the path that treats a negative size as its size.
        c.Font().Size = i == 5 ? -12 : 7 + i;
        c.Font().Bold = i % 3 == 1;
        c.Font().Italic = i == 4;
        c.Font().Underline = i % 2 == 0;
        c.Font().StrikeOut = i >= 3;
        c.Font().Color = farben[i];
        // The text mixes escapes for parentheses and backslash, a tab and characters outside
        // Latin-1; each step moves the text right and down, and %1 becomes 0, −1, ... −5.
        c.TextOut(100 + 7 * i, 150 + 60 * i, QStringLiteral("Grüße (a\\b)\t€ Ω %1").arg(-i));
    }
    // Defaults again so the drawings below do not inherit the last text's font state.
    c.Font() = TPdfFont{};
    const struct {
        TBrushStyle pinsel;
        TPenStyle stift;
        int breite;
    } rechtecke[] = {{bsSolid, psSolid, 1},
                     {bsSolid, psClear, 1},
                     {bsClear, psDash, 3},
                     {bsClear, psSolid, 0},
                     {bsSolid, psDot, 2}};
    for (int i = 0; i < 5; ++i) {
        // Brush and pen colours come from neighbouring entries of the table, so fill and outline
        // differ in every rectangle.
        c.Brush() = {farben[i + 1], rechtecke[i].pinsel};
        c.Pen() = {farben[i], rechtecke[i].stift, rechtecke[i].breite};
        // Corners given right to left and bottom to top; the next call has equal x and draws a
        // line.
        c.Rectangle(1500 - 50 * i, 700 + 40 * i, 1300 + 30 * i, 660 + 40 * i);
        c.Rectangle(1700, 700 + 40 * i, 1700, 730 + 40 * i); // flat: a line
        // The lines start left of the page and end right of it, and their slope grows with i.
        c.MoveTo(-10 + i, 1000);
        c.LineTo(2110 - i, 1010 + i * 13);
    }
    c.Pen() = TPdfPen{};
    c.Brush() = TPdfBrush{};

    // A table with filled, outlined and clear columns, every alignment, a shortened and a
    // wrapped cell, on both pages; its rows are placed anew after the page break.
    c.DefineGrid(QStringLiteral("T"), 2, 5);
    for (int s = 0; s < 6; ++s) {
        // Brush and pen change before each column, so the columns differ in fill and outline; s %
        // 3 also gives pen widths of 0, 1 and 2.
        c.Brush() = {farben[s], s % 2 ? bsClear : bsSolid};
        c.Pen() = {farben[5 - s], s == 4 ? psClear : psSolid, s % 3};
        // Alignments cycle through 0, 1 and 2 in both directions, and only the last column wraps.
        c.AddGridColumn(QStringLiteral("T"), 150 + 20 * s, s % 3, (s + 1) % 3, s == 5);
    }
    // A zero-width column at the end, as in the table above, to mark the right border.
    c.AddGridColumn(QStringLiteral("T"), 0, 0, 0, false);
    c.Pen() = TPdfPen{};
    c.Brush() = TPdfBrush{};
    for (int seite = 0; seite < 2; ++seite) {
        // Positioned again on each page, because the page break empties the rows.
        c.SetGridPosition(QStringLiteral("T"), 0, 1200);
        for (int r = 0; r < 4; ++r) {
            // Row heights alternate between 45 and 75.
            c.AddGridRow(QStringLiteral("T"), 45 + 30 * (r % 2));
            for (int s = 0; s < 6; ++s)
                c.GridCellText(QStringLiteral("T"), s,
                               s == 5 ? QStringLiteral("ein Text, der umbrochen wird %1").arg(r)
                                      : QStringLiteral("WWWWWWW").left(r + s) + QString::number(r),
                               r);
        }
        // A zero-height row closes the table with its rule only.
        c.AddGridRow(QStringLiteral("T"), 0);
        if (seite == 0)
            box.NewPage();
    }
    box.EndDoc();
    PruefeMitQpdf(pfad);
    // Byte for byte against the stored fixture.
    GleichDerVorlage(pfad, QStringLiteral("pdf-gemischt.pdf"));
}
