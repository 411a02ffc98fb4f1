// The bands of the contest in one table: how the log spells each, where the band box offers it,
// whether it earns multipliers, how the exports name it and which frequencies it covers. The log
// holds a band as its text, and every lookup compares the whole text exactly, as it stands.
#pragma once

#include <QByteArrayView>
#include <QStringList>
#include <QStringView>
#include <array>

namespace core {

struct Band {
    const char* text; // in LOG.TXT, the band box, the list and the evaluation
    int boxPlatz;     // its place in the band box; NichtAngeboten: accepted when typed
    bool multis;      // earns multipliers
    const char* stf;  // the band column of an STF QSO line, four characters
    const char* adif; // the ADIF band
    qint64 vonHz;     // the frequency range, both ends included
    qint64 bisHz;

    constexpr bool Angeboten() const { return boxPlatz >= 0; }
};

inline constexpr int NichtAngeboten = -1;

// By frequency.
inline constexpr std::array<Band, 5> Baender = {{
    {"80", 0, true, "80  ", "80M", 3'500'000, 3'800'000},
    {"40", NichtAngeboten, true, "40  ", "40M", 7'000'000, 7'200'000},
    {"10", 1, true, "10  ", "10M", 28'000'000, 29'700'000},
    {"2", 2, true, "2   ", "2M", 144'000'000, 146'000'000},
    {"0.70", 3, true, "70  ", "70CM", 430'000'000, 440'000'000},
}};
inline constexpr int BandAnzahl = static_cast<int>(Baender.size());

// The band the box starts with and falls back to when left with a text that names none: 2 m.
inline constexpr const Band& Vorgabeband = Baender[3];

// The index into Baender of the band a text names, or -1. The export's overload compares the
// bytes of LOG.TXT.
int BandIndex(QStringView text);
int BandIndex(QByteArrayView text);
// The band a text names, or null.
const Band* BandZuText(QStringView text);
const Band* BandZuText(QByteArrayView text);
// The band whose range holds the frequency, or null.
const Band* BandZuFrequenz(qint64 hz);

// Bands the band box accepts when left; anything else becomes Vorgabeband.
bool BandGueltig(QStringView text);
// The texts the band box offers, in its order.
QStringList BandBoxTexte();
// Every band's text, by frequency: the choice of the correction dialog.
QStringList AlleBandTexte();

} // namespace core
