// The in-memory log: ten parallel columns of strings, entry i of every column is QSO i, oldest
// first. The columns are read directly by their users; the save sequence appends, a correction
// replaces or removes one QSO.
#pragma once

#include <QByteArrayView>
#include <QList>
#include <QStringList>
#include <array>
#include <compare>
#include <initializer_list>
#include <iterator>

namespace core {

// The ten values of one QSO, in the order of the columns and of the fields of LOG.TXT.
struct QsoWerte {
    QString Datum, Zeit, Call, RstAus, DokAus, RstEin, DokEin, Band, Bemerkung, Mode;
    friend bool operator==(const QsoWerte&, const QsoWerte&) = default;

    // The values in the order of the columns, for code that walks all ten.
    std::array<QString*, 10> Felder() {
        return {&Datum, &Zeit, &Call, &RstAus, &DokAus, &RstEin, &DokEin, &Band, &Bemerkung, &Mode};
    }
    std::array<const QString*, 10> Felder() const {
        return {&Datum, &Zeit, &Call, &RstAus, &DokAus, &RstEin, &DokEin, &Band, &Bemerkung, &Mode};
    }
};

// The fields of a QSO by their place in the columns and in LOG.TXT.
enum class QsoFeld { Datum, Zeit, Call, RstAus, DokAus, RstEin, DokEin, Band, Bemerkung, Mode };

// One column, read like a list of strings. Most of a column repeats a few values ("59", "SSB",
// the date, the own DOK), so each entry is the number of its value in the column's table of
// values, and equal entries share one string: a log of millions of QSOs costs four bytes per
// field beside the values that really differ. A lookup table finds a short value already held
// (the entry before is tried first); once full it takes no more values, and a value it does not
// find is simply added. The callsigns, which the duplicate check never lets repeat, skip it.
class LogSpalte {
public:
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = QString;
        using difference_type = qsizetype;
        using pointer = const QString*;
        using reference = const QString&;

        const_iterator() = default;
        const_iterator(const LogSpalte* spalte, qsizetype i) : spalte_(spalte), i_(i) {}
        reference operator*() const { return (*spalte_)[i_]; }
        pointer operator->() const { return &(*spalte_)[i_]; }
        reference operator[](difference_type n) const { return (*spalte_)[i_ + n]; }
        const_iterator& operator++() { return ++i_, *this; }
        const_iterator operator++(int) { return {spalte_, i_++}; }
        const_iterator& operator--() { return --i_, *this; }
        const_iterator operator--(int) { return {spalte_, i_--}; }
        const_iterator& operator+=(difference_type n) { return i_ += n, *this; }
        const_iterator& operator-=(difference_type n) { return i_ -= n, *this; }
        friend const_iterator operator+(const_iterator a, difference_type n) { return a += n; }
        friend const_iterator operator+(difference_type n, const_iterator a) { return a += n; }
        friend const_iterator operator-(const_iterator a, difference_type n) { return a -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return a.i_ - b.i_;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) {
            return a.i_ == b.i_;
        }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) {
            return a.i_ <=> b.i_;
        }

    private:
        const LogSpalte* spalte_ = nullptr;
        qsizetype i_ = 0;
    };
    using iterator = const_iterator;
    using value_type = QString;
    using size_type = qsizetype;
    using difference_type = qsizetype;
    using reference = const QString&;
    using const_reference = const QString&;

    // How a column holds its values: sharing equal ones, or each one as it comes (the callsigns,
    // which the duplicate check never lets repeat).
    enum class Art { Geteilt, Einzeln };

    LogSpalte() = default;
    explicit LogSpalte(Art art) : einzeln_(art == Art::Einzeln) {}
    LogSpalte(std::initializer_list<QString> werte) {
        for (const QString& w : werte)
            append(w);
    }

    // --- reading, as from a QStringList ---
    qsizetype size() const { return zeilen_.size(); }
    qsizetype count() const { return zeilen_.size(); }
    qsizetype length() const { return zeilen_.size(); }
    bool isEmpty() const { return zeilen_.isEmpty(); }
    bool empty() const { return zeilen_.isEmpty(); }
    const QString& operator[](qsizetype i) const { return werte_[zeilen_[i]]; }
    const QString& at(qsizetype i) const { return werte_[zeilen_.at(i)]; }
    // Entry i, or an empty text where the column has none.
    QString value(qsizetype i) const { return i >= 0 && i < size() ? (*this)[i] : QString(); }
    const QString& first() const { return (*this)[0]; }
    const QString& constFirst() const { return (*this)[0]; }
    const QString& last() const { return (*this)[size() - 1]; }
    const QString& constLast() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    qsizetype count(const QString& wert) const;
    bool contains(const QString& wert) const;
    // The entries as a list of their own.
    QStringList Liste() const;
    explicit operator QStringList() const { return Liste(); }

    friend bool operator==(const LogSpalte& a, const LogSpalte& b);
    friend bool operator==(const LogSpalte& a, const QStringList& b);

    // --- writing: the log's own operations ---
    void append(const QString& wert);
    // The field's bytes from LOG.TXT, decoded from Windows-1252 only when the column does not
    // hold that value yet.
    void AnhaengenAnsi(QByteArrayView bytes);
    // Entry i becomes `wert`.
    void Setzen(qsizetype i, const QString& wert);
    void removeAt(qsizetype i) { zeilen_.removeAt(i); }
    void removeLast() { zeilen_.removeLast(); }
    void clear();
    void reserve(qsizetype n) { zeilen_.reserve(n); }
    // Every entry replaced by `f` of it; each distinct value is converted once.
    template <class F> void AlleWerteAendern(F f) {
        for (QString& w : werte_)
            w = f(std::as_const(w));
        TafelNeu();
    }

private:
    // Values longer than this are never looked up (a remark, a damaged line): they rarely repeat.
    static constexpr qsizetype KurzGrenze = 64;
    // The most values the lookup table takes (a column of times holds at most 86 400).
    static constexpr qsizetype TafelGrenze = qsizetype(1) << 17;

    quint32 Nummer(const QString& wert);
    quint32 NummerAnsi(QByteArrayView bytes);
    quint32 Neu(QString wert, quint32 hash, bool kurz);
    void Eintragen(quint32 nummer, quint32 hash);
    void TafelNeu();

    bool einzeln_ = false;
    QList<quint32> zeilen_; // per QSO the number of its value
    QList<QString> werte_;  // the values; equal ones may occur more than once
    // Open addressing over short values: the value's hash in the upper half, its number + 1 in
    // the lower one, 0 for a free place.
    QList<quint64> tafel_;
    qsizetype belegt_ = 0;
};

struct LogSpalten {
    LogSpalte SpalteDatum;
    LogSpalte SpalteZeit;
    LogSpalte SpalteCall{LogSpalte::Art::Einzeln};
    LogSpalte SpalteRstAus;
    LogSpalte SpalteDokAus;
    LogSpalte SpalteRstEin;
    LogSpalte SpalteDokEin;
    LogSpalte SpalteBand;
    LogSpalte SpalteBemerkung;
    LogSpalte SpalteMode;

    int Anzahl() const { return static_cast<int>(SpalteCall.size()); }
    void Anhaengen(const QsoWerte& qso);
    void Ersetzen(int i, const QsoWerte& qso);
    void Entfernen(int i);
    QsoWerte Qso(int i) const;
    void Leeren();
    void Reservieren(qsizetype n);

    // The columns in the order of LOG.TXT, for code that walks all ten.
    std::array<LogSpalte*, 10> Spalten();
    std::array<const LogSpalte*, 10> Spalten() const;
};

} // namespace core
