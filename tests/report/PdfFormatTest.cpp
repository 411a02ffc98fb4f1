// The PDF syntax pieces: numbers, colours, strings, names; and the paper list and metrics.
#include "report/PdfFormat.h"
#include "report/PdfMetriken.h"
#include "report/PdfPapier.h"

#include <QSet>
#include <cmath>
#include <gtest/gtest.h>
#include <iomanip>
#include <random>
#include <vector>

using namespace report;

// PdfZahl rounds to thousandths, drops trailing zeros and a trailing point, and never prints "-0".
// For example, 2100 * 72 / 254 is 595.2755… and prints as "595.276". 2970 * 72 / 254 is 841.8897…,
// which rounds to 841.890 and prints as "841.89". The value -0.0004 rounds to zero and so loses
// its sign.
TEST(PdfFormat, ZahlHoechstensDreiStellenOhneNullen) {
    const struct {
        double wert;
        const char* text;
    } faelle[] = {
        {2100 * 72.0 / 254.0, "595.276"},
        {2970 * 72.0 / 254.0, "841.89"},
        {192 / 255.0, "0.753"},
        {1, "1"},
        {0, "0"},
        {-0.0004, "0"}, // never "-0"
        {-12.5, "-12.5"},
        {0.1 + 0.2, "0.3"},
        {0.0005, "0.001"},
        {2.9999, "3"},
        {1234567.25, "1234567.25"},
        {-0.0006, "-0.001"},
    };
    // Streaming the input after the check names the failing case in the message.
    for (const auto& f : faelle)
        EXPECT_EQ(PdfZahl(f.wert), QByteArray(f.text)) << f.wert;
}

// The reference lambda and PdfZahl must agree on every value, so any drift in the hand-written
// rounding shows up as a mismatch.
TEST(PdfFormat, ZahlWieGerundetUndAusgeschrieben) {
    // The writer rounds and prints its numbers by hand; here the library's rounding and Qt's
    // number text say what they must give: page coordinates, exact half thousandths, and large
    // values up to where a double no longer has a fraction.
    auto erwartet = [](double wert) {
        // llround rounds halves away from zero: -0.0006 gives -0.6, then -1, then "-0.001", and
        // 0.0005 gives 0.5, then 1, then "0.001".
        const long long t = std::llround(wert * 1000.0);
        // A rounded value of zero returns here, before any sign is added, so tiny negatives print
        // as "0".
        if (t == 0)
            return QByteArray("0");
        // The integer part and a three-digit fraction are built from the absolute value. For
        // example, t = -12500 gives "12.500".
        QByteArray text = QByteArray::number(std::abs(t) / 1000) + '.' +
                          QByteArray::number(std::abs(t) % 1000).rightJustified(3, '0');
        // Trailing zeros go first, then a bare point: "12.500" becomes "12.5", and "3.000" becomes
        // "3." and then "3".
        while (text.endsWith('0'))
            text.chop(1);
        if (text.endsWith('.'))
            text.chop(1);
        // The sign comes from the rounded integer, so only values that stay nonzero after rounding
        // get a minus.
        return t < 0 ? '-' + text : text;
    };
    // A fixed seed makes the 200000 random values the same on every run.
    std::mt19937_64 zufall(25);
    std::uniform_real_distribution<double> seite(-3000.0, 3000.0);
    std::vector<double> werte;
    for (int i = 0; i < 200000; ++i)
        werte.push_back(seite(zufall));
    for (int i = -5000; i <= 5000; ++i) {
        // (2i + 1) / 2000 is an odd multiple of half a thousandth, so every one of these values
        // sits on a rounding boundary. For example, i = 0 gives 0.0005 and i = -1 gives -0.0005.
        werte.push_back((2 * i + 1) / 2000.0); // x.xxx5
        // Converts tenths of a millimetre to points, the same way the A4 width 2100 gives 595.276
        // above.
        werte.push_back(i * 72.0 / 254.0);     // every tenth of a millimetre on a page
    }
    // Multiplied by 1000, the largest of these is 9.2e18. That stays below the long long maximum
    // of about 9.22e18, so llround in the reference has a result to give.
    for (const double gross : {1e9, 123456789012.3456, 4503599627370.4995, 4.5e15, 9.2e15})
        for (const double wert : {gross, -gross, std::nextafter(gross, 0.0)})
            werte.push_back(wert);
    // ASSERT stops at the first mismatch instead of reporting thousands, and 17 digits show the
    // exact double that failed.
    for (const double wert : werte)
        ASSERT_EQ(PdfZahl(wert), erwartet(wert)) << std::setprecision(17) << wert;
}

// Each component is divided by 255, printed by the number rules above and followed by a blank.
// Components outside 0..255 are clamped first, so 300 gives "1" and -5 gives "0". 128 / 255 is
// 0.50196…, which prints as "0.502".
TEST(PdfFormat, FarbeJeKomponenteDurch255MitBlank) {
    EXPECT_EQ(PdfFarbwerte(clSilver), "0.753 0.753 0.753 ");
    EXPECT_EQ(PdfFarbwerte(clBlack), "0 0 0 ");
    EXPECT_EQ(PdfFarbwerte(PdfFarbe{255, 128, 0}), "1 0.502 0 ");
    EXPECT_EQ(PdfFarbwerte(PdfFarbe{300, -5, 0}), "1 0 0 ");
}

