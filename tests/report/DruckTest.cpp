// Printing the recorded pages on the test printer: page order with and without collation, the
// progress window and its Cancel, the printer's copy count, and failures of the printer.
#include "SeitendruckerTestHilfe.h"
#include "platform/Fehler.h"
#include "report/PrnPrgDlg.h"
#include "report/Seitendruck.h"
#include "report/Seitenvorschau.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace seitendrucker_test {
namespace {

// Returns the first visible progress window among the top-level widgets, or nullptr when none is
// shown; the tests use the null result to check that Print closed its window or never opened one.
TPPPrnPrgDlg* Fortschrittsfenster() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<TPPPrnPrgDlg*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

// The base fixture supplies the recorder pp and the test printer drucker; drucker is a base
// member, so it exists before druck is built from it, and o holds the options each test changes.
class DruckTest : public SeitendruckerTest {
protected:
    // Three pages, each with "Seite n" as its first table line.
    void DreiSeiten() {
        pp->SetTitle(QStringLiteral("Aktivitätsabend / DL0XX"));
        pp->SetTableFormat(QStringLiteral("<3"));
        pp->BeginDoc();
        for (int i = 1; i <= 3; ++i) {
            if (i > 1)
                pp->NewPage();
            pp->WriteLine(QStringLiteral("Seite %1").arg(i));
        }
        pp->EndDoc();
    }

    // One entry per page of the newest job, the page's texts joined by spaces; call it only after
    // a job has been recorded, because it reads auftraege.back().
    QStringList GedruckteSeiten() const {
        QStringList s;
        for (const auto& seite : drucker.auftraege.back().seiten)
            s << seite.Texte().join(u' ');
        return s;
    }

    // What the progress window shows after each printed page.
    struct Stand {
        QString seite;
        int wert;
        int maximum;
    };

    TSeitendruck druck{drucker};
    TDruckoptionen o;
};

// Defaults are one collated copy with progress and Cancel, and Cancel keeps the job; a copy count
// of 0 still prints the three pages once.
TEST_F(DruckTest, VorgabenUndKeineKopie) {
    const TDruckoptionen vorgabe;
    EXPECT_EQ(vorgabe.Copies, 1);
    EXPECT_TRUE(vorgabe.Collate);
    EXPECT_TRUE(vorgabe.ShowProgress && vorgabe.ShowCancel);
    EXPECT_FALSE(vorgabe.AbortOnCancel);
    DreiSeiten();
    o.Copies = 0;
    EXPECT_TRUE(druck.Print(*pp, o));
    EXPECT_EQ(GedruckteSeiten(), QStringList({"Seite 1", "Seite 2", "Seite 3"}));
}

// Collated copies repeat the whole document (1,2,3,1,2,3), uncollated ones repeat each page
// (1,1,2,2,3,3); either way the label names the page within the document, and the bar counts
// sheets up to 3 pages × 2 copies = 6.
TEST_F(DruckTest, ZweiKopienSortiertUndUnsortiert) {
    DreiSeiten();
    o.Copies = 2;
    const struct {
        bool sortiert;
        QStringList seiten;
        QStringList zeilen; // the progress window's page label after each page
    } faelle[] = {
        {true,
         {"Seite 1", "Seite 2", "Seite 3", "Seite 1", "Seite 2", "Seite 3"},
         {"Page 1 of 3 x 2 Copies", "Page 2 of 3 x 2 Copies", "Page 3 of 3 x 2 Copies",
          "Page 1 of 3 x 2 Copies", "Page 2 of 3 x 2 Copies", "Page 3 of 3 x 2 Copies"}},
        {false,
         {"Seite 1", "Seite 1", "Seite 2", "Seite 2", "Seite 3", "Seite 3"},
         {"Page 1 of 3 x 2 Copies", "Page 1 of 3 x 2 Copies", "Page 2 of 3 x 2 Copies",
          "Page 2 of 3 x 2 Copies", "Page 3 of 3 x 2 Copies", "Page 3 of 3 x 2 Copies"}},
    };
    for (const auto& f : faelle) {
        // The printer's own copy count is set to 4 so the test can show that Print leaves it at 4
        // and the job still carries one copy.
        drucker.kopien = 4;
        std::vector<Stand> staende;
        // nachSeite runs after each printed page, while the window is still up; each call records
        // the label, the bar value and the bar maximum.
        drucker.nachSeite = [&staende](int) {
            if (TPPPrnPrgDlg* d = Fortschrittsfenster())
                staende.push_back(
                    {d->Seitenzeile()->text(), d->Balken()->value(), d->Balken()->maximum()});
        };
        o.Collate = f.sortiert;
        EXPECT_TRUE(druck.Print(*pp, o));
        const testsupport::TestAuftrag& a = drucker.auftraege.back();
        EXPECT_EQ(a.titel, QStringLiteral("Aktivitätsabend / DL0XX"));
        EXPECT_EQ(a.kopien, 1); // the copies are made by the page printer, in one job
        EXPECT_TRUE(a.beendet);
        EXPECT_EQ(GedruckteSeiten(), f.seiten);
        EXPECT_EQ(drucker.kopien, 4);
        ASSERT_EQ(staende.size(), 6u);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(staende[i].seite, f.zeilen[i]) << i;
            EXPECT_EQ(staende[i].wert, i + 1);
            EXPECT_EQ(staende[i].maximum, 6);
        }
        // By the time Print returns, its window is gone.
        EXPECT_EQ(Fortschrittsfenster(), nullptr);
    }
    // Each Print makes exactly one job, so the two cases leave two.
    EXPECT_EQ(drucker.auftraege.size(), 2u);
}

