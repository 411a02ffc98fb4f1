/*
 * Implements the printer seam on QPrinter. Standarddrucker and Starte each look up the system's
 * default printer anew, so a changed default applies to the next call. Einrichten sets the same
 * orientation and page mode for the query printer and for each job's printer, so the reported
 * sizes match what a job draws on. Font metrics come from QFontMetricsF for the last font asked
 * and are cached in the object. A QtAuftrag owns its QPrinter and the QPainter active on it, and
 * it ends through Ende, Abbrechen or its destructor.
 */
#include "platform/DruckerQt.h"
#include "platform/Fehler.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>

namespace platform {
namespace {

void Einrichten(QPrinter& p, bool quer) {
    p.setPageOrientation(quer ? QPageLayout::Landscape : QPageLayout::Portrait);
    // Without full page, the page rectangle excludes the unprintable border, which puts the
    // painter's origin at the printable corner the job interface promises.
    p.setFullPage(false);
}

class QtAuftrag final : public Druckauftrag {
public:
    // A failed begin throws out of the constructor, so make_unique in Starte passes DruckAbgelehnt
    // on and no job object exists.
    QtAuftrag(const QPrinterInfo& info, const QString& titel, int kopien, bool quer)
        : printer_(info, QPrinter::HighResolution) {
        Einrichten(printer_, quer);
        printer_.setDocName(titel);
        printer_.setCopyCount(kopien);
        if (!painter_.begin(&printer_))
            throw DruckAbgelehnt(
                DruckAbgelehnt::Schritt::Beginn,
                QStringLiteral("Printing on \"%1\" could not be started").arg(info.printerName()));
    }
    // A job neither ended nor abandoned is aborted here, so dropping the unique_ptr prints
    // nothing.
    ~QtAuftrag() override {
        if (painter_.isActive()) {
            printer_.abort();
            painter_.end();
        }
    }

    QPainter& Painter() override { return painter_; }
    int DpiX() const override { return printer_.logicalDpiX(); }
    int DpiY() const override { return printer_.logicalDpiY(); }
    void NeueSeite() override {
        if (!printer_.newPage())
            throw DruckAbgelehnt(DruckAbgelehnt::Schritt::NeueSeite,
                                 QStringLiteral("The printer refused a new page"));
    }
    // Ending the painter hands the job over; after that the painter is inactive and the destructor
    // does nothing.
    void Ende() override {
        if (!painter_.end() || printer_.printerState() == QPrinter::Error)
            throw DruckAbgelehnt(DruckAbgelehnt::Schritt::Ende,
                                 QStringLiteral("The print job could not be sent to the printer"));
    }
    // Abort comes before ending the painter, so the end cannot hand the pages over.
    void Abbrechen() override {
        printer_.abort();
        if (painter_.isActive())
            painter_.end();
    }

private:
    // Must stay declared before painter_: it is built first, which begin in the constructor relies
    // on, and it is destroyed after the painter that draws on it.
    QPrinter printer_;
    QPainter painter_;
};

} // namespace

std::optional<Druckerdaten> DruckerQt::Standarddrucker(bool quer) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return std::nullopt;
    // A separate printer object only for the query; a printer Qt reports as invalid counts as
    // none.
    QPrinter p(info, QPrinter::HighResolution);
    if (!p.isValid())
        return std::nullopt;
    Einrichten(p, quer);
    const QRectF papier = p.paperRect(QPrinter::DevicePixel);
    const QRectF seite = p.pageRect(QPrinter::DevicePixel);
    if (p.logicalDpiX() <= 0 || p.logicalDpiY() <= 0 || papier.isEmpty())
        return std::nullopt;
    Druckerdaten d;
    d.dpiX = p.logicalDpiX();
    d.dpiY = p.logicalDpiY();
    d.papier = papier.size().toSize();
    // Border in device pixels, rounded: a page rectangle starting at 50.4 on a sheet starting at 0
    // gives 50.
    d.versatz = QPoint(qRound(seite.left() - papier.left()), qRound(seite.top() - papier.top()));
    return d;
}

const QFontMetricsF& DruckerQt::Masse(const QFont& font) {
    // A one-entry cache: it is rebuilt only when the font differs from the last one, so
    // alternating between two fonts rebuilds it on every call. The reference stays valid until the
    // next call with another font.
    if (!letzteMasse_ || !(font == letzteSchrift_)) {
        letzteSchrift_ = font;
        letzteMasse_.emplace(font);
    }
    return *letzteMasse_;
}

Schriftmetrik DruckerQt::Metrik(const QFont& font) {
    const QFontMetricsF& m = Masse(font);
    Schriftmetrik s;
    s.aufstieg = qRound(m.ascent());
    // The height is the sum of separately rounded parts: ascent 10.4 and descent 3.4 give 10 + 3 =
    // 13, not the 14 that 13.8 would round to.
    s.hoehe = s.aufstieg + qRound(m.descent());
    s.externerDurchschuss = qRound(m.leading());
    return s;
}

int DruckerQt::Textbreite(const QFont& font, QStringView text) {
    if (text.isEmpty())
        return 0;
    const double b = Masse(font).horizontalAdvance(text.toString());
    // Capped so that the rounded value fits an int: a width of 3e9 gives 2000000000.
    return b >= 2e9 ? 2000000000 : static_cast<int>(std::lround(b));
}

std::unique_ptr<Druckauftrag> DruckerQt::Starte(const QString& titel, bool quer) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        throw KeinStandarddrucker(QStringLiteral("There is no default printer currently selected"));
    // The job takes the copy count held by this object at this moment.
    return std::make_unique<QtAuftrag>(info, titel, kopien_, quer);
}

} // namespace platform
