/*
 * Keeps the texts in arrival order in one list and finds them through a power-of-two table of
 * 64-bit places, probed linearly. Inserting grows the table before it would pass three quarters,
 * so a probe always meets a free place; a text is compared only when its stored hash matches.
 */
#include "core/TextMenge.h"

namespace core {

qsizetype TextMenge::Platz(QStringView text, quint32 hash) const {
    const qsizetype maske = tafel_.size() - 1;
    qsizetype p = hash & maske;
    // A place of 0 is free and ends the probe; since the table never fills, the loop always ends.
    for (quint64 platz; (platz = tafel_[p]) != 0; p = (p + 1) & maske)
        if (quint32(platz >> 32) == hash && texte_[quint32(platz) - 1] == text)
            return p;
    return p;
}

bool TextMenge::Einfuegen(const QString& text) {
    // Grows before inserting. With 12 texts in 16 places, 4 × 13 = 52 > 48, so the table doubles
    // to 32; the first insert into an empty table creates 16 places.
    if (4 * (texte_.size() + 1) > 3 * tafel_.size())
        Neu(tafel_.isEmpty() ? 16 : 2 * tafel_.size());
    const quint32 hash = TextHash(text);
    const qsizetype p = Platz(text, hash);
    if (tafel_[p] != 0)
        return false;
    texte_.append(text);
    // The text's index plus one goes into the low half, so an occupied place is never 0.
    tafel_[p] = quint64(hash) << 32 | quint64(texte_.size());
    return true;
}

bool TextMenge::Enthaelt(QStringView text) const {
    return !tafel_.isEmpty() && tafel_[Platz(text, TextHash(text))] != 0;
}

void TextMenge::Leeren() {
    texte_.clear();
    tafel_.clear();
}

void TextMenge::Reservieren(qsizetype n) {
    texte_.reserve(n);
    qsizetype groesse = 16;
    while (4 * n > 3 * groesse)
        groesse *= 2;
    if (groesse > tafel_.size())
        Neu(groesse);
}

void TextMenge::Neu(qsizetype groesse) {
    const QList<quint64> alt = std::exchange(tafel_, QList<quint64>(groesse, 0));
    const qsizetype maske = groesse - 1;
    for (const quint64 platz : alt) {
        if (platz == 0)
            continue;
        // Rehashing reuses the stored hash, so no text is read or hashed again.
        qsizetype p = qsizetype(platz >> 32) & maske;
        while (tafel_[p] != 0)
            p = (p + 1) & maske;
        tafel_[p] = platz;
    }
}

bool operator==(const TextMenge& a, const TextMenge& b) {
    if (a.Anzahl() != b.Anzahl())
        return false;
    for (const QString& t : a.texte_)
        if (!b.Enthaelt(t))
            return false;
    return true;
}

} // namespace core