// With Cancel and no message, the status reads "Sending Pages To Printer" and the window is 133
// high; without Cancel, the message becomes the status, the button is hidden and disabled, and the
// window is 98 high; the width is 293 in both.
TEST_F(DruckTest, FortschrittsfensterTexteUndGroesse) {
    DreiSeiten();
    const struct {
        bool abbrechbar;
        QString meldung;
        QString status;
        int hoehe;
    } faelle[] = {{true, "", "Sending Pages To Printer", 133},
                  {false, "Logbuch wird gedruckt", "Logbuch wird gedruckt", 98}};
    for (const auto& f : faelle) {
        o.ShowCancel = f.abbrechbar;
        o.ProgressMessage = f.meldung;
        bool gesehen = false;
        drucker.nachSeite = [&](int seite) {
            TPPPrnPrgDlg* d = Fortschrittsfenster();
            if (!d)
                return; // the job ends after a cancel, without its window
            gesehen = true;
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Aktivitätsabend / DL0XX"));
            EXPECT_EQ(d->Meldung()->text(), f.status);
            EXPECT_EQ(d->Seitenzeile()->text(), QStringLiteral("Page %1 of 3").arg(seite));
            EXPECT_EQ(d->size(), QSize(293, f.hoehe));
            EXPECT_EQ(d->Abbrechen()->text(), QStringLiteral("&Cancel"));
            EXPECT_EQ(d->Abbrechen()->isVisible(), f.abbrechbar);
            EXPECT_EQ(d->Abbrechen()->isEnabled(), f.abbrechbar);
            EXPECT_TRUE(d->Abbrechen()->isDefault());
            EXPECT_TRUE(d->testAttribute(Qt::WA_ShowWithoutActivating));
            EXPECT_FALSE(d->isModal());
            // Without the button nothing can cancel, not even Escape.
            d->reject();
        };
        // reject() acts as Escape: with the button it cancels and Print returns false; without it
        // the job runs to the end and Print returns true.
        EXPECT_EQ(druck.Print(*pp, o), f.abbrechbar ? false : true);
        EXPECT_TRUE(gesehen);
    }

    // Without the progress window no dialog appears at any page, yet all three pages still go out.
    o.ShowProgress = false;
    drucker.nachSeite = [](int) { EXPECT_EQ(Fortschrittsfenster(), nullptr); };
    EXPECT_TRUE(druck.Print(*pp, o));
    EXPECT_EQ(drucker.auftraege.back().seiten.size(), 3u);
}

// Both modes send three of the six sheets and make Print return false; AbortOnCancel false
// finishes the job with the sheets already sent, true aborts it; in both the printer's copy count
// stays 3.
TEST_F(DruckTest, AbbrechenBeendetOderVerwirftDenAuftrag) {
    DreiSeiten();
    o.Copies = 2;
    for (const bool verwerfen : {false, true}) {
        drucker.kopien = 3;
        o.AbortOnCancel = verwerfen;
        // Cancel is pressed while the third page is begun: it is printed, the fourth is not.
        drucker.nachSeite = [](int seite) {
            if (seite == 2)
                Fortschrittsfenster()->Abbrechen()->click();
        };
        EXPECT_FALSE(druck.Print(*pp, o));
        const testsupport::TestAuftrag& a = drucker.auftraege.back();
        EXPECT_EQ(a.seiten.size(), 3u);
        EXPECT_EQ(a.beendet, !verwerfen);
        EXPECT_EQ(a.abgebrochen, verwerfen);
        EXPECT_EQ(drucker.kopien, 3);
        EXPECT_EQ(Fortschrittsfenster(), nullptr);
    }
    // The next Print starts afresh.
    drucker.nachSeite = {};
    // Nothing from the cancel carries over: with Copies still 2 all six sheets go out.
    EXPECT_TRUE(druck.Print(*pp, o));
    EXPECT_EQ(drucker.auftraege.back().seiten.size(), 6u);
}

