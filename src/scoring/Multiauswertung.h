// The running evaluation of the contest: multipliers per band and the claimed score. The contest
// keeps its state and adds each saved QSO to it (LaufendeMultiauswertung); Multiauswertung
// computes the same panels from the whole log in one pass.
#pragma once

#include "core/Auswertung.h"
#include "core/Baender.h"
#include "core/IniRecord.h"
#include "core/LogSpalten.h"
#include "core/SonderListen.h"

#include <QSet>
#include <QString>
#include <array>

namespace scoring {

// The class of a mode for the points rule: 1 CW, 2 the digital modes, 0 everything else. The
// text is compared exactly, so a hand-edited "cw" is of class 0.
int ModeKlasse(const QString& mode);

inline constexpr auto UngueltigerDistriktskennerText = "Ungültiger Distriktskenner";

using core::Auswertung;

// Takes every received DOK trimmed and the district code in upper case, as the contest keeps them
// in memory. Counts nothing when the district is not exactly one character or the log is empty.
Auswertung Multiauswertung(const core::LogSpalten& log, const core::IniRecord& station,
                           const core::SonderListen& listen);

// The same rules QSO by QSO, for the state the contest keeps between saves: what decides the
// points of every QSO (whether the modes so far share one class) and whether a QSO is a repeated
// own DOK (the sets before it) is known when it is added, and the sets only grow. The state's
// panels equal those of Multiauswertung over the same QSOs.
class LaufendeMultiauswertung final : public core::Auswerter {
public:
    void Neu(core::AuswertungsStand& stand, const core::LogSpalten& log,
             const core::IniRecord& station, const core::SonderListen& listen) const override;
    void Dazu(core::AuswertungsStand& stand, const core::LogSpalten& log, int qso,
              const core::SonderListen& listen) const override;
};

// The pieces the reports' evaluation shares with the running one.
// The DOKs and special callsigns counted per multiplier band (by its index into core::Baender), as
// folded keys: membership ignores letter case.
class BandMultis {
public:
    QSet<QString>& operator[](int band) { return mengen_[static_cast<size_t>(band)]; }
    bool IrgendwoGezaehlt(const QString& gefaltet) const {
        for (const auto& menge : mengen_)
            if (menge.contains(gefaltet))
                return true;
        return false;
    }

private:
    std::array<QSet<QString>, core::BandAnzahl> mengen_;
};

// Index into core::Baender, or -1 for a text that names no band that earns multipliers.
int BandIndex(const QString& band);
// 3 when every QSO is CW, or every QSO is of the digital modes; 1 otherwise.
int PunkteProQso(const core::LogSpalte& modes, qsizetype anzahl);
// The callsign as the special list holds it: trimmed and cut at the first "/P" (also "/PM").
QString SonderCallSchluessel(const QString& call);
// The district letter: the district code, upper-cased, when it starts with a letter A to Z, else
// the first character of the own DOK, with `ungueltig` set when a code was there but did not
// start with a letter.
QString DistriktBestimmen(const core::IniRecord& station, bool& ungueltig);

// The captions of the two status panels.
QString MultisText(const Auswertung& auswertung);
QString PunkteText(const Auswertung& auswertung);

} // namespace scoring
