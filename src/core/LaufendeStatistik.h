// The evening's statistics as the contest keeps them beside its running evaluation: the
// evaluation's figures per QSO and per band handed to Abendstatistik after every save, and the
// whole log gone through whenever the evaluation went through it.
#pragma once

#include "core/Abendstatistik.h"

#include <QHash>
#include <QString>

namespace core {

struct AuswertungsStand;
struct LogSpalten;

class LaufendeStatistik {
public:
    // Everything anew: the log and the evaluation's state over all of it.
    void Neu(const LogSpalten& log, const AuswertungsStand& stand);
    // The log's newest QSO, which the evaluation's state has just added; constant time.
    void Dazu(const LogSpalten& log, const AuswertungsStand& stand);
    void Leeren();

    const Abendstatistik& Statistik() const { return statistik_; }

private:
    BandWertung Wertung(const QString& band, const AuswertungsStand& stand) const;
    // The band texts the log holds, as the evaluation counts them.
    QList<BandWertung> AlleBaender(const AuswertungsStand& stand) const;

    Abendstatistik statistik_;
    // The evaluation counts the band texts outside the band table together; the table of the
    // statistics shows each on its own row, so their QSOs that earn points are counted here.
    QHash<QString, int> sonstigePunkteQsos_;
    int punkteProQso_ = 0;
};

} // namespace core
