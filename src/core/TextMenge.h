// A set of texts compared exactly, for the millions of short texts of a long log (the compared
// parts of the callsigns, the multipliers of a band): open addressing with each text's hash kept
// beside it, so that a lookup touches a text only when its hash matches, and a cheap hash of the
// program's own that the log's columns share.
#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <QtEndian>
#include <cstring>

namespace core {

// The hash of a text: four UTF-16 units at a time, as one 64-bit word (the first unit in the low
// bits), each word multiplied into the state, the length and a final mix at the end. The bytes of
// a field from LOG.TXT give the same value as the text they decode to (LogSpalte).
namespace texthash {
inline constexpr quint64 Anfang = 0x9E3779B97F4A7C15ull;
constexpr quint64 Schritt(quint64 h, quint64 vier) {
    return (h ^ vier) * 0xFF51AFD7ED558CCDull;
}
constexpr quint32 Ende(quint64 h, qsizetype laenge) {
    h ^= quint64(laenge);
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 29;
    return quint32(h >> 32);
}
// Units i to i + 3 of the text as one word.
inline quint64 Vier(const char16_t* text, qsizetype i) {
    quint64 w;
    std::memcpy(&w, text + i, sizeof w);
    return qFromLittleEndian(w);
}
} // namespace texthash

inline quint32 TextHash(QStringView text) {
    const auto* z = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype n = text.size();
    quint64 h = texthash::Anfang;
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4)
        h = texthash::Schritt(h, texthash::Vier(z, i));
    if (i < n) {
        quint64 rest = 0;
        for (int k = 0; i + k < n; ++k)
            rest |= quint64(z[i + k]) << (16 * k);
        h = texthash::Schritt(h, rest);
    }
    return texthash::Ende(h, n);
}

class TextMenge {
public:
    // True when the text was not in the set yet.
    bool Einfuegen(const QString& text);
    bool Enthaelt(QStringView text) const;
    qsizetype Anzahl() const { return texte_.size(); }
    bool Leer() const { return texte_.isEmpty(); }
    void Leeren();
    void Reservieren(qsizetype n);
    // The texts in the order they came.
    const QList<QString>& Texte() const { return texte_; }

    // The same texts, whatever their order.
    friend bool operator==(const TextMenge& a, const TextMenge& b);

private:
    // The place that holds the text, or the free place where it belongs.
    qsizetype Platz(QStringView text, quint32 hash) const;
    void Neu(qsizetype groesse);

    QList<QString> texte_;
    // The hash in the upper half, the text's number + 1 in the lower one, 0 for a free place;
    // at most three quarters full.
    QList<quint64> tafel_;
};

} // namespace core
