/*
 * Turns canvas calls into drawing commands recorded on the page in ziel_, converting the pen, the
 * brush and the point-sized font into Qt objects in printer pixels. Text is measured by the
 * printer, so TextWidth and TextHeight answer even with no page open. The drawing calls then
 * record nothing, though MoveTo and LineTo still move the pen position.
 */
#include "report/PrnCanvas.h"
#include "platform/Drucker.h"
#include "report/Seitenbild.h"

#include <QPen>
#include <algorithm>
#include <cstdlib>

namespace report {
namespace {

QPen Stift(const TPrnPen& pen) {
    static constexpr Qt::PenStyle stile[] = {Qt::SolidLine,   Qt::DashLine,       Qt::DotLine,
                                             Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen};
    // Style values outside the six table entries are clamped to its ends, so anything above 5
    // draws no line; a negative width becomes 0.
    const int art = std::clamp(static_cast<int>(pen.Style), 0, 5);
    QPen p(pen.Color, std::max(0, pen.Width), stile[art], Qt::SquareCap, Qt::MiterJoin);
    return p;
}

QBrush Pinsel(const TPrnBrush& brush) {
    return brush.Style == bsClear ? QBrush(Qt::NoBrush) : QBrush(brush.Color);
}

} // namespace

int PunkteInPixeln(int punkte, int dpi) {
    // Half a pixel and more rounds away from zero; fonts beyond any sensible size are capped so
    // that no font engine is asked for a glyph of a million pixels.
    const long long p = std::llabs(static_cast<long long>(punkte)) * std::max(dpi, 1);
    // Example: 10 points at 300 dpi gives 3000, and (3000 + 36) / 72 = 42 pixels. A negative size
    // uses its magnitude, and 0 gives the minimum of 1.
    return static_cast<int>(std::clamp((p + 36) / 72, 1LL, 32767LL));
}

QFont SchriftInPixeln(const TPrnFont& font, int dpi) {
    QFont f(font.Name);
    f.setPixelSize(PunkteInPixeln(font.Size, dpi));
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    f.setStrikeOut(font.StrikeOut);
    // Measured and drawn at any scale with the same advances.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

void TPrnCanvas::TextOut(int x, int y, const QString& text) {
    if (!ziel_ || text.isEmpty())
        return;
    const QFont f = Schrift();
    // The ascent comes from the printer's metrics for the same pixel-sized font, so replay can put
    // the baseline below the top-left point.
    ziel_->Hinzufuegen(TextBefehl{QPoint(x, y), drucker_.Metrik(f).aufstieg, text, f, font_.Color});
}

void TPrnCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (!ziel_)
        return;
    // Normalized, so corners given in either order give the same rectangle.
    ziel_->Hinzufuegen(
        RechteckBefehl{QRect(x1, y1, x2 - x1, y2 - y1).normalized(), Stift(pen_), Pinsel(brush_)});
}

void TPrnCanvas::FillRect(const QRect& rechteck) {
    if (!ziel_)
        return;
    ziel_->Hinzufuegen(RechteckBefehl{rechteck.normalized(), QPen(Qt::NoPen), Pinsel(brush_)});
}

void TPrnCanvas::MoveTo(int x, int y) {
    stiftPos_ = QPoint(x, y);
}

void TPrnCanvas::LineTo(int x, int y) {
    const QPoint bis(x, y);
    if (ziel_)
        ziel_->Hinzufuegen(LinienBefehl{QPolygon({stiftPos_, bis}), Stift(pen_)});
    stiftPos_ = bis;
}

void TPrnCanvas::Polyline(const QPolygon& punkte) {
    // A polyline with fewer than two points records nothing.
    if (ziel_ && punkte.size() >= 2)
        ziel_->Hinzufuegen(LinienBefehl{punkte, Stift(pen_)});
}

int TPrnCanvas::TextWidth(const QString& text) const {
    return drucker_.Textbreite(Schrift(), text);
}

// The text is ignored: every string has the height of the font's line.
int TPrnCanvas::TextHeight(const QString&) const {
    return drucker_.Metrik(Schrift()).hoehe;
}

} // namespace report
