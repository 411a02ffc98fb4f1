// The running evaluation as the contest keeps it between saves: its result (the two panels), the
// state it builds QSO by QSO, and the rules that build it (scoring's, handed to the contest by
// the program). A save adds one QSO to the state in constant time; the whole log is gone through
// only at the start, after a correction or a deletion, and at the first save after what the state
// was built from changed (the special lists, the own DOK, the district).
#pragma once

#include "core/Baender.h"
#include "core/TextMenge.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <array>

namespace core {

struct IniRecord;
struct LogSpalten;
struct SonderListen;

struct Auswertung {
    int Multis = 0;
    qint64 QsoPunkte = 0;
    qint64 Punkte = 0; // QsoPunkte x Multis, the claimed score
    // The district code does not start with a letter A to Z: the caller shows
    // "Ungültiger Distriktskenner" in a plain box; the district came from the own DOK.
    bool DistriktskennerUngueltig = false;
    friend bool operator==(const Auswertung&, const Auswertung&) = default;
};

// What the evaluation knows after the QSOs it has seen. Besides the totals it holds, per band, the
// QSOs, the points and the multipliers, and per QSO the multipliers it added, so that a reader
// such as the evening's statistics needs no pass of its own over the log.
struct AuswertungsStand {
    struct Band {
        int Qsos = 0;
        int PunkteQsos = 0; // its QSOs that earn points (not a repeated own DOK)
        TextMenge Multis;   // the DOKs and special callsigns counted, case-folded
    };
    // The index into Baender of the band texts outside the band table.
    static constexpr int Sonstige = BandAnzahl;

    // Taken from the station data when the state was started.
    QString Distrikt;
    bool DistriktskennerUngueltig = false;
    QString EigenerDok;

    int Qsos = 0;
    int ErsteKlasse = -1;          // the mode class of the first QSO; -1 before it
    bool KlasseGewechselt = false; // a later QSO was of another class
    qint64 PunkteQsos = 0;
    int Multis = 0;
    // By the index into core::Baender, then Sonstige.
    std::array<Band, BandAnzahl + 1> Baender;
    // Per QSO: bits 0-1 the multipliers it added, bit 2 set when it earns points.
    QList<quint8> Beitraege;

    // Nothing counts unless the district is exactly one character.
    bool Zaehlt() const { return Distrikt.size() == 1; }
    // 3 while every QSO so far is CW, or every one digital; 1 otherwise.
    int PunkteProQso() const { return ErsteKlasse > 0 && !KlasseGewechselt ? 3 : 1; }
    qint64 QsoPunkte() const { return PunkteQsos * PunkteProQso(); }
    int BandMultis(int band) const { return int(Baender[size_t(band)].Multis.Anzahl()); }
    qint64 BandPunkte(int band) const {
        return qint64(Baender[size_t(band)].PunkteQsos) * PunkteProQso();
    }
    int MultisDurch(int qso) const { return Beitraege[qso] & 3; }
    bool PunkteFuer(int qso) const { return Beitraege[qso] & 4; }
    // What the panels show.
    Auswertung Ergebnis() const;
};

// The rules that build the state. Neither changes the log, the station data or the lists.
class Auswerter {
public:
    virtual ~Auswerter() = default;
    // The state over the whole log, from nothing.
    virtual void Neu(AuswertungsStand& stand, const LogSpalten& log, const IniRecord& station,
                     const SonderListen& listen) const = 0;
    // QSO `qso` of the log, the one after the last the state has seen, added to it.
    virtual void Dazu(AuswertungsStand& stand, const LogSpalten& log, int qso,
                      const SonderListen& listen) const = 0;
};

// The state with the last result, and whether what it was built from has changed since.
class LaufendeAuswertung {
public:
    // Without rules every result is empty.
    explicit LaufendeAuswertung(const Auswerter* regeln) : regeln_(regeln) {}

    // Over the whole log.
    const Auswertung& Neu(const LogSpalten& log, const IniRecord& station,
                          const SonderListen& listen);
    // After the newest QSO was appended to the log: that QSO added, or the whole log gone
    // through when the state is stale or does not end just before it.
    const Auswertung& NachSpeichern(const LogSpalten& log, const IniRecord& station,
                                    const SonderListen& listen);
    // The newest QSO of `log` will be added to the state as it stands: the state is up to date
    // and ends just before it.
    bool Anschliessend(const LogSpalten& log) const;
    // The lists or the station data changed: the result stays until the next save.
    void Veralten() { veraltet_ = true; }
    bool Veraltet() const { return veraltet_; }

    const AuswertungsStand& Stand() const { return stand_; }
    const Auswertung& Letzte() const { return letzte_; }

private:
    const Auswerter* regeln_;
    AuswertungsStand stand_;
    Auswertung letzte_;
    bool veraltet_ = true;
};

} // namespace core
