// The page surface of the PDF writer: texts, rectangles and lines in the content stream of the
// current page, measurements with the font metrics, and the grids tables are drawn with.
#include "report/PdfBox.h"

#include "platform/Codepage.h"
#include "report/PdfMetriken.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace report {
namespace {

int Gerundet(double wert) {
    return static_cast<int>(std::lround(wert));
}

// A negative size is used by its magnitude.
int Punktgroesse(const TPdfFont& font) {
    return std::abs(font.Size);
}

// The advance widths of the bytes, in thousandths of an em.
long long Breitensumme(const PdfSchriftMetrik& m, QByteArrayView bytes) {
    long long summe = 0;
    for (const char c : bytes)
        summe += m.Breite(static_cast<unsigned char>(c));
    return summe;
}

// A measure in thousandths of an em at a size in points, in the document's unit (k per point).
int Mass(long long tausendstel, int groesse, double k) {
    // Example: 5000 thousandths at 10 pt is 50 pt; in tenths (k = 72/254) that is 176.4, rounded
    // to 176.
    const double punkte = tausendstel * groesse / 1000.0;
    return Gerundet(punkte / k);
}

bool Strich(const TPdfPen& stift) {
    // A pen strokes only when it is not clear and has a positive width.
    return stift.Style != psClear && stift.Width > 0;
}

} // namespace

// Restores the default font, pen and brush and moves the pen position back to (0, 0). The grids
// are kept.
void TPdfCanvas::Zuruecksetzen() {
    zustand_ = Zeichenzustand{};
    stiftX_ = 0;
    stiftY_ = 0;
}

// A drawing call goes ahead only while a document is open. After an abandoned document it returns
// false so the call silently does nothing. With no document at all, Scheitere throws, so the
// function never falls off its end.
bool TPdfCanvas::DarfZeichnen() {
    if (box_.offen_)
        return true;
    if (box_.verworfen_)
        return false;
    box_.Scheitere(QStringLiteral("Document not opened"));
}

// --- drawing ----------------------------------------------------------------------------------

void TPdfCanvas::TextOut(int x, int y, const QString& text) {
    if (!DarfZeichnen())
        return;
    const auto& eintrag = box_.Schrift(zustand_.Font);
    // The font's index in the box's font table becomes its resource name "/F<index>", so the
    // returned entry must be an element of fonts_.
    TextZeilen(static_cast<int>(&eintrag - box_.fonts_.data()), *eintrag.metrik, x, y,
               platform::TextNachAnsi(text));
}

void TPdfCanvas::TextZeilen(int index, const PdfSchriftMetrik& m, int x, int y,
                            QByteArrayView bytes) {
    const TPdfFont& font = zustand_.Font;
    const int s = Punktgroesse(font);
    const double k = box_.K();
    // PDF y grows upward from the bottom of the page. The caller's y is flipped, and the ascent is
    // subtracted to get from the top of the text to its baseline. Example in tenths: page height
    // 2970, y 100, 10 pt, ascent 900: (2970 - 100) * 72/254 ≈ 813.5, minus 9 gives 804.5.
    const double grundlinie = (box_.pageHeight_ - y) * k - s * m.ascent / 1000.0;
    PdfPuffer& aus = box_.inhalt_;

    aus += "BT\n/F";
    PdfGanzzahlAnhaengen(aus, index);
    aus += ' ';
    PdfGanzzahlAnhaengen(aus, s);
    aus += " Tf\n";
    PdfFarbwerteAnhaengen(aus, font.Color);
    aus += "rg\n";
    PdfZahlAnhaengen(aus, x * k);
    aus += ' ';
    PdfZahlAnhaengen(aus, grundlinie);
    aus += " Td\n";
    // Only the converted bytes are written, so a character the code page lacks shows as whatever
    // TextNachAnsi maps it to.
    PdfTextBytesAnhaengen(aus, bytes);
    aus += " Tj\nET\n";

    if (!font.Underline && !font.StrikeOut)
        return;
    const double links = x * k;
    // The right end of the rule is the text's advance width in points: the sum in thousandths of
    // an em, times the size, divided by 1000.
    const double rechts = links + Breitensumme(m, bytes) * s / 1000.0;
    auto linie = [&](int position, int dicke) {
        // The metric's position is an offset from the baseline in thousandths of an em, scaled by
        // the point size.
        const double hoehe = grundlinie + s * position / 1000.0;
        PdfFarbwerteAnhaengen(aus, font.Color);
        // Resetting the dash pattern keeps a dashed pen used earlier in the content stream from
        // dashing the rule.
        aus += "RG\n[]0 d\n";
        PdfZahlAnhaengen(aus, s * dicke / 1000.0);
        aus += " w\n";
        PdfZahlAnhaengen(aus, links);
        aus += ' ';
        PdfZahlAnhaengen(aus, hoehe);
        aus += " m ";
        PdfZahlAnhaengen(aus, rechts);
        aus += ' ';
        PdfZahlAnhaengen(aus, hoehe);
        aus += " l S\n";
    };
    if (font.Underline)
        linie(m.unterstrichPosition, m.unterstrichDicke);
    if (font.StrikeOut)
        linie(m.durchstrichPosition, m.durchstrichDicke);
}

