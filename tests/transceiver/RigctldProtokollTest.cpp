// The lines of rigctld's answers: what counts as a frequency, a mode, a passband, an error line,
// and what is garbage.
#include "transceiver/RigctldProtokoll.h"

#include <gtest/gtest.h>

using namespace transceiver;

// Accepted lines are plain digits, optionally followed by a point and decimals that are rounded
// half up, with spaces and CR at the ends trimmed. Signs, exponents, inner spaces, prefixes and
// too many digits are all refused.
TEST(RigctldProtokoll, Frequency) {
    const struct {
        const char* zeile;
        std::optional<qint64> hz;
    } faelle[] = {
        {"432200000", 432200000},
        {"14074000.000000", 14074000}, // printed with decimals by some daemons
        {"3550000.5", 3550001},
        {"3550000.49", 3550000},
        {"145000000.", 145000000},
        {" 7000000 \r", 7000000},
        {"0", 0},
        {"9999999999999", 9999999999999}, // 13 digits
        {"10000000000000", std::nullopt}, // 14 digits: no rig, and no overflow either
        {"", std::nullopt},
        {".5", std::nullopt},
        {"-145000000", std::nullopt},
        {"+145000000", std::nullopt},
        {"1.45e8", std::nullopt},
        {"145000000.abc", std::nullopt},
        {"145000000.0000000000", std::nullopt},
        {"14 074 000", std::nullopt},
        {"RPRT -1", std::nullopt},
        {"Frequency: 145000000", std::nullopt}, // the extended protocol
    };
    // The line is printed in quotes, so spaces and CR that cause a failure stay visible.
    for (const auto& f : faelle)
        EXPECT_EQ(FrequenzHz(f.zeile), f.hz) << '"' << f.zeile << '"';
}

// Modes are upper-cased and may contain a hyphen. A space, a prefix, 17 characters or non-ASCII
// bytes make the line garbage.
TEST(RigctldProtokoll, ModeAndPassband) {
    const struct {
        const char* zeile;
        std::optional<QString> mode;
    } modes[] = {
        {"FM", "FM"},
        {"pktusb", "PKTUSB"},
        {"D-STAR", "D-STAR"},
        {"USB\r", "USB"},
        {"", std::nullopt},
        {"F M", std::nullopt},
        {"Mode: USB", std::nullopt},
        {"ABCDEFGHIJKLMNOPQ", std::nullopt}, // 17 characters
        {"F\xc3\x9c", std::nullopt},
    };
    for (const auto& m : modes)
        EXPECT_EQ(ModeToken(m.zeile), m.mode) << '"' << m.zeile << '"';
    // A view with an explicit length puts the NUL inside the line; a plain C string would end
    // before it and read as "FM".
    EXPECT_EQ(ModeToken(QByteArrayView("FM\0", 3)), std::nullopt);

    // A passband is a whole number that may be negative or zero. Empty text, a lone minus, words,
    // decimals and 11 digits are refused.
    for (const char* gut : {"15000", "0", "-1", "2400\r"})
        EXPECT_TRUE(PassbandGueltig(gut)) << gut;
    for (const char* schlecht : {"", "-", "breit", "2400.5", "12345678901"})
        EXPECT_FALSE(PassbandGueltig(schlecht)) << schlecht;
}

// Only uppercase "RPRT", one space and an integer are accepted, with a trailing CR allowed. A
// missing number, a lone minus or seven digits give nullopt.
TEST(RigctldProtokoll, ErrorLine) {
    const struct {
        const char* zeile;
        std::optional<int> code;
    } faelle[] = {
        {"RPRT 0", 0},
        {"RPRT -1", -1},
        {"RPRT -11\r", -11},
        {"RPRT", std::nullopt},
        {"RPRT x", std::nullopt},
        {"RPRTX -1", std::nullopt},
        {"rprt -1", std::nullopt},
        {"RPRT -1234567", std::nullopt},
        {"RPRT -", std::nullopt},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(RprtCode(f.zeile), f.code) << '"' << f.zeile << '"';
}
