/*
 * Keeps an Abendstatistik in step with the contest's running evaluation. Neu rebuilds it from the
 * whole log, and Dazu adds only the newest QSO. Band figures come from the evaluation's band
 * table, while bands outside it are scored from a local count of point-earning QSOs times the
 * current points per QSO. Dazu falls back to Neu whenever the evaluation does not cover the log or
 * the statistics is not exactly one QSO behind it.
 */
#include "core/LaufendeStatistik.h"

#include "core/Auswertung.h"
#include "core/Baender.h"
#include "core/LogSpalten.h"

namespace core {
namespace {

// The evaluation's state knows the log's QSOs only when it was built over all of them (a
// contest without rules has an empty one).
bool Deckt(const AuswertungsStand& stand, const LogSpalten& log) {
    return stand.Qsos == log.Anzahl() && stand.Beitraege.size() == log.Anzahl();
}

} // namespace

BandWertung LaufendeStatistik::Wertung(const QString& band, const AuswertungsStand& stand) const {
    const int tafel = BandIndex(QStringView(band));
    if (tafel >= 0)
        return {band, stand.BandMultis(tafel), stand.BandPunkte(tafel)};
    // A band outside the table has no multis; for example, 3 point-earning QSOs at 2 points each
    // give 6.
    return {band, 0, qint64(sonstigePunkteQsos_.value(band)) * stand.PunkteProQso()};
}

QList<BandWertung> LaufendeStatistik::AlleBaender(const AuswertungsStand& stand) const {
    QList<BandWertung> alle;
    for (int b = 0; b < BandAnzahl; ++b)
        if (stand.Baender[size_t(b)].Qsos > 0)
            alle.append(Wertung(QString::fromLatin1(Baender[size_t(b)].text), stand));
    for (auto it = sonstigePunkteQsos_.cbegin(); it != sonstigePunkteQsos_.cend(); ++it)
        alle.append(Wertung(it.key(), stand));
    return alle;
}

void LaufendeStatistik::Leeren() {
    statistik_ = Abendstatistik();
    sonstigePunkteQsos_.clear();
    punkteProQso_ = 0;
}

void LaufendeStatistik::Neu(const LogSpalten& log, const AuswertungsStand& stand) {
    Leeren();
    const bool gedeckt = Deckt(stand, log);
    LogWertung wertung;
    wertung.multisNeu.reserve(log.Anzahl());
    for (int i = 0; i < log.Anzahl(); ++i) {
        // Without a covering evaluation, every QSO gets 0 new multis and no band figures are
        // passed on.
        wertung.multisNeu.append(gedeckt ? stand.MultisDurch(i) : 0);
        const QString band = log.SpalteBand.value(i);
        if (gedeckt && BandIndex(QStringView(band)) < 0 && stand.PunkteFuer(i))
            ++sonstigePunkteQsos_[band];
    }
    if (gedeckt)
        wertung.baender = AlleBaender(stand);
    // Remembered so that Dazu can notice when the evaluation's points per QSO change.
    punkteProQso_ = stand.PunkteProQso();
    statistik_.Neuberechnen(log, wertung);
}

void LaufendeStatistik::Dazu(const LogSpalten& log, const AuswertungsStand& stand) {
    const int i = log.Anzahl() - 1;
    // An empty log, an evaluation not built over all QSOs, or a statistics that is not exactly one
    // QSO behind rebuilds everything.
    if (i < 0 || !Deckt(stand, log) || statistik_.Anzahl() != i)
        return Neu(log, stand);
    const QsoWerte qso = log.Qso(i);
    if (BandIndex(QStringView(qso.Band)) < 0 && stand.PunkteFuer(i))
        ++sonstigePunkteQsos_[qso.Band];
    QsoWertung wertung;
    wertung.multisNeu = stand.MultisDurch(i);
    // The points per QSO changed for the whole log (a first SSB QSO after CW only): every band's
    // points with them.
    if (stand.PunkteProQso() != punkteProQso_) {
        punkteProQso_ = stand.PunkteProQso();
        wertung.baender = AlleBaender(stand);
    } else {
        wertung.baender = {Wertung(qso.Band, stand)};
    }
    statistik_.Hinzufuegen(qso, wertung);
}

} // namespace core
