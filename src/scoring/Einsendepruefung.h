// The checks before the log is sent in: what would cost the entry ("Fehler:", the files are not
// written while one stands) and what the operator should look at ("Hinweis:").
#pragma once

#include "core/IniRecord.h"
#include "core/LogSpalten.h"
#include "core/SonderListen.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace scoring {

// The values Log.ini gives when a key is missing: a station data field still holding one was
// never filled in.
inline constexpr auto VorgabeStationscall = "CALL UNBEKANNT";
inline constexpr auto VorgabeName = "Vor- und Nachname";
inline constexpr auto VorgabeStrasse = "Strasse + Nr.";
inline constexpr auto VorgabeOrt = "Plz und Ort";
inline constexpr auto VorgabeDok = "???";

// Whether a band text earns multipliers.
using BandMitMultis = std::function<bool(const QString& band)>;
// The bands of the running evaluation (BandIndex).
bool StandardBandMitMultis(const QString& band);

// What the log's owner knows beyond the log itself.
struct LogStand {
    int ausstehend = 0;     // QSOs the list holds whose lines are not in LOG.TXT yet
    bool vonAussen = false; // LOG.TXT was changed by someone else since it was loaded
    BandMitMultis bandMitMultis = StandardBandMitMultis;
};

struct EinsendeBefund {
    QStringList zeilen; // the errors first, then the hints, each group in a fixed order
    bool fehler = false;
};

// The errors, in this order: the station data ("Fehler: Stationsrufzeichen fehlt" and its kin),
// an empty log, the district code, QSOs waiting for the disk, LOG.TXT changed outside.
// The hints, each group in log order:
// - the same base callsign more than once, on any band ("Hinweis: QA1ABC zweimal im Log (19:03,
//   19:30)"; a QSO logged under another form of the call names it: "19:30 als QA1ABC/P");
// - a QSO without a received DOK, on a band without multipliers, with a DOK that is neither a
//   special DOK nor a capital letter and two digits;
// - a QSO whose date or time is no valid value; on another date than most QSOs; or more than four
//   hours from the evening's median moment.
// The evening's moments are the QSOs' date and time as one value (QSOs without a valid one left
// out); the median is the lower middle one of them sorted. "Most QSOs" is core::HaeufigstesDatum.
// A QSO on another date is named for that alone, not again for its time.
EinsendeBefund Einsendepruefung(const core::LogSpalten& log, const core::IniRecord& station,
                                const core::SonderListen& listen, const LogStand& stand);

} // namespace scoring