void TPdfCanvas::StiftZeilen(const TPdfPen& stift) {
    PdfPuffer& aus = box_.inhalt_;
    PdfFarbwerteAnhaengen(aus, stift.Color);
    // Every style other than psSolid becomes a 3-on, 3-off dash. Callers only get here when Strich
    // passed, so psClear never arrives.
    if (stift.Style == psSolid)
        aus += "RG\n[]0 d\n";
    else
        aus += "RG\n[3 3]0 d\n";
    // The pen width is in the document's unit; for example 1 tenth of a millimetre is about 0.283
    // pt.
    PdfZahlAnhaengen(aus, stift.Width * box_.K());
    aus += " w\n";
}

void TPdfCanvas::Linie(const TPdfPen& stift, int x1, int y1, int x2, int y2) {
    // The pen position moves to the end point even when the pen draws nothing, so a following
    // LineTo continues from there.
    stiftX_ = x1;
    stiftY_ = y1;
    if (Strich(stift)) {
        StiftZeilen(stift);
        box_.Punkt(x1, y1);
        box_.inhalt_ += " m\n";
        box_.Punkt(x2, y2);
        box_.inhalt_ += " l S\n";
    }
    stiftX_ = x2;
    stiftY_ = y2;
}

void TPdfCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (!DarfZeichnen())
        return;
    const TPdfPen& stift = zustand_.Pen;
    // A rectangle with no width or no height is drawn as a line with the pen only; the brush is
    // ignored.
    if (x1 == x2 || y1 == y2) {
        if (stift.Style != psClear)
            Linie(stift, x1, y1, x2, y2);
        return;
    }
    // Normalising the corners lets RechteckZeile rely on a positive width and height.
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    const bool fuellen = zustand_.Brush.Style != bsClear;
    const bool umranden = Strich(stift);
    if (!fuellen && !umranden)
        return;
    PdfPuffer& aus = box_.inhalt_;
    if (fuellen) {
        PdfFarbwerteAnhaengen(aus, zustand_.Brush.Color);
        aus += "rg\n";
    }
    if (umranden)
        StiftZeilen(stift);
    // B fills and strokes, f only fills, S only strokes.
    RechteckZeile(x1, y1, x2 - x1, y2 - y1, fuellen && umranden ? 'B' : fuellen ? 'f' : 'S');
}

void TPdfCanvas::RechteckZeile(int x, int y, int breite, int hoehe, char op) {
    const double k = box_.K();
    PdfPuffer& aus = box_.inhalt_;
    // The PDF "re" operator takes the lower left corner. That is the caller's bottom edge y +
    // hoehe, which Punkt flips. Example: y 100, hoehe 50 gives the caller's point 150.
    box_.Punkt(x, y + hoehe);
    aus += ' ';
    PdfZahlAnhaengen(aus, breite * k);
    aus += ' ';
    PdfZahlAnhaengen(aus, hoehe * k);
    aus += " re ";
    aus += op;
    aus += '\n';
}

void TPdfCanvas::MoveTo(int x, int y) {
    if (!DarfZeichnen())
        return;
    stiftX_ = x;
    stiftY_ = y;
}

