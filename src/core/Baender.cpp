/*
 * Band lookups over the table: by exact text, either as UTF-16 or as raw LOG.TXT bytes, or by
 * frequency. Also builds the text lists for the band box and the correction dialog.
 */
#include "core/Baender.h"

#include <QString>

namespace core {

int BandIndex(QStringView text) {
    for (int i = 0; i < BandAnzahl; ++i)
        if (text == QLatin1StringView(Baender[i].text))
            return i;
    return -1;
}

int BandIndex(QByteArrayView text) {
    for (int i = 0; i < BandAnzahl; ++i)
        if (text == QByteArrayView(Baender[i].text))
            return i;
    return -1;
}

const Band* BandZuText(QStringView text) {
    const int i = BandIndex(text);
    return i < 0 ? nullptr : &Baender[i];
}

const Band* BandZuText(QByteArrayView text) {
    const int i = BandIndex(text);
    return i < 0 ? nullptr : &Baender[i];
}

// Returns the first band whose inclusive range holds hz; a frequency between bands gives null.
const Band* BandZuFrequenz(qint64 hz) {
    for (const Band& b : Baender)
        if (hz >= b.vonHz && hz <= b.bisHz)
            return &b;
    return nullptr;
}

bool BandGueltig(QStringView text) {
    return BandIndex(text) >= 0;
}

QStringList BandBoxTexte() {
    QStringList texte;
    // Walks the box places in order and picks the band at each one; a band marked NichtAngeboten
    // matches no place and is left out.
    for (int platz = 0; platz < BandAnzahl; ++platz)
        for (const Band& b : Baender)
            if (b.boxPlatz == platz)
                texte << QString::fromLatin1(b.text);
    return texte;
}

QStringList AlleBandTexte() {
    QStringList texte;
    for (const Band& b : Baender)
        texte << QString::fromLatin1(b.text);
    return texte;
}

} // namespace core
