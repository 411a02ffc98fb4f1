// TPagePrinter lays out multi-page documents of table lines: cells separated by a separator
// character are placed in columns of a column format, wrapped or cut to their column, boxed when
// the grid is on, with a header and a footer line on every page and a page break when the next
// line would not fit. Each page is recorded as a display list at the default printer's
// resolution; TSeitenvorschau shows the recorded pages and TSeitendruck prints them. Instead of
// recording pages it can also write the lines into a text file (TTextdatei).
//
// No widget is involved: the printer (resolution, paper, border, text metrics) and the clock of
// the date and time in headers and footers come in through the constructor.
//
// Calling order: set the properties, BeginDoc, any mix of WriteLine, NewLine, NewPage and drawing
// on Canvas, EndDoc; then preview and print as often as wanted until the next BeginDoc.
#pragma once

#include "platform/Fehler.h"
#include "report/PrnCanvas.h"
#include "report/Seitenbild.h"
#include "report/Spaltenformat.h"
#include "report/Textdatei.h"
#include "report/Zeichenarten.h"

#include <QMarginsF>
#include <QObject>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace platform {
class Drucker;
class Uhr;
} // namespace platform

namespace report {

// A misuse of the page printer (a change that is refused while a document is open, a page that
// does not exist).
class EPagePrinter : public platform::Fehler {
public:
    using platform::Fehler::Fehler;
};

enum TMeasureUnit { muInches, muMillimeters };
enum TLineSpacing { lsHalfSpace, lsSingleSpace, lsSingleAndAHalf, lsDoubleSpace };
enum TPageBorder : unsigned { pbTop = 1, pbBottom = 2, pbLeft = 4, pbRight = 8 };
using TPageBorders = unsigned; // a set of TPageBorder

// The printer the pages are laid out for, lengths in inches.
struct TDruckergeometrie {
    bool drucker = false; // false: no printer, an A4 sheet at 300 dpi stands in
    int dpiX = 300;
    int dpiY = 300;
    double papierBreite = 0;
    double papierHoehe = 0;
    double versatzLinks = 0; // the unprintable border
    double versatzOben = 0;
};

// The sheet as the preview draws it.
struct TBlatt {
    TDruckergeometrie drucker;
    QSize papier;      // in the printer's pixels
    QMarginsF raender; // in inches
};

class TPagePrinter : public QObject {
    Q_OBJECT

public:
    TPagePrinter(platform::Drucker& drucker, const platform::Uhr& uhr, QObject* eltern = nullptr);
    ~TPagePrinter() override;

