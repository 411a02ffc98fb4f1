// The band table: lookups by text compare the whole text exactly, the band box offers its four
// bands in its order, and a frequency finds its band up to both edges of the range and no further.
#include "core/Baender.h"

#include <gtest/gtest.h>

using namespace core;

TEST(Baender, TextNamesABandOnlyWhenExactlyTheSame) {
    const struct {
        const char* text;
        const char* band; // nullptr: none
    } faelle[] = {
        {"80", "80"},     {"40", "40"},     {"10", "10"},     {"2", "2"},
        {"0.70", "0.70"}, {"0.7", nullptr}, // a prefix of 70 cm
        {"70", nullptr},                    // the STF column's spelling is not a band of the log
        {"2 ", nullptr}, // no trimming: the callers trim where the file format asks for it
        {" 2", nullptr},  {"", nullptr},    {"160", nullptr}, {"80M", nullptr},
    };
    for (const auto& f : faelle) {
        const Band* text = BandZuText(QString::fromLatin1(f.text));
        const Band* bytes = BandZuText(QByteArrayView(f.text));
        EXPECT_EQ(text, bytes) << f.text;
        EXPECT_EQ(BandGueltig(QString::fromLatin1(f.text)), f.band != nullptr) << f.text;
        if (f.band) {
            ASSERT_NE(text, nullptr) << f.text;
            EXPECT_STREQ(text->text, f.band);
        } else {
            EXPECT_EQ(text, nullptr) << f.text;
        }
    }
}

TEST(Baender, BoxOffersFourInItsOrderAndTheCorrectionAllFive) {
    EXPECT_EQ(BandBoxTexte(), (QStringList{"80", "10", "2", "0.70"}));
    EXPECT_EQ(AlleBandTexte(), (QStringList{"80", "40", "10", "2", "0.70"}));
    EXPECT_STREQ(Vorgabeband.text, "2");
    EXPECT_TRUE(BandGueltig(u"40")) << "accepted when typed, though not offered";
}

TEST(Baender, FrequencyFindsItsBandUpToBothEdges) {
    const auto band = [](qint64 hz) {
        const Band* b = BandZuFrequenz(hz);
        return b ? QString::fromLatin1(b->text) : QStringLiteral("(keins)");
    };
    const struct {
        qint64 von, bis;
        const char* band;
    } reihen[] = {
        {3'500'000, 3'800'000, "80"},       {7'000'000, 7'200'000, "40"},
        {28'000'000, 29'700'000, "10"},     {144'000'000, 146'000'000, "2"},
        {430'000'000, 440'000'000, "0.70"},
    };
    for (const auto& r : reihen) {
        EXPECT_EQ(band(r.von - 1), "(keins)") << r.band;
        EXPECT_EQ(band(r.von), r.band);
        EXPECT_EQ(band(r.bis), r.band);
        EXPECT_EQ(band(r.bis + 1), "(keins)") << r.band;
    }
    EXPECT_EQ(band(0), "(keins)");
    EXPECT_EQ(band(-3'600'000), "(keins)");
}
