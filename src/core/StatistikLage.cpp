/*
 * Reads and writes the Statistik window's place and size as four integer keys of the [Fenster]
 * section. Reading falls back to a spot beside the main window and to the default size. Writing
 * compares against a remembered copy, so values that did not change cause no write.
 */
#include "core/StatistikLage.h"

#include "core/IniRecord.h"
#include "platform/ProfilDatei.h"

namespace core {
namespace {
const QString Fenster = QStringLiteral("Fenster");
const QString Left = QStringLiteral("StatistikLeft");
const QString Top = QStringLiteral("StatistikTop");
const QString Breite = QStringLiteral("StatistikBreite");
const QString Hoehe = QStringLiteral("StatistikHoehe");
} // namespace

StatistikLage StatistikLageLesen(const platform::IniDatei& ini, const HauptfensterLage& lage) {
    StatistikLage s;
    // The default left edge is the main window's left plus its outer width: left 100 and width 800
    // give 900.
    s.left = ini.LeseGanzzahl(Fenster, Left, lage.left + lage.aussenBreite);
    s.top = ini.LeseGanzzahl(Fenster, Top, lage.top);
    s.breite = ini.LeseGanzzahl(Fenster, Breite, StatistikVorgabeBreite);
    s.hoehe = ini.LeseGanzzahl(Fenster, Hoehe, StatistikVorgabeHoehe);
    // A size below the minimum, say 50 from a hand-edited key, becomes the default of 640 or 760,
    // not the minimum; left and top are taken as stored.
    if (s.breite < StatistikMindestGroesse)
        s.breite = StatistikVorgabeBreite;
    if (s.hoehe < StatistikMindestGroesse)
        s.hoehe = StatistikVorgabeHoehe;
    return s;
}

bool StatistikLageSchreiben(platform::IniDatei& ini, StatistikLage& gemerkt,
                            const StatistikLage& neu) {
    if (neu == gemerkt)
        return false;
    gemerkt = neu;
    ini.SchreibeGanzzahl(Fenster, Left, neu.left);
    ini.SchreibeGanzzahl(Fenster, Top, neu.top);
    ini.SchreibeGanzzahl(Fenster, Breite, neu.breite);
    ini.SchreibeGanzzahl(Fenster, Hoehe, neu.hoehe);
    return true;
}

} // namespace core
