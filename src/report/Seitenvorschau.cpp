// The preview: page size on the screen, scrolling, painting, zoom and page navigation.
#include "report/Seitenvorschau.h"

#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <cmath>

namespace report {
namespace {

// The largest zoom ZoomSetzen lets through; the smallest is 1.
constexpr int GroessterZoom = 10000;

int Gerundet(double wert) {
    if (!std::isfinite(wert))
        return 0;
    return static_cast<int>(std::nearbyint(std::clamp(wert, -1e9, 1e9)));
}

// The page a document shows first: none while it is being recorded or has no pages.
int ErsteSeite(const TPagePrinter& pp) {
    return pp.Printing() || pp.PageCount() == 0 ? 0 : 1;
}

} // namespace

// Shadow and background colours are copied from the palette once, here. The connections keep the
// view in step with its page printer: a new document picks its page again, a changed sheet
// recomputes sizes and position, and changed margins only repaint.
TSeitenvorschau::TSeitenvorschau(const TPagePrinter& seitendrucker, QWidget* eltern)
    : QAbstractScrollArea(eltern), pp_(seitendrucker), angezeigt_(ErsteSeite(seitendrucker)) {
    stil_.ShadowColor = palette().color(QPalette::Dark);
    stil_.Color = palette().color(QPalette::Window);
    for (QScrollBar* s : {horizontalScrollBar(), verticalScrollBar()}) {
        s->setSingleStep(16);
        s->setTracking(true);
    }
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&pp_, &TPagePrinter::DokumentGeaendert, this, &TSeitenvorschau::NeuesDokument);
    connect(&pp_, &TPagePrinter::BlattGeaendert, this, &TSeitenvorschau::Neu);
    connect(&pp_, &TPagePrinter::RaenderGeaendert, viewport(), qOverload<>(&QWidget::update));
    Bildlauf();
}

// Without a page, only the blank sheet is repainted and the scroll position is kept. With a page,
// Neu also resets the ranges and the position.
void TSeitenvorschau::NeuesDokument() {
    angezeigt_ = ErsteSeite(pp_);
    if (angezeigt_ == 0)
        viewport()->update();
    else
        Neu();
}

// The scroll ranges, the place the view scrolls to and the picture, after the page or its size
// on the screen changed.
void TSeitenvorschau::Neu() {
    Bildlauf();
    NachZoomLocation();
    viewport()->update();
}

int TSeitenvorschau::BildschirmDpiX() const {
    return std::max(1, logicalDpiX());
}

int TSeitenvorschau::BildschirmDpiY() const {
    return std::max(1, logicalDpiY());
}

// A length in inches as screen pixels at the current zoom.
int TSeitenvorschau::AufBildschirmX(double zoll) const {
    return Gerundet(zoll * BildschirmDpiX() * zoomPercent_ / 100.0);
}

int TSeitenvorschau::AufBildschirmY(double zoll) const {
    return Gerundet(zoll * BildschirmDpiY() * zoomPercent_ / 100.0);
}

QSize TSeitenvorschau::PageSizeOnScreen() const {
    const TBlatt b = pp_.Blatt();
    // The sheet is in printer pixels. Dividing by the printer-to-screen dpi ratio and scaling by
    // the zoom gives screen pixels: 4960 at 600 dpi on a 96 dpi screen at zoom 80 is 4960 * 80 /
    // 6.25 / 100 = 634.88, so 635. A printer dpi of 0 ends as 0 through Gerundet.
    const double vx = double(b.drucker.dpiX) / BildschirmDpiX();
    const double vy = double(b.drucker.dpiY) / BildschirmDpiY();
    return QSize(Gerundet(b.papier.width() * zoomPercent_ / vx / 100.0),
                 Gerundet(b.papier.height() * zoomPercent_ / vy / 100.0));
}

QSize TSeitenvorschau::ScrollRange() const {
    const QSize seite = PageSizeOnScreen();
    // Room for the shadow on both sides and one pixel more at each edge: a 635-pixel page with
    // shadow 5 needs 635 + 10 + 2 = 647.
    return QSize(seite.width() + 2 * stil_.ShadowOffset + 2,
                 seite.height() + 2 * stil_.ShadowOffset + 2);
}

