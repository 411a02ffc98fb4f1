// The evening's statistics without a window: the pace (rates and the best ten minutes), the QSOs,
// multipliers and points per band, the QSOs per mode, and what the charts draw (QSOs per
// ten-minute slot and band, the multipliers over time). A save adds its QSO in constant time;
// a correction or deletion recomputes from the whole log.
#pragma once

#include "core/LogSpalten.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>
#include <optional>
#include <vector>

class QDateTime;

namespace core {

// A moment on the time field's scale (UTC or local time, as the clock runs), in seconds: the
// Julian day times 86 400 plus the seconds of the day. It is wall-clock arithmetic without time
// zones, so a QSO's date and time and the clock's "now" compare the way the operator reads them.
using Moment = qint64;

inline constexpr Moment SlotSekunden = 10 * 60;

// A QSO's moment from its logged date "dd.mm.yyyy" and time "hh:mm:ss" (or "hh:mm"; a blank
// before a one-digit hour is allowed). Nothing for a date or time that names no real moment,
// such as an hour above 23 typed after the contest.
std::optional<Moment> QsoMoment(QStringView datum, QStringView zeit);

// "Now" on the time field's scale, as the clock stamps a QSO saved at this instant: the local
// calendar date, and the local time of day shifted by the clock's offset (minutes; 0 in local
// mode, the bias in UTC mode). Like the stamp, the date is never shifted.
Moment SkalenJetzt(const QDateTime& lokal, int versatzMinuten);

// The calendar date and the time of day of a moment, for axis labels.
QString MomentUhrzeit(Moment m); // "hh:mm"
QString MomentDatum(Moment m);   // "dd.mm."

// The running evaluation's figures of one band, as they stand after a QSO.
struct BandWertung {
    QString band;      // the band text as the log holds it
    int multis = 0;    // the size of the band's multiplier set
    qint64 punkte = 0; // the QSO points earned on the band
};

// What the running evaluation hands in with a saved QSO: the multipliers this QSO added (0, 1 or
// 2) and the figures of the bands as they stand after it. A band that is not named keeps its
// figures, so either every band or only the changed ones may be named; when the points per QSO
// change for the whole log (a first SSB QSO after CW only), every band must be named.
struct QsoWertung {
    int multisNeu = 0;
    QList<BandWertung> baender;
};

// What the evaluation hands in after a correction or deletion: per QSO in log order the
// multipliers it added, and every band's figures.
struct LogWertung {
    QList<int> multisNeu;
    QList<BandWertung> baender;
};

class Abendstatistik {
public:
    // --- the two ways in ---
    // A saved QSO, the log's new last entry. Constant time when its moment is not before the
    // newest moment so far; a QSO typed after the contest that lies earlier is sorted in, which
    // redoes the best ten minutes in one pass over the moments.
    void Hinzufuegen(const QsoWerte& qso, const QsoWertung& wertung);
    // Everything anew from the whole log: after a correction, a deletion, or at start.
    void Neuberechnen(const LogSpalten& log, const LogWertung& wertung);

    // --- the figures ---
    // `jetzt` is the clock's moment on the time field's scale; in capture after the contest it is
    // empty, and the newest QSO's moment stands in for it.
    int Anzahl() const { return anzahl_; }
    // QSOs whose moment lies in (jetzt - 60 min, jetzt].
    int Rate60(std::optional<Moment> jetzt) const;
    // 10 x 60 / the minutes from the tenth-newest to the newest moment (at least one minute),
    // rounded; nothing with fewer than ten QSOs that have a moment. "Newest" goes by moment, not
    // by log order: QSOs typed after the contest may come in any order, and the rate describes
    // the evening, not the order of typing.
    std::optional<int> Rate10() const;
    // The most QSOs in any window [t, t + 10 min).
    int Beste10() const { return beste10_; }

    // The labels' texts.
    QString AnzahlText() const;
    QString Rate60Text(std::optional<Moment> jetzt) const;
    QString Rate10Text() const;
    QString Beste10Text() const;
    // The status panel's "Rate: N/h", the last 60 minutes.
    QString RateText(std::optional<Moment> jetzt) const;

    // A band of the log: its row in the table and its part of the bars.
    struct BandZeile {
        QString band;
        int tabelle = -1; // its index into Baender, -1 for a text the table does not know
        int qsos = 0;
        int multis = 0;
        qint64 punkte = 0;
    };
    // One row per band text in the log: in the band table's order, then the texts the table does
    // not know, sorted.
    QList<BandZeile> BandTabelle() const;
    // The same order as ids for BandZeile(id) and Slot::proBand.
    QList<int> BandReihenfolge() const;
    const BandZeile& Band(int id) const { return baender_[static_cast<size_t>(id)]; }

    struct ModeZeile {
        QString mode;
        int qsos = 0;
    };
    // One row per mode text in the log: the program's modes in their order (SSB, CW, FM, PSK,
    // RTTY, SSTV), then other texts, sorted.
    QList<ModeZeile> ModeTabelle() const;

    // After each QSO in log order, the multipliers counted so far.
    const QList<int>& MultisNachQso() const { return multisNachQso_; }

    // --- what the charts draw ---
    // The QSOs of one ten-minute slot (slot n covers [n x 600 s, (n + 1) x 600 s)), per band id.
    struct Slot {
        qint64 nummer = 0;
        QVarLengthArray<int, 8> proBand; // by band id; shorter when later bands are missing
        int Summe() const;
    };
    // Only the slots that hold a QSO, by time.
    const std::vector<Slot>& Slots() const { return slots_; }
    // The multipliers over time: per distinct moment the count of all multipliers added by QSOs
    // up to that moment, by time. QSOs without a moment are counted in no slot and at no moment.
    struct MultisPunkt {
        Moment moment = 0;
        int multis = 0;
    };
    const std::vector<MultisPunkt>& MultisVerlauf() const { return multisVerlauf_; }
    // The newest and the oldest moment of a QSO; nothing without one.
    std::optional<Moment> Neuester() const;
    std::optional<Moment> Aeltester() const;

private:
    void Leeren();
    int BandId(const QString& band);
    // Counts a QSO's band, mode and multipliers; its band's id.
    int Zaehlen(const QString& band, const QString& mode, int multisNeu);
    void BandWertungen(const QList<BandWertung>& baender);
    void MomentEinfuegen(Moment m, int band, int multisNeu);
    void Beste10Neu();

    int anzahl_ = 0;
    std::vector<BandZeile> baender_; // by id: first seen first
    QHash<QString, int> bandIds_;
    std::vector<ModeZeile> modes_;
    QHash<QString, int> modeIds_;
    QList<int> multisNachQso_;
    int multis_ = 0;

    std::vector<Moment> momente_; // sorted
    // The sliding window over the sorted moments: momente_[fensterAnfang_] is the oldest moment
    // less than ten minutes before the newest.
    size_t fensterAnfang_ = 0;
    int beste10_ = 0;
    std::vector<Slot> slots_;
    std::vector<MultisPunkt> multisVerlauf_;
};

} // namespace core
