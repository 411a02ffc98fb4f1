/*
 * Reads and writes the program's settings in Log.ini through an IniDatei, across the sections
 * Stationsangaben, Fenster and Einstellung. EinstellungenLesen fills an IniRecord and the start
 * switches, each key with the default passed along. The search window's default position comes
 * from the main window's HauptfensterLage. Each writer stores one group of keys. The two position
 * writers also update the IniRecord and leave the file alone when nothing moved.
 */
#include "core/IniRecord.h"

#include "platform/ProfilDatei.h"

#include <algorithm>

namespace core {
namespace {
const QString Station = QStringLiteral("Stationsangaben");
const QString Fenster = QStringLiteral("Fenster");
const QString Einstellung = QStringLiteral("Einstellung");

int SuchLeftVorgabe(const HauptfensterLage& lage) {
    // The default horizontal position is the main window's left edge plus half its outer width, so
    // the search window starts at the middle.
    return lage.left + lage.aussenBreite / 2;
}
int SuchTopVorgabe(const HauptfensterLage& lage) {
    // The default is 15 below the main window's top edge.
    return lage.top + 15;
}
} // namespace

QString AsciiGross(const QString& text) {
    QString s = text;
    // Only a to z are raised; umlauts and other non-ASCII letters stay as they are, whatever the
    // locale.
    for (QChar& c : s)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 'a' + 'A');
    return s;
}

int ZoomBegrenzt(int prozent) {
    // Limited first: any number may stand in the file.
    const int p = std::clamp(prozent, ZoomMin, ZoomMax);
    // Rounds to the nearest step, with halves rounding up: for a step of 10, 114 gives 110 and 115
    // gives 120.
    return (p + ZoomSchritt / 2) / ZoomSchritt * ZoomSchritt;
}

StartEinstellungen EinstellungenLesen(const platform::IniDatei& ini, const HauptfensterLage& lage,
                                      const QString& dateiVersion) {
    StartEinstellungen e;
    IniRecord& r = e.record;
    r.Stationscall =
        ini.LeseText(Station, QStringLiteral("Stationscall"), QStringLiteral("CALL UNBEKANNT"));
    r.Kontestbezeichnung = ini.LeseText(Station, QStringLiteral("Kontestbezeichnung"),
                                        QStringLiteral("RLP Aktivitätsabend"));
    r.FDmanagerName =
        ini.LeseText(Station, QStringLiteral("FDmanagerName"), QStringLiteral("Vor- und Nachname"));
    r.FDmanagerStr =
        ini.LeseText(Station, QStringLiteral("FDmanagerStr"), QStringLiteral("Strasse + Nr."));
    r.FDmanagerOrt =
        ini.LeseText(Station, QStringLiteral("FDmanagerOrt"), QStringLiteral("Plz und Ort"));
    r.FDmanagerTelGesch = ini.LeseText(Station, QStringLiteral("FDmanagerTelGesch"),
                                       QStringLiteral("Telefon geschäftlich"));
    r.FDmanagerTelPrivat = ini.LeseText(Station, QStringLiteral("FDmanagerTelPrivat"),
                                        QStringLiteral("Telefon privat"));
    r.FDmanagerDOK = ini.LeseText(Station, QStringLiteral("FDmanagerDOK"), QStringLiteral("???"));
    // The district identifier is upper-cased on reading only; StationsangabenSchreiben writes it
    // back as the record holds it.
    r.Distriktskenner =
        AsciiGross(ini.LeseText(Station, QStringLiteral("Distriktskenner"), QString()));
    // The same keys and defaults as in SuchEinstellungenLesen.
    r.SuchLeft = ini.LeseGanzzahl(Fenster, QStringLiteral("SuchLeft"), SuchLeftVorgabe(lage));
    r.SuchTop = ini.LeseGanzzahl(Fenster, QStringLiteral("SuchTop"), SuchTopVorgabe(lage));
    r.LogformLeft = ini.LeseGanzzahl(Fenster, QStringLiteral("LogformLeft"), 5);
    r.LogformTop = ini.LeseGanzzahl(Fenster, QStringLiteral("LogformTop"), 5);
    // UTC is the default for a missing key.
    r.ZeitmodusUTC = ini.LeseSchalter(Einstellung, QStringLiteral("UTC"), true);
    // Zoom is limited only on reading; ZoomSchreiben stores whatever it is given.
    r.Zoom = ZoomBegrenzt(ini.LeseGanzzahl(Fenster, QStringLiteral("Zoom"), 100));
    r.Kontrast = ini.LeseSchalter(Fenster, QStringLiteral("Kontrast"), false);
    // The default is the callsign read above, so Stationscall has to be read before this line.
    r.Operators = ini.LeseText(Station, QStringLiteral("Operators"), r.Stationscall);
    e.dokVorschlag = ini.LeseSchalter(Einstellung, QStringLiteral("DokVorschlag"), true);
    e.starthinweise = ini.LeseSchalter(Fenster, QStringLiteral("Starthinweise"), true);
    if (!e.starthinweise) {
        // Hints switched off in another version come back once.
        const QString ver = ini.LeseText(Fenster, QStringLiteral("StarthinweiseVer"), dateiVersion);
        // Hints switched off under a different stored version are shown again; they stay off next
        // time only once StarthinweiseVersionSchreiben has stored the running version.
        if (ver != dateiVersion)
            e.starthinweise = true;
    }
    return e;
}