void TSeitenvorschau::Bildlauf() {
    const QSize bereich = ScrollRange();
    const QSize sicht = viewport()->size();
    // The range is how far the content exceeds the viewport, never negative, so a page smaller
    // than the view does not scroll.
    horizontalScrollBar()->setRange(0, std::max(0, bereich.width() - sicht.width()));
    horizontalScrollBar()->setPageStep(std::max(1, sicht.width()));
    verticalScrollBar()->setRange(0, std::max(0, bereich.height() - sicht.height()));
    verticalScrollBar()->setPageStep(std::max(1, sicht.height()));
}

void TSeitenvorschau::NachZoomLocation() {
    const QSize bereich = ScrollRange();
    const QSize sicht = viewport()->size();
    int x = 0;
    int y = 0;
    // Top left scrolls to 0. Top centre and centre take half the overflow, which is 73 for a range
    // of 647 in a 500-pixel view. The scroll bar clamps a negative half to 0.
    if (zoomLocation_ == zlTopCenter || zoomLocation_ == zlCenter)
        x = (bereich.width() - sicht.width()) / 2;
    if (zoomLocation_ == zlCenter)
        y = (bereich.height() - sicht.height()) / 2;
    horizontalScrollBar()->setValue(x);
    verticalScrollBar()->setValue(y);
}

void TSeitenvorschau::resizeEvent(QResizeEvent* ereignis) {
    QAbstractScrollArea::resizeEvent(ereignis);
    Bildlauf();
}

void TSeitenvorschau::scrollContentsBy(int, int) {
    viewport()->update();
}

void TSeitenvorschau::SetPageNumber(int wert) {
    const int seiten = pp_.PageCount();
    // With no pages the call shows nothing instead of raising. Otherwise a number outside 1 to the
    // count raises and leaves the shown page as it was.
    if (seiten == 0) {
        angezeigt_ = 0;
        viewport()->update();
        return;
    }
    if (wert < 1 || wert > seiten)
        throw EPagePrinter(QStringLiteral("PageNumber must be between 1 and %1").arg(seiten));
    angezeigt_ = wert;
    Neu();
}

void TSeitenvorschau::ZoomSetzen(double wert) {
    // Clamped to 1 to 10000 and then truncated, so a fitted 97.9 becomes 97; NaN or infinity gives
    // 1.
    zoomPercent_ = std::isfinite(wert) ? int(std::clamp(wert, 1.0, double(GroessterZoom))) : 1;
    Neu();
}

void TSeitenvorschau::SetZoomPercent(int wert) {
    ZoomSetzen(wert);
}

// The zoom at which a sheet of papier printer pixels fills the client length less a scroll bar
// and the shadow on both sides.
void TSeitenvorschau::ZoomEinpassen(int client, int druckerDpi, int bildschirmDpi, int papier) {
    const int balken = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const double verhaeltnis = double(druckerDpi) / bildschirmDpi;
    // Floored so the page fits. Client 800, a 16-pixel scroll bar and shadow 5 leave 772 pixels;
    // at a ratio of 6.25 and paper 4960 wide, 100 * 772 * 6.25 / 4960 = 97.28, so the zoom is 97.
    ZoomSetzen(std::floor(100.0 * (client - balken - 2 * (stil_.ShadowOffset + 1)) * verhaeltnis /
                          std::max(1, papier)));
}

void TSeitenvorschau::ZoomToFitWidth() {
    const TBlatt b = pp_.Blatt();
    ZoomEinpassen(width() - 2 * frameWidth(), b.drucker.dpiX, BildschirmDpiX(), b.papier.width());
}

void TSeitenvorschau::ZoomToFitHeight() {
    const TBlatt b = pp_.Blatt();
    ZoomEinpassen(height() - 2 * frameWidth(), b.drucker.dpiY, BildschirmDpiY(), b.papier.height());
}

void TSeitenvorschau::SetStil(const TVorschauStil& wert) {
    const int schatten = stil_.ShadowOffset;
    stil_ = wert;
    stil_.ShadowOffset = std::clamp(wert.ShadowOffset, 0, 1000);
    // The shadow is part of the scroll ranges.
    if (stil_.ShadowOffset != schatten)
        Neu();
    else
        viewport()->update();
}

