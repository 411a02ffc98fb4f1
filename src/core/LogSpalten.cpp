/*
 * Stores the log as ten parallel columns, where each row holds a number into a table of distinct
 * strings, so that repeated values share one string. LogSpalten passes a QsoWerte to its columns
 * by pairing Felder with Spalten, which list the fields in the same order. Each append or
 * replacement goes through Nummer, or NummerAnsi for raw file bytes. These try the previous row's
 * value first, then the hash table tafel_, and otherwise call Neu, which adds the value and files
 * it through Eintragen. The byte path hashes and compares without decoding, so a field that is
 * already held is never converted to text.
 */
#include "core/LogSpalten.h"

#include "core/TextMenge.h"
#include "platform/Codepage.h"

#include <QtEndian>
#include <cstring>

namespace core {

namespace {

// Bytes i to i + 3 of a field as the word of the four characters they decode to; plain ASCII,
// the usual case, is spread without the table.
quint64 Vier(QByteArrayView b, qsizetype i) {
    quint32 v;
    std::memcpy(&v, b.data() + i, sizeof v);
    v = qFromLittleEndian(v);
    // No byte has its top bit set, so each is below 0x80 and decodes to the character with the
    // same code. The masks spread the bytes into 16-bit lanes, with character k in bits 16k, as
    // the table path builds them. For example, bytes 41 42 43 44 (hex) give v = 0x44434241 and
    // then 0x0044004300420041.
    if ((v & 0x80808080u) == 0) {
        quint64 x = v;
        x = (x | (x << 16)) & 0x0000FFFF0000FFFFull;
        return (x | (x << 8)) & 0x00FF00FF00FF00FFull;
    }
    quint64 x = 0;
    for (int k = 0; k < 4; ++k)
        x |= quint64(platform::AnsiZeichen(static_cast<unsigned char>(b[i + k]))) << (16 * k);
    return x;
}

// Packs the one to three bytes left after the last full group in the same way; the unused upper
// lanes stay zero.
quint64 Rest(QByteArrayView b, qsizetype i) {
    quint64 x = 0;
    for (int k = 0; i + k < b.size(); ++k)
        x |= quint64(platform::AnsiZeichen(static_cast<unsigned char>(b[i + k]))) << (16 * k);
    return x;
}

// The bytes of a field hash as the text they decode to.
quint32 Hash(QByteArrayView b) {
    quint64 h = texthash::Anfang;
    qsizetype i = 0;
    for (; i + 4 <= b.size(); i += 4)
        h = texthash::Schritt(h, Vier(b, i));
    if (i < b.size())
        h = texthash::Schritt(h, Rest(b, i));
    // The byte count is also the character count, because every byte decodes to exactly one
    // character.
    return texthash::Ende(h, b.size());
}

quint32 Hash(QStringView w) {
    return TextHash(w);
}

// True when the bytes decode to exactly w. A size mismatch fails before any decoding; otherwise
// the text is compared four characters at a time against texthash::Vier of the same places, then
// one by one for the tail.
bool Gleich(const QString& w, QByteArrayView b) {
    if (w.size() != b.size())
        return false;
    const auto* z = reinterpret_cast<const char16_t*>(w.utf16());
    qsizetype i = 0;
    for (; i + 4 <= b.size(); i += 4)
        if (Vier(b, i) != texthash::Vier(z, i))
            return false;
    for (; i < b.size(); ++i)
        if (z[i] != platform::AnsiZeichen(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

qsizetype LogSpalte::count(const QString& wert) const {
    qsizetype n = 0;
    for (const QString& w : *this)
        n += w == wert;
    return n;
}

bool LogSpalte::contains(const QString& wert) const {
    for (const QString& w : *this)
        if (w == wert)
            return true;
    return false;
}

QStringList LogSpalte::Liste() const {
    return QStringList(begin(), end());
}

// Compares strings, not numbers, because two columns may give the same value different numbers.
bool operator==(const LogSpalte& a, const LogSpalte& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

bool operator==(const LogSpalte& a, const QStringList& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

void LogSpalte::append(const QString& wert) {
    zeilen_.append(Nummer(wert));
}

void LogSpalte::AnhaengenAnsi(QByteArrayView bytes) {
    zeilen_.append(NummerAnsi(bytes));
}

void LogSpalte::Setzen(qsizetype i, const QString& wert) {
    // The old value stays in werte_ even when no row uses it any more; only clear drops values.
    zeilen_[i] = Nummer(wert);
}

void LogSpalte::clear() {
    zeilen_.clear();
    werte_.clear();
    tafel_.clear();
    belegt_ = 0;
}

// The entry before is the most likely match (a run of one date, one band, one mode), then the
// table.
quint32 LogSpalte::Nummer(const QString& wert) {
    if (!zeilen_.isEmpty() && werte_[zeilen_.constLast()] == wert)
        return zeilen_.constLast();
    // Callsign columns (einzeln_) and values longer than KurzGrenze skip the table and get hash 0.
    // Unless they equal the entry before, they always reach Neu.
    const bool kurz = !einzeln_ && wert.size() <= KurzGrenze;
    const quint32 hash = kurz ? Hash(QStringView(wert)) : 0;
    if (kurz && !tafel_.isEmpty()) {
        const qsizetype maske = tafel_.size() - 1;
        // Linear probing. The mask works because the table size is a power of two (64, then
        // doubled). A slot of 0 ends the search unfound.
        for (qsizetype p = hash & maske; tafel_[p] != 0; p = (p + 1) & maske) {
            const quint64 platz = tafel_[p];
            // The lower half holds number + 1 so that 0 can mark a free slot.
            if (quint32(platz >> 32) == hash && werte_[quint32(platz) - 1] == wert)
                return quint32(platz) - 1;
        }
    }
    return Neu(wert, hash, kurz);
}

quint32 LogSpalte::NummerAnsi(QByteArrayView bytes) {
    if (!zeilen_.isEmpty() && Gleich(werte_[zeilen_.constLast()], bytes))
        return zeilen_.constLast();
    const bool kurz = !einzeln_ && bytes.size() <= KurzGrenze;
    const quint32 hash = kurz ? Hash(bytes) : 0;
    if (kurz && !tafel_.isEmpty()) {
        const qsizetype maske = tafel_.size() - 1;
        for (qsizetype p = hash & maske; tafel_[p] != 0; p = (p + 1) & maske) {
            const quint64 platz = tafel_[p];
            if (quint32(platz >> 32) == hash && Gleich(werte_[quint32(platz) - 1], bytes))
                return quint32(platz) - 1;
        }
    }
    return Neu(platform::AnsiNachText(bytes), hash, kurz);
}

quint32 LogSpalte::Neu(QString wert, quint32 hash, bool kurz) {
    const auto nummer = static_cast<quint32>(werte_.size());
    werte_.append(std::move(wert));
    // Once TafelGrenze values are filed, new short values are still added but not filed, so each
    // repeat of them gets a new string.
    if (kurz && belegt_ < TafelGrenze)
        Eintragen(nummer, hash);
    return nummer;
}

// Kept at most half full, so a lookup that finds nothing ends after a few steps.
void LogSpalte::Eintragen(quint32 nummer, quint32 hash) {
    const auto einsetzen = [this](quint64 platz) {
        const qsizetype maske = tafel_.size() - 1;
        qsizetype p = qsizetype(platz >> 32) & maske;
        while (tafel_[p] != 0)
            p = (p + 1) & maske;
        tafel_[p] = platz;
    };
    // Grows before the table would be more than half full: with 64 slots and 32 filed, the 33rd
    // entry gives 66 > 64, and the table is rebuilt with 128 slots. Old entries are placed again
    // using the hash in their upper half, without hashing any strings again.
    if (2 * (belegt_ + 1) > tafel_.size()) {
        const QList<quint64> alt =
            std::exchange(tafel_, QList<quint64>(tafel_.isEmpty() ? 64 : 2 * tafel_.size(), 0));
        for (const quint64 platz : alt)
            if (platz != 0)
                einsetzen(platz);
    }
    einsetzen(quint64(hash) << 32 | (nummer + 1));
    ++belegt_;
}

// Needed after AlleWerteAendern, because changed values hash differently and may now be equal.
// Rows keep their numbers; of equal values only the first is filed (schon), so lookups return that
// one.
void LogSpalte::TafelNeu() {
    tafel_.clear();
    belegt_ = 0;
    if (einzeln_)
        return;
    for (qsizetype n = 0; n < werte_.size() && belegt_ < TafelGrenze; ++n) {
        const QString& w = werte_[n];
        if (w.size() > KurzGrenze)
            continue;
        const quint32 hash = Hash(QStringView(w));
        bool schon = false;
        if (!tafel_.isEmpty()) {
            const qsizetype maske = tafel_.size() - 1;
            for (qsizetype p = hash & maske; tafel_[p] != 0 && !schon; p = (p + 1) & maske)
                schon = quint32(tafel_[p] >> 32) == hash && werte_[quint32(tafel_[p]) - 1] == w;
        }
        if (!schon)
            Eintragen(static_cast<quint32>(n), hash);
    }
}

// Relies on Felder and Spalten listing the ten fields in the same order.
void LogSpalten::Anhaengen(const QsoWerte& q) {
    const auto werte = q.Felder();
    const auto spalten = Spalten();
    for (size_t c = 0; c < spalten.size(); ++c)
        spalten[c]->append(*werte[c]);
}

void LogSpalten::Ersetzen(int i, const QsoWerte& q) {
    const auto werte = q.Felder();
    const auto spalten = Spalten();
    for (size_t c = 0; c < spalten.size(); ++c)
        spalten[c]->Setzen(i, *werte[c]);
}

void LogSpalten::Entfernen(int i) {
    for (LogSpalte* s : Spalten())
        s->removeAt(i);
}

QsoWerte LogSpalten::Qso(int i) const {
    QsoWerte q;
    const auto werte = q.Felder();
    const auto spalten = Spalten();
    for (size_t c = 0; c < spalten.size(); ++c)
        *werte[c] = (*spalten[c])[i];
    return q;
}

void LogSpalten::Leeren() {
    for (LogSpalte* s : Spalten())
        s->clear();
}

void LogSpalten::Reservieren(qsizetype n) {
    for (LogSpalte* s : Spalten())
        s->reserve(n);
}

std::array<LogSpalte*, 10> LogSpalten::Spalten() {
    return {&SpalteDatum,  &SpalteZeit,   &SpalteCall, &SpalteRstAus,    &SpalteDokAus,
            &SpalteRstEin, &SpalteDokEin, &SpalteBand, &SpalteBemerkung, &SpalteMode};
}

std::array<const LogSpalte*, 10> LogSpalten::Spalten() const {
    return {&SpalteDatum,  &SpalteZeit,   &SpalteCall, &SpalteRstAus,    &SpalteDokAus,
            &SpalteRstEin, &SpalteDokEin, &SpalteBand, &SpalteBemerkung, &SpalteMode};
}

} // namespace core
