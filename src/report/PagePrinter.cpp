// The page printer's properties and the recording of pages: page set-up, table lines with their
// fitting and wrapping, cell boxes, header and footer, page breaks and the text-file mode.
#include "report/PagePrinter.h"
#include "platform/Drucker.h"
#include "platform/Uhr.h"

#include <algorithm>
#include <cmath>

namespace report {
namespace {

constexpr double MmProZoll = 25.4;
// Without a printer the page is an A4 sheet with a border of 6 mm that a printer cannot reach.
constexpr double A4Breite = 210 / MmProZoll;
constexpr double A4Hoehe = 297 / MmProZoll;
constexpr double OhneDruckerVersatz = 6 / MmProZoll;
// Resolution assumed for the page images when no printer is available.
constexpr int OhneDruckerDpi = 300;
// The text-file mode pads a column with blanks; an absurd column width gets no more than these.
constexpr long long MeisteLeerzeichen = 4096;

// No length, however odd, may take a coordinate out of the range the arithmetic can hold.
constexpr long long GroesstePixel = 1LL << 28;

// Saturates a coordinate at ±2^28 pixels before narrowing it to int, keeping it far inside int's
// range.
int Klemme(long long wert) {
    return static_cast<int>(std::clamp(wert, -GroesstePixel, GroesstePixel));
}

// Halves to even, like the platform's rounding of lengths.
long long Runde(double wert) {
    // Non-finite lengths become 0, since converting them to an integer is undefined.
    if (!std::isfinite(wert))
        return 0;
    // Clamping before the conversion keeps the result inside long long; nearbyint uses the current
    // rounding mode, by default to nearest even, so 2.5 gives 2 and 3.5 gives 4.
    return static_cast<long long>(
        std::nearbyint(std::clamp(wert, -double(GroesstePixel), double(GroesstePixel))));
}

// The blank and every control character below it count as places where word wrap may break.
bool Steuerzeichen(QChar c) {
    return c.unicode() < 33;
}

// The exception texts are ASCII literals, read as Latin-1.
QString Meldung(const char* text) {
    return QString::fromLatin1(text);
}

} // namespace

// A cell's text still to be written: what a line feed moved in front of it, then the rest of
// the original text from pos on. Kept this way so that a long cell is never copied per line.
struct TPagePrinter::Zelle {
    // Text a line feed split off, to be written before the rest.
    QString kopf;
    // The original cell text, never shortened; pos counts how much of it is already written.
    QString text;
    qsizetype pos = 0;

