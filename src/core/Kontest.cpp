#include "core/Kontest.h"

#include "core/AbendArchiv.h"
#include "core/Baender.h"
#include "core/Betriebsart.h"
#include "core/Einsendung.h"
#include "core/LogDatei.h"
#include "platform/Dateien.h"
#include "platform/Pfade.h"
#include "platform/ProfilDatei.h"
#include "platform/Version.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTime>
#include <limits>

namespace core {

namespace {

Kontest::Korrektur Abgelehnt(QsoFeld feld, const char* meldung) {
    Kontest::Korrektur k;
    k.feld = static_cast<int>(feld);
    k.meldung = QString::fromUtf8(meldung);
    return k;
}

// The mode a saved text names, or null for a text that names none (a hand-edited log).
const BetriebsartDaten* ModeDaten(const QString& mode) {
    for (const Betriebsart art : AlleBetriebsarten)
        if (mode == QLatin1String(Daten(art).menu))
            return &Daten(art);
    return nullptr;
}

// The received DOKs as every reader of the log takes them: without blanks around them. Equal
// values share one string, so each distinct one is trimmed once.
void DoksTrimmen(LogSpalte& doks) {
    doks.AlleWerteAendern([](const QString& dok) { return Getrimmt(dok); });
}

} // namespace

Kontest::Kontest(const Auswerter* auswerter, LogSicherung::Kopierer kopierer,
                 const platform::Uhr* uhr)
    : auswertung_(auswerter), liste_(log_), kopierer_(std::move(kopierer)),
      uhr_(uhr ? *uhr : systemUhr_) {}

Kontest::~Kontest() = default;

QString Kontest::LogPfad() {
    return QString::fromLatin1(LogDateiName);
}

QString Kontest::LogSicherungPfad() {
    return QString::fromLatin1(LogSicherungName);
}

StartEinstellungen Kontest::EinstellungenLaden(const HauptfensterLage& lage) {
    const platform::IniDatei ini(platform::EinstellungsDatei());
    StartEinstellungen e =
        EinstellungenLesen(ini, lage, QString::fromLatin1(platform::DateiVersion));
    ini_ = e.record;
    SicherungEinrichten(SicherungsEinstellungenLesen(ini));
    SonderListenStartLaden(sonderlisten_, platform::ProgrammVerzeichnis());
    auswertung_.Veralten();
    qsoNummer_ = 1;
    log_.Leeren();
    statistik_.Leeren();
    ausstehend_.clear();
    liste_.SetzeAusstehend(ausstehend_);
    return e;
}

Kontest::LogStart Kontest::LogLaden() {
    LogStart s;
    LogLadeErgebnis geladen = LogDateiLesen(LogPfad(), log_);
    DoksTrimmen(log_.SpalteDokEin);
    qsoNummer_ = geladen.anzahl;
    s.bandGelesen = geladen.bandGelesen;
    s.letztesBand = geladen.letztesBand;
    s.meldungen = geladen.meldungen;
    logStand_.Setze(geladen.gelesen);
    // The file's bytes are not needed any more; a long log should not hold them twice.
    geladen.gelesen = QByteArray();
    doppelte_.Aufbauen(log_.SpalteCall);
    archiv_.LaufendesLogUebernehmen(log_);
    liste_.FillQsoGrid();
    s.auswertung = Auswerten();
    ++qsoNummer_;
    if (sicherung_)
        sicherung_->Start(log_.Anzahl());
    return s;
}

Kontest::Pruefung Kontest::RufzeichenPruefen(const QString& eingabe) const {
    const QString call = Getrimmt(eingabe);
    if (!PruefeRufzeichen(call))
        return Pruefung::Ungueltig;
    if (doppelte_.Gearbeitet(call))
        return Pruefung::Gearbeitet;
    return Pruefung::Neu;
}

QString Kontest::Meldung(Pruefung p) {
    switch (p) {
    case Pruefung::Ungueltig:
        return QStringLiteral("Ungültiges Rufzeichen");
    case Pruefung::Gearbeitet:
        return QStringLiteral("STOP - heute schon gearbeitet");
    case Pruefung::Neu:
        break;
    }
    return {};
}

Kontest::Gespeichert Kontest::Speichern(const QsoWerte& qso) {
    Gespeichert g;
    // 1. the columns (the counter is now the number of QSOs), 2. the list, 3. the file
    QsoWerte werte = LogFelder(qso);
    werte.Call = Getrimmt(werte.Call);
    werte.DokEin = Getrimmt(werte.DokEin);
    log_.Anhaengen(werte);
    doppelte_.Hinzufuegen(werte.Call);
    archiv_.LaufendesQsoUebernehmen(werte.Call, werte.DokEin);
    liste_.AddQsoToGrid();
    ausstehend_.append(log_.Anzahl() - 1);
    const QString meldung = Nachschreiben();
    g.aufPlatte = !ausstehend_.contains(log_.Anzahl() - 1);
    if (!meldung.isEmpty())
        g.meldungen << meldung;
    // 4. the evaluation (the new QSO added to what it knows), 5. the counter, then the copy when
    // one is due
    const bool dazu = auswertung_.Anschliessend(log_);
    g.auswertung = auswertung_.NachSpeichern(log_, ini_, sonderlisten_);
    if (dazu)
        statistik_.Dazu(log_, auswertung_.Stand());
    else
        statistik_.Neu(log_, auswertung_.Stand());
    ++qsoNummer_;
    if (sicherung_)
        sicherung_->Gespeichert(log_.Anzahl());
    return g;
}

QString Kontest::Nachschreiben() {
    if (ausstehend_.isEmpty())
        return {};
    const LogSchreibErgebnis r = LogZeilenSchreiben(LogPfad(), log_, ausstehend_);
    // What this program appends keeps the file the one it knows.
    if (!r.angehaengt.isEmpty())
        logStand_.Angehaengt(r.vorher, r.angehaengt);
    ausstehend_.remove(0, r.anzahl);
    liste_.SetzeAusstehend(ausstehend_);
    return r.meldung;
}

bool Kontest::AusstehendeSchreiben() {
    Nachschreiben();
    return ausstehend_.isEmpty();
}

bool Kontest::LogVonAussenGeaendert() const {
    const platform::DateiInhalt d =
        platform::RegulaerLesen(LogPfad(), std::numeric_limits<qint64>::max());
    if (d.stand == platform::DateiInhalt::Unlesbar)
        return true;
    return !logStand_.Passt(d.bytes);
}

Kontest::Abschluss Kontest::AbendAbschliessen() {
    Abschluss a;
    if (!AusstehendeSchreiben()) {
        a.meldung = QStringLiteral("Der Abend kann nicht abgeschlossen werden: %1 QSO(s) noch "
                                   "nicht in LOG.TXT geschrieben.")
                        .arg(ausstehend_.size());
        return a;
    }
    const QString datum = AbendDatum(log_);
    if (datum.isEmpty()) {
        a.meldung = QStringLiteral("Der Abend kann nicht abgeschlossen werden: keine QSOs im Log.");
        return a;
    }
    const ArchivErgebnis r = AbendArchivieren(LogPfad(), datum, ini_.Stationscall);
    if (!r.ok) {
        a.meldung = r.fehler;
        return a;
    }
    // The evening becomes the most recent archived one, before its QSOs leave memory.
    archiv_.Uebernehmen(log_);
    log_.Leeren();
    qsoNummer_ = 1;
    ausstehend_.clear();
    doppelte_.Aufbauen(log_.SpalteCall);
    archiv_.LaufendesLogUebernehmen(log_);
    liste_.SetzeAusstehend(ausstehend_);
    liste_.Leeren();
    logStand_.Setze(LeeresLogAnlegen(LogPfad()));
    a.ok = true;
    a.name = r.name;
    a.auswertung = Auswerten();
    for (const auto& beobachter : neuesLogBeobachter_)
        beobachter();
    return a;
}

void Kontest::BeiNeuemLog(std::function<void()> beobachter) {
    neuesLogBeobachter_.push_back(std::move(beobachter));
}

Kontest::Korrektur Kontest::QsoPruefen(int index, QsoWerte& neu) const {
    if (index < 0 || index >= log_.Anzahl()) {
        Korrektur k;
        k.meldung = QString::fromLatin1(LogSchreibfehler);
        return k;
    }
    const QsoWerte alt = log_.Qso(index);
    // The characters first, then the values in the order of the dialog's fields, so the first
    // complaint is about the first field in the way.
    constexpr QsoFeld reihe[] = {
        QsoFeld::Call,      QsoFeld::RstAus, QsoFeld::RstEin, QsoFeld::DokEin, QsoFeld::Band,
        QsoFeld::Bemerkung, QsoFeld::Mode,   QsoFeld::Datum,  QsoFeld::Zeit,   QsoFeld::DokAus};
    const auto werte = neu.Felder();
    for (const QsoFeld feld : reihe) {
        const QString& w = *werte[static_cast<int>(feld)];
        // LOG.TXT has no escape for its separator or for a line end.
        if (w.contains(u';') || w.contains(u'\n') || w.contains(u'\r'))
            return Abgelehnt(feld, "Ungültiges Zeichen (\";\" oder Zeilenumbruch)");
    }

    // A blank typed before or after the callsign is no part of it, neither in the checks nor in
    // the file; one the log holds from elsewhere is not compared either.
    neu.Call = Getrimmt(neu.Call);
    if (neu.Call != Getrimmt(alt.Call)) {
        if (!PruefeRufzeichen(neu.Call))
            return Abgelehnt(QsoFeld::Call, "Ungültiges Rufzeichen");
        const QString grund = Grundrufzeichen(neu.Call);
        for (int i = 0; i < log_.Anzahl(); ++i)
            if (i != index && Grundrufzeichen(Getrimmt(log_.SpalteCall[i])) == grund)
                return Abgelehnt(QsoFeld::Call, "STOP - heute schon gearbeitet");
    }
    // The reports follow the mode, so a mode of its own comes first. An unchanged text that
    // names no mode is taken as a voice mode, as the entry mask takes every mode but CW and the
    // digital ones.
    const bool modeNeu = neu.Mode != alt.Mode;
    const BetriebsartDaten* art = ModeDaten(neu.Mode);
    if (modeNeu && !art)
        return Abgelehnt(QsoFeld::Mode, "Ungültige Betriebsart");
    const BetriebsartDaten& mode = art ? *art : Daten(Betriebsart::SSB);
    if ((modeNeu || neu.RstAus != alt.RstAus) && !RapportGueltig(neu.RstAus, mode, true))
        return Abgelehnt(QsoFeld::RstAus, "Ungültiger Rapport");
    if ((modeNeu || neu.RstEin != alt.RstEin) && !RapportGueltig(neu.RstEin, mode, false))
        return Abgelehnt(QsoFeld::RstEin, "Ungültiger Rapport");
    if (neu.Band != alt.Band && !BandGueltig(neu.Band))
        return Abgelehnt(QsoFeld::Band, "Ungültiges Band");
    if (neu.Datum != alt.Datum &&
        !QDate::fromString(neu.Datum, QStringLiteral("dd.MM.yyyy")).isValid())
        return Abgelehnt(QsoFeld::Datum, "Ungültiges Datum");
    if (neu.Zeit != alt.Zeit) {
        if (QTime::fromString(neu.Zeit, QStringLiteral("HH:mm")).isValid())
            neu.Zeit += QStringLiteral(":00");
        else if (!QTime::fromString(neu.Zeit, QStringLiteral("HH:mm:ss")).isValid())
            return Abgelehnt(QsoFeld::Zeit, "Ungültige Uhrzeit");
    }
    Korrektur k;
    k.ok = true;
    return k;
}

Kontest::Korrektur Kontest::QsoErsetzen(int index, QsoWerte neu) {
    Korrektur k = QsoPruefen(index, neu);
    if (!k.ok)
        return k;
    // Rows and records match only when every QSO of the log is in the file.
    if (!AusstehendeSchreiben()) {
        k.ok = false;
        k.meldung = QString::fromLatin1(LogSchreibfehler);
        return k;
    }
    // The file and the log hold the received DOK trimmed.
    neu.DokEin = Getrimmt(neu.DokEin);
    if (neu == log_.Qso(index)) {
        k.auswertung = auswertung_.Letzte();
        return k; // nothing to write
    }
    const LogUmschreibErgebnis e =
        LogSatzUmschreiben(LogPfad(), LogSicherungPfad(), log_, logStand_, index, &neu);
    if (!e.geschrieben) {
        k.ok = false;
        k.meldung = e.meldung;
        return k;
    }
    logStand_.Setze(e.inhalt);
    log_.Ersetzen(index, neu);
    doppelte_.Aufbauen(log_.SpalteCall);
    archiv_.LaufendesLogUebernehmen(log_);
    liste_.QsoGeaendert(index);
    k.auswertung = Auswerten();
    if (sicherung_)
        sicherung_->Geaendert();
    return k;
}

Kontest::Korrektur Kontest::QsoLoeschen(int index) {
    Korrektur k;
    if (!AusstehendeSchreiben()) {
        k.meldung = QString::fromLatin1(LogSchreibfehler);
        return k;
    }
    const LogUmschreibErgebnis e =
        LogSatzUmschreiben(LogPfad(), LogSicherungPfad(), log_, logStand_, index, nullptr);
    if (!e.geschrieben) {
        k.meldung = e.meldung;
        return k;
    }
    logStand_.Setze(e.inhalt);
    log_.Entfernen(index);
    doppelte_.Aufbauen(log_.SpalteCall);
    archiv_.LaufendesLogUebernehmen(log_);
    liste_.QsoEntfernt(index);
    --qsoNummer_;
    k.ok = true;
    k.auswertung = Auswerten();
    if (sicherung_)
        sicherung_->Geaendert();
    return k;
}

Auswertung Kontest::Auswerten() {
    const Auswertung a = auswertung_.Neu(log_, ini_, sonderlisten_);
    statistik_.Neu(log_, auswertung_.Stand());
    return a;
}

QString Kontest::ArchivPfad() {
    return QDir::current().filePath(QString::fromLatin1(ArchivOrdner));
}

DokArchiv Kontest::ArchivLesen(const QString& ordner, DokArchiv::Lesung* lesung) {
    DokArchiv a;
    const DokArchiv::Lesung l = a.OrdnerLesen(ordner);
    if (lesung)
        *lesung = l;
    return a;
}

void Kontest::ArchivUebernehmen(DokArchiv archiv) {
    // An evening closed while the folder was being read may be missing from what was read.
    archiv.Hinzunehmen(archiv_);
    archiv.LaufendesLogUebernehmen(log_);
    archiv_ = std::move(archiv);
}

QString Kontest::SonderListenNeuEinlesen() {
    auswertung_.Veralten();
    return core::SonderListenNeuEinlesen(sonderlisten_, platform::ProgrammVerzeichnis());
}

void Kontest::StationsangabenAendern(const IniRecord& neu) {
    IniRecord r = ini_;
    r.Stationscall = neu.Stationscall;
    r.Kontestbezeichnung = neu.Kontestbezeichnung;
    r.FDmanagerName = neu.FDmanagerName;
    r.FDmanagerStr = neu.FDmanagerStr;
    r.FDmanagerOrt = neu.FDmanagerOrt;
    r.FDmanagerTelGesch = neu.FDmanagerTelGesch;
    r.FDmanagerTelPrivat = neu.FDmanagerTelPrivat;
    r.FDmanagerDOK = neu.FDmanagerDOK;
    r.Distriktskenner = AsciiGross(neu.Distriktskenner);
    r.Operators = neu.Operators;
    // Log.ini first: a write that fails leaves memory as the file had it.
    platform::IniDatei ini(platform::EinstellungsDatei());
    StationsangabenSchreiben(ini, r);
    if (r.FDmanagerDOK != ini_.FDmanagerDOK || r.Distriktskenner != ini_.Distriktskenner)
        auswertung_.Veralten();
    ini_ = std::move(r);
}

SuchEinstellungen Kontest::SuchEinstellungenLaden(const HauptfensterLage& lage) {
    const SuchEinstellungen s =
        SuchEinstellungenLesen(platform::IniDatei(platform::EinstellungsDatei()), lage);
    ini_.SuchLeft = s.left;
    ini_.SuchTop = s.top;
    return s;
}

void Kontest::SuchPositionSpeichern(int left, int top) {
    platform::IniDatei ini(platform::EinstellungsDatei());
    SuchPositionSchreiben(ini, ini_, left, top);
}

StatistikLage Kontest::StatistikLageLaden(const HauptfensterLage& lage) {
    statistikLage_ = StatistikLageLesen(platform::IniDatei(platform::EinstellungsDatei()), lage);
    return statistikLage_;
}

void Kontest::StatistikLageSpeichern(const StatistikLage& neu) {
    platform::IniDatei ini(platform::EinstellungsDatei());
    StatistikLageSchreiben(ini, statistikLage_, neu);
}

void Kontest::ZeitmodusSetzen(bool utc) {
    ini_.ZeitmodusUTC = utc;
}

void Kontest::ZoomSetzen(int prozent) {
    const int zoom = ZoomBegrenzt(prozent);
    platform::IniDatei ini(platform::EinstellungsDatei());
    ZoomSchreiben(ini, zoom);
    ini_.Zoom = zoom;
}

void Kontest::KontrastSetzen(bool an) {
    platform::IniDatei ini(platform::EinstellungsDatei());
    KontrastSchreiben(ini, an);
    ini_.Kontrast = an;
}

void Kontest::BeimSchliessenSpeichern(int logformLeft, int logformTop) {
    platform::IniDatei ini(platform::EinstellungsDatei());
    LogformPositionSchreiben(ini, ini_, logformLeft, logformTop);
    UtcSchreiben(ini, ini_.ZeitmodusUTC);
}

void Kontest::SicherungsEinstellungenAendern(const SicherungsEinstellungen& neu) {
    // Log.ini first: a write that fails leaves the copies as the file has them.
    platform::IniDatei ini(platform::EinstellungsDatei());
    SicherungsEinstellungenSchreiben(ini, neu);
    SicherungEinrichten(neu);
}

void Kontest::SicherungEinrichten(const SicherungsEinstellungen& e) {
    if (sicherung_)
        sicherung_->SetzeEinstellungen(e);
    else
        sicherung_ = std::make_unique<LogSicherung>(LogPfad(), e, uhr_, nullptr, kopierer_);
}

void Kontest::JetztSichern() {
    if (sicherung_)
        sicherung_->JetztSichern();
}

std::optional<SicherungsErgebnis> Kontest::SicherungAbschliessen(std::chrono::milliseconds grenze) {
    if (!sicherung_)
        return std::nullopt;
    return sicherung_->Schliessen(log_.Anzahl(), grenze);
}

bool Kontest::SicherungBeenden(std::chrono::milliseconds grenze) {
    return !sicherung_ || sicherung_->Beenden(grenze);
}

} // namespace core
