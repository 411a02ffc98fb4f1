/*
 * Checks a log before it is sent in and returns one list of lines, errors first and hints after.
 * Einsendepruefung runs the station-data check, the district rule shared with the evaluation and
 * the caller's LogStand. It then gathers hints from Doppelte, from a per-QSO pass over DOK and
 * band, and from Zeiten. Only errors set the fehler flag; hints never do. Each per-QSO hint names
 * its QSO through Qso::Hinweis.
 */
#include "scoring/Einsendepruefung.h"

#include "core/Einsendung.h"
#include "core/LogDatei.h"
#include "core/Rufzeichen.h"
#include "scoring/Multiauswertung.h"

#include <QHash>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

namespace scoring {
namespace {

// A moment is a Julian day times this plus the second of the day, so dividing a moment by it gives
// back the day.
constexpr qint64 SekundenProTag = 24 * 60 * 60;
// Four hours in seconds (14400): the furthest a QSO may lie from the median moment without a hint.
constexpr qint64 MaxAbstand = 4 * 60 * 60;

// Missing means empty after trimming, or still equal to the given Log.ini default; with no default
// only emptiness counts.
bool Fehlt(const QString& wert, const char* vorgabe = nullptr) {
    const QString w = core::Getrimmt(wert);
    return w.isEmpty() || (vorgabe && w == QString::fromUtf8(vorgabe));
}

// Index 0 stands for two: 2 gives "zweimal", 12 "zwölfmal", and 13 or more the digits, as
// "13-mal".
QString Wievielmal(qsizetype n) {
    static const char* const worte[] = {"zweimal",  "dreimal",   "viermal", "fünfmal",
                                        "sechsmal", "siebenmal", "achtmal", "neunmal",
                                        "zehnmal",  "elfmal",    "zwölfmal"};
    if (n >= 2 && n - 2 < static_cast<qsizetype>(std::size(worte)))
        return QString::fromUtf8(worte[n - 2]);
    return QStringLiteral("%1-mal").arg(n);
}

// ASCII only and case-sensitive: "A01" passes, while "a01", "Ä01" and "A1" do not.
bool DokForm(const QString& dok) {
    return dok.size() == 3 && dok[0] >= u'A' && dok[0] <= u'Z' && dok[1] >= u'0' &&
           dok[1] <= u'9' && dok[2] >= u'0' && dok[2] <= u'9';
}

// "19:03" of "19:03:00": the time as the operator reads it in the list.
QString Uhrzeit(const QString& zeit) {
    return core::Getrimmt(zeit).left(5);
}

// Takes a moment as built in Zeiten. The remainder is the second of the day, so 68580 gives 19:03,
// and the seconds are dropped.
QString Uhrzeit(qint64 moment) {
    const qint64 s = moment % SekundenProTag;
    return QStringLiteral("%1:%2")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'));
}

// Holds a reference to the log, so it must not outlive it. value(i) gives empty text where a
// column is shorter than the log.
struct Qso {
    const core::LogSpalten& log;
    int i;
    QString Wert(const core::LogSpalte& spalte) const { return spalte.value(i); }
    QString Call() const {
        const QString c = core::Getrimmt(Wert(log.SpalteCall));
        return c.isEmpty() ? QStringLiteral("QSO ohne Rufzeichen") : c;
    }
    // "Hinweis: QA1ABC (19:03) " and the rest.
    QString Hinweis(const QString& rest) const {
        return QStringLiteral("Hinweis: %1 (%2) %3")
            .arg(Call(), Uhrzeit(Wert(log.SpalteZeit)), rest);
    }
};

void StationPruefen(const core::IniRecord& s, QStringList& fehler) {
    // The table fixes the order of the station errors. Kontestbezeichnung has no Log.ini default,
    // so only emptiness counts there.
    const struct {
        const QString& wert;
        const char* vorgabe;
        const char* text;
    } felder[] = {
        {s.Stationscall, VorgabeStationscall, "Fehler: Stationsrufzeichen fehlt"},
        {s.Kontestbezeichnung, nullptr, "Fehler: Kontestbezeichnung fehlt"},
        {s.FDmanagerName, VorgabeName, "Fehler: Name des Verantwortlichen fehlt"},
        {s.FDmanagerStr, VorgabeStrasse, "Fehler: Straße des Verantwortlichen fehlt"},
        {s.FDmanagerOrt, VorgabeOrt, "Fehler: Ort des Verantwortlichen fehlt"},
        {s.FDmanagerDOK, VorgabeDok, "Fehler: eigener DOK fehlt"},
    };
    for (const auto& f : felder)
        if (Fehlt(f.wert, f.vorgabe))
            fehler.append(QString::fromUtf8(f.text));
}

// The same base callsign more than once: a duplicate the entry mask would have refused, brought
// in by a correction or by a hand-edited file. One hash lookup per QSO.
QStringList Doppelte(const core::LogSpalten& log) {
    // The hash maps a key to its group's index, while the vector keeps the groups in the order
    // their first QSO appears, which gives the hints their log order.
    QHash<QString, qsizetype> gruppeVon;
    std::vector<std::pair<QString, QList<int>>> gruppen;
    for (int i = 0; i < log.Anzahl(); ++i) {
        // Calls are trimmed and ASCII upper-cased before the base call is taken, so case and
        // surrounding blanks never split a group. A QSO with an empty key is skipped.
        const QString grund =
            core::Grundrufzeichen(core::AsciiGross(core::Getrimmt(log.SpalteCall.at(i))));
        if (grund.isEmpty())
            continue;
        auto it = gruppeVon.constFind(grund);
        if (it == gruppeVon.cend()) {
            it = gruppeVon.insert(grund, static_cast<qsizetype>(gruppen.size()));
            gruppen.push_back({grund, {}});
        }
        gruppen[static_cast<size_t>(*it)].second.append(i);
    }
    QStringList zeilen;
    for (const auto& [grund, qsos] : gruppen) {
        if (qsos.size() < 2)
            continue;
        QStringList zeiten;
        for (const int i : qsos) {
            const QString call = core::Getrimmt(log.SpalteCall.at(i));
            QString zeit = Uhrzeit(log.SpalteZeit.value(i));
            // A time whose trimmed call differs from the key names the logged form.
            if (call != grund)
                zeit += QStringLiteral(" als ") + call;
            zeiten.append(zeit);
        }
        zeilen.append(QStringLiteral("Hinweis: %1 %2 im Log (%3)")
                          .arg(grund, Wievielmal(qsos.size()), zeiten.join(QStringLiteral(", "))));
    }
    return zeilen;
}

// Invalid dates and times, QSOs on another date than most, and QSOs far from the evening's
// median moment. Sorting is avoided: the median is found by selection.
QStringList Zeiten(const core::LogSpalten& log) {
    const int n = log.Anzahl();
    // One slot per QSO, left empty where the date or time is invalid. gueltig gathers only the
    // valid moments, for the median.
    std::vector<std::optional<qint64>> momente(static_cast<size_t>(n));
    std::vector<qint64> gueltig;
    gueltig.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const auto d = core::QsoDatum(log.SpalteDatum.value(i));
        const auto t = core::QsoZeit(log.SpalteZeit.value(i));
        if (d && t) {
            momente[static_cast<size_t>(i)] =
                d->toJulianDay() * SekundenProTag + t->msecsSinceStartOfDay() / 1000;
            gueltig.push_back(*momente[static_cast<size_t>(i)]);
        }
    }
    QStringList zeilen;
    qint64 median = 0;
    if (!gueltig.empty()) {
        // The lower middle: with 4 valid moments the index is 1, with 5 it is 2. nth_element
        // reorders gueltig, which nothing reads afterwards.
        const auto mitte = gueltig.begin() + static_cast<std::ptrdiff_t>((gueltig.size() - 1) / 2);
        std::nth_element(gueltig.begin(), mitte, gueltig.end());
        median = *mitte;
    }
    const auto haeufigst = core::HaeufigstesDatum(log);
    // A moment divided by SekundenProTag equals the Julian day of its date, since the seconds stay
    // below one day, so the comparison below needs no conversion.
    const qint64 abendTag = haeufigst ? haeufigst->toJulianDay() : 0;