void TPdfCanvas::LineTo(int x, int y) {
    if (!DarfZeichnen())
        return;
    Linie(zustand_.Pen, stiftX_, stiftY_, x, y);
}

int TPdfCanvas::TextWidth(const QString& text) {
    // While an abandoned document swallows drawing, a nominal 1 is returned instead of a measure.
    if (!DarfZeichnen())
        return 1;
    const auto& eintrag = box_.Schrift(zustand_.Font);
    return Mass(Breitensumme(*eintrag.metrik, platform::TextNachAnsi(text)),
                Punktgroesse(zustand_.Font), box_.K());
}

int TPdfCanvas::TextHeight(const QString&) {
    if (!DarfZeichnen())
        return 1;
    const auto& eintrag = box_.Schrift(zustand_.Font);
    // The text is not looked at: the height is the font's ascent plus descent at its size.
    // Example: a sum of 1100 at 10 pt is 11 pt, which is 39 tenths.
    return Mass(eintrag.metrik->ascent + eintrag.metrik->descent, Punktgroesse(zustand_.Font),
                box_.K());
}

// --- grids ------------------------------------------------------------------------------------

const TPdfGrid* TPdfCanvas::Grid(const QString& name) const {
    const auto it = grids_.find(name);
    return it == grids_.end() ? nullptr : &it->second;
}

TPdfGrid& TPdfCanvas::GridFuer(const QString& name) {
    // After an abandoned document the grid calls keep checking their own conditions.
    if (!box_.offen_ && !box_.verworfen_)
        box_.Scheitere(QStringLiteral("Document not opened"));
    const auto it = grids_.find(name);
    if (it == grids_.end())
        box_.Scheitere(QStringLiteral("Invalid Grid name"), name);
    return it->second;
}

void TPdfCanvas::DefineGrid(const QString& name, int mode, int inset) {
    if (!box_.offen_ && !box_.verworfen_)
        box_.Scheitere(QStringLiteral("Document not opened"));
    // operator[] creates the grid or reuses it. Redefining a grid clears its columns but keeps its
    // rows and position until SetGridPosition.
    TPdfGrid& grid = grids_[name];
    grid.Cols.clear();
    grid.Mode = mode;
    grid.Inset = inset;
}

void TPdfCanvas::AddGridColumn(const QString& name, int width, int hAlign, int vAlign, bool wrap) {
    TPdfGrid& grid = GridFuer(name);
    TColDef spalte;
    spalte.Width = width;
    spalte.HAlign = hAlign;
    spalte.VAlign = vAlign;
    spalte.Wrap = wrap;
    // Each column keeps the brush and pen current when it is added; changing the canvas state
    // later does not affect it.
    spalte.Brush = zustand_.Brush;
    spalte.Pen = zustand_.Pen;
    grid.Cols.push_back(spalte);
}

void TPdfCanvas::SetGridPosition(const QString& name, int x, int y) {
    TPdfGrid& grid = GridFuer(name);
    if (grid.Cols.empty())
        box_.Scheitere(QStringLiteral("Grid Cols not defined"), name);
    int gesamt = 0;
    for (const TColDef& spalte : grid.Cols)
        gesamt += spalte.Width;
    int links = x;
    // Mode 1 makes x the right edge; mode 2 centres on the page and ignores x; any other mode
    // starts at x. Example: page 2100, total 1800, mode 2 gives left 150.
    if (grid.Mode == 1)
        links = x - gesamt;
    else if (grid.Mode == 2)
        links = Gerundet((box_.pageWidth_ - gesamt) / 2.0);
    // The whole grid must lie within the page width, otherwise nothing is changed.
    if (links < 0 || links + gesamt > box_.pageWidth_)
        box_.Scheitere(QStringLiteral("Grid too wide"),
                       name + QStringLiteral(" (") + QString::number(gesamt) + QLatin1Char(')'));
    int spaltenX = links;
    for (TColDef& spalte : grid.Cols) {
        spalte.X = spaltenX;
        spaltenX += spalte.Width;
    }
    grid.TotalWidth = gesamt;
    grid.Left = links;
    // Placing a grid starts a new table: earlier rows are dropped, and the first row's top is y.
    grid.Rows.clear();
    grid.CurrentY = y;
}