// A printed baseline is the recorded top-left corner moved down by the ascent, and the font keeps
// its recorded pixel size of 83.
TEST_F(DruckTest, TextLandetWoErAufgezeichnetWurde) {
    DreiSeiten();
    ASSERT_TRUE(druck.Print(*pp, o));
    const TextBefehl aufgezeichnet = TextAuf(pp->Page(2), QStringLiteral("Seite 2"));
    const auto& gedruckt = drucker.auftraege.back().seiten[1].texte;
    ASSERT_EQ(gedruckt.size(), 1u);
    EXPECT_EQ(gedruckt[0].text, QStringLiteral("Seite 2"));
    EXPECT_EQ(gedruckt[0].grundlinie,
              QPointF(aufgezeichnet.oben.x(), aufgezeichnet.oben.y() + aufgezeichnet.aufstieg));
    EXPECT_EQ(gedruckt[0].pixelGroesse, 83);

    // Pages recorded for 600 dpi go to a printer that now has 1200 at twice the scale.
    drucker.daten->dpiX = drucker.daten->dpiY = 1200;
    ASSERT_TRUE(druck.Print(*pp, o));
    const auto& doppelt = drucker.auftraege.back().seiten[1].texte;
    ASSERT_EQ(doppelt.size(), 1u);
    // From 600 to 1200 dpi the factor is 2: every position doubles exactly, and 83 pixels become
    // 166.
    EXPECT_EQ(doppelt[0].grundlinie, gedruckt[0].grundlinie * 2);
    EXPECT_EQ(doppelt[0].pixelGroesse, 166);
}

// With no pages recorded, Print succeeds without starting a job.
TEST_F(DruckTest, DruckenOhneSeitenOderWaehrendDerAufzeichnung) {
    EXPECT_TRUE(druck.Print(*pp, o));
    EXPECT_TRUE(drucker.auftraege.empty());

    pp->SetTableFormat(QStringLiteral("<3"));
    pp->BeginDoc();
    pp->WriteLine(QStringLiteral("offen"));
    // While recording is still open, Print first ends the document, so Printing() is false
    // afterwards and the open page "offen" is printed.
    EXPECT_TRUE(druck.Print(*pp, o));
    EXPECT_FALSE(pp->Printing());
    EXPECT_EQ(GedruckteSeiten(), QStringList({"offen"}));
}

// A Print called from inside the running one, at its first page, returns false and adds no job;
// the outer Print still sends its three pages in its one job.
TEST_F(DruckTest, KeinZweiterAuftragWaehrendEinerLaeuft) {
    DreiSeiten();
    bool zweiter = true;
    drucker.nachSeite = [&](int seite) {
        if (seite == 1)
            zweiter = druck.Print(*pp, o);
    };
    EXPECT_TRUE(druck.Print(*pp, o));
    EXPECT_FALSE(zweiter);
    EXPECT_EQ(drucker.auftraege.size(), 1u);
    EXPECT_EQ(drucker.auftraege.back().seiten.size(), 3u);
}

// When finishing the job fails, the printer's exception reaches the caller, and the copy count and
// the progress window are still put back.
TEST_F(DruckTest, FehlerDesDruckersErreichenDenAufrufer) {
    DreiSeiten();
    drucker.kopien = 2;
    drucker.endeScheitert = true;
    EXPECT_THROW(druck.Print(*pp, o), platform::DruckAbgelehnt);
    EXPECT_EQ(drucker.kopien, 2);
    EXPECT_EQ(Fortschrittsfenster(), nullptr);

    // The preview keeps working without a printer; printing fails in the printer service.
    drucker.endeScheitert = false;
    // With no printer data there is no default printer; Print throws KeinStandarddrucker, while
    // the preview can still move to page 3.
    drucker.daten.reset();
    EXPECT_THROW(druck.Print(*pp, o), platform::KeinStandarddrucker);
    EXPECT_EQ(drucker.kopien, 2);
    TSeitenvorschau vorschau(*pp);
    EXPECT_NO_THROW(vorschau.SetPageNumber(3));
}

} // namespace
} // namespace seitendrucker_test
