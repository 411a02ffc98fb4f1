// The document side of the PDF writer: properties, the file with its objects, pages, fonts,
// cross-reference table and trailer.
#include "report/PdfBox.h"

#include "platform/Pfade.h"
#include "platform/Shell.h"
#include "platform/Uhr.h"
#include "report/PdfMetriken.h"
#include "report/PdfPapier.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cmath>

namespace report {
namespace {

// Every property change of an open document fails with this message.
const char* const NichtWaehrendDesDrucks = "Can't modify property when printing";

// Gives "meldung: detail", or meldung alone when detail is empty.
QString MitDetail(const QString& meldung, const QString& detail) {
    return detail.isEmpty() ? meldung : meldung + QStringLiteral(": ") + detail;
}

// When the units differ, the value is converted to points if the target is luPoint and from points
// otherwise, at 72 points to 254 tenths; example: 2100 tenths gives 2100 * 72 / 254 = 595.27,
// rounded to 595.
int Umrechnen(int wert, TLengthUnit von, TLengthUnit nach) {
    if (von == nach)
        return wert;
    return static_cast<int>(
        std::lround(nach == luPoint ? wert * 72.0 / 254.0 : wert * 254.0 / 72.0));
}

// The name is compared case-insensitively against three symbol fonts.
bool IstSymbolSchrift(const QString& name) {
    for (const char* s : {"Symbol", "Wingdings", "Webdings"})
        if (name.compare(QLatin1StringView(s), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Builds the PDF font-descriptor flag bits: 4 symbolic or 32 nonsymbolic, plus 2 serif, 8 script
// and 64 italic. Example: an upright, non-symbol font of the Roman family gives 32 + 2 = 34. A
// Decorative one gets both 2 and 8.
int Flags(const PdfSchriftMetrik& m, const QString& name, bool kursiv) {
    int flags = IstSymbolSchrift(name) ? 4 : 32;
    const SchriftFamilie f = m.familie;
    if (f == SchriftFamilie::Roman || f == SchriftFamilie::Modern ||
        f == SchriftFamilie::Decorative)
        flags += 2;
    if (f == SchriftFamilie::Script || f == SchriftFamilie::Decorative)
        flags += 8;
    if (kursiv)
        flags += 64;
    return flags;
}

QByteArray Zahl(long long wert) {
    return QByteArray::number(wert);
}

} // namespace

// The exception's text is the joined message, while message and detail stay available separately.
PdfFehler::PdfFehler(const QString& meldung, const QString& detail)
    : platform::Fehler(MitDetail(meldung, detail)), meldung_(meldung), detail_(detail) {}

// The canvas is built last and given this box, which it draws into.
TPdfBox::TPdfBox(const platform::Uhr& uhr, platform::Shell& shell)
    : uhr_(uhr),
      shell_(shell), nonEmbeddedFonts_{QStringLiteral("Arial"), QStringLiteral("Courier New"),
                                       QStringLiteral("Symbol"), QStringLiteral("Times New Roman")},
      canvas_(*this) {}

// A document still open when the box dies is discarded, so its temporary file never replaces the
// target.
TPdfBox::~TPdfBox() {
    if (datei_)
        datei_->cancelWriting();
}

// --- properties -------------------------------------------------------------------------------

void TPdfBox::PruefeGeschlossen(const char* eigenschaft, bool seitenEigenschaft) {
    // A closed document accepts any change. For an open one, Scheitere first abandons the document
    // in progress and then throws.
    if (!offen_)
        return;
    QString detail = QString::fromLatin1(eigenschaft);
    if (seitenEigenschaft)
        detail += QStringLiteral(" (use NewSection method)");
    Scheitere(QString::fromLatin1(NichtWaehrendDesDrucks), detail);
}

void TPdfBox::SetFileName(const QString& wert) {
    PruefeGeschlossen("FileName");
    fileName_ = wert;
}
void TPdfBox::SetTitle(const QString& wert) {
    PruefeGeschlossen("Title");
    title_ = wert;
}
void TPdfBox::SetAuthor(const QString& wert) {
    PruefeGeschlossen("Author");
    author_ = wert;
}
void TPdfBox::SetSubject(const QString& wert) {
    PruefeGeschlossen("Subject");
    subject_ = wert;
}
void TPdfBox::SetKeywords(const QString& wert) {
    PruefeGeschlossen("Keywords");
    keywords_ = wert;
}
void TPdfBox::SetProducer(const QString& wert) {
    PruefeGeschlossen("Producer");
    producer_ = wert;
}

void TPdfBox::SetLengthUnit(TLengthUnit wert) {
    PruefeGeschlossen("LengthUnit");
    // The stored page size is converted into the new unit so that the sheet keeps its physical
    // size.
    pageWidth_ = Umrechnen(pageWidth_, lengthUnit_, wert);
    pageHeight_ = Umrechnen(pageHeight_, lengthUnit_, wert);
    lengthUnit_ = wert;
}

void TPdfBox::SetPageWidth(int wert) {
    PruefeGeschlossen("PageWidth", true);
    pageWidth_ = wert;
    // An explicit dimension no longer matches a named paper, hence "Custom".
    paperSizeName_ = QStringLiteral("Custom");
}

void TPdfBox::SetPageHeight(int wert) {
    PruefeGeschlossen("PageHeight", true);
    pageHeight_ = wert;
    paperSizeName_ = QStringLiteral("Custom");
}

void TPdfBox::SetPaperSizeName(const QString& wert) {
    PruefeGeschlossen("PaperSizeName", true);
    // "Custom", in any case, keeps the current size and only sets the name.
    if (wert.compare(QLatin1StringView("Custom"), Qt::CaseInsensitive) == 0) {
        paperSizeName_ = QStringLiteral("Custom");
        return;
    }
    const PdfPapier* papier = SuchePapier(wert);
    if (!papier)
        Scheitere(QStringLiteral("Invalid property value"), QStringLiteral("PaperSizeName"));
    // Paper table sizes are in tenths and are converted to the document's unit; an unknown name
    // has already thrown.
    int breite = Umrechnen(papier->breite, luTenth, lengthUnit_);
    int hoehe = Umrechnen(papier->hoehe, luTenth, lengthUnit_);
    // A landscape document keeps its orientation when it is given a paper size.
    if (orientation_ == poLandscape)
        std::swap(breite, hoehe);
    pageWidth_ = breite;
    pageHeight_ = hoehe;
    paperSizeName_ = QString::fromLatin1(papier->name);
}

void TPdfBox::SetOrientation(TPrinterOrientation wert) {
    PruefeGeschlossen("Orientation", true);
    // Swapping only on a change keeps a repeated call from turning the sheet back.
    if (wert != orientation_)
        std::swap(pageWidth_, pageHeight_);
    orientation_ = wert;
}

void TPdfBox::SetEmbedFonts(bool wert) {
    PruefeGeschlossen("EmbedFonts");
    embedFonts_ = wert;
}
void TPdfBox::SetNonEmbeddedFonts(const QStringList& wert) {
    PruefeGeschlossen("NonEmbeddedFonts");
    nonEmbeddedFonts_ = wert;
}
void TPdfBox::SetImageCompressMode(TImageCompressMode wert) {
    PruefeGeschlossen("ImageCompressMode");
    imageCompressMode_ = wert;
}
void TPdfBox::SetJpegQuality(int wert) {
    PruefeGeschlossen("JpegQuality");
    jpegQuality_ = wert;
}
void TPdfBox::SetSmartStretchDraw(bool wert) {
    PruefeGeschlossen("SmartStretchDraw");
    smartStretchDraw_ = wert;
}
void TPdfBox::SetWantShow(bool wert) {
    PruefeGeschlossen("WantShow");
    wantShow_ = wert;
}

// --- failure and abandonment ------------------------------------------------------------------

void TPdfBox::Scheitere(QString meldung, QString detail) {
    // Abandoning first means no half-written document survives the exception.
    Verwerfen();
    throw PdfFehler(meldung, detail);
}

void TPdfBox::Verwerfen() {
    // Without an open document nothing is reset, and Scheitere just throws.
    if (!offen_)
        return;
    // The temporary file goes; nothing remains under the target's name.
    datei_->cancelWriting();
    datei_.reset();
    offen_ = false;
    // Marks the abandonment so that a later NewPage is ignored instead of failing again.
    verworfen_ = true;
    // The reset runs in a destructor so that it also happens when OnAbort throws. OnAbort still
    // sees the pages and fonts of the abandoned document, but no longer its file.
    struct Aufraeumen {
        TPdfBox& box;
        ~Aufraeumen() {
            box.DokumentZuruecksetzen();
            box.canvas_.Zuruecksetzen();
        }
    } aufraeumen{*this};
    if (OnAbort)
        OnAbort();
}

// Clears everything of one document. The properties, zieldatei_, verworfen_ and the font-metric
// stand are kept.
void TPdfBox::DokumentZuruecksetzen() {
    offen_ = false;
    datei_.reset();
    position_ = 0;
    offsets_.clear();
    seiten_.clear();
    seite_ = 0;
    inhalt_.Freigeben();
    fonts_.clear();
    schriftWahlen_.clear();
    kennung_.clear();
    canvas_.grids_.clear();
}

// --- the file ---------------------------------------------------------------------------------

QString TPdfBox::AufgeloesterName() const {
    // An empty FileName takes the default name. A bare name without a slash or backslash is placed
    // by platform::ProgrammDatei, and any other path is made absolute and cleaned.
    const QString name = fileName_.isEmpty() ? StandardDateiName() : fileName_;
    if (!name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')))
        return platform::ProgrammDatei(name);
    return QDir::cleanPath(QFileInfo(name).absoluteFilePath());
}

void TPdfBox::Schreibe(const QByteArray& bytes) {
    Schreibe(bytes.constData(), bytes.size());
}

void TPdfBox::Schreibe(const char* bytes, qint64 laenge) {
    // A short write abandons the document. position_ advances only after a full write, because
    // object offsets are taken from it.
    if (datei_->write(bytes, laenge) != laenge)
        Scheitere(QStringLiteral("File write error, or disk full"));
    position_ += laenge;
}

int TPdfBox::NeuesObjekt(QByteArray& puffer) {
    // The buffer goes to the file next at position_, so the object starts at position_ plus what
    // the buffer already holds. Anything written in between would make the offset wrong. Numbers
    // start at 1.
    offsets_.push_back(position_ + puffer.size());
    const int nummer = static_cast<int>(offsets_.size());
    puffer += Zahl(nummer) + " 0 obj\n";
    return nummer;
}

void TPdfBox::ReserviertesObjekt(int nummer, QByteArray& puffer) {
    // Fills the offset slot of a number reserved earlier, here 2 and 3, without taking a new
    // number.
    offsets_[static_cast<size_t>(nummer - 1)] = position_ + puffer.size();
    puffer += Zahl(nummer) + " 0 obj\n";
}

QByteArray TPdfBox::Referenz(int nummer) const {
    return Zahl(nummer) + " 0 R";
}

QString TPdfBox::Dokumentkennung(const QDateTime& jetzt, const QString& dateiName) {
    // Days since 1899-12-30 plus the fraction of the day, both times 10000 and rounded. Example:
    // day 45000 at noon gives 450000000 + 5000 = 450005000.
    const qint64 tage = QDate(1899, 12, 30).daysTo(jetzt.date());
    const double anteil = jetzt.time().msecsSinceStartOfDay() / 86400000.0;
    QString kennung = QString::number(std::llround(tage * 10000.0 + anteil * 10000.0));
    // Adds the letters among the characters at indices 2, 5, 8 and so on; "/tmp/ab.pdf"
    // contributes 'm', 'a' and 'p'.
    for (qsizetype i = 2; i < dateiName.size(); i += 3) {
        const char16_t c = dateiName[i].unicode();
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            kennung += QChar(c);
    }
    return kennung;
}

void TPdfBox::BeginDoc() {
    // A second BeginDoc abandons the document already open before throwing.
    if (offen_)
        Scheitere(QStringLiteral("PDF document already open"));
    verworfen_ = false;
    if (pageHeight_ <= 0)
        Scheitere(QStringLiteral("Invalid property value"), QStringLiteral("PageHeight"));
    if (pageWidth_ <= 0)
        Scheitere(QStringLiteral("Invalid property value"), QStringLiteral("PageWidth"));

    // Every failure up to the open below throws while offen_ is still false, so Scheitere leaves
    // the state untouched.
    const QString ziel = AufgeloesterName();
    // A file of the target's name from an earlier run goes first: after a failed document no
    // old evaluation remains that could be taken for the new one. The new one is written to a
    // temporary file and renamed into place only when complete.
    const QFileInfo zielInfo(ziel);
    if ((zielInfo.exists() || zielInfo.isSymLink()) &&
        (zielInfo.isDir() || !QFileInfo(zielInfo.absolutePath()).isWritable() ||
         !QFile::remove(ziel)))
        Scheitere(QStringLiteral("File locked"), ziel);
    auto datei = std::make_unique<QSaveFile>(ziel);
    // No direct write: the target's name is reached only by renaming the complete temporary file
    // at commit.
    datei->setDirectWriteFallback(false);
    if (!datei->open(QIODevice::WriteOnly))
        Scheitere(QStringLiteral("Can't open file"), ziel);

    const QDateTime jetzt = uhr_.Jetzt();
    zieldatei_ = ziel;
    datei_ = std::move(datei);
    offen_ = true;
    position_ = 0;
    offsets_.clear();
    // Grids defined after an abandoned document do not carry over into this one.
    canvas_.grids_.clear();
    kennung_ = Dokumentkennung(jetzt, ziel);

    QByteArray puffer = "%PDF-1.3\n";
    NeuesObjekt(puffer);
    puffer += "<<\n";
    // The quoted 'D:' is a literal, giving the PDF date form D:yyyyMMddHHmmss.
    puffer +=
        "/CreationDate" + PdfText(jetzt.toString(QStringLiteral("'D:'yyyyMMddHHmmss"))) + "\n";
    puffer += "/Title" + PdfText(title_) + "\n";
    if (!author_.isEmpty())
        puffer += "/Author" + PdfText(author_) + "\n";
    if (!subject_.isEmpty())
        puffer += "/Subject" + PdfText(subject_) + "\n";
    if (!keywords_.isEmpty())
        puffer += "/Keywords" + PdfText(keywords_) + "\n";
    puffer += "/Producer" +
              PdfText(producer_.isEmpty() ? QStringLiteral("Tarvex PDF writer") : producer_) + "\n";
    puffer += ">>\nendobj\n";
    Schreibe(puffer);
    // 2: the page tree, 3: the resources, both written at the end; 4 is never written.
    offsets_.resize(4, 0);

    seite_ = 0;
    if (OnStart)
        OnStart();
    // With seite_ at 0, nothing is written yet; page 1 begins.
    BeginneSeite();
}

void TPdfBox::NewPage() {
    if (!offen_) {
        // After an abandonment, NewPage does nothing, so a caller's loop does not fail a second
        // time; never opened, it throws.
        if (verworfen_)
            return;
        Scheitere(QStringLiteral("Document not opened"));
    }
    BeginneSeite();
}

void TPdfBox::BeginneSeite() {
    // The page being left is written only now; the first call has no page before it.
    if (seite_ > 0)
        SchreibeSeite();
    // Grid definitions stay, but their rows start again on the new page.
    for (auto& [name, grid] : canvas_.grids_)
        grid.Rows.clear();
    ++seite_;
    // A long document keeps the window alive: one round of pending events per page.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
    // OnNewPage runs with seite_ already holding the new page's number.
    if (OnNewPage)
        OnNewPage();
}

void TPdfBox::SchreibeSeite() {
    // The content goes to the file straight from its buffer, between the stream's head and end.
    QByteArray puffer;
    const int inhalt = NeuesObjekt(puffer);
    // /Length is the exact byte count of the content buffer, written right after "stream\n".
    puffer += "<<\n/Length " + Zahl(static_cast<long long>(inhalt_.Groesse())) + "\n>>\nstream\n";
    Schreibe(puffer);
    Schreibe(inhalt_.Daten(), static_cast<qint64>(inhalt_.Groesse()));
    puffer = "endstream\nendobj\n";
    const int seite = NeuesObjekt(puffer);
    puffer += "<<\n/Type/Page\n/Parent " + Referenz(2) + "\n";
    // The page size is scaled by K() into the file's coordinates for the MediaBox.
    puffer +=
        "/MediaBox[ 0 0 " + PdfZahl(pageWidth_ * K()) + " " + PdfZahl(pageHeight_ * K()) + " ]\n";
    puffer += "/Contents " + Referenz(inhalt) + "\n>>\nendobj\n";
    Schreibe(puffer);
    // Page object numbers are collected in order for the page tree's /Kids.
    seiten_.push_back(seite);
    inhalt_.Leeren();
}

void TPdfBox::EndDoc() {
    // Closed means never opened, already finished or abandoned; then EndDoc does nothing.
    if (!offen_)
        return;
    SchreibeSeite();

    QByteArray puffer;
    // The catalog takes the next free number, while the page tree and resources fill the reserved
    // slots 2 and 3.
    const int katalog = NeuesObjekt(puffer);
    puffer += "<<\n/Type/Catalog\n/Pages " + Referenz(2) + "\n>>\nendobj\n";

    ReserviertesObjekt(2, puffer);
    puffer += "<<\n/Type/Pages\n/Kids[\n";
    for (const int seite : seiten_)
        puffer += Referenz(seite) + "\n";
    puffer += "]\n/Count " + Zahl(static_cast<long long>(seiten_.size())) + "\n";
    puffer += "/Resources " + Referenz(3) + "\n>>\nendobj\n";

    ReserviertesObjekt(3, puffer);
    puffer += "<<\n/ProcSet[/PDF/Text/ImageC]\n/Font<<\n";
    // Each font is listed as /F plus its index in fonts_, the same name its font object carries.
    for (size_t i = 0; i < fonts_.size(); ++i)
        puffer += "/F" + Zahl(static_cast<long long>(i)) + " " + Referenz(fonts_[i].objekt) + "\n";
    puffer += ">>\n>>\nendobj\n";

    const qint64 xref = position_ + puffer.size();
    const auto anzahl = static_cast<long long>(offsets_.size());
    // The table has one entry for object 0 plus one per number. Each entry, with its \r\n, is 20
    // bytes.
    puffer += "xref\n0 " + Zahl(anzahl + 1) + "\n0000000000 65535 f\r\n";
    for (size_t i = 0; i < offsets_.size(); ++i) {
        // The reserved object 4 is never written; strict readers accept it only as a free entry.
        if (i == 3 && offsets_[i] == 0)
            puffer += "0000000000 00000 f\r\n";
        else
            puffer += QByteArray::number(offsets_[i]).rightJustified(10, '0') + " 00000 n\r\n";
    }
    puffer += "trailer\n<<\n/Size " + Zahl(anzahl + 1) + "\n/Root " + Referenz(katalog) + "\n";
    puffer += "/Info " + Referenz(1) + "\n";
    const QByteArray kennung = kennung_.toLatin1();
    // The same identifier serves as both parts of /ID.
    puffer += "/ID[(" + kennung + ")(" + kennung + ")]\n>>\n";
    puffer += "startxref\n" + Zahl(xref) + "\n%%EOF\n";
    Schreibe(puffer);

    // commit() takes no notice when the last buffered bytes cannot be written and would leave a
    // cut file under the target's name: they are flushed first.
    if (!datei_->flush() || !datei_->commit())
        Scheitere(QStringLiteral("File write error, or disk full"));
    datei_.reset();
    // The file is complete under the target's name from here on; a failing OnEnd no longer
    // abandons it.
    offen_ = false;
    const QString ziel = zieldatei_;
    {
        // The reset runs after OnEnd even when it throws. OnEnd still sees the finished document's
        // pages and fonts.
        struct Aufraeumen {
            TPdfBox& box;
            ~Aufraeumen() {
                box.DokumentZuruecksetzen();
                box.canvas_.Zuruecksetzen();
            }
        } aufraeumen{*this};
        if (OnEnd)
            OnEnd();
    }
    // zieldatei_ survives the reset, but the name was copied before the callback.
    if (wantShow_) {
        if (!QFileInfo::exists(ziel))
            throw PdfFehler(QStringLiteral("File not found"), ziel);
        shell_.OeffneDatei(ziel);
    }
}

// --- fonts and page content -------------------------------------------------------------------

const TPdfBox::FontEintrag& TPdfBox::Schrift(const TPdfFont& font) {
    // Every text and measurement asks; the table's own key needs the metric lookup by name.
    const int stand = SchriftMetrikStand();
    // The cache of font choices is dropped whenever SchriftMetrikStand reports a different value.
    if (stand != schriftStand_) {
        schriftWahlen_.clear();
        schriftStand_ = stand;
    }
    // The first level matches the font as asked for: name, bold, italic and charset.
    for (const SchriftWahl& w : schriftWahlen_)
        if (w.fett == font.Bold && w.kursiv == font.Italic && w.charset == font.Charset &&
            w.name == font.Name)
            return fonts_[w.eintrag];

    const PdfSchriftMetrik* metrik = SucheSchriftMetrik(font.Name, font.Bold, font.Italic);
    if (!metrik)
        Scheitere(QStringLiteral("This font is not TrueType"), font.Name);
    // Only the ANSI, default and symbol charsets pass. A failure abandons the document like any
    // other, and nothing is cached for it.
    if (font.Charset != ANSI_CHARSET && font.Charset != DEFAULT_CHARSET &&
        font.Charset != SYMBOL_CHARSET)
        Scheitere(QStringLiteral("Font character set not supported"), font.Name);
    const QString name = QString::fromLatin1(metrik->name);
    const QString stil =
        font.Bold ? (font.Italic ? QStringLiteral(",BoldItalic") : QStringLiteral(",Bold"))
                  : (font.Italic ? QStringLiteral(",Italic") : QString());
    // The second level matches the metric's own name, style and charset, so two names that resolve
    // to one metric share one PDF font.
    for (size_t i = 0; i < fonts_.size(); ++i) {
        const FontEintrag& e = fonts_[i];
        if (e.name == name && e.stil == stil && e.charset == font.Charset) {
            schriftWahlen_.push_back({font.Name, font.Bold, font.Italic, font.Charset, i});
            return e;
        }
    }

    const int index = static_cast<int>(fonts_.size());
    QByteArray puffer;
    // The widths array, descriptor and font object are built in one buffer, so their numbers are
    // consecutive and their offsets follow the buffer's layout.
    const int breiten = NeuesObjekt(puffer);
    puffer += "[\n";
    int inZeile = 0;
    // One width per code from the first to the last, 16 per line.
    for (int code = metrik->ersterCode; code <= metrik->letzterCode; ++code) {
        puffer += Zahl(metrik->breiten[code - metrik->ersterCode]) + ' ';
        if (++inZeile == 16) {
            puffer += '\n';
            inZeile = 0;
        }
    }
    if (inZeile > 0)
        puffer += '\n';
    puffer += "]\nendobj\n";

    const int beschreibung = NeuesObjekt(puffer);
    puffer += "<<\n/Type/FontDescriptor\n/FontName/" + PdfName(name) + "\n";
    // Descent is written negated from the stored metric, and CapHeight repeats Ascent.
    puffer += "/Ascent " + Zahl(metrik->ascent) + "\n/Descent " + Zahl(-metrik->descent) + "\n";
    puffer +=
        "/ItalicAngle " + Zahl(metrik->italicAngle) + "\n/CapHeight " + Zahl(metrik->ascent) + "\n";
    puffer += "/Flags " + Zahl(Flags(*metrik, name, font.Italic)) + "\n/FontBBox[0 0 0 0]\n";
    puffer += ">>\nendobj\n";

    const int objekt = NeuesObjekt(puffer);
    puffer += "<<\n/Type/Font\n/Subtype/TrueType\n/Name/F" + Zahl(index) + "\n";
    puffer += "/BaseFont/" + PdfName(name + stil) + "\n/Encoding/WinAnsiEncoding\n";
    puffer += "/FirstChar " + Zahl(metrik->ersterCode) + "\n/LastChar " +
              Zahl(metrik->letzterCode) + "\n";
    puffer += "/Widths " + Referenz(breiten) + "\n/FontDescriptor " + Referenz(beschreibung) +
              "\n>>\nendobj\n";
    Schreibe(puffer);
    fonts_.push_back({name, stil, font.Charset, metrik, objekt});
    schriftWahlen_.push_back({font.Name, font.Bold, font.Italic, font.Charset, fonts_.size() - 1});
    // The returned reference points into fonts_, so it stays valid only until a later call adds a
    // font and the vector may reallocate.
    return fonts_.back();
}

void TPdfBox::Punkt(double x, double y) {
    PdfZahlAnhaengen(inhalt_, x * K());
    inhalt_ += ' ';
    // PDF's origin is at the bottom, so y is measured up from pageHeight_. Example: height 2970
    // and y 250 give (2970 - 250) * K().
    PdfZahlAnhaengen(inhalt_, (pageHeight_ - y) * K());
}

} // namespace report