void TPdfCanvas::AddGridRow(const QString& name, int height) {
    TPdfGrid& grid = GridFuer(name);
    if (grid.Cols.empty())
        box_.Scheitere(QStringLiteral("Grid Cols not defined"), name);
    // A negative height would put the row above its own top; it is refused like a row that
    // leaves the page.
    if (grid.CurrentY < 0 || height < 0 || grid.CurrentY + height > box_.pageHeight_)
        box_.Scheitere(QStringLiteral("Grid row out of page"), name);
    // Each row starts where the previous one ended, so rows stack downward without gaps.
    const TRowDef zeile{grid.CurrentY, height};
    grid.Rows.push_back(zeile);
    grid.CurrentY += height;
    // In an abandoned document the row is still recorded so later cell checks behave the same, but
    // nothing is drawn.
    if (!box_.offen_)
        return;

    for (const TColDef& spalte : grid.Cols) {
        // Column backgrounds are filled before the lines so the lines stay visible on top.
        if (spalte.Brush.Style == bsClear || spalte.Width <= 0 || height <= 0)
            continue;
        PdfFarbwerteAnhaengen(box_.inhalt_, spalte.Brush.Color);
        box_.inhalt_ += "rg\n";
        RechteckZeile(spalte.X, zeile.Y, spalte.Width, height, 'f');
    }
    // A row of height 0 is the bottom rule of a table: no vertical lines, only the rule.
    if (height > 0)
        for (const TColDef& spalte : grid.Cols)
            if (Strich(spalte.Pen))
                Linie(spalte.Pen, spalte.X, zeile.Y, spalte.X, zeile.Y + height);
    // The rule along the row's top uses the canvas pen current at this call, not a column pen.
    // Linie skips it when that pen does not stroke.
    Linie(zustand_.Pen, grid.Left, zeile.Y, grid.Left + grid.TotalWidth, zeile.Y);
}

void TPdfCanvas::GridCellText(const QString& name, int column, const QString& text, int row) {
    TPdfGrid& grid = GridFuer(name);
    // Cells exist only for added columns and recorded rows, both counted from 0.
    if (column < 0 || row < 0 || column >= static_cast<int>(grid.Cols.size()) ||
        row >= static_cast<int>(grid.Rows.size()))
        box_.Scheitere(QStringLiteral("Invalid cell"),
                       name + QLatin1Char('(') + QString::number(column) + QLatin1Char(',') +
                           QString::number(row) + QLatin1Char(')'));
    if (!box_.offen_)
        return;
    const TColDef& spalte = grid.Cols[static_cast<size_t>(column)];
    const TRowDef& zeile = grid.Rows[static_cast<size_t>(row)];
    if (spalte.Wrap)
        ZelleUmbrechend(grid, spalte, zeile, text);
    else
        ZelleEinzeilig(grid, spalte, zeile, text);
}

int TPdfCanvas::ZelleX(const TPdfGrid& grid, const TColDef& spalte, int breite) const {
    // Text is left-aligned by default; HAlign 1 is right and 2 is centred. The max keeps text from
    // starting left of the inset. Example: X 100, width 300, inset 10, text 400 wide and
    // right-aligned: 100 + 300 - 10 - 400 = -10, moved to 110.
    int x = spalte.X + grid.Inset;
    if (spalte.HAlign == 1)
        x = spalte.X + spalte.Width - grid.Inset - breite;
    else if (spalte.HAlign == 2)
        x = spalte.X + Gerundet((spalte.Width - breite) / 2.0);
    return std::max(x, spalte.X + grid.Inset);
}

namespace {

int ZelleY(const TPdfGrid& grid, const TColDef& spalte, const TRowDef& zeile, int hoehe) {
    // The vertical position mirrors ZelleX: top by default, VAlign 1 is bottom, 2 is centred, and
    // it never starts above the inset.
    int y = zeile.Y + grid.Inset;
    if (spalte.VAlign == 1)
        y = zeile.Y + zeile.Height - grid.Inset - hoehe;
    else if (spalte.VAlign == 2)
        y = zeile.Y + Gerundet((zeile.Height - hoehe) / 2.0);
    return std::max(y, zeile.Y + grid.Inset);
}

} // namespace