// The recorded page stretched over the sheet on the screen, shifted by the printer's border.
void TSeitenvorschau::Seite(QPainter& p, const QRect& blatt, const TBlatt& masse) const {
    const TSeitenBild& bild = pp_.Page(angezeigt_);
    // An empty picture would make the scale below divide by zero, so nothing is drawn.
    if (bild.Groesse().isEmpty())
        return;
    // The picture starts at the printer's offset, one pixel inside the outline, and stretches one
    // pixel past the sheet's right and bottom edges; the clip trims that overhang.
    const int links = blatt.left() + AufBildschirmX(masse.drucker.versatzLinks) + 1;
    const int oben = blatt.top() + AufBildschirmY(masse.drucker.versatzOben) + 1;
    const int rechts = blatt.left() + blatt.width() + 1;
    const int unten = blatt.top() + blatt.height() + 1;
    p.save();
    p.setClipRect(blatt.adjusted(1, 1, -1, -1), Qt::IntersectClip);
    p.translate(links, oben);
    p.scale(double(rechts - links) / bild.Groesse().width(),
            double(unten - oben) / bild.Groesse().height());
    bild.Abspielen(p);
    p.restore();
}

void TSeitenvorschau::paintEvent(QPaintEvent* ereignis) {
    QPainter p(viewport());
    const QSize sicht = viewport()->size();
    const QSize bereich = ScrollRange();
    // The painted area is at least the viewport, so a page smaller than the view is centred in it
    // rather than placed at the top left.
    const QSize flaeche(std::max(sicht.width(), bereich.width()),
                        std::max(sicht.height(), bereich.height()));
    p.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    const QRect neu =
        ereignis->rect().translated(horizontalScrollBar()->value(), verticalScrollBar()->value());

    if (stil_.GradientBackground) {
        QLinearGradient verlauf(0, 0, 0, flaeche.height());
        verlauf.setColorAt(0, Qt::black);
        verlauf.setColorAt(1, stil_.Color);
        p.fillRect(neu, verlauf);
    } else {
        p.fillRect(neu, stil_.Color);
    }

    const QSize seite = PageSizeOnScreen();
    // Centred: in an area 800 wide, a page 635 wide starts at x = (800 - 635) / 2 = 82.
    const QRect blatt((flaeche.width() - seite.width()) / 2,
                      (flaeche.height() - seite.height()) / 2, seite.width(), seite.height());
    const int s = stil_.ShadowOffset;
    if (s > 0) {
        // Two strips offset down and right by s: one beside the right edge starting s below the
        // top, one under the bottom edge starting s in from the left.
        p.fillRect(QRect(blatt.left() + blatt.width(), blatt.top() + s, s, blatt.height()),
                   stil_.ShadowColor);
        p.fillRect(QRect(blatt.left() + s, blatt.top() + blatt.height(), blatt.width() - s, s),
                   stil_.ShadowColor);
    }
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    // With the one-pixel pen a rectangle covers one pixel more than its size, so it is shrunk by
    // one to keep the outline on the sheet.
    p.drawRect(blatt.adjusted(0, 0, -1, -1));

    const TBlatt masse = pp_.Blatt();
    if (angezeigt_ >= 1 && angezeigt_ <= pp_.PageCount())
        Seite(p, blatt, masse);

    if (stil_.ShowMargins) {
        // A pen width of 0 is cosmetic: one pixel at any zoom.
        QPen punkte(QColor(192, 192, 192), 0, Qt::DotLine);
        p.setPen(punkte);
        p.setBrush(Qt::NoBrush);
        const QRect rand(
            QPoint(blatt.left() + AufBildschirmX(masse.raender.left()),
                   blatt.top() + AufBildschirmY(masse.raender.top())),
            QPoint(blatt.left() + blatt.width() - AufBildschirmX(masse.raender.right()),
                   blatt.top() + blatt.height() - AufBildschirmY(masse.raender.bottom())));
        p.drawRect(rand.adjusted(0, 0, -1, -1));
    }
}

} // namespace report