    // --- Layout properties. Lengths are in MeasureUnit. ---
    TMeasureUnit MeasureUnit() const { return measureUnit_; }
    void SetMeasureUnit(TMeasureUnit wert);
    // Margins from the paper edge; clamped to the printable area. Refused while printing.
    double MarginTop() const { return marginTop_; }
    void SetMarginTop(double wert);
    double MarginBottom() const { return marginBottom_; }
    void SetMarginBottom(double wert);
    double MarginLeft() const { return marginLeft_; }
    void SetMarginLeft(double wert);
    double MarginRight() const { return marginRight_; }
    void SetMarginRight(double wert);
    double DefaultColWidth() const { return defaultColWidth_; }
    void SetDefaultColWidth(double wert);
    // Column formats, stored normalised ("<17|^20|>35").
    const QString& TableFormat() const { return tableFormat_; }
    void SetTableFormat(const QString& wert);
    const QString& HeaderFormat() const { return headerFormat_; }
    void SetHeaderFormat(const QString& wert);
    const QString& FooterFormat() const { return footerFormat_; }
    void SetFooterFormat(const QString& wert);
    const QString& Header() const { return header_; }
    void SetHeader(const QString& wert) { header_ = wert; }
    const QString& Footer() const { return footer_; }
    void SetFooter(const QString& wert) { footer_ = wert; }
    // Written with &-codes; setting one rewrites Header and HeaderFormat (Footer, FooterFormat).
    const QString& FriendlyHeader() const { return friendlyHeader_; }
    void SetFriendlyHeader(const QString& wert);
    const QString& FriendlyFooter() const { return friendlyFooter_; }
    void SetFriendlyFooter(const QString& wert);
    QChar TokenSeparator() const { return tokenSeparator_; }
    void SetTokenSeparator(QChar wert) { tokenSeparator_ = wert; }
    bool TableGrid() const { return tableGrid_; }
    void SetTableGrid(bool wert) { tableGrid_ = wert; }
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wert) { wordWrap_ = wert; }
    TLineSpacing LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(TLineSpacing wert);
    // The font of table lines; a change goes into the canvas font and, while AutoHeaderFont or
    // AutoFooterFont is on, into HeaderFont or FooterFont.
    const TPrnFont& Font() const { return font_; }
    void SetFont(const TPrnFont& wert);
    const TPrnFont& HeaderFont() const { return headerFont_; }
    void SetHeaderFont(const TPrnFont& wert) { headerFont_ = wert; }
    const TPrnFont& FooterFont() const { return footerFont_; }
    void SetFooterFont(const TPrnFont& wert) { footerFont_ = wert; }
    bool AutoHeaderFont() const { return autoHeaderFont_; }
    void SetAutoHeaderFont(bool wert);
    bool AutoFooterFont() const { return autoFooterFont_; }
    void SetAutoFooterFont(bool wert);
    TPageBorders PageBorders() const { return pageBorders_; }
    void SetPageBorders(TPageBorders wert) { pageBorders_ = wert; }
    double PageBorderOffset() const { return pageBorderOffset_; }
    void SetPageBorderOffset(double wert);
    // The job title; reads as "<Unknown>" while there is no printer.
    QString Title() const;
    void SetTitle(const QString& wert) { title_ = wert; }
    TPrinterOrientation Orientation() const { return orientation_; }
    void SetOrientation(TPrinterOrientation wert);
    bool PrintToFile() const { return printToFile_; }
    void SetPrintToFile(bool wert);
    const QString& FileName() const { return fileName_; }
    void SetFileName(const QString& wert);

    std::function<void()> OnNewPage;
    std::function<void()> OnNewLine;

    // --- Recording ---
    void BeginDoc();
    void WriteLine(const QString& text);
    int NewLine();
    int NewPage();
    void EndDoc();
    TPrnCanvas& Canvas() { return canvas_; }
    int UnitToDevX(double wert) const;
    int UnitToDevY(double wert) const;
    double DevToUnitX(int pixel) const;
    double DevToUnitY(int pixel) const;
    // The page being recorded; after EndDoc 1 (in the text-file mode the last page), 0 before
    // the first document.
    int PageNumber() const { return seite_; }
    int PageCount() const { return static_cast<int>(seiten_.size()); }
    int LineNumber() const { return lineNumber_; }
    // Between BeginDoc and EndDoc.
    bool Printing() const { return druckt_; }
    // A recorded page, 1 to PageCount.
    const TSeitenBild& Page(int nummer) const;
    // The recorded pages; whoever keeps the list keeps its pages, even past the next BeginDoc.
    std::vector<std::shared_ptr<const TSeitenBild>> Pages() const;

    // The printable area in printer pixels, as the layout uses it.
    int LeftPx() const;
    int TopPx() const;
    int UsableWidthPx() const;
    int UsableHeightPx() const;
    int LineHeight() const { return mass_.hoehe; }
    TBlatt Blatt() const;

signals:
    // BeginDoc threw the pages away, or EndDoc completed a new set.
    void DokumentGeaendert();
    // The sheet turned (Orientation).
    void BlattGeaendert();
    // A margin moved, or the unit they are given in changed.
    void RaenderGeaendert();

private:
    // The height of a line of a font and the font's gap above its text, scaled by the spacing.
    struct Zeilenmass {
        int hoehe = 0;
        int durchschuss = 0;
    };
    // How one line is written: a table line with the table's format, font and grid, or the
    // header or footer with their own, which never breaks a page.
    struct Satz {
        QString format;
        TPrnFont font;
        bool gitter = false;
        const Zeilenmass& mass;
        bool kopfFuss = false;
    };
    struct Zelle;

