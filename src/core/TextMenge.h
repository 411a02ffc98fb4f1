// A set of texts compared exactly, for the millions of short texts of a long log (the compared
// parts of the callsigns, the multipliers of a band): open addressing with each text's hash kept
// beside it, so that a lookup touches a text only when its hash matches, and a cheap hash of the
// program's own that the log's columns share.
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace core {

// FNV-1a over the UTF-16 units, mixed at the end so that the low bits spread.
namespace texthash {
inline constexpr quint32 Anfang = 2166136261u;
constexpr quint32 Schritt(quint32 h, char16_t c) {
    return (h ^ c) * 16777619u;
}
constexpr quint32 Ende(quint32 h) {
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    return h ^ (h >> 13);
}
} // namespace texthash

inline quint32 TextHash(QStringView text) {
    quint32 h = texthash::Anfang;
    for (const QChar c : text)
        h = texthash::Schritt(h, c.unicode());
    return texthash::Ende(h);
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