    for (int i = 0; i < n; ++i) {
        const Qso q{log, i};
        const auto& m = momente[static_cast<size_t>(i)];
        if (!m) {
            zeilen.append(q.Hinweis(QStringLiteral("Datum oder Zeit ungültig („%1 %2“)")
                                        .arg(core::Getrimmt(q.Wert(log.SpalteDatum)),
                                             core::Getrimmt(q.Wert(log.SpalteZeit)))));
        } else if (*m / SekundenProTag != abendTag) {
            zeilen.append(q.Hinweis(QStringLiteral("am %1, die meisten QSOs am %2")
                                        .arg(core::Getrimmt(q.Wert(log.SpalteDatum)),
                                             haeufigst->toString(QStringLiteral("dd.MM.yyyy")))));
        } else if (std::abs(*m - median) > MaxAbstand) {
            // Example: with the median at 19:30, a QSO at 23:45 on the same day lies 15300 seconds
            // away, above 14400, so it is named with "(19:30)".
            zeilen.append(q.Hinweis(QStringLiteral("mehr als 4 Stunden von der Mitte des "
                                                   "Abends (%1)")
                                        .arg(Uhrzeit(median))));
        }
    }
    return zeilen;
}

} // namespace

// A band earns multipliers when the core band table knows it and marks it with multipliers.
bool StandardBandMitMultis(const QString& band) {
    // The band table of core will answer this; until then the running evaluation's bands.
    return BandIndex(band) >= 0;
}