    void DruckerAuffrischen();
    double InEinheit(double zoll) const;
    double InZoll(double wert) const;
    double PapierBreite() const { return InEinheit(geo_.papierBreite); }
    double PapierHoehe() const { return InEinheit(geo_.papierHoehe); }
    double VersatzLinks() const { return InEinheit(geo_.versatzLinks); }
    double VersatzOben() const { return InEinheit(geo_.versatzOben); }
    double DruckbareBreite() const { return PapierBreite() - 2 * VersatzLinks(); }
    double DruckbareHoehe() const { return PapierHoehe() - 2 * VersatzOben(); }
    int RightPx() const;
    int BottomPx() const;
    double Geklemmt(double wert, double versatz, double papier) const;
    void RandSetzen(double& rand, double wert, double versatz, double papier, const char* meldung);
    void KlemmeRaender();
    Zeilenmass Mass(const TPrnFont& font) const;
    QString Normiert(const QString& format) const;
    KopfFusszeile Freundlich(const QString& text) const;
    void KopfNeu();
    void FussNeu();
    void KeinDokument(const char* wo) const;

    void StartPage();
    void NeuesSeitenbild();
    void Zeile(const QString& text, const Satz& satz);
    int Vorschub(int hoehe, bool kopfFuss);
    int Einpassen(QStringView text, qsizetype gesamt, int breite, const QFont& schrift,
                  int& textbreite) const;
    void NaechsterTeil(Zelle& zelle, int breite, const QFont& schrift, bool erste, QString& teil,
                       int& textbreite) const;
    void ZellRahmen(long long x, int breite, const Zeilenmass& mass, bool oben, bool seiten,
                    bool unten);
    void Linie(long long x1, long long y1, long long x2, long long y2, int breite);

    platform::Drucker& drucker_;
    const platform::Uhr& uhr_;

    // Layout properties
    TMeasureUnit measureUnit_ = muInches;
    double marginTop_ = 0;
    double marginBottom_ = 0;
    double marginLeft_ = 0;
    double marginRight_ = 0;
    double defaultColWidth_ = 0;
    QString tableFormat_;
    QString headerFormat_;
    QString footerFormat_;
    QString header_;
    QString footer_;
    QString friendlyHeader_;
    QString friendlyFooter_;
    QChar tokenSeparator_ = u'|';
    bool tableGrid_ = false;
    bool wordWrap_ = true;
    TLineSpacing lineSpacing_ = lsSingleSpace;
    TPrnFont font_;
    TPrnFont headerFont_;
    TPrnFont footerFont_;
    bool autoHeaderFont_ = true;
    bool autoFooterFont_ = true;
    TPageBorders pageBorders_ = 0;
    double pageBorderOffset_ = 0;
    QString title_;
    TPrinterOrientation orientation_ = poPortrait;
    bool printToFile_ = false;
    QString fileName_;

    // Run-time state
    TDruckergeometrie geo_;
    TPrnCanvas canvas_;
    // Shared so that a print job keeps its pages even if a new document starts while it runs.
    std::vector<std::shared_ptr<TSeitenBild>> seiten_;
    int seite_ = 0;   // the page being recorded (the text page in the text-file mode)
    long long y_ = 0; // top of the next line below TopPx
    int lineNumber_ = 0;
    Zeilenmass mass_; // of the table font
    bool druckt_ = false;
    std::unique_ptr<TTextdatei> datei_;
};

} // namespace report