void TPdfCanvas::ZelleEinzeilig(const TPdfGrid& grid, const TColDef& spalte, const TRowDef& zeile,
                                const QString& text) {
    // Measured, shortened and drawn from one conversion: every character is one byte of the
    // code page, so taking a byte off the end takes off the character.
    const auto& eintrag = box_.Schrift(zustand_.Font);
    const PdfSchriftMetrik& m = *eintrag.metrik;
    const int s = Punktgroesse(zustand_.Font);
    const double k = box_.K();
    QByteArray bytes = platform::TextNachAnsi(text);
    long long summe = Breitensumme(m, bytes);
    const int w = Mass(summe, s, k);
    const int x = ZelleX(grid, spalte, w);
    // The text is only shortened when it would pass the column's right inset. Bytes are taken off
    // the end until the width fits the space between the insets; the text may end up empty.
    if (x + w > spalte.X + spalte.Width - grid.Inset) {
        const int platz = spalte.Width - 2 * grid.Inset;
        while (!bytes.isEmpty() && Mass(summe, s, k) > platz) {
            summe -= m.Breite(static_cast<unsigned char>(bytes.back()));
            bytes.chop(1);
        }
    }
    // A single-line cell is aligned vertically by one line's height.
    const int y = ZelleY(grid, spalte, zeile, Mass(m.ascent + m.descent, s, k));
    TextZeilen(static_cast<int>(&eintrag - box_.fonts_.data()), m, x, y, bytes);
}

void TPdfCanvas::ZelleUmbrechend(const TPdfGrid& grid, const TColDef& spalte, const TRowDef& zeile,
                                 const QString& text) {
    // Greedy line filling at blanks; a word wider than the cell is split where it must be, and
    // lines that no longer fit into the cell's height are left out (the first is always set).
    const int platz = spalte.Width - 2 * grid.Inset;
    QStringList zeilen;
    // CRLF becomes LF first, so each paragraph is split only once.
    const QStringList absaetze = QString(text)
                                     .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                     .split(QLatin1Char('\n'));
    for (const QString& absatz : absaetze) {
        QString aktuell;
        // Skipping empty parts turns runs of blanks into single separators.
        const QStringList woerter = absatz.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (woerter.isEmpty())
            zeilen.append(QString());
        for (QString wort : woerter) {
            const QString probe = aktuell.isEmpty() ? wort : aktuell + QLatin1Char(' ') + wort;
            if (TextWidth(probe) <= platz) {
                aktuell = probe;
                continue;
            }
            if (!aktuell.isEmpty())
                zeilen.append(aktuell);
            aktuell.clear();
            // A word too wide for the cell is cut into the longest prefixes that fit. Each prefix
            // is at least one character, so a character wider than the cell still lets the loop
            // advance. The rest of the word starts the next line.
            while (wort.size() > 1 && TextWidth(wort) > platz) {
                qsizetype n = wort.size() - 1;
                while (n > 1 && TextWidth(wort.left(n)) > platz)
                    --n;
                zeilen.append(wort.left(n));
                wort.remove(0, n);
            }
            aktuell = wort;
        }
        if (!aktuell.isEmpty())
            zeilen.append(aktuell);
    }
    const int zeilenhoehe = TextHeight(text);
    const int verfuegbar = zeile.Height - 2 * grid.Inset;
    // At least one line is set; more follow while they fit. Example: row height 200, inset 10,
    // line height 39: 180 available gives 4 lines (156), since 5 lines would need 195.
    qsizetype anzahl = 1;
    while (anzahl < zeilen.size() && (anzahl + 1) * zeilenhoehe <= verfuegbar)
        ++anzahl;
    zeilen = zeilen.mid(0, anzahl);
    // The block of kept lines is aligned as a whole; each line is then aligned horizontally on its
    // own.
    int y = ZelleY(grid, spalte, zeile, static_cast<int>(zeilen.size()) * zeilenhoehe);
    for (const QString& z : zeilen) {
        // TextOut encodes and draws each line in the current font, one line height below the
        // previous one.
        TextOut(ZelleX(grid, spalte, TextWidth(z)), y, z);
        y += zeilenhoehe;
    }
}

} // namespace report