EinsendeBefund Einsendepruefung(const core::LogSpalten& log, const core::IniRecord& station,
                                const core::SonderListen& listen, const LogStand& stand) {
    QStringList fehler;
    QStringList hinweise;

    StationPruefen(station, fehler);
    if (log.Anzahl() == 0)
        fehler.append(QStringLiteral("Fehler: keine QSOs im Log"));

    // The evaluation's own rule; the district it gives is upper-cased.
    bool ungueltig = false;
    // An invalid code is an error. A valid code of more than one character is only a hint, since
    // the evaluation then counts no multipliers.
    const QString distrikt = DistriktBestimmen(station, ungueltig);
    if (ungueltig)
        fehler.append(QStringLiteral("Fehler: ") +
                      QString::fromUtf8(UngueltigerDistriktskennerText));
    else if (distrikt.size() > 1)
        hinweise.append(QStringLiteral("Hinweis: Distriktskenner „%1“ hat mehr als ein Zeichen, "
                                       "es zählen keine Multiplikatoren")
                            .arg(distrikt));

    // Uses "QSO" for exactly one and "QSOs" otherwise, e.g. "Fehler: 2 QSOs noch nicht in LOG.TXT
    // geschrieben".
    if (stand.ausstehend > 0)
        fehler.append(
            QStringLiteral("Fehler: %1 %2 noch nicht in LOG.TXT geschrieben")
                .arg(stand.ausstehend)
                .arg(stand.ausstehend == 1 ? QStringLiteral("QSO") : QStringLiteral("QSOs")));
    if (stand.vonAussen)
        fehler.append(QStringLiteral("Fehler: LOG.TXT wurde außerhalb des Programms geändert"));

    hinweise += Doppelte(log);

    // An empty function in LogStand falls back to the standard bands, so the call below always has
    // a target.
    const BandMitMultis& bandMitMultis =
        stand.bandMitMultis ? stand.bandMitMultis : BandMitMultis(StandardBandMitMultis);
    // Three lists filled in one pass keep each group in log order while the groups are appended in
    // a fixed order. A QSO can appear in the band list and also in one DOK list; the two DOK hints
    // exclude each other.
    QStringList ohneDok, ohneMultis, dokForm;
    for (int i = 0; i < log.Anzahl(); ++i) {
        const Qso q{log, i};
        const QString dok = core::Getrimmt(q.Wert(log.SpalteDokEin));
        // The band is passed as logged, untrimmed.
        const QString band = q.Wert(log.SpalteBand);
        if (dok.isEmpty())
            ohneDok.append(q.Hinweis(QStringLiteral("ohne erhaltenen DOK")));
        else if (!DokForm(dok) && !listen.SonderDOKListe.Enthaelt(dok))
            dokForm.append(q.Hinweis(
                QStringLiteral("DOK „%1“ ist weder Sonder-DOK noch Buchstabe mit zwei Ziffern")
                    .arg(dok)));
        if (!bandMitMultis(band))
            ohneMultis.append(
                q.Hinweis(QStringLiteral("auf Band „%1“ ohne Multiplikatoren").arg(band)));
    }
    hinweise += ohneDok;
    hinweise += ohneMultis;
    hinweise += dokForm;
    hinweise += Zeiten(log);

    EinsendeBefund b;
    b.fehler = !fehler.isEmpty();
    b.zeilen = fehler + hinweise;
    return b;
}

} // namespace scoring
