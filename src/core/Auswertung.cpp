/*
 * Builds the panels' figures from the evaluation state and chooses between adding one saved QSO
 * and going through the whole log. Neu resets the state, the last result and the staleness flag.
 * NachSpeichern takes the one-QSO path only while Anschliessend holds, and otherwise falls back to
 * Neu.
 */
#include "core/Auswertung.h"

#include "core/LogSpalten.h"

namespace core {

Auswertung AuswertungsStand::Ergebnis() const {
    Auswertung a;
    a.DistriktskennerUngueltig = DistriktskennerUngueltig;
    // The invalid-district flag is passed on even when nothing counts, so the caller can still
    // report it.
    if (!Zaehlt())
        return a;
    a.Multis = Multis;
    a.QsoPunkte = QsoPunkte();
    a.Punkte = a.QsoPunkte * a.Multis;
    return a;
}

const Auswertung& LaufendeAuswertung::Neu(const LogSpalten& log, const IniRecord& station,
                                          const SonderListen& listen) {
    stand_ = {};
    letzte_ = {};
    veraltet_ = false;
    if (regeln_) {
        regeln_->Neu(stand_, log, station, listen);
        letzte_ = stand_.Ergebnis();
    }
    return letzte_;
}

const Auswertung& LaufendeAuswertung::NachSpeichern(const LogSpalten& log, const IniRecord& station,
                                                    const SonderListen& listen) {
    if (!Anschliessend(log))
        return Neu(log, station, listen);
    regeln_->Dazu(stand_, log, log.Anzahl() - 1, listen);
    letzte_ = stand_.Ergebnis();
    return letzte_;
}

bool LaufendeAuswertung::Anschliessend(const LogSpalten& log) const {
    return !veraltet_ && regeln_ && stand_.Qsos == log.Anzahl() - 1;
}

} // namespace core
