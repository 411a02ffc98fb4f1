/*
 * Turns logged date and time texts into moments on a seconds scale and keeps the evening's
 * statistics over them. Each QSO goes through Zaehlen, which counts its band, mode and multipliers
 * and gives the band a stable id. When its date and time parse, it also goes through
 * MomentEinfuegen, which keeps the sorted moments, the best-ten-minutes window, the ten-minute
 * slots and the cumulative multiplier curve in step. Hinzufuegen does this for one saved QSO;
 * Neuberechnen clears everything and replays the whole log in time order.
 */
#include "core/Abendstatistik.h"

#include "core/Baender.h"
#include "core/Betriebsart.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <cmath>

namespace core {
namespace {

constexpr qint64 TagSekunden = 86'400;
constexpr Moment StundeSekunden = 3'600;

int Ziffer(QChar c) {
    // Only ASCII digits count; any other character, including digits of other scripts, gives -1,
    // which every caller treats as a parse failure.
    return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : -1;
}

// The number of `anzahl` digits at `ab`, or -1.
int Zahl(QStringView text, qsizetype ab, qsizetype anzahl) {
    // A field that would run past the end fails instead of reading out of range, so a date shorter
    // than ten characters gives -1.
    if (ab + anzahl > text.size())
        return -1;
    int wert = 0;
    for (qsizetype i = ab; i < ab + anzahl; ++i) {
        const int z = Ziffer(text[i]);
        if (z < 0)
            return -1;
        wert = wert * 10 + z;
    }
    return wert;
}

// An unknown mode text ranks as the count of modes, so it sorts after every known one; the scan
// runs on each comparison of the sort.
int ModeRang(const QString& mode) {
    for (size_t i = 0; i < AlleBetriebsarten.size(); ++i)
        if (mode == QLatin1StringView(Daten(AlleBetriebsarten[i]).menu))
            return static_cast<int>(i);
    return static_cast<int>(AlleBetriebsarten.size());
}

qint64 SlotNummer(Moment m) {
    // Moments are positive (Julian days), so plain division rounds down.
    return m / SlotSekunden;
}

} // namespace

std::optional<Moment> QsoMoment(QStringView datum, QStringView zeit) {
    // "dd.mm.yyyy": the day at the first two characters, the month at the fourth and fifth, the
    // year at the seventh to tenth, as every reader of the log takes it.
    const int tag = Zahl(datum, 0, 2);
    // Only the digit positions are read; whatever stands at the third and sixth characters is not
    // looked at.
    const int monat = Zahl(datum, 3, 2);
    const int jahr = Zahl(datum, 6, 4);
    if (tag < 0 || monat < 0 || jahr < 0)
        return std::nullopt;
    // QDate rejects combinations the digit checks let through, such as a 31st in a thirty-day
    // month or month 0.
    const QDate d(jahr, monat, tag);
    if (!d.isValid())
        return std::nullopt;

    // "hh:mm:ss" or "hh:mm", the hour possibly one digit after a blank (the time field's mask
    // leaves the first place open).
    const QStringView z = zeit.trimmed();
    int teile[3] = {0, 0, 0};
    int anzahl = 0;
    qsizetype i = 0;
    // Each pass reads one part of one or two digits, then expects a colon or the end. Example: "
    // 9:05" trims to "9:05" and gives {9, 5, 0}. "123" reads 12, finds '3' where a colon must
    // stand and fails. "12:" fails on the trailing colon, and a fourth part fails at the top of
    // the loop.
    while (i < z.size()) {
        if (anzahl == 3)
            return std::nullopt;
        int wert = 0;
        qsizetype stellen = 0;
        while (i < z.size() && Ziffer(z[i]) >= 0 && stellen < 2) {
            wert = wert * 10 + Ziffer(z[i]);
            ++i;
            ++stellen;
        }
        if (stellen == 0)
            return std::nullopt;
        teile[anzahl++] = wert;
        if (i < z.size()) {
            if (z[i] != u':')
                return std::nullopt;
            ++i;
            if (i == z.size())
                return std::nullopt;
        }
    }
    // Seconds stay 0 when only hours and minutes are given; a lone hour fails because fewer than
    // two parts were read.
    if (anzahl < 2 || teile[0] > 23 || teile[1] > 59 || teile[2] > 59)
        return std::nullopt;
    return d.toJulianDay() * TagSekunden + teile[0] * 3600 + teile[1] * 60 + teile[2];
}

Moment SkalenJetzt(const QDateTime& lokal, int versatzMinuten) {
    const qint64 sekunde = lokal.time().msecsSinceStartOfDay() / 1000;
    // The offset can push the time of day past either end of the day, and the remainder plus one
    // day wraps it back. Example: local 00:30 with -60 minutes gives 1800 - 3600 = -1800, wrapped
    // to 84 600 (23:30) on the unshifted local date.
    qint64 tagesSekunde = (sekunde + qint64(versatzMinuten) * 60) % TagSekunden;
    if (tagesSekunde < 0)
        tagesSekunde += TagSekunden;
    return lokal.date().toJulianDay() * TagSekunden + tagesSekunde;
}

QString MomentUhrzeit(Moment m) {
    // Example: a moment whose day part is 45 300 s gives "12:35".
    const qint64 s = m % TagSekunden;
    return QStringLiteral("%1:%2")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'));
}

QString MomentDatum(Moment m) {
    return QDate::fromJulianDay(m / TagSekunden).toString(QStringLiteral("dd.MM."));
}

int Abendstatistik::Slot::Summe() const {
    int s = 0;
    for (int n : proBand)
        s += n;
    return s;
}

// Assigning a default instance resets every counter, both id maps, the window start and the chart
// data at once.
void Abendstatistik::Leeren() {
    *this = Abendstatistik();
}

// Ids are handed out in order of first appearance and stay fixed until Leeren, because baender_
// and every Slot::proBand are indexed by them.
int Abendstatistik::BandId(const QString& band) {
    const auto it = bandIds_.constFind(band);
    if (it != bandIds_.cend())
        return *it;
    const int id = static_cast<int>(baender_.size());
    BandZeile z;
    z.band = band;
    z.tabelle = core::BandIndex(QStringView(band));
    baender_.push_back(z);
    bandIds_.insert(band, id);
    return id;
}

// Bands not named keep their figures. A named band that no QSO has used yet gets a row with zero
// QSOs, which BandReihenfolge then leaves out.
void Abendstatistik::BandWertungen(const QList<BandWertung>& baender) {
    for (const BandWertung& w : baender) {
        BandZeile& z = baender_[static_cast<size_t>(BandId(w.band))];
        z.multis = w.multis;
        z.punkte = w.punkte;
    }
}

// multisNachQso_ gets an entry for every QSO, also for one whose moment does not parse, so it
// stays aligned with log order.
int Abendstatistik::Zaehlen(const QString& band, const QString& mode, int multisNeu) {
    ++anzahl_;
    const int id = BandId(band);
    ++baender_[static_cast<size_t>(id)].qsos;

    auto m = modeIds_.constFind(mode);
    if (m == modeIds_.cend()) {
        m = modeIds_.insert(mode, static_cast<int>(modes_.size()));
        modes_.push_back({mode, 0});
    }
    ++modes_[static_cast<size_t>(*m)].qsos;

    multis_ += multisNeu;
    multisNachQso_.append(multis_);
    return id;
}

void Abendstatistik::Hinzufuegen(const QsoWerte& qso, const QsoWertung& wertung) {
    const int band = Zaehlen(qso.Band, qso.Mode, wertung.multisNeu);
    BandWertungen(wertung.baender);
    // A QSO without a valid moment is still counted, but it stays out of the rates, the slots and
    // the multiplier curve.
    if (const std::optional<Moment> m = QsoMoment(qso.Datum, qso.Zeit))
        MomentEinfuegen(*m, band, wertung.multisNeu);
}

void Abendstatistik::MomentEinfuegen(Moment m, int band, int multisNeu) {
    // Equal moments count as in order, so QSOs in the same second stay on the constant-time path.
    const bool inReihe = momente_.empty() || m >= momente_.back();

    // The best ten minutes: in time order, the window ending at the new moment is the only new
    // candidate, and its start only ever moves forward.
    if (inReihe) {
        momente_.push_back(m);
        // The loop always stops, because the newest element is m itself. Example: with moments 0,
        // 300 and m = 600, the moment 0 is dropped (0 <= 0), leaving a window of 2.
        while (momente_[fensterAnfang_] <= m - SlotSekunden)
            ++fensterAnfang_;
        beste10_ = std::max(beste10_, static_cast<int>(momente_.size() - fensterAnfang_));
    } else {
        // upper_bound places the moment after equal ones, and since the window start no longer
        // fits, the best value is rebuilt.
        momente_.insert(std::upper_bound(momente_.begin(), momente_.end(), m), m);
        Beste10Neu();
    }

    // Slots stay sorted by number: appending covers the usual case, and a binary search handles a
    // late moment. Example: moments 600 k through 600 k + 599 all land in slot k.
    const qint64 nummer = SlotNummer(m);
    auto slot = slots_.end();
    if (!slots_.empty() && slots_.back().nummer == nummer)
        slot = slots_.end() - 1;
    else if (slots_.empty() || slots_.back().nummer < nummer)
        slot = slots_.insert(slots_.end(), Slot{nummer, {}});
    else {
        slot = std::lower_bound(slots_.begin(), slots_.end(), nummer,
                                [](const Slot& s, qint64 n) { return s.nummer < n; });
        if (slot == slots_.end() || slot->nummer != nummer)
            slot = slots_.insert(slot, Slot{nummer, {}});
    }
    // proBand grows only as far as this band id, filling the bands in between with zeros.
    if (slot->proBand.size() <= band)
        slot->proBand.resize(band + 1, 0);
    ++slot->proBand[band];

    if (multisVerlauf_.empty() || multisVerlauf_.back().moment < m) {
        const int vorher = multisVerlauf_.empty() ? 0 : multisVerlauf_.back().multis;
        multisVerlauf_.push_back({m, vorher + multisNeu});
    } else if (multisVerlauf_.back().moment == m) {
        multisVerlauf_.back().multis += multisNeu;
    } else {
        // For an earlier moment, a new point starts from the total just before it, and the QSO's
        // multipliers are added to that point and every later one. Example: points (100, 2), (300,
        // 3) and a QSO at 200 with one multiplier give (100, 2), (200, 3), (300, 4).
        auto it = std::lower_bound(multisVerlauf_.begin(), multisVerlauf_.end(), m,
                                   [](const MultisPunkt& p, Moment x) { return p.moment < x; });
        if (it->moment != m) {
            const int vorher = it == multisVerlauf_.begin() ? 0 : (it - 1)->multis;
            it = multisVerlauf_.insert(it, {m, vorher});
        }
        for (; it != multisVerlauf_.end(); ++it)
            it->multis += multisNeu;
    }
}

// Two-pointer pass over the sorted moments: for each end, the start moves past moments 600 s or
// more older, so the whole pass is linear. It leaves fensterAnfang_ fitted to the newest moment,
// which the in-order path relies on.
void Abendstatistik::Beste10Neu() {
    beste10_ = 0;
    fensterAnfang_ = 0;
    for (size_t ende = 0; ende < momente_.size(); ++ende) {
        while (momente_[fensterAnfang_] <= momente_[ende] - SlotSekunden)
            ++fensterAnfang_;
        beste10_ = std::max(beste10_, static_cast<int>(ende + 1 - fensterAnfang_));
    }
}

void Abendstatistik::Neuberechnen(const LogSpalten& log, const LogWertung& wertung) {
    Leeren();
    const int n = log.Anzahl();
    // Columns shorter than the QSO count yield an empty text, which fails as a moment and is
    // counted as an empty band or mode text.
    const auto wert = [](const LogSpalte& spalte, int i) {
        return i < spalte.size() ? spalte[i] : QString();
    };

    // The moments in time order first, so that every QSO goes the constant-time way; equal
    // moments keep their log order.
    struct Eintrag {
        Moment moment;
        int index;
    };
    std::vector<Eintrag> zeitlich;
    zeitlich.reserve(static_cast<size_t>(n));
    std::vector<int> bandVon(static_cast<size_t>(n));
    multisNachQso_.reserve(n);
    for (int i = 0; i < n; ++i) {
        bandVon[static_cast<size_t>(i)] =
            Zaehlen(wert(log.SpalteBand, i), wert(log.SpalteMode, i), wertung.multisNeu.value(i));
        if (const std::optional<Moment> m =
                QsoMoment(wert(log.SpalteDatum, i), wert(log.SpalteZeit, i)))
            zeitlich.push_back({*m, i});
    }
    // The stable sort keeps equal moments in log order, so every MomentEinfuegen below takes the
    // in-order path and the window is never rebuilt.
    std::stable_sort(zeitlich.begin(), zeitlich.end(),
                     [](const Eintrag& a, const Eintrag& b) { return a.moment < b.moment; });
    momente_.reserve(zeitlich.size());
    for (const Eintrag& e : zeitlich)
        MomentEinfuegen(e.moment, bandVon[static_cast<size_t>(e.index)],
                        wertung.multisNeu.value(e.index));
    BandWertungen(wertung.baender);
}

int Abendstatistik::Rate60(std::optional<Moment> jetzt) const {
    if (!jetzt) {
        if (momente_.empty())
            return 0;
        jetzt = momente_.back();
    }
    // Both bounds use upper_bound, so the window is (jetzt - 3600, jetzt]: a QSO exactly an hour
    // old is out, and moments after jetzt are ignored.
    const auto bis = std::upper_bound(momente_.begin(), momente_.end(), *jetzt);
    const auto ab = std::upper_bound(momente_.begin(), bis, *jetzt - StundeSekunden);
    return static_cast<int>(bis - ab);
}

std::optional<int> Abendstatistik::Rate10() const {
    if (momente_.size() < 10)
        return std::nullopt;
    // Example: a tenth-newest and newest moment 300 s apart give 5 minutes and 600 / 5 = 120 per
    // hour; a span under 60 s counts as one minute, capping the rate at 600.
    const Moment dauer = momente_.back() - momente_[momente_.size() - 10];
    const double minuten = std::max(dauer, Moment(60)) / 60.0;
    return static_cast<int>(std::lround(10 * 60 / minuten));
}

QString Abendstatistik::AnzahlText() const {
    return QStringLiteral("QSOs: %1").arg(anzahl_);
}

QString Abendstatistik::Rate60Text(std::optional<Moment> jetzt) const {
    return QStringLiteral("Rate letzte 60 Minuten: %1/h").arg(Rate60(jetzt));
}

QString Abendstatistik::Rate10Text() const {
    const std::optional<int> r = Rate10();
    return r ? QStringLiteral("Rate letzte 10 QSOs: %1/h").arg(*r)
             : QStringLiteral("Rate letzte 10 QSOs: \u2013");
}

QString Abendstatistik::Beste10Text() const {
    return QStringLiteral("Beste 10 Minuten: %1 QSOs").arg(beste10_);
}

QString Abendstatistik::RateText(std::optional<Moment> jetzt) const {
    return QStringLiteral("Rate: %1/h").arg(Rate60(jetzt));
}

QList<int> Abendstatistik::BandReihenfolge() const {
    QList<int> ids;
    for (int id = 0; id < static_cast<int>(baender_.size()); ++id)
        if (baender_[static_cast<size_t>(id)].qsos > 0)
            ids.append(id);
    // Table bands sort by their index in Baender, and unknown texts rank as BandAnzahl after them,
    // with ties broken by text. Example: "2", "80", "20m" order as "80", "2", "20m".
    std::sort(ids.begin(), ids.end(), [this](int a, int b) {
        const BandZeile& x = Band(a);
        const BandZeile& y = Band(b);
        const int rx = x.tabelle >= 0 ? x.tabelle : BandAnzahl;
        const int ry = y.tabelle >= 0 ? y.tabelle : BandAnzahl;
        return rx != ry ? rx < ry : x.band < y.band;
    });
    return ids;
}

QList<Abendstatistik::BandZeile> Abendstatistik::BandTabelle() const {
    QList<BandZeile> zeilen;
    for (int id : BandReihenfolge())
        zeilen.append(Band(id));
    return zeilen;
}

QList<Abendstatistik::ModeZeile> Abendstatistik::ModeTabelle() const {
    // The rows are copied, so sorting leaves modes_ in id order, which modeIds_ points into.
    QList<ModeZeile> zeilen(modes_.begin(), modes_.end());
    std::sort(zeilen.begin(), zeilen.end(), [](const ModeZeile& a, const ModeZeile& b) {
        const int ra = ModeRang(a.mode);
        const int rb = ModeRang(b.mode);
        return ra != rb ? ra < rb : a.mode < b.mode;
    });
    return zeilen;
}

// momente_ is sorted, so its ends are the newest and oldest; QSOs without a moment are not among
// them.
std::optional<Moment> Abendstatistik::Neuester() const {
    if (momente_.empty())
        return std::nullopt;
    return momente_.back();
}

std::optional<Moment> Abendstatistik::Aeltester() const {
    if (momente_.empty())
        return std::nullopt;
    return momente_.front();
}

} // namespace core