SuchEinstellungen SuchEinstellungenLesen(const platform::IniDatei& ini,
                                         const HauptfensterLage& lage) {
    SuchEinstellungen s;
    s.left = ini.LeseGanzzahl(Fenster, QStringLiteral("SuchLeft"), SuchLeftVorgabe(lage));
    s.top = ini.LeseGanzzahl(Fenster, QStringLiteral("SuchTop"), SuchTopVorgabe(lage));
    // Automatic search is on unless the file switches it off.
    s.autoSuche = ini.LeseSchalter(Fenster, QStringLiteral("AutoSuche"), true);
    return s;
}

// Writes only the station section; the window and setting keys have their own writers.
void StationsangabenSchreiben(platform::IniDatei& ini, const IniRecord& r) {
    ini.SchreibeText(Station, QStringLiteral("Stationscall"), r.Stationscall);
    ini.SchreibeText(Station, QStringLiteral("Kontestbezeichnung"), r.Kontestbezeichnung);
    ini.SchreibeText(Station, QStringLiteral("FDmanagerName"), r.FDmanagerName);
    ini.SchreibeText(Station, QStringLiteral("FDmanagerStr"), r.FDmanagerStr);
    ini.SchreibeText(Station, QStringLiteral("FDmanagerOrt"), r.FDmanagerOrt);
    ini.SchreibeText(Station, QStringLiteral("FDmanagerTelGesch"), r.FDmanagerTelGesch);
    ini.SchreibeText(Station, QStringLiteral("FDmanagerTelPrivat"), r.FDmanagerTelPrivat);
    ini.SchreibeText(Station, QStringLiteral("FDmanagerDOK"), r.FDmanagerDOK);
    ini.SchreibeText(Station, QStringLiteral("Distriktskenner"), r.Distriktskenner);
    ini.SchreibeText(Station, QStringLiteral("Operators"), r.Operators);
}

bool SuchPositionSchreiben(platform::IniDatei& ini, IniRecord& r, int left, int top) {
    // A window that has not moved writes nothing and returns false.
    if (left == r.SuchLeft && top == r.SuchTop)
        return false;
    // Remembered before it is written: a Log.ini that cannot be written is reported once per
    // move, not again at every keystroke that looks at the position.
    r.SuchLeft = left;
    r.SuchTop = top;
    ini.SchreibeGanzzahl(Fenster, QStringLiteral("SuchLeft"), left);
    ini.SchreibeGanzzahl(Fenster, QStringLiteral("SuchTop"), top);
    return true;
}

bool LogformPositionSchreiben(platform::IniDatei& ini, IniRecord& r, int left, int top) {
    if (left == r.LogformLeft && top == r.LogformTop)
        return false;
    // Remembered before writing, for the same reason as the search window's position.
    r.LogformLeft = left;
    r.LogformTop = top;
    ini.SchreibeGanzzahl(Fenster, QStringLiteral("LogformLeft"), left);
    ini.SchreibeGanzzahl(Fenster, QStringLiteral("LogformTop"), top);
    return true;
}

void UtcSchreiben(platform::IniDatei& ini, bool utc) {
    // UTC and DokVorschlag are kept in the section Einstellung, while the other switches are kept
    // in Fenster.
    ini.SchreibeSchalter(Einstellung, QStringLiteral("UTC"), utc);
}

void StarthinweiseSchreiben(platform::IniDatei& ini, bool an) {
    ini.SchreibeSchalter(Fenster, QStringLiteral("Starthinweise"), an);
}

void StarthinweiseVersionSchreiben(platform::IniDatei& ini, const QString& dateiVersion) {
    // Pairs with the version check in EinstellungenLesen.
    ini.SchreibeText(Fenster, QStringLiteral("StarthinweiseVer"), dateiVersion);
}

void AutoSucheSchreiben(platform::IniDatei& ini, bool an) {
    ini.SchreibeSchalter(Fenster, QStringLiteral("AutoSuche"), an);
}

void DokVorschlagSchreiben(platform::IniDatei& ini, bool an) {
    ini.SchreibeSchalter(Einstellung, QStringLiteral("DokVorschlag"), an);
}

void ZoomSchreiben(platform::IniDatei& ini, int prozent) {
    ini.SchreibeGanzzahl(Fenster, QStringLiteral("Zoom"), prozent);
}

void KontrastSchreiben(platform::IniDatei& ini, bool an) {
    ini.SchreibeSchalter(Fenster, QStringLiteral("Kontrast"), an);
}

} // namespace core
