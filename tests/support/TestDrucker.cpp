/*
 * Replaces the platform printer for tests. TestDrucker registers itself as the Drucker instance,
 * reports a fixed 600 dpi page of 4960 by 7016 dots, and answers font metrics with plain multiples
 * of the pixel size. Starte appends a TestAuftrag and returns an Auftrag that paints on an
 * AufzeichnungsGeraet, whose engine records text items, lines and rectangles per page instead of
 * rendering them. At each page change, end or abort, the recorded pages are copied into the newest
 * entry of auftraege, where tests inspect them. nachSeite and endeScheitert let a test hook into
 * page changes and make Ende throw.
 */
#include "support/TestDrucker.h"
#include "platform/Fehler.h"

#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>
#include <cmath>

namespace testsupport {

QStringList GedruckteSeite::Texte() const {
    QStringList t;
    for (const auto& g : texte)
        t << g.text;
    return t;
}

// Only the painter's transform is taken from the state, so recorded text positions and sizes come
// out in device pixels.
class AufzeichnungsGeraet::Engine final : public QPaintEngine {
public:
    explicit Engine(AufzeichnungsGeraet& geraet) : QPaintEngine(AllFeatures), geraet_(geraet) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& zustand) override {
        if (zustand.state() & DirtyTransform)
            transform_ = zustand.transform();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        // Maps the position through the current transform and scales the size by its vertical
        // factor m22. For example, a 20 px font under a scale of 2 is recorded as 40. The entry
        // goes to the last page in the list.
        geraet_.seiten.back().texte.push_back(
            {transform_.map(p), item.text(), item.font().pixelSize() * transform_.m22()});
    }
    void drawLines(const QLineF*, int anzahl) override { geraet_.seiten.back().linien += anzahl; }
    void drawLines(const QLine*, int anzahl) override { geraet_.seiten.back().linien += anzahl; }
    // A polyline of n points counts as n - 1 lines; other polygon modes add nothing.
    void drawPolygon(const QPointF* punkte, int anzahl, PolygonDrawMode modus) override {
        if (modus == PolylineMode)
            geraet_.seiten.back().linien += anzahl - 1;
        (void)punkte;
    }
    void drawPolygon(const QPoint* punkte, int anzahl, PolygonDrawMode modus) override {
        if (modus == PolylineMode)
            geraet_.seiten.back().linien += anzahl - 1;
        (void)punkte;
    }
    void drawRects(const QRectF*, int anzahl) override {
        geraet_.seiten.back().rechtecke += anzahl;
    }
    void drawRects(const QRect*, int anzahl) override { geraet_.seiten.back().rechtecke += anzahl; }
    // Paths and pixmaps are dropped, so neither shows up on a recorded page.
    void drawPath(const QPainterPath&) override {}
    Type type() const override { return User; }

private:
    AufzeichnungsGeraet& geraet_;
    QTransform transform_;
};

// engine_ keeps a reference back to this object, so it is created here and owned by it.
AufzeichnungsGeraet::AufzeichnungsGeraet(QSize groesse, int dpiX, int dpiY)
    : groesse_(groesse), dpiX_(dpiX), dpiY_(dpiY), engine_(std::make_unique<Engine>(*this)) {}

AufzeichnungsGeraet::~AufzeichnungsGeraet() = default;

QPaintEngine* AufzeichnungsGeraet::paintEngine() const {
    return engine_.get();
}

// Millimetres derive from pixels and dpi. For example, 4760 px at 600 dpi gives 4760 * 25.4 / 600
// = 201.5, rounded to 202.
int AufzeichnungsGeraet::metric(PaintDeviceMetric m) const {
    switch (m) {
    case PdmWidth:
        return groesse_.width();
    case PdmHeight:
        return groesse_.height();
    case PdmWidthMM:
        return qRound(groesse_.width() * 25.4 / dpiX_);
    case PdmHeightMM:
        return qRound(groesse_.height() * 25.4 / dpiY_);
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmPhysicalDpiX:
        return dpiX_;
    case PdmDpiY:
    case PdmPhysicalDpiY:
        return dpiY_;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    }
    return 0;
}

