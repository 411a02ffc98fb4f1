// The preview of the recorded pages: zoom to fit, page size on the screen, scroll ranges, where
// the view scrolls to, page navigation, and what a painted page looks like.
#include "SeitendruckerTestHilfe.h"
#include "report/Seitenvorschau.h"

#include <QCoreApplication>
#include <QImage>
#include <QProxyStyle>
#include <QScrollBar>
#include <QTemporaryDir>

namespace seitendrucker_test {
namespace {

// Scroll bars of a known width, so the fitted zoom does not depend on the platform's style.
class Bildlaufleisten17 final : public QProxyStyle {
public:
    int pixelMetric(PixelMetric m, const QStyleOption* o, const QWidget* w) const override {
        return m == PM_ScrollBarExtent ? 17 : QProxyStyle::pixelMetric(m, o, w);
    }
};

class VorschauTest : public SeitendruckerTest {
protected:
    // A preview of the page printer pp, shown.
    void Einrichten(int breite, int hoehe) {
        v = std::make_unique<TSeitenvorschau>(*pp);
        v->setFrameShape(QFrame::NoFrame);
        v->setStyle(&stil);
        v->resize(breite, hoehe);
        v->show();
        QCoreApplication::sendPostedEvents();
        ASSERT_EQ(v->logicalDpiX(), 96);
        ASSERT_EQ(v->logicalDpiY(), 96);
    }
    Bildlaufleisten17 stil;
    std::unique_ptr<TSeitenvorschau> v;
};

TEST_F(VorschauTest, VorgabenUndSeitennummer) {
    Einrichten(700, 500);
    EXPECT_EQ(v->ZoomPercent(), 25);
    EXPECT_EQ(v->ZoomLocation(), zlTopLeft);
    EXPECT_EQ(v->Stil().ShadowOffset, 5);
    EXPECT_TRUE(v->Stil().ShowMargins && v->Stil().GradientBackground);
    EXPECT_EQ(v->horizontalScrollBar()->singleStep(), 16);
    EXPECT_EQ(v->verticalScrollBar()->singleStep(), 16);
    v->SetPageNumber(5);
    EXPECT_EQ(v->PageNumber(), 0) << "no pages";

    pp->BeginDoc();
    pp->NewPage();
    pp->NewPage();
    EXPECT_EQ(v->PageNumber(), 0) << "none while recording";
    pp->EndDoc();
    EXPECT_EQ(v->PageNumber(), 1) << "a new document shows its first page";
    for (const int falsch : {0, 4, -1}) {
        try {
            v->SetPageNumber(falsch);
            ADD_FAILURE() << falsch;
        } catch (const EPagePrinter& e) {
            EXPECT_EQ(e.Text(), QStringLiteral("PageNumber must be between 1 and 3"));
        }
        EXPECT_EQ(v->PageNumber(), 1);
    }
    v->SetPageNumber(3);
    EXPECT_EQ(v->PageNumber(), 3);
    pp->BeginDoc();
    EXPECT_EQ(v->PageNumber(), 0);
    pp->EndDoc();
    EXPECT_EQ(v->PageNumber(), 1);

    // A text file has no pages to show.
    QTemporaryDir dir;
    pp->SetPrintToFile(true);
    pp->SetFileName(dir.filePath(QStringLiteral("druck.txt")));
    pp->BeginDoc();
    pp->NewPage();
    pp->EndDoc();
    EXPECT_EQ(v->PageNumber(), 0);
}

TEST_F(VorschauTest, SeiteAufBreiteUndHoeheEinpassen) {
    // A view 700 pixels wide, scroll bars of 17, shadow 5, an A4 sheet of 4960 pixels at
    // 600 dpi against 96 on the screen: 100 x 671 x 6.25 / 4960 = 84.5.
    Einrichten(700, 500);
    v->ZoomToFitWidth();
    EXPECT_EQ(v->ZoomPercent(), 84);
    v->ZoomToFitHeight(); // 100 x 471 x 6.25 / 7016 = 41.96
    EXPECT_EQ(v->ZoomPercent(), 41);
    v->resize(20, 20);
    v->ZoomToFitWidth();
    EXPECT_EQ(v->ZoomPercent(), 1);

    // Without a printer the A4 sheet is 2480 pixels at 300 dpi, against 96 on the screen.
    drucker.daten.reset();
    NeuerSeitendrucker();
    Einrichten(700, 500);
    v->ZoomToFitWidth();
    EXPECT_EQ(v->ZoomPercent(), 84);
}

TEST_F(VorschauTest, SeitengroesseUndBildlaufbereich) {
    Einrichten(700, 500);
    v->SetZoomPercent(100);
    // 4960 x 7016 printer pixels at 600 dpi are 793.6 x 1122.6 screen pixels at 96.
    EXPECT_EQ(v->PageSizeOnScreen(), QSize(794, 1123));
    EXPECT_EQ(v->ScrollRange(), QSize(806, 1135));
    TVorschauStil ohneSchatten = v->Stil();
    ohneSchatten.ShadowOffset = 0;
    v->SetStil(ohneSchatten);
    EXPECT_EQ(v->ScrollRange(), QSize(796, 1125));
    v->SetZoomPercent(500);
    EXPECT_EQ(v->PageSizeOnScreen(), QSize(3968, 5613));
    v->SetZoomPercent(0);
    EXPECT_EQ(v->ZoomPercent(), 1);

    // The preview follows its page printer: a turned sheet turns the page on the screen.
    v->SetZoomPercent(100);
    pp->SetOrientation(poLandscape);
    EXPECT_EQ(v->PageSizeOnScreen(), QSize(1123, 794));
    EXPECT_EQ(v->horizontalScrollBar()->maximum(), 1125 - v->viewport()->width());
}

TEST_F(VorschauTest, ZoomLocationBestimmtWohinDieAnsichtRollt) {
    Einrichten(700, 500);
    pp->BeginDoc();
    pp->NewPage();
    pp->EndDoc();
    const struct {
        TZoomLocation ort;
        bool waagrechtMitte;
        bool senkrechtMitte;
    } faelle[] = {{zlTopLeft, false, false}, {zlTopCenter, true, false}, {zlCenter, true, true}};
    for (const auto& f : faelle) {
        v->SetZoomLocation(f.ort);
        v->horizontalScrollBar()->setValue(3);
        v->verticalScrollBar()->setValue(3);
        v->SetZoomPercent(200);
        const QSize bereich = v->ScrollRange();
        const QSize sicht = v->viewport()->size();
        EXPECT_EQ(v->horizontalScrollBar()->value(),
                  f.waagrechtMitte ? (bereich.width() - sicht.width()) / 2 : 0);
        EXPECT_EQ(v->verticalScrollBar()->value(),
                  f.senkrechtMitte ? (bereich.height() - sicht.height()) / 2 : 0);
        EXPECT_EQ(v->horizontalScrollBar()->singleStep(), 16);
        // A page change scrolls the same way.
        v->verticalScrollBar()->setValue(7);
        v->SetPageNumber(2);
        EXPECT_EQ(v->verticalScrollBar()->value(),
                  f.senkrechtMitte ? (bereich.height() - sicht.height()) / 2 : 0);
    }
}

// The preview of a page with a black square one inch from the top left corner of the printable
// area: at 100 % the sheet is 794 x 1123 pixels, centred in a view of 1000 x 1300.
TEST_F(VorschauTest, GemalteSeiteSiehtAusWieEineSeite) {
    Einrichten(1000, 1300);
    TVorschauStil stil = v->Stil();
    stil.Color = QColor(200, 100, 50);
    stil.ShadowColor = QColor(0, 0, 255);
    v->SetStil(stil);
    ZollRaender();
    pp->SetFooter(QStringLiteral("Tarvex"));
    pp->SetFooterFormat(QStringLiteral("<6"));
    pp->BeginDoc();
    pp->Canvas().Brush().Color = Qt::black;
    pp->Canvas().FillRect(QRect(600, 600, 600, 600));
    pp->NewPage();
    pp->EndDoc();
    v->SetZoomPercent(100);

    auto Malen = [this] {
        QImage bild(v->viewport()->size(), QImage::Format_RGB32);
        v->viewport()->render(&bild);
        return bild;
    };
    const QImage bild = Malen();
    bild.save(testsupport::AusgabePfad(QStringLiteral("vorschau-seite.png")));
    const int links = (1000 - 794) / 2;
    const int oben = (1300 - 1123) / 2;
    const int rechts = links + 794;
    const int unten = oben + 1123;
    auto Farbe = [&bild](int x, int y) { return bild.pixelColor(x, y); };

    // The gradient runs from black at the top to the component's colour at the bottom.
    EXPECT_EQ(Farbe(5, 0), QColor(0, 0, 0));
    const QColor mitte = Farbe(5, 650);
    EXPECT_NEAR(mitte.red(), 100, 2);
    EXPECT_NEAR(mitte.green(), 50, 2);
    EXPECT_NEAR(Farbe(5, 1299).red(), 200, 2);
    // A white sheet with a black outline and the shadow right and below, from top + 5 on.
    EXPECT_EQ(Farbe(links + 50, oben + 5), QColor(Qt::white));
    EXPECT_EQ(Farbe(links, oben + 50), QColor(Qt::black));
    EXPECT_EQ(Farbe(rechts - 1, oben + 50), QColor(Qt::black));
    EXPECT_EQ(Farbe(rechts + 2, oben + 50), QColor(0, 0, 255));
    EXPECT_NE(Farbe(rechts + 2, oben + 2), QColor(0, 0, 255));
    EXPECT_EQ(Farbe(links + 50, unten + 2), QColor(0, 0, 255));
    // The dotted margins one inch (96 pixels) inside the sheet.
    int silber = 0;
    int anders = 0;
    for (int y = oben + 120; y < oben + 400; ++y)
        (Farbe(links + 96, y) == QColor(192, 192, 192) ? silber : anders) += 1;
    EXPECT_GT(silber, 50);
    EXPECT_GT(anders, 50);
    // The square: its page starts one pixel inside the sheet's border of 16 screen pixels, and
    // one inch of the page is 778 / 4860 x 600 = 96 pixels.
    EXPECT_EQ(Farbe(links + 17 + 100, oben + 17 + 100), QColor(Qt::black));
    EXPECT_EQ(Farbe(links + 17 + 190, oben + 17 + 190), QColor(Qt::black));
    EXPECT_EQ(Farbe(links + 17 + 90, oben + 17 + 100), QColor(Qt::white));
    EXPECT_EQ(Farbe(links + 17 + 198, oben + 17 + 190), QColor(Qt::white));
    // The footer has ink in the bottom margin.
    int tinte = 0;
    for (int y = unten - 96; y < unten; ++y)
        for (int x = links + 96; x < links + 200; ++x)
            tinte += Farbe(x, y).lightness() < 128;
    EXPECT_GT(tinte, 20);

    // Page 2 has no square; without margins and gradient the view is plain.
    v->SetPageNumber(2);
    stil.ShowMargins = false;
    stil.GradientBackground = false;
    v->SetStil(stil);
    const QImage zwei = Malen();
    EXPECT_EQ(zwei.pixelColor(links + 17 + 150, oben + 17 + 150), QColor(Qt::white));
    EXPECT_EQ(zwei.pixelColor(5, 0), QColor(200, 100, 50));
    EXPECT_EQ(zwei.pixelColor(links + 96, oben + 200), QColor(Qt::white));
}

TEST_F(VorschauTest, GrosserZoomMaltNurDenSichtbarenTeil) {
    Einrichten(600, 400);
    pp->BeginDoc();
    pp->Canvas().Brush().Color = Qt::black;
    pp->Canvas().FillRect(QRect(0, 0, 4860, 6916));
    pp->EndDoc();
    v->SetZoomPercent(500);
    v->SetZoomLocation(zlCenter);
    v->SetPageNumber(1);
    QImage bild(v->viewport()->size(), QImage::Format_RGB32);
    v->viewport()->render(&bild);
    EXPECT_EQ(bild.pixelColor(300, 200), QColor(Qt::black));
}

} // namespace
} // namespace seitendrucker_test
