// Where the window "Statistik" stands and how large it is, kept in Log.ini [Fenster] under
// StatistikLeft, StatistikTop, StatistikBreite and StatistikHoehe.
#pragma once

#include <QtGlobal>

namespace platform {
class IniDatei;
}

namespace core {

struct HauptfensterLage;

struct StatistikLage {
    qint32 left = 0; // the outer frame's top left corner, as the search window's position
    qint32 top = 0;
    qint32 breite = 0; // the inner size
    qint32 hoehe = 0;
    friend bool operator==(const StatistikLage&, const StatistikLage&) = default;
};

inline constexpr qint32 StatistikVorgabeBreite = 640;
inline constexpr qint32 StatistikVorgabeHoehe = 760;
// A stored size below this (a hand-edited or damaged key) gives the default size.
inline constexpr qint32 StatistikMindestGroesse = 200;

// Without keys the window stands right beside the main window, level with its top.
StatistikLage StatistikLageLesen(const platform::IniDatei& ini, const HauptfensterLage& lage);

// Writes the four keys only when `neu` differs from the remembered `gemerkt`, which takes the new
// values first (a Log.ini that cannot be written is reported once per change). True when
// something was written; a failed write raises platform::Fehler.
bool StatistikLageSchreiben(platform::IniDatei& ini, StatistikLage& gemerkt,
                            const StatistikLage& neu);

} // namespace core