namespace {

class Auftrag final : public platform::Druckauftrag {
public:
    // The device is the paper less the offset on both sides: 4960 x 7016 with offset 100,100 gives
    // 4760 x 6816. geraet_ is declared before painter_, so it exists when the painter begins on
    // it. Because the painter begins here, the job can be drawn on as soon as Starte returns.
    Auftrag(TestDrucker& drucker, const platform::Druckerdaten& d)
        : drucker_(drucker), dpiX_(d.dpiX), dpiY_(d.dpiY),
          geraet_(d.papier - QSize(2 * d.versatz.x(), 2 * d.versatz.y()), d.dpiX, d.dpiY) {
        painter_.begin(&geraet_);
    }
    ~Auftrag() override {
        if (painter_.isActive())
            painter_.end();
    }
    QPainter& Painter() override { return painter_; }
    int DpiX() const override { return dpiX_; }
    int DpiY() const override { return dpiY_; }
    // The pages are stored before the page change. Here the count is taken after
    // geraet_.NeueSeite, so one is subtracted; Ende passes the full count.
    void NeueSeite() override {
        Merke();
        geraet_.NeueSeite();
        if (drucker_.nachSeite)
            drucker_.nachSeite(int(geraet_.seiten.size()) - 1);
    }
    // The painter ends and the pages are stored before the optional failure, so a job whose end
    // fails still keeps its pages, but beendet stays false.
    void Ende() override {
        painter_.end();
        Merke();
        if (drucker_.nachSeite)
            drucker_.nachSeite(int(geraet_.seiten.size()));
        if (drucker_.endeScheitert)
            throw platform::DruckAbgelehnt(platform::DruckAbgelehnt::Schritt::Ende,
                                           QStringLiteral("The print job could not be sent"));
        drucker_.auftraege.back().beendet = true;
    }
    // Records the pages drawn so far and sets abgebrochen; beendet is left untouched.
    void Abbrechen() override {
        painter_.end();
        Merke();
        drucker_.auftraege.back().abgebrochen = true;
    }

private:
    // Copies the whole page list into the job Starte pushed last, so that record always matches
    // the device's state at the last page change.
    void Merke() { drucker_.auftraege.back().seiten = geraet_.seiten; }

    TestDrucker& drucker_;
    int dpiX_;
    int dpiY_;
    AufzeichnungsGeraet geraet_;
    QPainter painter_;
};

} // namespace

// Registers itself as the process's printer; the destructor clears the registration.
TestDrucker::TestDrucker() {
    platform::Druckerdaten d;
    d.dpiX = d.dpiY = 600;
    d.papier = QSize(4960, 7016);
    d.versatz = QPoint(100, 100);
    daten = d;
    platform::Drucker::SetzeInstanz(this);
}

TestDrucker::~TestDrucker() {
    platform::Drucker::SetzeInstanz(nullptr);
}

// In portrait, daten is returned as is, including an empty optional for no printer. In landscape,
// paper and offset swap their axes: 4960 x 7016 becomes 7016 x 4960.
std::optional<platform::Druckerdaten> TestDrucker::Standarddrucker(bool quer) {
    if (!daten || !quer)
        return daten;
    platform::Druckerdaten d = *daten;
    d.papier.transpose();
    d.versatz = QPoint(d.versatz.y(), d.versatz.x());
    return d;
}

// The first two values are 1.1 and 0.8 times the pixel size, rounded: 20 px gives 22 and 16. The
// third is externerDurchschuss as the test set it.
platform::Schriftmetrik TestDrucker::Metrik(const QFont& font) {
    const int px = font.pixelSize();
    return {int(std::lround(px * 1.1)), int(std::lround(px * 0.8)), externerDurchschuss};
}

// Each character counts as 0.6 of the pixel size, so 5 characters at 20 px give 60. The counter
// lets tests check how often widths are measured.
int TestDrucker::Textbreite(const QFont& font, QStringView text) {
    ++textbreitenAufrufe;
    return int(std::lround(text.size() * 0.6 * font.pixelSize()));
}

// With no printer this throws before any job is recorded. The job takes the kopien value current
// at the start.
std::unique_ptr<platform::Druckauftrag> TestDrucker::Starte(const QString& titel, bool quer) {
    const auto d = Standarddrucker(quer);
    if (!d)
        throw platform::KeinStandarddrucker(
            QStringLiteral("There is no default printer currently selected"));
    TestAuftrag a;
    a.titel = titel;
    a.kopien = kopien;
    auftraege.push_back(a);
    return std::make_unique<Auftrag>(*this, *d);
}

} // namespace testsupport
