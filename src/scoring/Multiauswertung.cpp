/*
 * Computes the contest score: points per QSO from the modes, multipliers as distinct DOKs and
 * special calls per band, and the product of both. Multiauswertung does this in one pass over a
 * finished log. LaufendeMultiauswertung keeps its counts in a core::AuswertungsStand: Neu clears
 * the stand and replays every row through Dazu, and later rows are added one at a time with Dazu.
 * DistriktBestimmen, BandIndex and SonderCallSchluessel are rules shared by both.
 */
#include "scoring/Multiauswertung.h"

#include "core/LogDatei.h"

#include <QSet>
#include <algorithm>
#include <array>

namespace scoring {

// Exact, case-sensitive comparison: "cw" and SSB both give class 0.
int ModeKlasse(const QString& mode) {
    if (mode == u"CW")
        return 1;
    if (mode == u"PSK" || mode == u"RTTY" || mode == u"SSTV")
        return 2;
    return 0;
}

// Gives -1 both for bands the core table does not know and for known bands without multipliers.
int BandIndex(const QString& band) {
    const int b = core::BandIndex(QStringView(band));
    return b >= 0 && core::Baender[b].multis ? b : -1;
}

// 3 points only when every QSO's mode is in the first QSO's class and that class is not 0. All CW
// gives 3, CW with one RTTY gives 1, and all SSB gives 1. A row missing from the mode column
// counts as class 0.
int PunkteProQso(const core::LogSpalte& modes, qsizetype anzahl) {
    const auto mode = [&](qsizetype i) { return i < modes.size() ? modes[i] : QString(); };
    const int erste = ModeKlasse(mode(0));
    if (erste == 0)
        return 1;
    for (qsizetype i = 1; i < anzahl; ++i)
        if (ModeKlasse(mode(i)) != erste)
            return 1;
    return 3;
}

// Cuts at the first "/P", case-sensitive: "QA1ABC/P" gives "QA1ABC", while "QA1ABC/p" stays whole.
QString SonderCallSchluessel(const QString& call) {
    QStringView c = core::Getrimmt(QStringView(call));
    const qsizetype p = c.indexOf(u"/P");
    if (p >= 0)
        c = c.first(p);
    return c.toString();
}

// The own DOK's first character is the default. A set Distriktskenner replaces it when its first
// character, ASCII upper-cased, is A to Z, so "b" gives "B". Otherwise ungueltig is set and the
// default stays.
QString DistriktBestimmen(const core::IniRecord& station, bool& ungueltig) {
    ungueltig = false;
    QString distrikt = station.FDmanagerDOK.left(1);
    if (!station.Distriktskenner.isEmpty()) {
        const QString kenner = core::AsciiGross(station.Distriktskenner);
        const char16_t erstes = kenner.front().unicode();
        if (erstes >= u'A' && erstes <= u'Z')
            distrikt = kenner;
        else
            ungueltig = true;
    }
    return distrikt;
}

Auswertung Multiauswertung(const core::LogSpalten& log, const core::IniRecord& station,
                           const core::SonderListen& listen) {
    Auswertung a;
    const QString& eigenerDok = station.FDmanagerDOK;
    const QString distrikt = DistriktBestimmen(station, a.DistriktskennerUngueltig);

    // Rows are counted by the DOK column; a shorter band or call column leaves the missing rows
    // without multipliers.
    const qsizetype anzahl = log.SpalteDokEin.size();
    if (distrikt.size() != 1 || anzahl == 0)
        return a;
    const QChar distriktZeichen = distrikt.front();

    const int punkteProQso = PunkteProQso(log.SpalteMode, anzahl);
    BandMultis bandMultis;

    for (qsizetype i = 0; i < anzahl; ++i) {
        // Each QSO adds its points first. A repeated own-DOK QSO takes them back below, checked
        // before this row's DOK is entered.
        a.QsoPunkte += punkteProQso;

        const QString dok = core::Getrimmt(log.SpalteDokEin.at(i));
        const QString dokGefaltet = dok.toCaseFolded();

        // Only the first QSO with a station of the own DOK earns points, whatever the band.
        if (dok == eigenerDok && bandMultis.IrgendwoGezaehlt(dokGefaltet))
            a.QsoPunkte -= punkteProQso;

        const int band = i < log.SpalteBand.size() ? BandIndex(log.SpalteBand.at(i)) : -1;
        if (band < 0)
            continue;
        auto& menge = bandMultis[band];

        // Here any DOK starting with the district character counts, with no digit form required.
        // DOKs and special calls share the band's set.
        const bool dokZaehlt = listen.SonderDOKListe.EnthaeltGefaltet(dokGefaltet) ||
                               (!dok.isEmpty() && dok.front() == distriktZeichen);
        if (dokZaehlt && !menge.contains(dokGefaltet)) {
            menge.insert(dokGefaltet);
            ++a.Multis;
        }

        if (i < log.SpalteCall.size() && listen.SonderCallListe.Anzahl() > 0) {
            const QString call = SonderCallSchluessel(log.SpalteCall.at(i)).toCaseFolded();
            if (listen.SonderCallListe.EnthaeltGefaltet(call) && !menge.contains(call)) {
                menge.insert(call);
                ++a.Multis;
            }
        }
    }
    a.Punkte = a.QsoPunkte * a.Multis;
    return a;
}

// Resets the whole stand, then replays each row through Dazu, so the stand holds what adding the
// rows one by one would have given.
void LaufendeMultiauswertung::Neu(core::AuswertungsStand& s, const core::LogSpalten& log,
                                  const core::IniRecord& station,
                                  const core::SonderListen& listen) const {
    s = {};
    s.Distrikt = DistriktBestimmen(station, s.DistriktskennerUngueltig);
    s.EigenerDok = station.FDmanagerDOK;
    const auto anzahl = static_cast<int>(log.SpalteDokEin.size());
    s.Beitraege.reserve(anzahl);
    for (int i = 0; i < anzahl; ++i)
        Dazu(s, log, i, listen);
}

void LaufendeMultiauswertung::Dazu(core::AuswertungsStand& s, const core::LogSpalten& log, int i,
                                   const core::SonderListen& listen) const {
    // The first QSO fixes the class. KlasseGewechselt stays set once any later QSO differs; only
    // the reset in Neu clears it.
    const int klasse = ModeKlasse(log.SpalteMode.value(i));
    if (s.Qsos == 0)
        s.ErsteKlasse = klasse;
    else if (klasse != s.ErsteKlasse)
        s.KlasseGewechselt = true;
    ++s.Qsos;

    const QString band = log.SpalteBand.value(i);
    const int tafel = core::BandIndex(QStringView(band));
    // Bands the core table does not know are tallied under Sonstige.
    core::AuswertungsStand::Band& zahlen =
        s.Baender[size_t(tafel >= 0 ? tafel : core::AuswertungsStand::Sonstige)];
    ++zahlen.Qsos;

    // Bit value 4 records that the QSO earned points, and the low two bits count its new
    // multipliers, 0 to 2. Points and a new DOK give 5; a new special call on top gives 6. Each
    // successful Einfuegen adds one.
    quint8 beitrag = 0;
    if (s.Zaehlt()) {
        const QString dok = core::Getrimmt(log.SpalteDokEin.value(i));
        const QString dokGefaltet = dok.toCaseFolded();

        // Only the first QSO with a station of the own DOK earns points, whatever the band.
        const bool wiederholt =
            dok == s.EigenerDok &&
            std::any_of(s.Baender.cbegin(), s.Baender.cend(),
                        [&](const auto& b) { return b.Multis.Enthaelt(dokGefaltet); });
        if (!wiederholt) {
            ++s.PunkteQsos;
            ++zahlen.PunkteQsos;
            beitrag |= 4;
        }

        if (const int multiband = BandIndex(band); multiband >= 0) {
            core::TextMenge& menge = s.Baender[size_t(multiband)].Multis;
            const bool dokZaehlt = listen.SonderDOKListe.EnthaeltGefaltet(dokGefaltet) ||
                                   (!dok.isEmpty() && dok.front() == s.Distrikt.front());
            if (dokZaehlt && menge.Einfuegen(dokGefaltet))
                ++beitrag;
            if (i < log.SpalteCall.size() && listen.SonderCallListe.Anzahl() > 0) {
                const QString call = SonderCallSchluessel(log.SpalteCall.at(i)).toCaseFolded();
                if (listen.SonderCallListe.EnthaeltGefaltet(call) && menge.Einfuegen(call))
                    ++beitrag;
            }
        }
    }
    // Only the multiplier count goes into Multis. Beitraege keeps one code per row, in log order.
    s.Multis += beitrag & 3;
    s.Beitraege.append(beitrag);
}

QString MultisText(const Auswertung& a) {
    return QStringLiteral("Multis: %1").arg(a.Multis);
}

QString PunkteText(const Auswertung& a) {
    // The points are recomputed as QsoPunkte times Multis rather than read from Punkte.
    return QStringLiteral("QSO Punkte: %1").arg(a.QsoPunkte * a.Multis);
}

} // namespace scoring
