/*
 * A print-preview dialog for the log: a toolbar of print, page, zoom and close buttons above a
 * TSeitenvorschau showing what a TPagePrinter recorded. Each show evaluates the log and records a
 * document with a drawn header per page, a ruled table broken every 55 rows, and totals at the
 * end. When the page count differs from the plan, the document is recorded again so every head
 * shows the right total. Printing goes through TSeitendruck, with German warnings for printer
 * failures.
 */
#include "report/TfrmPrintPreview.h"

#include "core/Kontest.h"
#include "platform/Drucker.h"
#include "platform/Meldungen.h"
#include "platform/Version.h"
#include "report/Kopfwert.h"
#include "report/PagePrinter.h"
#include "report/Seitendruck.h"
#include "report/Seitenvorschau.h"
#include "scoring/Berichtsauswertung.h"
#include "scoring/Multiauswertung.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace report {

namespace {

// Rows per page: 56 on the first page (rows 0 to 55), 55 on every later one.
constexpr int ZeilenProSeite = 55;

// The design's margins, in inches.
constexpr double DesignRand = 0.1941666666666667;

// Only name, size and weight are set; the other font fields keep TPrnFont's defaults.
TPrnFont Schrift(const char* name, int punkte, bool fett) {
    TPrnFont f;
    f.Name = QString::fromLatin1(name);
    f.Size = punkte;
    f.Bold = fett;
    return f;
}

// The pages explicit page changes give: one, and one more after every 55th row that has rows
// after it. A long callsign can make the page printer begin further pages by itself.
int GeplanteSeiten(qsizetype zeilen) {
    // 56 rows give 1 + 54 / 55 = 1 page and 57 rows give 1 + 55 / 55 = 2, matching the loop in
    // Aufzeichnen, which breaks after row 55 only when row 56 exists.
    return zeilen < 2 ? 1 : 1 + static_cast<int>((zeilen - 2) / ZeilenProSeite);
}

QFrame* Trenner(QWidget* eltern) {
    auto* f = new QFrame(eltern);
    f->setFrameShape(QFrame::VLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

} // namespace

// The preview is made after the page printer, as it keeps a reference to it. The refresh button is
// hidden, but its handler runs on every show.
TfrmPrintPreview::TfrmPrintPreview(const core::Kontest& kontest, platform::Drucker& drucker,
                                   const platform::Uhr& uhr, platform::Meldungen& meldungen,
                                   QWidget* eltern)
    : QDialog(eltern), kontest_(kontest), meldungen_(meldungen) {
    setObjectName(QStringLiteral("frmPrintPreview"));
    setWindowTitle(QStringLiteral("Druckvorschau Logausdruck"));
    resize(Breite, Hoehe);

    auto* leiste = new QFrame(this);
    leiste->setObjectName(QStringLiteral("ToolBar1"));
    auto* knoepfe = new QHBoxLayout(leiste);
    knoepfe->setContentsMargins(2, 2, 2, 2);
    knoepfe->setSpacing(2);
    const auto knopf = [&](QToolButton*& ziel, const char* name, const char* hinweis,
                           QStyle::StandardPixmap bild, void (TfrmPrintPreview::*handler)()) {
        ziel = new QToolButton(leiste);
        ziel->setObjectName(QString::fromLatin1(name));
        ziel->setToolTip(QString::fromUtf8(hinweis));
        ziel->setIcon(style()->standardIcon(bild));
        ziel->setAutoRaise(true);
        connect(ziel, &QToolButton::clicked, this, handler);
        knoepfe->addWidget(ziel);
    };
    const auto beschriftung = [&](QLabel*& ziel, const char* name, const char* text) {
        ziel = new QLabel(QString::fromLatin1(text), leiste);
        ziel->setObjectName(QString::fromLatin1(name));
        knoepfe->addWidget(ziel);
    };
    knopf(ToolbarButton1, "ToolbarButton1", "Drucken", QStyle::SP_DialogSaveButton,
          &TfrmPrintPreview::ToolbarButton1Click);
    knoepfe->addWidget(Trenner(leiste));
    knopf(btnPagePrev, "btnPagePrev", "Seite zurück", QStyle::SP_ArrowLeft,
          &TfrmPrintPreview::btnPagePrevClick);
    beschriftung(lblPageNr, "lblPageNr", " 1 ");
    knopf(btnPageNext, "btnPageNext", "nächste Seite", QStyle::SP_ArrowRight,
          &TfrmPrintPreview::btnPageNextClick);
    knoepfe->addWidget(Trenner(leiste));
    knopf(btnZoomOut, "btnZoomOut", "Verkleinern", QStyle::SP_ArrowDown,
          &TfrmPrintPreview::btnZoomOutClick);
    beschriftung(lblZoomfaktor, "lblZoomfaktor", " 80% ");
    lblZoomfaktor->setToolTip(QStringLiteral("Anzeigegröße"));
    knopf(btnZoomIn, "btnZoomIn", "Vergrößern", QStyle::SP_ArrowUp,
          &TfrmPrintPreview::btnZoomInClick);
    knopf(btnFitToWidth, "btnFitToWidth", "Auf Seitenbreite anpassen",
          QStyle::SP_ToolBarHorizontalExtensionButton, &TfrmPrintPreview::btnFitToWidthClick);
    knopf(btnFitToHeight, "btnFitToHeight", "Auf Seitenhöhe anpassen",
          QStyle::SP_ToolBarVerticalExtensionButton, &TfrmPrintPreview::btnFitToHeightClick);
    knoepfe->addWidget(Trenner(leiste));
    knopf(btnExitPrintpreview, "btnExitPrintpreview", "Druckvorschau beenden",
          QStyle::SP_DialogCloseButton, &TfrmPrintPreview::btnExitPrintpreviewClick);
    knopf(ToolbarBtnAktualisieren, "ToolbarBtnAktualisieren", "", QStyle::SP_BrowserReload,
          &TfrmPrintPreview::ToolbarBtnAktualisierenClick);
    ToolbarBtnAktualisieren->hide();
    knoepfe->addStretch();

    PagePrinter1 = new TPagePrinter(drucker, uhr, this);
    PagePrinter1->setObjectName(QStringLiteral("PagePrinter1"));
    // The design: Courier New 13 pixels at 96 dpi, no gradient, narrow margins, 80 %.
    PagePrinter1->SetFont(Schrift("Courier New", 10, false));
    PagePrinter1->SetMarginTop(DesignRand);
    PagePrinter1->SetMarginBottom(DesignRand);
    PagePrinter1->SetMarginLeft(DesignRand);
    PagePrinter1->SetMarginRight(DesignRand);
    Vorschau1 = new TSeitenvorschau(*PagePrinter1, this);
    Vorschau1->setObjectName(QStringLiteral("Vorschau1"));
    TVorschauStil stil = Vorschau1->Stil();
    stil.GradientBackground = false;
    Vorschau1->SetStil(stil);
    // Matches the label's starting text " 80% ".
    Vorschau1->SetZoomPercent(80);
    // The dialog is the window the print progress belongs to.
    druck_ = std::make_unique<TSeitendruck>(drucker, this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(leiste);
    layout->addWidget(Vorschau1, 1);
}

TfrmPrintPreview::~TfrmPrintPreview() = default;

void TfrmPrintPreview::showEvent(QShowEvent* ereignis) {
    QDialog::showEvent(ereignis);
    // Every show evaluates and records afresh, so the preview shows the log as it is when opened.
    ToolbarBtnAktualisierenClick();
}

void TfrmPrintPreview::ToolbarBtnAktualisierenClick() {
    const scoring::Berichtsauswertung b =
        scoring::BerichtAuswerten(kontest_.Log(), kontest_.Ini(), kontest_.Sonderlisten(),
                                  scoring::EigenerDokRegel::JederOhnePunkte);
    if (b.DistriktskennerUngueltig)
        meldungen_.Zeige(QString::fromUtf8(scoring::UngueltigerDistriktskennerText));
    // When nothing is printable, the previous recording and labels stay untouched.
    if (!b.Druckbar)
        return;

    // The heads say "Seite: N von M" with M the final count; where the page printer began pages
    // by itself, the count is known only after a first recording.
    const int geplant = GeplanteSeiten(b.Zeilen.size());
    Aufzeichnen(b, geplant);
    if (PagePrinter1->PageCount() != geplant)
        Aufzeichnen(b, PagePrinter1->PageCount());

    btnPagePrev->setEnabled(false);
    // Next is enabled only when more pages follow the one shown.
    btnPageNext->setEnabled(Vorschau1->PageNumber() < PagePrinter1->PageCount());
    SeitenAnzeigen();
    ZoomAnzeigen();
}

void TfrmPrintPreview::Aufzeichnen(const scoring::Berichtsauswertung& b, int seitenGesamt) {
    const core::IniRecord& ini = kontest_.Ini();
    TPagePrinter& pp = *PagePrinter1;
    // The unit, margins, grid, title, footer and table format are set anew on each recording, so a
    // re-recording starts from the same settings; from here on, positions are millimetres.
    pp.SetMeasureUnit(muMillimeters);
    pp.SetMarginBottom(16);
    pp.SetMarginTop(30);
    pp.SetTableGrid(true);
    pp.SetTitle(ini.Kontestbezeichnung + QStringLiteral(" / ") + ini.Stationscall);
    pp.SetFooterFont(Schrift("Arial", 10, false));
    pp.SetFriendlyFooter(QStringLiteral("Ausdruck vom {$DATE} {$TIME} mit V.") +
                         QString::fromLatin1(platform::DateiVersion));
    // Ten left-aligned columns, 198 mm in all, for the ten fields each row joins with '|'.
    pp.SetTableFormat(QStringLiteral("<17|<16|<35|<12|<12|<12|<12|<21|<10|<51"));
    pp.BeginDoc();
    Seitenkopf(b.GearbeiteteBaender, seitenGesamt);
    Tabellenkopf(scoring::Kopfzeile);

    const qsizetype anzahl = b.Zeilen.size();
    for (qsizetype i = 0; i < anzahl; ++i) {
        const scoring::BerichtsZeile& z = b.Zeilen.at(i);
        pp.WriteLine(QStringList{z.Datum, z.Zeit, z.Call, z.Band, z.Mode, z.RstAus, z.RstEin,
                                 z.DokEin, QString::number(z.ZeilenMultis), z.Bemerkung}
                         .join(u'|'));
        // A page change follows rows 55, 110 and so on, but never the last row, so no empty page
        // is begun. With 57 rows, row 56 opens page 2.
        if (i > 0 && i % ZeilenProSeite == 0 && i < anzahl - 1) {
            // The table font has gone into the footer font; the footer keeps its own.
            pp.SetFooterFont(Schrift("Arial", 10, false));
            pp.NewPage();
            Seitenkopf(b.GearbeiteteBaender, seitenGesamt);
            // Later pages take the follow-on heading row.
            Tabellenkopf(scoring::KopfzeileFolgeseite);
        }
    }
    // Totals go after the last row, on the last page.
    Summen(b);
    pp.EndDoc();
}

// The heading is bold Courier New 12. The same font without bold stays set, so the rows that
// follow are written in it.
void TfrmPrintPreview::Tabellenkopf(const char* zeile) {
    TPrnFont f = Schrift("Courier New", 12, true);
    PagePrinter1->SetFont(f);
    PagePrinter1->WriteLine(QString::fromLatin1(zeile));
    f.Bold = false;
    PagePrinter1->SetFont(f);
}

void TfrmPrintPreview::Seitenkopf(const QString& baender, int seitenGesamt) {
    const core::IniRecord& ini = kontest_.Ini();
    TPagePrinter& pp = *PagePrinter1;
    // The head is drawn on the canvas at fixed millimetre positions converted to device pixels,
    // and it reads the number of the page being recorded.
    TPrnCanvas& c = pp.Canvas();
    const auto text = [&](double x, double y, const QString& t) {
        c.TextOut(pp.UnitToDevX(x), pp.UnitToDevY(y), t);
    };
    // A value ends before the next column (or "Seite:", or the end of the rule) and above the
    // next row (or the rule).
    const auto wert = [&](double x, double y, double rechts, double unten, const QString& t) {
        KopfwertZeichnen(c, pp.UnitToDevX(x), pp.UnitToDevY(y), pp.UnitToDevX(rechts),
                         pp.UnitToDevY(unten), t);
    };
    c.Font() = Schrift("Arial", 10, true);
    wert(0.2, 0.2, 165, 5.2, ini.Kontestbezeichnung);
    text(165, 1, QStringLiteral("Seite: %1 von %2").arg(pp.PageNumber()).arg(seitenGesamt));
    // The rules are outlines only.
    c.Brush().Style = bsClear;
    // A rule one device pixel high from 0.2 to 200 mm, under the contest name.
    c.Rectangle(pp.UnitToDevX(0.2), pp.UnitToDevY(5.2), pp.UnitToDevX(200), pp.UnitToDevY(5.2) + 1);
    c.Font() = Schrift("Arial", 12, false);
    text(0.2, 8, QStringLiteral("Rufzeichen: "));
    // Labels in the left block sit at 0.2 mm and values at 60 mm, bounded at 80 mm; the rows are 5
    // mm apart, at 8, 13 and 18.
    wert(60, 8, 80, 13, ini.Stationscall);
    text(0.2, 13, QStringLiteral("DOK: "));
    wert(60, 13, 80, 18, ini.FDmanagerDOK);
    text(0.2, 18, QStringLiteral("Band: "));
    wert(60, 18, 80, 23, baender);
    // A one-pixel vertical rule at 80 mm, from 8 to 23 mm, divides the two blocks.
    c.Rectangle(pp.UnitToDevX(80), pp.UnitToDevY(8), pp.UnitToDevX(80) + 1, pp.UnitToDevY(23));
    text(82.2, 8, QStringLiteral("Name: "));
    wert(122, 8, 200, 13, ini.FDmanagerName);
    text(82.2, 13, QStringLiteral("Straße: "));
    wert(122, 13, 200, 18, ini.FDmanagerStr);
    text(82.2, 18, QStringLiteral("Ort: "));
    wert(122, 18, 200, 23, ini.FDmanagerOrt);
}

void TfrmPrintPreview::Summen(const scoring::Berichtsauswertung& b) {
    const core::IniRecord& ini = kontest_.Ini();
    TPagePrinter& pp = *PagePrinter1;
    TPrnCanvas& c = pp.Canvas();
    const auto text = [&](double x, double y, const QString& t) {
        c.TextOut(pp.UnitToDevX(x), pp.UnitToDevY(y), t);
    };
    c.Font() = Schrift("Arial", 10, true);
    // Fixed positions between 274 and 282 mm from the top, on whichever page the table ended.
    text(97, 274, QStringLiteral("Summe Multis "));
    text(130, 274, QString::number(b.Multis));
    text(97, 278, QStringLiteral("QSOs wertbar"));
    text(130, 278, QString::number(b.QsosWertbar));
    text(150, 278, QStringLiteral("QSOs Total"));
    text(190, 278, QString::number(b.QsosTotal));
    text(97, 282, QStringLiteral("QSO-Punkte "));
    text(130, 282, QString::number(b.Punkte()));
    // The formula note appears only at three points per QSO.
    if (b.PunkteProQso == 3)
        text(135, 282, QStringLiteral(" (QSOs * 3 Pkt CW/DIGI-Only * Multis)"));
    c.Font() = Schrift("Arial", 10, false);
    // Call and DOK in regular weight at the left, on the middle total line.
    text(1, 278,
         QStringLiteral("Call: ") + ini.Stationscall + QStringLiteral(" / DOK: ") +
             ini.FDmanagerDOK);
}

void TfrmPrintPreview::SeitenAnzeigen() {
    lblPageNr->setText(
        QStringLiteral(" %1 von %2 ").arg(Vorschau1->PageNumber()).arg(PagePrinter1->PageCount()));
}

void TfrmPrintPreview::ZoomAnzeigen() {
    lblZoomfaktor->setText(QStringLiteral(" %1% ").arg(Vorschau1->ZoomPercent()));
}

// The printer service speaks English inside the engine; the operator reads in German what
// happened and what to do. The preview stays open either way.
void TfrmPrintPreview::ToolbarButton1Click() {
    try {
        // The result is not used; any exception other than the two caught here reaches the caller.
        druck_->Print(*PagePrinter1);
    } catch (const platform::KeinStandarddrucker&) {
        meldungen_.Warnung(QString::fromUtf8(KeinDruckerText));
    } catch (const platform::DruckAbgelehnt& f) {
        const char* grund = "Der Auftrag konnte nicht an ihn übergeben werden.";
        // The step at which the refusal happened picks the sentence; any other step keeps the
        // first one.
        if (f.Wo() == platform::DruckAbgelehnt::Schritt::Beginn)
            grund = "Der Druck konnte nicht beginnen.";
        else if (f.Wo() == platform::DruckAbgelehnt::Schritt::NeueSeite)
            grund = "Er nahm keine weitere Seite an.";
        meldungen_.Warnung(QString::fromUtf8(AbgelehntText) + QString::fromUtf8(grund));
    }
}

void TfrmPrintPreview::btnPagePrevClick() {
    if (PagePrinter1->PageCount() > 1)
        Vorschau1->SetPageNumber(Vorschau1->PageNumber() - 1);
    // The state of both buttons and the page label is refreshed after any step.
    SeiteGewechselt();
}

void TfrmPrintPreview::btnPageNextClick() {
    if (Vorschau1->PageNumber() < PagePrinter1->PageCount())
        Vorschau1->SetPageNumber(Vorschau1->PageNumber() + 1);
    SeiteGewechselt();
}

void TfrmPrintPreview::SeiteGewechselt() {
    btnPagePrev->setEnabled(Vorschau1->PageNumber() > 1);
    btnPageNext->setEnabled(Vorschau1->PageNumber() < PagePrinter1->PageCount());
    SeitenAnzeigen();
}

void TfrmPrintPreview::btnZoomOutClick() {
    const int z = Vorschau1->ZoomPercent();
    if (z <= 10)
        return;
    // A fitted zoom such as 14 steps down to the limit, not past it.
    Vorschau1->SetZoomPercent(std::max(z - (z < 125 ? 10 : 25), 10));
    ZoomAnzeigen();
}

void TfrmPrintPreview::btnZoomInClick() {
    const int z = Vorschau1->ZoomPercent();
    if (z >= 500)
        return;
    // Steps of 10 below 100 and of 25 from there, offset from the zoom-out thresholds so one step
    // in and one out return to the start: 95 to 105 to 95, 100 to 125 to 100. Capped at 500.
    Vorschau1->SetZoomPercent(std::min(z + (z < 100 ? 10 : 25), 500));
    ZoomAnzeigen();
}

void TfrmPrintPreview::btnFitToWidthClick() {
    // The label then shows the zoom the fit computed.
    Vorschau1->ZoomToFitWidth();
    ZoomAnzeigen();
}

void TfrmPrintPreview::btnFitToHeightClick() {
    Vorschau1->ZoomToFitHeight();
    ZoomAnzeigen();
}

void TfrmPrintPreview::btnExitPrintpreviewClick() {
    close();
}

} // namespace report
