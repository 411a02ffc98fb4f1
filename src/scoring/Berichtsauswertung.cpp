/*
 * Builds the rows and totals of the printed log and the PDF report in one pass over the log
 * columns. BerichtAuswerten takes the district from DistriktBestimmen and the points per QSO from
 * PunkteProQso, then walks the rows in log order. One BandMultis set per band decides the
 * multipliers and, under WieLaufend, when a QSO with the own DOK loses its points. Rows are
 * counted by the date column; a shorter column reads as empty text.
 */
#include "scoring/Berichtsauswertung.h"

#include "core/LogDatei.h"
#include "scoring/Multiauswertung.h"

#include <QSet>
#include <array>

namespace scoring {

namespace {

bool Ziffer(QChar c) {
    return c >= u'0' && c <= u'9';
}

QString Zeile(const core::LogSpalte& spalte, qsizetype i) {
    return i < spalte.size() ? spalte.at(i) : QString();
}

} // namespace

QString BemerkungGekuerzt(const QString& bemerkung) {
    if (bemerkung.size() > 19)
        return core::Getrimmt(bemerkung.left(18) + QStringLiteral(".."));
    return core::Getrimmt(bemerkung);
}

// Shared by both overloads. The first spelling of a band wins: "80m", "80M", "2 m" give 80m+"2 m",
// and an inner quote is doubled, so 2"m becomes "2""m".
template <class Baender> QString Gearbeitete(const Baender& baender) {
    QSet<QString> gesehen;
    QStringList teile;
    for (const QString& band : baender) {
        const QString schluessel = band.toCaseFolded();
        if (gesehen.contains(schluessel))
            continue;
        gesehen.insert(schluessel);
        const bool quoten = std::any_of(band.cbegin(), band.cend(), [](QChar c) {
            return c.unicode() <= 0x20 || c == u'"' || c == u'+';
        });
        if (quoten) {
            QString q = band;
            q.replace(u'"', QStringLiteral("\"\""));
            teile << u'"' + q + u'"';
        } else {
            teile << band;
        }
    }
    return teile.join(u'+');
}

QString GearbeiteteBaender(const QStringList& baender) {
    return Gearbeitete(baender);
}

QString GearbeiteteBaender(const core::LogSpalte& baender) {
    return Gearbeitete(baender);
}

Berichtsauswertung BerichtAuswerten(const core::LogSpalten& log, const core::IniRecord& station,
                                    const core::SonderListen& listen, EigenerDokRegel regel) {
    Berichtsauswertung b;
    b.Distrikt = DistriktBestimmen(station, b.DistriktskennerUngueltig);
    const qsizetype anzahl = log.SpalteDatum.size();
    // Without a one-character district or without rows, the result keeps Druckbar false, no rows
    // and zero totals.
    if (b.Distrikt.size() != 1 || anzahl == 0)
        return b;
    b.Druckbar = true;
    const QChar distrikt = b.Distrikt.front();
    const QString& eigenerDok = station.FDmanagerDOK;
    b.GearbeiteteBaender = GearbeiteteBaender(log.SpalteBand);
    b.PunkteProQso = PunkteProQso(log.SpalteMode, anzahl);

    BandMultis bandMultis;

    b.Zeilen.reserve(anzahl);
    for (qsizetype i = 0; i < anzahl; ++i) {
        int zeilenMultis = 0;
        // Every row first counts as scoring and adds its points; an own-DOK row is taken back
        // below. With 3 points and one own-DOK row among ten under JederOhnePunkte, QsoPunkte ends
        // at 27 and QsosWertbar at 9.
        ++b.QsosWertbar;
        ++b.QsosTotal;
        b.QsoPunkte += b.PunkteProQso;

        const QString dokRoh = Zeile(log.SpalteDokEin, i);
        const QString dok = core::Getrimmt(dokRoh);
        const QString dokGefaltet = dok.toCaseFolded();
        // The own DOK is compared before trimming, the multiplier checks below after it. The check
        // runs before this row enters its DOK, so a row's own entry never counts against itself.
        const bool eigener = dokRoh == eigenerDok;
        if (eigener && (regel == EigenerDokRegel::JederOhnePunkte ||
                        bandMultis.IrgendwoGezaehlt(dokGefaltet))) {
            b.QsoPunkte -= b.PunkteProQso;
            --b.QsosWertbar;
        }

        const int band = BandIndex(Zeile(log.SpalteBand, i));
        if (band >= 0) {
            auto& menge = bandMultis[band];
            // Trimmed but not case-folded here: with district A, "A01" counts, while "a01" and
            // "A1" count only if the special DOK list holds them.
            const bool distriktDok =
                dok.size() == 3 && dok.at(0) == distrikt && Ziffer(dok.at(1)) && Ziffer(dok.at(2));
            const bool dokZaehlt =
                listen.SonderDOKListe.EnthaeltGefaltet(dokGefaltet) || distriktDok;
            // DOKs and special calls share one folded set per band, so each counts once per band
            // but again on another band, and ZeilenMultis stays between 0 and 2.
            if (dokZaehlt && !menge.contains(dokGefaltet)) {
                menge.insert(dokGefaltet);
                ++b.Multis;
                ++zeilenMultis;
            }
            if (listen.SonderCallListe.Anzahl() > 0) {
                const QString call = SonderCallSchluessel(Zeile(log.SpalteCall, i)).toCaseFolded();
                if (listen.SonderCallListe.EnthaeltGefaltet(call) && !menge.contains(call)) {
                    menge.insert(call);
                    ++b.Multis;
                    ++zeilenMultis;
                }
            }
        }

        BerichtsZeile z;
        z.Datum = Zeile(log.SpalteDatum, i).left(6);
        z.Zeit = Zeile(log.SpalteZeit, i).left(5);
        z.Call = core::Getrimmt(Zeile(log.SpalteCall, i));
        z.Band = core::Getrimmt(Zeile(log.SpalteBand, i));
        z.Mode = core::Getrimmt(Zeile(log.SpalteMode, i));
        z.RstAus = core::Getrimmt(Zeile(log.SpalteRstAus, i));
        z.RstEin = core::Getrimmt(Zeile(log.SpalteRstEin, i));
        z.DokEin = dok;
        z.ZeilenMultis = zeilenMultis;
        z.Bemerkung = BemerkungGekuerzt(Zeile(log.SpalteBemerkung, i));
        b.Zeilen.append(std::move(z));
    }
    return b;
}

} // namespace scoring
