/*
 * Paints the two statistics charts. Each first splits its area into a title line and a plot by the
 * font's metrics, then derives a grid of time bins from the occupied slots and the plot width. It
 * draws the value axis, which fixes the top value, and the time axis, then either bars stacked per
 * band or a filled step line of the multiplier count. Both charts compute the same split and grid
 * from the same width, so their time axes line up. The widget keeps a reference to the statistics
 * and repaints from it on every paint event, so the statistics must outlive the widget.
 */
#include "dialogs/StatistikDiagramme.h"

#include "core/Baender.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <algorithm>
#include <array>

namespace dialogs {
namespace {

using core::Abendstatistik;
using core::Moment;
using core::SlotSekunden;

// Slots per day; at the ten-minute slots the step list names, this is 144.
constexpr qint64 TagSlots = 86'400 / SlotSekunden;
// The axis shows at least two hours, the length of an evening, so that the first bars of the
// evening do not fill the whole width.
constexpr qint64 MindestSlots = 12;
// Narrower bars than this (with their gap) are merged into longer ones.
constexpr int MindestBalkenBreite = 3;

const QColor Achsenfarbe(90, 90, 90);
const QColor Gitterfarbe(225, 225, 225);

// The time range both charts share: whole bars of `binSlots` slots each, aligned to multiples of
// their length on the scale so that hourly bars start at full hours.
struct Raster {
    // Stays true only when the statistics have no occupied slot; both charts then draw just the
    // empty frame.
    bool leer = true;
    qint64 binSlots = 1;
    qint64 ersterBin = 0;
    qint64 bins = 0;
    // Moments in seconds on the same scale as slot number × SlotSekunden; `Ende` is exclusive, the
    // end of the last bin.
    Moment Anfang() const { return ersterBin * binSlots * SlotSekunden; }
    Moment Ende() const { return (ersterBin + bins) * binSlots * SlotSekunden; }
};

// Tries the lengths in `Stufen` in order and keeps the first whose bins from the first to the last
// slot number at most plot width / 3. Example with a 300 px plot (at most 100 bins) and slots 0 to
// 200: 1 slot gives 201 bins, 2 slots give 101, and 3 slots give 0..66, 67 bins, so the bars are
// 30 minutes long.
Raster RasterBestimmen(const Abendstatistik& s, int plotBreite) {
    Raster r;
    const auto& belegt = s.Slots();
    if (belegt.empty())
        return r;
    r.leer = false;
    const qint64 erster = belegt.front().nummer;
    // A lone slot 50 still spans slots 50 to 61, so the axis covers at least MindestSlots.
    const qint64 letzter = std::max(belegt.back().nummer, erster + MindestSlots - 1);
    const qint64 hoechstens = std::max(plotBreite / MindestBalkenBreite, 1);
    // 10, 20, 30 minutes, 1, 2, 3, 6, 12 hours, then whole days.
    static constexpr std::array<qint64, 9> Stufen = {1, 2, 3, 6, 12, 18, 36, 72, TagSlots};
    const auto passt = [&](qint64 bin) {
        r.binSlots = bin;
        // Aligns bins to multiples of their length. With a first slot of 7 and bins of 6,
        // ersterBin is 1, so the axis starts at slot 6.
        r.ersterBin = erster / bin;
        r.bins = letzter / bin - r.ersterBin + 1;
        return r.bins <= hoechstens;
    };
    for (qint64 bin : Stufen)
        if (passt(bin))
            return r;
    // Longer than a day per bin: start from an estimate of days per bin from the span, then add
    // one day at a time until the bins fit.
    qint64 tage = (letzter - erster + 1) / (TagSlots * hoechstens) + 1;
    while (!passt(tage * TagSlots))
        ++tage;
    return r;
}

QString BinText(qint64 binSlots) {
    // Example: 18 slots of 10 minutes make 180 minutes, so the title reads "QSOs je 3 Stunden".
    const qint64 minuten = binSlots * SlotSekunden / 60;
    if (minuten < 60)
        return QStringLiteral("QSOs je %1 Minuten").arg(minuten);
    if (minuten == 60)
        return QStringLiteral("QSOs je Stunde");
    if (minuten < 1440)
        return QStringLiteral("QSOs je %1 Stunden").arg(minuten / 60);
    if (minuten == 1440)
        return QStringLiteral("QSOs je Tag");
    return QStringLiteral("QSOs je %1 Tage").arg(minuten / 1440);
}

// The parts of a chart's area; the same for both charts of one width, so their time axes line
// up.
struct Aufteilung {
    QRect titel;
    QRect plot;
    int zeile; // the height of a line of text
};

Aufteilung Aufteilen(const QRect& r, const QFontMetrics& fm) {
    Aufteilung a;
    a.zeile = fm.height();
    // The left margin fits a five-digit value label; the right margin is half a time label, so the
    // label of a tick at the right edge is not cut off.
    const int links = fm.horizontalAdvance(QStringLiteral("00000")) + 8;
    const int rechts = fm.horizontalAdvance(QStringLiteral("00:00")) / 2 + 6;
    a.titel = QRect(r.left() + 4, r.top() + 2, r.width() - 8, a.zeile + 4);
    // Below the plot, two text lines are left free: tick labels, then the scale's name.
    a.plot = QRect(QPoint(r.left() + links, a.titel.bottom() + 8),
                   QPoint(r.right() - rechts, r.bottom() - 2 * a.zeile - 8));
    return a;
}

// The smallest step of 1, 2, 5, 10, 20, 50 ... that divides 0..hoechstwert into at most five.
int Schrittweite(int hoechstwert) {
    // Example: 37 tries 5, 10 and 25, then accepts 50, so the step is 10. Callers pass at least 1.
    for (int zehner = 1;; zehner *= 10)
        for (int f : {1, 2, 5})
            if (hoechstwert <= 5 * f * zehner)
                return f * zehner;
}

int ZeitX(const QRect& plot, Moment t, Moment anfang, Moment ende) {
    // A linear map from time to x. `ende` exceeds `anfang` because the grid holds at least one bin
    // when this is reached.
    const double anteil = double(t - anfang) / double(ende - anfang);
    return plot.left() + static_cast<int>(anteil * plot.width() + 0.5);
}

int WertY(const QRect& plot, int wert, int hoechstwert) {
    // `hoechstwert` must be positive; callers pass the axis top, which is at least 1.
    return plot.bottom() - static_cast<int>(double(wert) * plot.height() / hoechstwert + 0.5);
}

// The value axis with its grid lines; the top of the axis.
int WertachseZeichnen(QPainter& p, const QRect& plot, int hoechstwert) {
    const int schritt = Schrittweite(std::max(hoechstwert, 1));
    // Rounds the maximum up to a whole step: 37 with step 10 gives a top of 40. With no QSOs, 0
    // counts as 1, giving step 1 and top 1.
    const int oben = (std::max(hoechstwert, 1) + schritt - 1) / schritt * schritt;
    const QFontMetrics fm = p.fontMetrics();
    for (int w = 0; w <= oben; w += schritt) {
        const int y = WertY(plot, w, oben);
        p.setPen(Gitterfarbe);
        if (w > 0)
            p.drawLine(plot.left() + 1, y, plot.right(), y);
        p.setPen(Achsenfarbe);
        // Each label sits in a 60 px box that ends 6 px left of the axis, right-aligned.
        const QRect text(plot.left() - 60 - 6, y - fm.height() / 2, 60, fm.height());
        p.drawText(text, Qt::AlignRight | Qt::AlignVCenter, QString::number(w));
    }
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    return oben;
}

// The time axis: ticks at whole multiples of a step that leaves room for the labels and falls on
// the edges of the bars, "hh:mm", or the date at midnight and for steps of days; the scale's name
// at the right end below.
void ZeitachseZeichnen(QPainter& p, const QRect& plot, const Raster& r, const QString& skala,
                       int zeile) {
    const Moment anfang = r.Anfang();
    const Moment ende = r.Ende();
    const QFontMetrics fm = p.fontMetrics();
    const int abstand = fm.horizontalAdvance(QStringLiteral("00:00")) + 16;
    // Pixels per minute of the grid's whole span.
    const double proMinute = plot.width() * 60.0 / double(ende - anfang);
    const qint64 binMinuten = r.binSlots * SlotSekunden / 60;
    static constexpr std::array<qint64, 11> Stufen = {10,  20,  30,   60,   120,  180,
                                                      360, 720, 1440, 2880, 10080};
    qint64 schritt = 0;
    for (qint64 s : Stufen)
        if (s % binMinuten == 0 && s * proMinute >= abstand) {
            schritt = s;
            break;
        }
    // No listed step fits, as with bins of several days: doubling from the bin length keeps ticks
    // on bar edges until they are far enough apart.
    if (schritt == 0) {
        schritt = binMinuten;
        while (schritt * proMinute < abstand)
            schritt *= 2;
    }
    const qint64 schrittSek = schritt * 60;

    p.setPen(Achsenfarbe);
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    // The first tick is the first multiple of the step at or after the start, counted from moment
    // 0, so hourly ticks land on full hours of the scale.
    for (Moment t = (anfang + schrittSek - 1) / schrittSek * schrittSek; t <= ende;
         t += schrittSek) {
        const int x = ZeitX(plot, t, anfang, ende);
        p.setPen(Gitterfarbe);
        p.drawLine(x, plot.top(), x, plot.bottom() - 1);
        p.setPen(Achsenfarbe);
        p.drawLine(x, plot.bottom(), x, plot.bottom() + 3);
        // Shows the date where time of day says nothing (steps of a day or more), or at midnight
        // of the scale.
        const bool datum = schritt >= 1440 || t % 86'400 == 0;
        const QString text = datum ? core::MomentDatum(t) : core::MomentUhrzeit(t);
        const int b = fm.horizontalAdvance(text);
        p.drawText(QRect(x - b / 2 - 2, plot.bottom() + 4, b + 4, zeile), Qt::AlignCenter, text);
    }
    p.drawText(QRect(plot.left(), plot.bottom() + 4 + zeile, plot.width(), zeile),
               Qt::AlignRight | Qt::AlignVCenter, skala);
}

void TitelZeichnen(QPainter& p, const QRect& titel, const QString& text) {
    QFont f = p.font();
    f.setBold(true);
    p.save();
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(titel, Qt::AlignLeft | Qt::AlignVCenter, text);
    p.restore();
}

void LeerZeichnen(QPainter& p, const QRect& plot) {
    p.setPen(Achsenfarbe);
    p.drawRect(plot.adjusted(0, 0, -1, -1));
    p.drawText(plot, Qt::AlignCenter, QStringLiteral("Noch keine QSOs"));
}

// Swatches and band texts, right-aligned in the title line, in the table's order.
void LegendeZeichnen(QPainter& p, const QRect& titel, const Abendstatistik& s,
                     const QList<int>& reihenfolge) {
    const QFontMetrics fm = p.fontMetrics();
    // The swatch follows the font's ascent, but is never smaller than 6 px.
    const int kasten = std::max(fm.ascent() - 2, 6);
    int breite = 0;
    for (int id : reihenfolge)
        breite += kasten + 4 + fm.horizontalAdvance(s.Band(id).band) + 12;
    // Placed so the legend ends at the title's right edge (the +12 cancels the last entry's
    // trailing gap). It never starts left of the title's first third, so it does not cover the
    // title. Entries that then do not fit are left out by the break below.
    int x = std::max(titel.right() - breite + 12, titel.left() + titel.width() / 3);
    for (int id : reihenfolge) {
        const auto& band = s.Band(id);
        if (x + kasten > titel.right())
            break;
        p.fillRect(QRect(x, titel.center().y() - kasten / 2, kasten, kasten), BandFarbe(band));
        x += kasten + 4;
        p.setPen(Qt::black);
        const int b = fm.horizontalAdvance(band.band);
        p.drawText(QRect(x, titel.top(), b + 2, titel.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   band.band);
        x += b + 12;
    }
}

} // namespace

QColor BandFarbe(const core::Abendstatistik::BandZeile& band) {
    // Indexed by the band's position in the band table; the order matches the commented bands.
    static const std::array<QColor, core::BandAnzahl> Tabelle = {
        QColor(31, 119, 180),  // 80: blue
        QColor(255, 127, 14),  // 40: orange
        QColor(44, 160, 44),   // 10: green
        QColor(214, 39, 40),   // 2: red
        QColor(148, 103, 189), // 0.70: purple
    };
    static const std::array<QColor, 5> Weitere = {QColor(140, 86, 75), QColor(227, 119, 194),
                                                  QColor(127, 127, 127), QColor(188, 189, 34),
                                                  QColor(23, 190, 207)};
    if (band.tabelle >= 0 && band.tabelle < core::BandAnzahl)
        return Tabelle[static_cast<size_t>(band.tabelle)];
    // For a band outside the table, the sum of its UTF-16 units modulo five picks the colour. The
    // same text always gets the same colour, but two texts may share one.
    size_t summe = 0;
    for (QChar c : band.band)
        summe += c.unicode();
    return Weitere[summe % Weitere.size()];
}

QColor MultisFarbe() {
    return {0, 70, 140};
}

QString SkalenName(bool utc) {
    return utc ? QStringLiteral("UTC") : QStringLiteral("Lokalzeit");
}

void SlotBalkenZeichnen(QPainter& p, const QRect& flaeche, const Abendstatistik& s,
                        const QString& skala) {
    const Aufteilung a = Aufteilen(flaeche, p.fontMetrics());
    // Too small an area draws nothing at all, not even the title.
    if (a.plot.width() < 10 || a.plot.height() < 10)
        return;
    const Raster r = RasterBestimmen(s, a.plot.width());
    TitelZeichnen(p, a.titel, BinText(r.binSlots));
    if (r.leer) {
        LeerZeichnen(p, a.plot);
        return;
    }
    const QList<int> reihenfolge = s.BandReihenfolge();
    LegendeZeichnen(p, a.titel, s, reihenfolge);

    // Per bar and band, in the table's order of the bands.
    const qsizetype baender = reihenfolge.size();
    // Builds a map from each band id to its column in the table's order. Ids up to the largest in
    // the order get a column; any id the order lacks maps to -1, and its counts are skipped.
    int ids = 0;
    for (int id : reihenfolge)
        ids = std::max(ids, id + 1);
    std::vector<int> stelle(static_cast<size_t>(ids), -1);
    for (qsizetype i = 0; i < baender; ++i)
        stelle[static_cast<size_t>(reihenfolge[i])] = static_cast<int>(i);
    // One count per bin and band, row by row: index = bin × baender + column.
    std::vector<int> zahlen(static_cast<size_t>(r.bins * baender), 0);
    for (const auto& slot : s.Slots()) {
        // The bin relative to the first one; every slot lies between the grid's first and last
        // slot, so the index stays in range.
        const qint64 bin = slot.nummer / r.binSlots - r.ersterBin;
        const qsizetype bis = std::min<qsizetype>(slot.proBand.size(), ids);
        for (qsizetype id = 0; id < bis; ++id)
            if (slot.proBand[id] > 0 && stelle[static_cast<size_t>(id)] >= 0)
                zahlen[static_cast<size_t>(bin * baender + stelle[static_cast<size_t>(id)])] +=
                    slot.proBand[id];
    }
    // The tallest stacked bar, so the value axis fits the total of all bands, not one band.
    int hoechst = 0;
    for (qint64 bin = 0; bin < r.bins; ++bin) {
        int summe = 0;
        for (qsizetype b = 0; b < baender; ++b)
            summe += zahlen[static_cast<size_t>(bin * baender + b)];
        hoechst = std::max(hoechst, summe);
    }

    const int oben = WertachseZeichnen(p, a.plot, hoechst);
    ZeitachseZeichnen(p, a.plot, r, skala, a.zeile);

    for (qint64 bin = 0; bin < r.bins; ++bin) {
        const Moment von = (r.ersterBin + bin) * r.binSlots * SlotSekunden;
        const int x0 = ZeitX(a.plot, von, r.Anfang(), r.Ende());
        const int x1 = ZeitX(a.plot, von + r.binSlots * SlotSekunden, r.Anfang(), r.Ende());
        // Each side loses a sixth of the bin's width, at least 1 px, and the bar keeps at least 1
        // px. For x0 = 100 and x1 = 130, the gap is 5 and the bar spans 105 to 125.
        const int luecke = std::max(1, (x1 - x0) / 6);
        const int links = x0 + luecke;
        const int breite = std::max(x1 - x0 - 2 * luecke, 1);
        int summe = 0;
        for (qsizetype b = 0; b < baender; ++b) {
            const int n = zahlen[static_cast<size_t>(bin * baender + b)];
            if (n == 0)
                continue;
            // Each band's segment runs from the running sum to the sum plus its count, so the
            // first band in the table's order sits at the bottom.
            const int unten = WertY(a.plot, summe, oben);
            summe += n;
            const int hoch = WertY(a.plot, summe, oben);
            p.fillRect(QRect(links, hoch, breite, unten - hoch), BandFarbe(s.Band(reihenfolge[b])));
        }
    }
}

void MultisVerlaufZeichnen(QPainter& p, const QRect& flaeche, const Abendstatistik& s,
                           const QString& skala) {
    const Aufteilung a = Aufteilen(flaeche, p.fontMetrics());
    if (a.plot.width() < 10 || a.plot.height() < 10)
        return;
    TitelZeichnen(p, a.titel, QStringLiteral("Multiplikatoren"));
    const Raster r = RasterBestimmen(s, a.plot.width());
    if (r.leer) {
        LeerZeichnen(p, a.plot);
        return;
    }
    const auto& verlauf = s.MultisVerlauf();
    // The axis height is taken from the count of the course's last point; an empty course gives 0.
    const int hoechst = verlauf.empty() ? 0 : verlauf.back().multis;
    const int oben = WertachseZeichnen(p, a.plot, hoechst);
    ZeitachseZeichnen(p, a.plot, r, skala, a.zeile);

    // One value per pixel column: the count at the end of the time the column covers.
    QPolygon linie;
    int vorher = 0;
    linie << QPoint(a.plot.left(), WertY(a.plot, 0, oben));
    // Example: 10800 s over a 300 px plot gives 36 s per column, so the first column looks up the
    // count up to 36 s after the start.
    const double sekundenProPixel = double(r.Ende() - r.Anfang()) / a.plot.width();
    for (int x = a.plot.left(); x <= a.plot.right(); ++x) {
        const Moment bis =
            r.Anfang() + static_cast<Moment>((x - a.plot.left() + 1) * sekundenProPixel);
        // Finds the first point later than `bis`; the point before it is the last one at or before
        // `bis`. This needs the course sorted by moment.
        const auto nach = std::upper_bound(
            verlauf.begin(), verlauf.end(), bis,
            [](Moment t, const Abendstatistik::MultisPunkt& pkt) { return t < pkt.moment; });
        const int wert = nach == verlauf.begin() ? 0 : (nach - 1)->multis;
        // Points are added only where the count changes, as a vertical step at that column. The
        // polygon grows with the number of changes, not with the width.
        if (wert != vorher) {
            linie << QPoint(x, WertY(a.plot, vorher, oben)) << QPoint(x, WertY(a.plot, wert, oben));
            vorher = wert;
        }
    }
    linie << QPoint(a.plot.right(), WertY(a.plot, vorher, oben));

    // The area under the line is closed along the plot's bottom and filled with the line's colour
    // at alpha 40; the 2 px line is drawn over it.
    QPolygon flaecheUnter = linie;
    flaecheUnter << a.plot.bottomRight() << a.plot.bottomLeft();
    p.setPen(Qt::NoPen);
    QColor fuellung = MultisFarbe();
    fuellung.setAlpha(40);
    p.setBrush(fuellung);
    p.drawPolygon(flaecheUnter);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(MultisFarbe(), 2));
    p.drawPolyline(linie);
}

StatistikDiagramm::StatistikDiagramm(Art art, const core::Abendstatistik& statistik,
                                     QWidget* eltern)
    : QWidget(eltern), art_(art), statistik_(statistik) {
    setFocusPolicy(Qt::NoFocus);
    // The background is filled white before each paint, so the charts do not draw their own
    // background.
    setAutoFillBackground(true);
    QPalette farben = palette();
    farben.setColor(QPalette::Window, Qt::white);
    setPalette(farben);
}

void StatistikDiagramm::SetzeSkala(const QString& skala) {
    // Takes effect at the next paint; no repaint is requested here.
    skala_ = skala;
}

QSize StatistikDiagramm::minimumSizeHint() const {
    return {300, 150};
}

void StatistikDiagramm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Both charts paint into the widget's whole rectangle.
    if (art_ == Art::SlotBalken)
        SlotBalkenZeichnen(p, rect(), statistik_, skala_);
    else
        MultisVerlaufZeichnen(p, rect(), statistik_, skala_);
}

} // namespace dialogs
