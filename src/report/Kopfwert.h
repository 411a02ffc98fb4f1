// A value in the page head of the two reports, the printed log and the PDF file: it stays within
// its column. The head's rows lie only a little more than one line of its type apart, so a value
// too wide for its column is first set smaller on its line, then in two lines of the type in which
// both share the row's height, and if it still does not fit, the second line is cut and ends with
// "..". A value that fits is drawn exactly as before.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace report {

// Below this size, type on paper is hard to read: a head value is set no smaller.
inline constexpr int KopfMindestPunkte = 6;

using Textbreite = std::function<int(const QString&)>;

// The longest beginning of the text that, followed by "..", is no wider than breite.
QString MitPunktenGekuerzt(const QString& text, int breite, const Textbreite& messen);

// The text in one line, or two, each no wider than breite: the first ends after the last blank,
// "+", "/", "-" or "," that lets it fit (inside a word where none does; a blank at the break is
// dropped), the second holds the rest, cut with MitPunktenGekuerzt if it is still too wide.
QStringList InZweiZeilen(const QString& text, int breite, const Textbreite& messen);

// Draws the value with its top left corner at (x, y) so that its right edge stays left of
// rechts and its lines above unten (the next row or rule), in the canvas's units. The canvas's
// font is the head's and is the same afterwards.
template <typename Canvas>
void KopfwertZeichnen(Canvas& c, int x, int y, int rechts, int unten, const QString& text) {
    const int breite = rechts - x - 1;
    if (c.TextWidth(text) <= breite) {
        c.TextOut(x, y, text);
        return;
    }
    const int groesse = c.Font().Size;
    const int hoehe = c.TextHeight(text);
    const Textbreite messen = [&c](const QString& t) { return c.TextWidth(t); };
    struct Zurueck {
        Canvas& c;
        int groesse;
        ~Zurueck() { c.Font().Size = groesse; }
    } zurueck{c, groesse};
    // Smaller on its own line, on the line's baseline.
    for (int s = groesse - 1; s >= KopfMindestPunkte; --s) {
        c.Font().Size = s;
        if (c.TextWidth(text) <= breite) {
            c.TextOut(x, y + hoehe - c.TextHeight(text), text);
            return;
        }
    }
    // Two lines in the row's height.
    for (int s = groesse - 1; s >= KopfMindestPunkte; --s) {
        c.Font().Size = s;
        const int zeile = c.TextHeight(text);
        if (2 * zeile <= unten - y) {
            const QStringList zeilen = InZweiZeilen(text, breite, messen);
            for (qsizetype i = 0; i < zeilen.size(); ++i)
                c.TextOut(x, y + int(i) * zeile, zeilen.at(i));
            return;
        }
    }
    c.Font().Size = groesse;
    c.TextOut(x, y, MitPunktenGekuerzt(text, breite, messen));
}

} // namespace report
