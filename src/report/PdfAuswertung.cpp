/*
 * Writes the evaluation of a contest log as an A4 PDF through a TPdfBox, with all positions in
 * tenths of a millimetre. PdfAuswertungSchreiben computes the evaluation, refuses an invalid or
 * empty one, and hands it to Schreiben. Schreiben opens the document, draws the page head and
 * table head, and adds one body grid row per QSO. It starts a new page with fresh heads at fixed
 * row counts, then closes the table and draws the totals on the last page. The header and body
 * grids are kept on the box's canvas under the two names below, and every page defines them again.
 */
#include "report/PdfAuswertung.h"

#include "core/Kontest.h"
#include "platform/Version.h"
#include "report/Kopfwert.h"
#include "report/PdfBox.h"
#include "scoring/Berichtsauswertung.h"
#include "scoring/Multiauswertung.h"

#include <QFileInfo>

namespace report {

namespace {

// Rows per page: 56 on the first page (rows 0 to 55), 55 on every later one.
constexpr int ZeilenProSeite = 55;

// The width of a grid column in tenths of a millimetre and its header text; the header is null
// only for the border column.
struct Spalte {
    int breite;
    const char* kopf;
};
// Eleven columns of 1960 tenths; the last, of no width, is the table's right border.
constexpr Spalte Spalten[] = {{170, "Datum"},     {160, "Zeit UT"}, {350, "Call"},
                              {120, "Band"},      {120, "Mode"},    {120, "RST aus"},
                              {120, "RST ein"},   {210, "DOK ein"}, {100, "Mul"},
                              {490, "Bemerkung"}, {0, nullptr}};

// Only name, size and weight change; the canvas font's other settings carry over from earlier
// drawing.
void Schrift(TPdfCanvas& c, const char* name, int groesse, bool fett) {
    c.Font().Name = QString::fromLatin1(name);
    c.Font().Size = groesse;
    c.Font().Bold = fett;
}

// Header and body grids get the same eleven columns at the same position, so their cells line up;
// the grid is defined again on every page because each page's table starts again at y 250.
void GridDefinieren(TPdfCanvas& c, const QString& name) {
    c.DefineGrid(name, 2, 5);
    for (const Spalte& s : Spalten)
        c.AddGridColumn(name, s.breite, 0, 2, false);
    c.SetGridPosition(name, 0, 250);
}

// Grids are addressed by name, so Tabellenkopf and Schreiben must use these same two strings.
const QString GridHeader = QStringLiteral("GridHeader");
const QString GridBody = QStringLiteral("GridBody");

QString Version() {
    return QString::fromLatin1(platform::DateiVersion);
}

} // namespace

PdfAuswertung::PdfAuswertung(const core::Kontest& kontest, const platform::Uhr& uhr,
                             platform::Shell& shell)
    : kontest_(kontest), box_(std::make_unique<TPdfBox>(uhr, shell)) {
    // The writer's settings are the window's own and never change.
    box_->SetLengthUnit(luTenth);
    // The length unit is set first so that 2100 by 2970 are taken as tenths of a millimetre, the
    // A4 sheet.
    box_->SetPageWidth(2100);
    box_->SetPageHeight(2970);
    // Setting width or height marks the paper "Custom"; naming A4 afterwards gives the name back
    // and takes the size from the paper table.
    box_->SetPaperSizeName(QStringLiteral("A4"));
    // The box swaps width and height only when the orientation actually changes, so this keeps the
    // portrait sheet set above.
    box_->SetOrientation(poPortrait);
    box_->SetEmbedFonts(false);
    box_->SetNonEmbeddedFonts({QStringLiteral("Arial"), QStringLiteral("Courier New"),
                               QStringLiteral("Symbol"), QStringLiteral("Times New Roman")});
    // With this off, EndDoc does not hand the finished file to the shell.
    box_->SetWantShow(false);
    box_->SetAuthor(QStringLiteral("Das Tarvex-Team"));
    box_->SetProducer(QStringLiteral("Auswerteteam der Aktivitätsabende"));
    box_->SetImageCompressMode(cpJpeg);
    box_->SetJpegQuality(90);
    box_->SetSmartStretchDraw(true);
}

PdfAuswertung::~PdfAuswertung() = default;

const QString& PdfAuswertung::Zieldatei() const {
    return box_->Zieldatei();
}

bool PdfAuswertung::Schreiben(const scoring::Berichtsauswertung& b, const QString& datei,
                              QString* zeilenFehler) {
    const core::IniRecord& ini = kontest_.Ini();
    // The box refuses this while a document is open, so the title is set before BeginDoc.
    box_->SetTitle(ini.Kontestbezeichnung + QStringLiteral(" / ") + ini.Stationscall +
                   QStringLiteral(" (Ver:") + Version() + u')');
    box_->SetFileName(datei);
    box_->BeginDoc();
    Seitenkopf();
    Tabellenkopf();
    TPdfCanvas& c = box_->Canvas();

    const qsizetype anzahl = b.Zeilen.size();
    // One more than the index of the body grid row being filled: Tabellenkopf adds row 0 of height
    // 50, so the first QSO goes into row 1.
    int zeile = 1;
    for (qsizetype i = 0; i < anzahl; ++i) {
        const scoring::BerichtsZeile& z = b.Zeilen.at(i);
        ++zeile;
        try {
            c.AddGridRow(GridBody, 45);
            const QString zellen[] = {z.Datum,    z.Zeit,   z.Call,
                                      z.Band,     z.Mode,   z.RstAus,
                                      z.RstEin,   z.DokEin, QString::number(z.ZeilenMultis),
                                      z.Bemerkung};
            for (int s = 0; s < 10; ++s)
                c.GridCellText(GridBody, s, zellen[s], zeile - 1);
            // Trace: the first break follows i = 55, after 56 rows; the next follows i = 110,
            // after 55 more. No break follows the last QSO, so there is never an empty page before
            // the totals.
            if (i > 0 && i % ZeilenProSeite == 0 && i < anzahl - 1) {
                // A row of no height closes the page's table, as after the last QSO.
                c.AddGridRow(GridBody, 0);
                // The box writes the page and clears the grid rows; Seitenkopf then shows the new
                // page number, and zeile starts again at row 1.
                box_->NewPage();
                zeile = 1;
                Seitenkopf();
                Tabellenkopf();
            }
        } catch (const platform::Fehler& f) {
            // The writer has abandoned the document: every further row would fail the same way.
            if (zeilenFehler)
                *zeilenFehler = QStringLiteral("Fehler ") + f.Text() + QStringLiteral(" I=") +
                                QString::number(i);
            return false;
        }
    }
    c.AddGridRow(GridBody, 0);
    // The totals are drawn at fixed heights near the foot of the last page, whatever the number of
    // rows on it.
    Summen(b);
    box_->EndDoc();
    return true;
}

// Draws the head of the current page: the contest name, the page number, a rule, and two blocks of
// three labelled values.
void PdfAuswertung::Seitenkopf() {
    const core::IniRecord& ini = kontest_.Ini();
    TPdfCanvas& c = box_->Canvas();
    Schrift(c, "Arial", 10, true);
    // A value ends before the next column (or "Seite:", or the end of the rule) and above the
    // next row (or the rule).
    KopfwertZeichnen(c, 20, 10, 1650, 50, ini.Kontestbezeichnung);
    c.TextOut(1650, 10, QStringLiteral("Seite: ") + QString::number(box_->PageNumber()));
    c.Rectangle(20, 50, 2000, 51);
    Schrift(c, "Arial", 12, false);
    // Each block starts at y 80 with 50 per row. The value starts at 600 in the left block and
    // 1220 in the right one and is bounded by the block's right edge and the next row.
    const auto texte = [&c](int x, int rechts,
                            std::initializer_list<std::pair<QString, QString>> zeilen) {
        int y = 80;
        for (const auto& [bezeichnung, wert] : zeilen) {
            c.TextOut(x, y, bezeichnung);
            KopfwertZeichnen(c, x == 20 ? 600 : 1220, y, rechts, y + 50, wert);
            y += 50;
        }
    };
    texte(20, 804,
          {{QStringLiteral("Rufzeichen: "), ini.Stationscall},
           {QStringLiteral("DOK: "), ini.FDmanagerDOK},
           {QStringLiteral("Band: "), scoring::GearbeiteteBaender(kontest_.Log().SpalteBand)}});
    // The divider between the two blocks spans the three rows, 80 to 80 + 3 * 50.
    c.Rectangle(804, 80, 805, 230);
    texte(820, 2000,
          {{QStringLiteral("Name: "), ini.FDmanagerName},
           {QStringLiteral("Straße: "), ini.FDmanagerStr},
           {QStringLiteral("Ort: "), ini.FDmanagerOrt}});
}

// The header row is filled in silver. Body rows keep Courier New 10 but are unfilled and not bold.
void PdfAuswertung::Tabellenkopf() {
    TPdfCanvas& c = box_->Canvas();
    Schrift(c, "Courier New", 10, true);
    c.Brush().Style = bsSolid;
    c.Brush().Color = clSilver;
    GridDefinieren(c, GridHeader);
    c.AddGridRow(GridHeader, 45);
    for (int s = 0; s < 10; ++s)
        c.GridCellText(GridHeader, s, QString::fromLatin1(Spalten[s].kopf), 0);
    c.AddGridRow(GridHeader, 0);
    c.Brush().Style = bsClear;
    c.Font().Bold = false;
    GridDefinieren(c, GridBody);
    c.AddGridRow(GridBody, 50);
}

// Three rows of totals at y 2830, 2865 and 2900, labels at x 97 and values at x 500, with the
// station and version on the right.
void PdfAuswertung::Summen(const scoring::Berichtsauswertung& b) {
    const core::IniRecord& ini = kontest_.Ini();
    TPdfCanvas& c = box_->Canvas();
    Schrift(c, "Arial", 10, true);
    const QString punkte = QString::number(b.Punkte());
    c.TextOut(97, 2830, QStringLiteral("Summe Multis "));
    c.TextOut(500, 2830, QString::number(b.Multis));
    c.TextOut(97, 2865, QStringLiteral("QSOs wertbar "));
    c.TextOut(500, 2865, QString::number(b.QsosWertbar));
    c.TextOut(697, 2865, QStringLiteral("QSOs Total "));
    c.TextOut(1000, 2865, QString::number(b.QsosTotal));
    c.TextOut(97, 2900, QStringLiteral("QSO-Punkte "));
    c.TextOut(500, 2900, punkte);
    if (b.PunkteProQso == 3)
        c.TextOut(500, 2900, punkte + QStringLiteral(" (QSOs * 3 Pkt CW/Digi-Only * Multis)"));
    Schrift(c, "Arial", 10, false);
    c.TextOut(1500, 2865,
              QStringLiteral("Call: ") + ini.Stationscall + QStringLiteral(" / DOK: ") +
                  ini.FDmanagerDOK);
    Schrift(c, "Arial", 8, false);
    c.TextOut(1500, 2900, QStringLiteral("Version ") + Version());
}

// Any reason not to write (an invalid district code, no QSOs, a failed row, a missing file) comes
// out as a thrown platform::Fehler.
void PdfAuswertungSchreiben(const core::Kontest& kontest, const platform::Uhr& uhr,
                            platform::Shell& shell, const QString& datei) {
    const scoring::Berichtsauswertung b = scoring::BerichtAuswerten(
        kontest.Log(), kontest.Ini(), kontest.Sonderlisten(), scoring::EigenerDokRegel::WieLaufend);
    if (b.DistriktskennerUngueltig)
        throw platform::Fehler(QString::fromUtf8(scoring::UngueltigerDistriktskennerText));
    if (!b.Druckbar)
        throw platform::Fehler(QStringLiteral("Keine QSOs im Log."));
    PdfAuswertung pdf(kontest, uhr, shell);
    QString zeilenFehler;
    if (!pdf.Schreiben(b, datei, &zeilenFehler))
        throw platform::Fehler(zeilenFehler);
    // Schreiben can return true while no file exists, so the result is checked on disk.
    if (!QFileInfo(datei).isFile())
        throw platform::Fehler(QStringLiteral("Die Datei wurde nicht angelegt."));
}

} // namespace report