    // E.g. kopf of 3 characters, text of 10 and pos 4 leave 9 characters.
    qsizetype Laenge() const { return kopf.size() + text.size() - pos; }
    // The first n remaining characters, kopf first and then text from pos; an n beyond the
    // remainder yields just what is left.
    QString Anfang(qsizetype n) const {
        if (n <= kopf.size())
            return kopf.left(n);
        QString anfang = kopf;
        anfang += QStringView(text).mid(pos, n - kopf.size());
        return anfang;
    }
    // Drops n characters from the front: within kopf it shortens kopf, past it the overshoot
    // advances pos and kopf empties; e.g. kopf 3 and n 5 raise pos by 2.
    void Verbrauche(qsizetype n) {
        if (n <= kopf.size()) {
            kopf.remove(0, n);
            return;
        }
        pos += n - kopf.size();
        kopf.clear();
    }
};

TPagePrinter::TPagePrinter(platform::Drucker& drucker, const platform::Uhr& uhr, QObject* eltern)
    : QObject(eltern), drucker_(drucker), uhr_(uhr), canvas_(drucker) {
    // The printer is queried first, because the default margins are its unprintable border and the
    // line measure needs its dpi.
    DruckerAuffrischen();
    marginTop_ = marginBottom_ = VersatzOben();
    marginLeft_ = marginRight_ = VersatzLinks();
    // Header, footer and canvas start out with the body font.
    headerFont_ = footerFont_ = canvas_.font_ = font_;
    mass_ = Mass(font_);
}

TPagePrinter::~TPagePrinter() = default;

// --- Printer and units ---

void TPagePrinter::DruckerAuffrischen() {
    TDruckergeometrie g;
    // The printer counts only if it reports positive resolutions and a paper size; otherwise an A4
    // sheet at 300 dpi with a 6 mm border is used.
    if (const auto d = drucker_.Standarddrucker(orientation_ == poLandscape);
        d && d->dpiX > 0 && d->dpiY > 0 && !d->papier.isEmpty()) {
        g.drucker = true;
        g.dpiX = d->dpiX;
        g.dpiY = d->dpiY;
        // Paper and offset arrive in device pixels; dividing by dpi keeps the geometry in inches,
        // e.g. 4960 pixels at 600 dpi is about 8.27 in.
        g.papierBreite = double(d->papier.width()) / d->dpiX;
        g.papierHoehe = double(d->papier.height()) / d->dpiY;
        g.versatzLinks = double(d->versatz.x()) / d->dpiX;
        g.versatzOben = double(d->versatz.y()) / d->dpiY;
    } else {
        g.dpiX = g.dpiY = OhneDruckerDpi;
        const bool quer = orientation_ == poLandscape;
        g.papierBreite = quer ? A4Hoehe : A4Breite;
        g.papierHoehe = quer ? A4Breite : A4Hoehe;
        g.versatzLinks = g.versatzOben = OhneDruckerVersatz;
    }
    geo_ = g;
    // The canvas measures with the page's vertical dpi, so it follows every change of printer or
    // orientation.
    canvas_.dpiY_ = g.dpiY;
}

double TPagePrinter::InEinheit(double zoll) const {
    // geo_ holds inches; measureUnit_ decides whether the caller's values are millimetres or
    // inches.
    return measureUnit_ == muMillimeters ? zoll * MmProZoll : zoll;
}

double TPagePrinter::InZoll(double wert) const {
    return measureUnit_ == muMillimeters ? wert / MmProZoll : wert;
}

int TPagePrinter::UnitToDevX(double wert) const {
    // E.g. 10 mm at 300 dpi: 10 / 25.4 = 0.3937 in, times 300 is 118.1, rounded to 118 pixels.
    return Klemme(Runde(InZoll(wert) * geo_.dpiX));
}

int TPagePrinter::UnitToDevY(double wert) const {
    return Klemme(Runde(InZoll(wert) * geo_.dpiY));
}

double TPagePrinter::DevToUnitX(int pixel) const {
    return InEinheit(double(pixel) / geo_.dpiX);
}

double TPagePrinter::DevToUnitY(int pixel) const {
    return InEinheit(double(pixel) / geo_.dpiY);
}

// Margins count from the sheet's edge, device pixels from the printable corner, so the printer's
// offset is subtracted; e.g. margin 20 mm, border 6 mm at 300 dpi gives 14 mm, or 165 pixels.
int TPagePrinter::LeftPx() const {
    return UnitToDevX(marginLeft_ - VersatzLinks());
}
int TPagePrinter::TopPx() const {
    return UnitToDevY(marginTop_ - VersatzOben());
}
int TPagePrinter::RightPx() const {
    return UnitToDevX(marginRight_ - VersatzLinks());
}
int TPagePrinter::BottomPx() const {
    return UnitToDevY(marginBottom_ - VersatzOben());
}

int TPagePrinter::UsableWidthPx() const {
    // The width between the margins; a difference outside int's range gives 0.
    const long long w = (long long)UnitToDevX(DruckbareBreite()) - LeftPx() - RightPx();
    return w > INT_MAX || w < INT_MIN ? 0 : int(w);
}

int TPagePrinter::UsableHeightPx() const {
    const long long h = (long long)UnitToDevY(DruckbareHoehe()) - TopPx() - BottomPx();
    return h > INT_MAX || h < INT_MIN ? 0 : int(h);
}

// --- Properties ---

void TPagePrinter::SetMeasureUnit(TMeasureUnit wert) {
    // An unchanged unit returns early, so no length is ever converted twice.
    if (wert == measureUnit_)
        return;
    const bool mm = wert == muMillimeters;
    const double faktor = mm ? MmProZoll : 1 / MmProZoll;
    auto Um = [mm](double& laenge) { laenge = mm ? laenge * MmProZoll : laenge / MmProZoll; };
    measureUnit_ = wert;
    // Every stored length is converted, e.g. a margin of 20 mm becomes 0.787 in when switching to
    // inches.
    for (double* laenge : {&marginTop_, &marginBottom_, &marginLeft_, &marginRight_,
                           &pageBorderOffset_, &defaultColWidth_})
        Um(*laenge);
    // Clamped again because the converted margins are now compared with the offsets in the new
    // unit.
    KlemmeRaender();
    tableFormat_ = NormiereFormat(tableFormat_, tokenSeparator_, defaultColWidth_, faktor);
    // Formats made from a friendly text are rebuilt by KopfNeu and FussNeu below, so only plain
    // ones are converted here.
    if (friendlyHeader_.isEmpty())
        headerFormat_ = NormiereFormat(headerFormat_, tokenSeparator_, defaultColWidth_, faktor);
    if (friendlyFooter_.isEmpty())
        footerFormat_ = NormiereFormat(footerFormat_, tokenSeparator_, defaultColWidth_, faktor);
    // The friendly texts are converted again because their width comes from paper and margins in
    // the current unit.
    KopfNeu();
    FussNeu();
    emit RaenderGeaendert();
}

// E.g. sheet 8.27 in with a border of 0.236 in: a margin of 0 becomes 0.236, one of 9 becomes
// 8.03.
double TPagePrinter::Geklemmt(double wert, double versatz, double papier) const {
    // Never below the printer's border, then never beyond the sheet less that border.
    return std::max(versatz, std::min(wert, papier - versatz));
}

void TPagePrinter::RandSetzen(double& rand, double wert, double versatz, double papier,
                              const char* meldung) {
    // Throws before anything changes, so the margin keeps its old value while a document is
    // recorded.
    if (druckt_)
        throw EPagePrinter(Meldung(meldung));
    rand = Geklemmt(wert, versatz, papier);
    emit RaenderGeaendert();
}

void TPagePrinter::SetMarginTop(double wert) {
    RandSetzen(marginTop_, wert, VersatzOben(), PapierHoehe(),
               "Unable to change top margin while printing");
}
void TPagePrinter::SetMarginBottom(double wert) {
    RandSetzen(marginBottom_, wert, VersatzOben(), PapierHoehe(),
               "Unable to change bottom margin while printing");
}
void TPagePrinter::SetMarginLeft(double wert) {
    RandSetzen(marginLeft_, wert, VersatzLinks(), PapierBreite(),
               "Unable to change left margin while printing");
}
void TPagePrinter::SetMarginRight(double wert) {
    RandSetzen(marginRight_, wert, VersatzLinks(), PapierBreite(),
               "Unable to change right margin while printing");
}

void TPagePrinter::KlemmeRaender() {
    marginTop_ = Geklemmt(marginTop_, VersatzOben(), PapierHoehe());
    marginBottom_ = Geklemmt(marginBottom_, VersatzOben(), PapierHoehe());
    marginLeft_ = Geklemmt(marginLeft_, VersatzLinks(), PapierBreite());
    marginRight_ = Geklemmt(marginRight_, VersatzLinks(), PapierBreite());
}

void TPagePrinter::SetDefaultColWidth(double wert) {
    // Non-finite input becomes 0, keeping NaN and infinity out of the pixel arithmetic.
    defaultColWidth_ = std::isfinite(wert) ? wert : 0;
}

void TPagePrinter::SetPageBorderOffset(double wert) {
    pageBorderOffset_ = std::isfinite(wert) ? wert : 0;
}

QString TPagePrinter::Normiert(const QString& format) const {
    return NormiereFormat(format, tokenSeparator_, defaultColWidth_);
}

void TPagePrinter::SetTableFormat(const QString& wert) {
    tableFormat_ = Normiert(wert);
}
void TPagePrinter::SetHeaderFormat(const QString& wert) {
    headerFormat_ = Normiert(wert);
}
void TPagePrinter::SetFooterFormat(const QString& wert) {
    footerFormat_ = Normiert(wert);
}

KopfFusszeile TPagePrinter::Freundlich(const QString& text) const {
    // The friendly text gets the paper width less both margins, in the current unit, plus the file
    // name and the seam clock's current time.
    return WandleFreundlich(text, tokenSeparator_, PapierBreite() - marginLeft_ - marginRight_,
                            fileName_, uhr_.Jetzt());
}

void TPagePrinter::SetFriendlyHeader(const QString& wert) {
    // The friendly text is kept so that unit changes and BeginDoc can convert it again; the text
    // and format it yields replace any plain header.
    friendlyHeader_ = wert;
    const auto k = Freundlich(wert);
    header_ = k.text;
    headerFormat_ = Normiert(k.format);
}

void TPagePrinter::SetFriendlyFooter(const QString& wert) {
    friendlyFooter_ = wert;
    const auto k = Freundlich(wert);
    footer_ = k.text;
    footerFormat_ = Normiert(k.format);
}

// Converting again an empty friendly text would throw away a plain Header or Footer the caller
// set; only a friendly text in use is brought up to date.
void TPagePrinter::KopfNeu() {
    if (!friendlyHeader_.isEmpty())
        SetFriendlyHeader(friendlyHeader_);
}
void TPagePrinter::FussNeu() {
    if (!friendlyFooter_.isEmpty())
        SetFriendlyFooter(friendlyFooter_);
}

void TPagePrinter::SetLineSpacing(TLineSpacing wert) {
    // Line height depends on the spacing, so the measure is recomputed.
    lineSpacing_ = wert;
    mass_ = Mass(font_);
}

void TPagePrinter::SetFont(const TPrnFont& wert) {
    font_ = wert;
    canvas_.font_ = wert;
    // Header and footer fonts follow the body font only while their auto flag is set.
    if (autoHeaderFont_)
        headerFont_ = wert;
    if (autoFooterFont_)
        footerFont_ = wert;
    mass_ = Mass(font_);
}

void TPagePrinter::SetAutoHeaderFont(bool wert) {
    autoHeaderFont_ = wert;
    // Turning auto on copies the current body font at once; turning it off keeps the font last
    // copied.
    if (wert)
        headerFont_ = font_;
}

void TPagePrinter::SetAutoFooterFont(bool wert) {
    autoFooterFont_ = wert;
    if (wert)
        footerFont_ = font_;
}

TPagePrinter::Zeilenmass TPagePrinter::Mass(const TPrnFont& font) const {
    // h is the font size in pixels at the vertical dpi, e the external leading the printer reports
    // for that font.
    const int h = PunkteInPixeln(font.Size, geo_.dpiY);
    const int e = drucker_.Metrik(SchriftInPixeln(font, geo_.dpiY)).externerDurchschuss;
    switch (lineSpacing_) {
    // E.g. with h 42: half-space 21, one and a half 63, double 84; a leading of 3 becomes 4.5,
    // rounded to even 4, for one and a half.
    case lsHalfSpace:
        return {h / 2, e / 2};
    case lsSingleAndAHalf:
        return {h + h / 2, int(Runde(1.5 * e))};
    case lsDoubleSpace:
        return {2 * h, 2 * e};
    case lsSingleSpace:
    // Unknown values fall back to single spacing.
    default:
        return {h, e};
    }
}

QString TPagePrinter::Title() const {
    // title_ is reported only while the geometry comes from a real printer.
    return geo_.drucker ? title_ : QStringLiteral("<Unknown>");
}

void TPagePrinter::SetOrientation(TPrinterOrientation wert) {
    // The printing check comes before the comparison, so even setting the same orientation during
    // a document throws.
    if (druckt_)
        throw EPagePrinter(Meldung("Unable to change orientation while printing"));
    if (wert == orientation_)
        return;
    orientation_ = wert;
    // The orientation selects the printer's portrait or landscape geometry, which changes dpi and
    // paper and hence the line measure.
    DruckerAuffrischen();
    mass_ = Mass(font_);
    emit BlattGeaendert();
}

void TPagePrinter::SetPrintToFile(bool wert) {
    // Here an unchanged value returns before the printing check, so setting it again during a
    // document does not throw.
    if (wert == printToFile_)
        return;
    if (druckt_)
        throw EPagePrinter(Meldung("Can't change PrintToFile while printing"));
    printToFile_ = wert;
}

void TPagePrinter::SetFileName(const QString& wert) {
    const QString neu = wert.trimmed();
    // Compared after trimming, so " a " equals "a" and counts as no change.
    if (neu == fileName_)
        return;
    if (druckt_)
        throw EPagePrinter(Meldung("Can't change FileName while printing"));
    fileName_ = neu;
}

// --- The document ---

void TPagePrinter::KeinDokument(const char* wo) const {
    // wo names the calling operation in the message.
    if (!druckt_)
        throw EPagePrinter(QStringLiteral("Printing not in progress (%1)").arg(wo));
}

const TSeitenBild& TPagePrinter::Page(int nummer) const {
    // Page numbers are 1-based.
    if (nummer < 1 || nummer > PageCount())
        throw EPagePrinter(QStringLiteral("PageNumber must be between 1 and %1").arg(PageCount()));
    return *seiten_[nummer - 1];
}

std::vector<std::shared_ptr<const TSeitenBild>> TPagePrinter::Pages() const {
    // The callers get their own vector of shared pointers to the same page images, read-only.
    return {seiten_.begin(), seiten_.end()};
}

TBlatt TPagePrinter::Blatt() const {
    // Sheet size in device pixels, margins converted to inches.
    return {geo_, QSize(UnitToDevX(PapierBreite()), UnitToDevY(PapierHoehe())),
            QMarginsF(InZoll(marginLeft_), InZoll(marginTop_), InZoll(marginRight_),
                      InZoll(marginBottom_))};
}

void TPagePrinter::BeginDoc() {
    if (druckt_)
        throw EPagePrinter(Meldung("Printing in progress"));
    // Printer, margins, line measure and friendly texts are refreshed here, so each document uses
    // the printer state of its start.
    DruckerAuffrischen();
    KlemmeRaender();
    mass_ = Mass(font_);
    KopfNeu();
    FussNeu();

    // A text file that cannot be created leaves the pages of the last document as they are.
    datei_ = printToFile_ ? std::make_unique<TTextdatei>(fileName_) : nullptr;
    seiten_.clear();
    canvas_.ziel_ = nullptr;
    // Only picture mode records page images; in text-file mode the canvas has no target and lines
    // are dropped.
    if (!datei_)
        NeuesSeitenbild();
    // druckt_ is set before StartPage, whose header, footer and OnNewPage callback already belong
    // to the document.
    druckt_ = true;
    seite_ = 1;
    emit DokumentGeaendert();
    StartPage();
}

void TPagePrinter::NeuesSeitenbild() {
    // The page image covers the sheet from the printer's border on, so its origin is the printable
    // corner.
    const QSize groesse(UnitToDevX(PapierBreite() - VersatzLinks()),
                        UnitToDevY(PapierHoehe() - VersatzOben()));
    seiten_.push_back(std::make_shared<TSeitenBild>(groesse, geo_.dpiX, geo_.dpiY));
    canvas_.ziel_ = seiten_.back().get();
    // Each new page starts with the body font on the canvas.
    canvas_.font_ = font_;
    canvas_.dpiY_ = geo_.dpiY;
}

int TPagePrinter::NewPage() {
    KeinDokument("NewPage");
    // In text-file mode a page end goes to the file instead of a new image.
    if (datei_)
        datei_->Seitenende();
    else
        NeuesSeitenbild();
    ++seite_;
    StartPage();
    return seite_;
}

void TPagePrinter::EndDoc() {
    KeinDokument("EndDoc");
    // druckt_ clears first, so properties can change again; in text-file mode the file is closed
    // and the page counter and signal are left alone.
    druckt_ = false;
    canvas_.ziel_ = nullptr;
    if (datei_) {
        const auto datei = std::move(datei_);
        datei->Abschliessen();
        return;
    }
    seite_ = 1;
    emit DokumentGeaendert();
}

int TPagePrinter::NewLine() {
    KeinDokument("NewLine");
    return Vorschub(mass_.hoehe, false);
}

// One line further down. The header and footer and a text file never break a page; a table line
// is placed only where a further full line would still fit below it.
int TPagePrinter::Vorschub(int hoehe, bool kopfFuss) {
    // y_ is the top of the next line, measured from the usable area's top.
    y_ += hoehe;
    if (datei_ || kopfFuss) {
        if (datei_)
            datei_->Zeilenende();
        ++lineNumber_;
    } else if (y_ + hoehe < UsableHeightPx()) {
        ++lineNumber_;
    } else {
        // NewPage resets y_ and the line number through StartPage.
        NewPage();
    }
    // OnNewLine fires after every advance, also after a page break.
    if (OnNewLine)
        OnNewLine();
    return lineNumber_;
}

void TPagePrinter::StartPage() {
    // Reset before OnNewPage, so the callback starts at the top of the usable area.
    y_ = 0;
    lineNumber_ = 0;
    if (OnNewPage)
        OnNewPage();

    // The header sits centred in the top margin and the footer in the bottom one, each in its
    // own format and font and without the grid; the table goes on where OnNewPage left it.
    const long long y = y_;
    // Header and footer move y_ and the line number; both are restored below so body lines keep
    // their place.
    const int zeile = lineNumber_;
    if (!header_.isEmpty()) {
        const Zeilenmass mass = Mass(headerFont_);
        const double rand = (pageBorders_ & pbTop) ? marginTop_ - pageBorderOffset_ : marginTop_;
        y_ = (UnitToDevY(rand) - mass.hoehe) / 2 - UnitToDevY(marginTop_);
        // Never above the printable corner: y_ -TopPx is absolute y 0.
        y_ = std::max<long long>(y_, -TopPx());
        Zeile(header_, Satz{headerFormat_, headerFont_, false, mass, true});
    }
    if (!footer_.isEmpty()) {
        const Zeilenmass mass = Mass(footerFont_);
        const long long nutzbar = UsableHeightPx();
        // Centred between the usable bottom and the sheet's bottom margin, or between the bottom
        // border line and that margin when the border is drawn.
        if (pageBorders_ & pbBottom)
            y_ = UnitToDevY(pageBorderOffset_) + nutzbar +
                 (UnitToDevY(marginBottom_ - pageBorderOffset_) - mass.hoehe) / 2;
        else
            y_ = nutzbar + (UnitToDevY(marginBottom_) - mass.hoehe) / 2;
        const long long druckbar = UnitToDevY(DruckbareHoehe());
        // Pulled up when it would run past the printable height.
        if (TopPx() + y_ + mass.hoehe > druckbar)
            y_ = druckbar - TopPx() - mass.hoehe;
        Zeile(footer_, Satz{footerFormat_, footerFont_, false, mass, true});
    }
    y_ = y;
    lineNumber_ = zeile;
    // The canvas gets the body font back after the header and footer.
    canvas_.font_ = font_;
    if (OnNewLine)
        OnNewLine();

    // The borders, and the pen the page leaves for free drawing.
    const int stift = (geo_.dpiY / 300) * 2;
    canvas_.pen_.Width = stift;
    const int rx = UnitToDevX(pageBorderOffset_);
    const int ry = UnitToDevY(pageBorderOffset_);
    // The border rectangle lies pageBorderOffset_ outside the usable area on every side.
    const long long links = LeftPx() - rx;
    const long long rechts = (long long)LeftPx() + UsableWidthPx() + rx;
    const long long oben = TopPx() - ry;
    const long long unten = (long long)TopPx() + UsableHeightPx() + ry;
    if (pageBorders_ & pbTop)
        Linie(links, oben, rechts, oben, stift);
    if (pageBorders_ & pbBottom)
        Linie(links, unten, rechts, unten, stift);
    if (pageBorders_ & pbLeft)
        Linie(links, oben, links, unten, (geo_.dpiX / 300) * 2);
    if (pageBorders_ & pbRight)
        Linie(rechts, oben, rechts, unten, (geo_.dpiX / 300) * 2);
}

void TPagePrinter::Linie(long long x1, long long y1, long long x2, long long y2, int breite) {
    // Without a page image, as in text-file mode, lines are dropped.
    if (!canvas_.ziel_)
        return;
    // Square caps and mitre joins keep line ends and corners square.
    QPen stift(canvas_.pen_.Color, breite, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    canvas_.ziel_->Hinzufuegen(LinienBefehl{
        QPolygon({QPoint(Klemme(x1), Klemme(y1)), QPoint(Klemme(x2), Klemme(y2))}), stift});
}

void TPagePrinter::ZellRahmen(long long x, int breite, const Zeilenmass& mass, bool oben,
                              bool seiten, bool unten) {
    // The box starts the external leading above the text's top, so the leading lies inside the
    // box.
    const long long y = (long long)TopPx() + y_ - mass.durchschuss;
    const int waagrecht = (geo_.dpiY / 300) * 2;
    const int senkrecht = (geo_.dpiX / 300) * 2;
    // Zeile asks for the top edge only on a cell's first line, the sides on every line and the
    // bottom once after the last.
    if (oben)
        Linie(x, y, x + breite, y, waagrecht);
    if (seiten) {
        Linie(x, y, x, y + mass.hoehe, senkrecht);
        Linie(x + breite, y, x + breite, y + mass.hoehe, senkrecht);
    }
    if (unten)
        Linie(x, y + mass.hoehe, x + breite, y + mass.hoehe, waagrecht);
}

// The number of characters of the cell's text that go on this line: the whole text if it fits,
// otherwise the longest prefix that fits, found by doubling and then halving its length, so a
// line costs O(log n) measurements. A column narrower than the first character still gets that
// one character. fenster holds the first characters of the text (one more than can be tried).
int TPagePrinter::Einpassen(QStringView fenster, qsizetype gesamt, int breite, const QFont& schrift,
                            int& textbreite) const {
    auto& drucker = drucker_;
    textbreite = -1;
    // No character is narrower than a quarter pixel: a text longer than this never fits, which
    // keeps a cell of zero-width characters from being measured whole on every line.
    const qsizetype grenze = 4LL * std::max(breite, 0) + 8;
    // E.g. breite 100 allows at most 408 characters to be tried.
    const qsizetype versuchbar = std::min(gesamt, grenze);
    auto passt = [&](qsizetype n) {
        return drucker.Textbreite(schrift, fenster.left(n)) <= breite;
    };

    qsizetype gut = 0;                   // longest prefix known to fit
    qsizetype schlecht = versuchbar + 1; // shortest prefix known not to fit
    // When the whole text can be tried it is measured once first, so a fitting cell costs a single
    // measurement.
    if (gesamt == versuchbar) {
        const int ganz = drucker.Textbreite(schrift, fenster.left(gesamt));
        if (ganz <= breite) {
            textbreite = ganz;
            return int(gesamt);
        }
        // The whole text is known too wide, which bounds the search.
        schlecht = gesamt;
    }
    // Doubling 1, 2, 4, 8, 16 until a prefix fails or the bound is reached; e.g. if 13 characters
    // fit, 16 fails.
    for (qsizetype n = 1; n < schlecht; n *= 2) {
        if (!passt(n)) {
            schlecht = n;
            break;
        }
        gut = n;
    }
    // Bisection keeps gut fitting and schlecht failing until they are adjacent; e.g. 8 and 16 try
    // 12 (fits), 14 (fails), 13 (fits), giving 13.
    while (schlecht - gut > 1) {
        const qsizetype mitte = gut + (schlecht - gut) / 2;
        (passt(mitte) ? gut : schlecht) = mitte;
    }
    // At least one character per line so a narrow column still advances; a surrogate pair cut in
    // two is kept whole by stepping back, or forward when it is the first character.
    qsizetype n = std::max<qsizetype>(gut, 1);
    // Never between the two halves of a surrogate pair.
    if (n < fenster.size() && fenster[n - 1].isHighSurrogate() && fenster[n].isLowSurrogate())
        n = n > 1 ? n - 1 : n + 1;
    // With word wrap and text left after n, the break moves back to just after the last blank or
    // control character; a line without any keeps the hard cut.
    if (wordWrap_ && n < gesamt && n < fenster.size() && !Steuerzeichen(fenster[n])) {
        qsizetype i = n - 1;
        while (i >= 0 && !Steuerzeichen(fenster[i]))
            --i;
        if (i >= 0)
            n = i + 1;
    }
    return int(n);
}

void TPagePrinter::NaechsterTeil(Zelle& zelle, int breite, const QFont& schrift, bool erste,
                                 QString& teil, int& textbreite) const {
    // Nothing is written once the cell is empty, or without word wrap after the first line, so
    // such a cell gets one line cut to its column.
    teil.clear();
    textbreite = 0;
    const qsizetype gesamt = zelle.Laenge();
    if (gesamt == 0 || (!wordWrap_ && !erste))
        return;
    const qsizetype grenze = 4LL * std::max(breite, 0) + 8;
    // Only the first grenze + 1 characters are copied, so a long cell is never copied whole.
    const QString fenster = zelle.Anfang(std::min(gesamt, grenze + 1));
    const int n = Einpassen(fenster, gesamt, breite, schrift, textbreite);
    teil = fenster.left(n);
    if (!wordWrap_) {
        // Without word wrap the rest of the cell is discarded.
        zelle = Zelle();
        return;
    }
    zelle.Verbrauche(n);
    // A line feed inside the fitted part ends the line there; the width becomes unknown (-1) and
    // is measured by the caller.
    const qsizetype lf = teil.indexOf(u'\n');
    if (lf >= 0) {
        QString danach = teil.mid(lf + 1);
        teil.truncate(lf);
        textbreite = -1;
        // The text after the feed goes back in front of the cell, with a blank between it and what
        // remains when both are non-empty.
        if (!danach.isEmpty() && zelle.Laenge() > 0)
            danach += u' ';
        zelle.kopf.prepend(danach);
    }
}

void TPagePrinter::WriteLine(const QString& text) {
    KeinDokument("WriteLine");
    // Body lines use the table format, body font, grid setting and line measure.
    Zeile(text, Satz{tableFormat_, font_, tableGrid_, mass_, false});
}

void TPagePrinter::Zeile(const QString& text, const Satz& satz) {
    struct Spalte {
        Spaltenformat format;
        int breite = 0;
        bool gitter = false;
        Zelle zelle;
    };
    // Texts and formats are split on the same separator; the format decides the columns, so extra
    // texts are ignored and missing ones leave empty cells.
    const QStringList texte = text.split(tokenSeparator_);
    const QList<QStringView> formate = QStringView(satz.format).split(tokenSeparator_);
    // The macro values are fixed once, so every wrapped line of the row shows the line and page
    // number of its start.
    const Makrowerte makros{lineNumber_, seite_, Title()};
    std::vector<Spalte> spalten;
    spalten.reserve(formate.size());
    for (qsizetype i = 0; i < formate.size(); ++i) {
        Spalte s;
        s.format = LiesSpaltenformat(formate[i], defaultColWidth_);
        // A negative width gives the column's size but switches off its grid.
        s.breite = UnitToDevX(std::abs(s.format.breite));
        s.gitter = satz.gitter && s.format.breite >= 0;
        if (i < texte.size())
            s.zelle.text = ErsetzeMakros(texte[i], makros, uhr_);
        spalten.push_back(std::move(s));
    }

    const QFont schrift = SchriftInPixeln(satz.font, geo_.dpiY);
    const int aufstieg = drucker_.Metrik(schrift).aufstieg;
    const QColor farbe = satz.font.Color;
    // Inset of 6 pixels per full 300 dpi, e.g. 12 at 600 dpi.
    const int einzug = (geo_.dpiX / 300) * 6;
    // Text-file mode turns pixel gaps into blanks of the font's blank width, at least 1 so the
    // division below never divides by zero.
    const int leer = datei_ ? std::max(1, drucker_.Textbreite(schrift, u" ")) : 1;

    QString teil;
    // Each pass writes one line of every column; passes go on while any cell still has text.
    for (bool erste = true;; erste = false) {
        long long x = LeftPx();
        bool rest = false;
        for (Spalte& s : spalten) {
            const int w = s.breite;
            int tb = 0;
            NaechsterTeil(s.zelle, w, schrift, erste, teil, tb);
            rest = rest || s.zelle.Laenge() > 0;
            if (tb < 0)
                tb = drucker_.Textbreite(schrift, teil);
            long long dx = 0;
            // Right alignment puts the text's end at the column's end, centring halves the spare
            // width; e.g. w 300 and tb 100 give 200 and 100.
            if (s.format.ausrichtung == Ausrichtung::Rechts)
                dx = (long long)w - tb;
            else if (s.format.ausrichtung == Ausrichtung::Mitte)
                dx = ((long long)w - tb) / 2;
            // The inset applies only when the text is narrower than the column less the inset, so
            // a full cell is not pushed over its edge.
            if (tb < (long long)w - einzug) {
                if (s.format.ausrichtung == Ausrichtung::Links)
                    dx += einzug;
                else if (s.format.ausrichtung == Ausrichtung::Rechts)
                    dx -= einzug;
            }
            if (datei_) {
                // E.g. dx 60, w 300, tb 100 and blank width 20 give 3 blanks before and 7 after.
                const long long davor = std::max(0LL, dx / leer);
                const long long danach = std::max(0LL, ((long long)w - dx - tb) / leer);
                datei_->Zelle(int(std::min(davor, MeisteLeerzeichen)), teil,
                              int(std::min(danach, MeisteLeerzeichen)));
            } else if (canvas_.ziel_ && !teil.isEmpty()) {
                // Placed at the line's top in page-image coordinates; the ascent travels with the
                // command.
                canvas_.ziel_->Hinzufuegen(TextBefehl{QPoint(Klemme(x + dx), Klemme(TopPx() + y_)),
                                                      aufstieg, teil, schrift, farbe});
            }
            // The top edge is drawn only on the row's first line.
            if (s.gitter)
                ZellRahmen(x, w, satz.mass, erste, true, false);
            x += w;
        }
        if (!rest)
            break;
        // Advance between wrapped lines of the same row; header and footer never break a page
        // here.
        Vorschub(satz.mass.hoehe, satz.kopfFuss);
    }
    // Bottom edges are drawn once, below the row's last line.
    if (satz.gitter) {
        long long x = LeftPx();
        for (const Spalte& s : spalten) {
            if (s.gitter)
                ZellRahmen(x, s.breite, satz.mass, false, false, true);
            x += s.breite;
        }
    }
    // Body rows and text-file rows advance after the row; header and footer in picture mode leave
    // y_ alone, which StartPage restores anyway.
    if (!satz.kopfFuss || datei_)
        Vorschub(satz.mass.hoehe, satz.kopfFuss);
}

} // namespace report