// PdfText wraps the text in parentheses, escapes parentheses, backslashes and the five control
// characters, and writes one byte per character. A character with no byte in the code page, such
// as the Greek omega, becomes "?".
TEST(PdfFormat, TextEscapedUndInWindows1252) {
    const struct {
        QString text;
        QByteArray bytes;
    } faelle[] = {
        {QStringLiteral("(Straße)"), QByteArray("(\\(Stra\xDF"
                                                "e\\))")},
        {QStringLiteral("a\\b"), QByteArray("(a\\\\b)")},
        {QStringLiteral("\b\t\n\f\r"), QByteArray("(\\b\\t\\n\\f\\r)")},
        {QStringLiteral("ÄÖÜäöü€"), QByteArray("(\xC4\xD6\xDC\xE4\xF6\xFC\x80)")},
        {QStringLiteral("Ω"), QByteArray("(?)")},
        {QString(), QByteArray("()")},
        // Longer than the buffer starts with.
        {QString(9000, u'x') + QStringLiteral("(\n"), "(" + QByteArray(9000, 'x') + "\\(\\n)"},
    };
    // The text is converted with toStdString only so that gtest can print it.
    for (const auto& f : faelle)
        EXPECT_EQ(PdfText(f.text), f.bytes) << f.text.toStdString();
}

// Blanks and the delimiters "/", "(", ")" and "#" become "#" followed by two hex digits. Letters
// and the comma stay as they are.
TEST(PdfFormat, NamenMitNummernzeichen) {
    EXPECT_EQ(PdfName(u"Courier New,Bold"), "Courier#20New,Bold");
    EXPECT_EQ(PdfName(u"Times New Roman"), "Times#20New#20Roman");
    EXPECT_EQ(PdfName(u"Arial"), "Arial");
    // A name must not be able to end itself or open a string.
    EXPECT_EQ(PdfName(u"A/B(C)#"), "A#2FB#28C#29#23");
}

// Lookup ignores case but does no trimming, so "A4 " is not found. Paper sizes are in tenths of a
// millimetre.
TEST(PdfPapier, ListeUndSucheOhneGrossKlein) {
    const auto liste = Papierliste();
    EXPECT_EQ(liste.size(), 41u);
    QSet<QString> namen;
    for (const PdfPapier& p : liste)
        namen.insert(QString::fromLatin1(p.name).toLower());
    // Forty-one distinct lower-cased names for 41 entries means no two papers collide when case is
    // ignored.
    EXPECT_EQ(namen.size(), 41);
    const struct {
        const char* name;
        int breite, hoehe;
    } faelle[] = {{"Letter", 2159, 2794}, {"LEGAL", 2159, 3556}, {"a3", 2970, 4200},
                  {"A4", 2100, 2970},     {"a5", 1480, 2100},    {"envelope dl", 1100, 2200}};
    for (const auto& f : faelle) {
        const PdfPapier* p = SuchePapier(QString::fromLatin1(f.name));
        ASSERT_NE(p, nullptr) << f.name;
        EXPECT_EQ(p->breite, f.breite) << f.name;
        EXPECT_EQ(p->hoehe, f.hoehe) << f.name;
    }
    EXPECT_EQ(SuchePapier(u"A7"), nullptr);
    EXPECT_EQ(SuchePapier(u"A4 "), nullptr);
}

// Widths are in thousandths of the font size, indexed by the byte the text was encoded to.
TEST(PdfMetriken, ArialUndCourierNewAusDenLiberationSchriften) {
    const PdfSchriftMetrik* arial = SucheSchriftMetrik(u"arial", false, false);
    ASSERT_NE(arial, nullptr);
    EXPECT_STREQ(arial->name, "Arial");
    EXPECT_EQ(arial->ersterCode, 32);
    EXPECT_EQ(arial->letzterCode, 255);
    // Arial's well-known widths: space, "A", "W", "i", "ß", "€".
    EXPECT_EQ(arial->Breite(' '), 278);
    EXPECT_EQ(arial->Breite('A'), 667);
    EXPECT_EQ(arial->Breite('W'), 944);
    EXPECT_EQ(arial->Breite('i'), 222);
    EXPECT_EQ(arial->Breite(0xDF), 611);
    EXPECT_EQ(arial->Breite(0x80), 556);
    // Code 0x10 lies below ersterCode 32, so Breite gives 0 rather than reading outside the table.
    EXPECT_EQ(arial->Breite(0x10), 0); // outside the range
    EXPECT_EQ(arial->ascent, 905);
    EXPECT_EQ(arial->descent, 212);

    const PdfSchriftMetrik* fett = SucheSchriftMetrik(u"Arial", true, false);
    ASSERT_NE(fett, nullptr);
    // The bold variant has its own widths: "i" is 278 here against 222 in the regular face.
    EXPECT_EQ(fett->Breite('i'), 278);
    EXPECT_LT(fett->unterstrichPosition, 0);
    EXPECT_GT(fett->durchstrichPosition, 0);

    for (const bool f : {false, true}) {
        const PdfSchriftMetrik* courier = SucheSchriftMetrik(u"Courier New", f, false);
        ASSERT_NE(courier, nullptr);
        EXPECT_EQ(courier->familie, SchriftFamilie::Modern);
        // Courier New is monospaced, so every code from 32 to 255 is 600 wide in both weights.
        for (int code = 32; code <= 255; ++code)
            ASSERT_EQ(courier->Breite(static_cast<unsigned char>(code)), 600) << code;
    }
    // The italic variant slants to the right, which the metric records as a negative angle.
    EXPECT_EQ(SucheSchriftMetrik(u"Arial", false, true)->italicAngle, -12);
    // An unknown family gives nullptr rather than a fallback metric.
    EXPECT_EQ(SucheSchriftMetrik(u"Comic Sans MS", false, false), nullptr);
}
