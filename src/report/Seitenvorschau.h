// The preview of the pages a TPagePrinter recorded: a scrolling view that shows one page, centred,
// at a zoom factor, with a drop shadow and the margins dotted in, on a plain or shaded background.
// It follows its page printer: a new document shows its first page, a turned sheet its new size.
#pragma once

#include "report/PagePrinter.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QSize>

namespace report {

enum TZoomLocation { zlTopLeft, zlTopCenter, zlCenter };

// How the page is set off: its shadow, its margins dotted in, the background shaded from black at
// the top down to Color, or plain Color.
struct TVorschauStil {
    int ShadowOffset = 5;
    QColor ShadowColor; // a new preview takes the style's shadow and window colours
    bool ShowMargins = true;
    bool GradientBackground = true;
    QColor Color;
};

class TSeitenvorschau : public QAbstractScrollArea {
    Q_OBJECT

public:
    // The page printer must stay while the preview paints or navigates; the preview does not
    // touch it when it goes itself.
    explicit TSeitenvorschau(const TPagePrinter& seitendrucker, QWidget* eltern = nullptr);

    // The page shown, from 1; 0 while there is none. Writing it shows that page.
    int PageNumber() const { return angezeigt_; }
    void SetPageNumber(int wert);
    int ZoomPercent() const { return zoomPercent_; }
    void SetZoomPercent(int wert);
    void ZoomToFitWidth();
    void ZoomToFitHeight();
    TZoomLocation ZoomLocation() const { return zoomLocation_; }
    void SetZoomLocation(TZoomLocation wert) { zoomLocation_ = wert; }
    const TVorschauStil& Stil() const { return stil_; }
    void SetStil(const TVorschauStil& wert);

    // The page on the screen: its size and the scroll ranges it needs.
    QSize PageSizeOnScreen() const;
    QSize ScrollRange() const;

protected:
    void paintEvent(QPaintEvent* ereignis) override;
    void resizeEvent(QResizeEvent* ereignis) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void NeuesDokument();
    void Neu();
    int BildschirmDpiX() const;
    int BildschirmDpiY() const;
    int AufBildschirmX(double zoll) const;
    int AufBildschirmY(double zoll) const;
    void Bildlauf();
    void NachZoomLocation();
    void ZoomSetzen(double wert);
    void ZoomEinpassen(int client, int druckerDpi, int bildschirmDpi, int papier);
    void Seite(QPainter& p, const QRect& blatt, const TBlatt& masse) const;

    const TPagePrinter& pp_;
    int angezeigt_ = 0;
    int zoomPercent_ = 25;
    TZoomLocation zoomLocation_ = zlTopLeft;
    TVorschauStil stil_;
};

} // namespace report
