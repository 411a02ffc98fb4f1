/*
 * Keeps the state of the QSO being typed and applies the mask's rules, using Kontest, the clock,
 * the time zone and the message boxes. RufzeichenBetreten resets the duplicate check,
 * RufzeichenGeaendert marks a QSO as begun, and Rufzeichenregel checks once per callsign and
 * offers a DOK from the archive. Speichern records what QsoAusMaske builds from the fields.
 * QsoBeenden withdraws the suggestion and applies a mode the rig sent meanwhile. The clock part
 * holds an offset in days: zero for local time, bias/1440 for UTC. ZeitText, UhrTakt and
 * StatistikJetzt derive from it.
 */
#include "core/Erfassung.h"

#include "core/Baender.h"
#include "core/LogDatei.h"
#include "platform/Fehler.h"
#include "platform/Meldungen.h"
#include "platform/Uhr.h"
#include "platform/Zeitzone.h"

#include <cmath>
#include <utility>

namespace core {
namespace {
const QString Datumsformat = QStringLiteral("dd.MM.yyyy");
} // namespace

// The contest date starts as the clock's date at construction; NachKontestSchalten and
// KontestDatumSetzen replace it.
Erfassung::Erfassung(platform::Uhr& uhr, platform::Zeitzone& zone, platform::Meldungen& meldungen,
                     Kontest& kontest)
    : uhr_(uhr), zone_(zone), meldungen_(meldungen), kontest_(kontest),
      kontestDatum_(uhr.Jetzt().date()) {}

// ---------------------------------------------------------------------------------------------
// The callsign

QString Erfassung::Rufzeichen(const QString& feld) {
    return Getrimmt(feld);
}

std::optional<QString> Erfassung::RufzeichenBetreten(const QString& feld) {
    dupeGeprueft_ = false;
    // The check is on the trimmed text, so a field of spaces counts as empty and Enter stays
    // Enter.
    enterSperre_ = Rufzeichen(feld).isEmpty();
    return ZeitFuerFeld();
}

void Erfassung::RufzeichenGeaendert(const QString& feld) {
    enterSperre_ = Rufzeichen(feld).isEmpty();
    // Set here but cleared only by QsoBeenden, so emptying the callsign again does not end the
    // QSO.
    if (!enterSperre_)
        qsoBegonnen_ = true;
}

Erfassung::Regel Erfassung::Rufzeichenregel(const QString& callFeld, const QString& dokFeld) {
    Regel r;
    const QString call = Rufzeichen(callFeld);
    if (call.isEmpty()) {
        meldungen_.Warnung(QStringLiteral("Bitte zuerst ein Rufzeichen eingeben"));
        return r;
    }
    // Once the check has passed, later fields accept the callsign without a second check or a new
    // suggestion, until RufzeichenBetreten clears the flag.
    if (dupeGeprueft_) {
        r.angenommen = true;
        return r;
    }
    // A refused callsign returns with angenommen false and leaves dupeGeprueft_ unchanged, so
    // leaving the next field runs the check again.
    if (PruefeDoppelQso(call))
        return r;
    dupeGeprueft_ = true;
    r.angenommen = true;
    // What the operator typed stays; a suggestion of an earlier callsign gives way.
    if (!dokVorschlag_ && !Getrimmt(dokFeld).isEmpty())
        return r;
    // With the switch off, dok is empty and any earlier suggestion is withdrawn. Example: a
    // suggestion came from a previous callsign, and the operator retypes it as an unknown call. No
    // DOK is found, the withdrawal returns true, and r.dok becomes an empty text that clears the
    // field.
    const std::optional<QString> dok = dokVorschlagAn_ ? kontest_.Archiv().Dok(call) : std::nullopt;
    if (dok)
        r.dok = dok;
    else if (DokVorschlagZuruecknehmen())
        r.dok = QString();
    // The suggestion is now the found DOK or nothing; a found one stays marked until the operator
    // types or QsoBeenden withdraws it.
    dokVorschlag_ = dok;
    return r;
}

bool Erfassung::PruefeDoppelQso(const QString& call) {
    const Kontest::Pruefung p = kontest_.RufzeichenPruefen(call);
    if (p == Kontest::Pruefung::Neu)
        return false;
    // Enter is locked while the message is shown, so that Enter closes the box; it is unlocked
    // afterwards.
    enterSperre_ = true;
    meldungen_.Zeige(Kontest::Meldung(p));
    enterSperre_ = false;
    return true;
}

bool Erfassung::DokVorschlagZuruecknehmen() {
    const bool war = dokVorschlag_.has_value();
    dokVorschlag_.reset();
    return war;
}

// ---------------------------------------------------------------------------------------------
// Mode, reports and band

const BetriebsartDaten& Erfassung::ModusWaehlen(Betriebsart art) {
    // The operator's choice is newer than any the rig made before it.
    wartenderModus_.reset();
    modus_ = art;
    return Daten(modus_);
}

const BetriebsartDaten* Erfassung::ModusVomRig(std::optional<Betriebsart> art) {
    // An empty request leaves a waiting mode untouched.
    if (!art)
        return nullptr;
    if (qsoBegonnen_) {
        // While a QSO is begun, each new request overwrites the waiting one.
        wartenderModus_ = art;
        return nullptr;
    }
    wartenderModus_.reset();
    if (*art == modus_)
        return nullptr;
    modus_ = *art;
    return &Daten(modus_);
}

const BetriebsartDaten& Erfassung::QsoBeenden() {
    DokVorschlagZuruecknehmen();
    qsoBegonnen_ = false;
    // std::exchange takes and clears the waiting mode in one step, so it is applied at one QSO end
    // only.
    if (wartenderModus_)
        modus_ = *std::exchange(wartenderModus_, std::nullopt);
    return Daten(modus_);
}

QString Erfassung::OhneLeerzeichen(QString text) {
    return text.remove(u' ');
}

bool Erfassung::RapportGegebenPruefen(const QString& rapport) {
    if (RapportGueltig(rapport, Daten(modus_), true))
        return true;
    meldungen_.Zeige(QStringLiteral("Ungültiger Rapport"));
    return false;
}

QString Erfassung::BandNachVerlassen(const QString& text) {
    return BandGueltig(text) ? text : QString::fromLatin1(Vorgabeband.text);
}

// ---------------------------------------------------------------------------------------------
// The clock

double Erfassung::HoleZeitversatz() {
    const std::optional<int> bias = zone_.BiasMinuten();
    // Unreadable: a whole number of days, which leaves the time of day as it is.
    if (!bias)
        return 2147483647.0;
    // Updated only on a successful read, so ZeitmodusText keeps the last bias that could be read;
    // a bias of -60 gives about -0.04167 days.
    biasMinuten_ = *bias;
    return biasMinuten_ / 1440.0;
}

bool Erfassung::Utc() const {
    return kontest_.Ini().ZeitmodusUTC;
}

void Erfassung::UhrStarten() {
    gemerkterUhrText_ = QStringLiteral("99:99"); // a text no clock shows
    zeitversatz_ = HoleZeitversatz();
    // The bias is read even for local time, so that ZeitmodusText can name MEZ or MESZ; only after
    // that is the offset dropped.
    if (!Utc())
        zeitversatz_ = 0.0;
}

std::optional<QString> Erfassung::ZeitmodusWaehlen(bool utc, const QString& zeitFeld) {
    // Only UTC reads the bias again; local time just sets the offset to zero.
    zeitversatz_ = utc ? HoleZeitversatz() : 0.0;
    kontest_.ZeitmodusSetzen(utc);
    const std::optional<QString> zeit = ZeitFuerFeld();
    // Remembered so that the next tick compares with what the field shows now; in capture after
    // the contest, that is the operator's own text.
    gemerkterUhrText_ = zeit.value_or(zeitFeld);
    return zeit;
}

QString Erfassung::ZeitmodusText() const {
    if (Utc())
        return QStringLiteral("UTC");
    // Any bias other than -120, including 0 before any read, is named MEZ.
    return biasMinuten_ == -120 ? QStringLiteral("MESZ") : QStringLiteral("MEZ");
}

QString Erfassung::ZeitText() const {
    // Only the time of day of the sum counts, so a whole number of days is no offset at all.
    const double tage = std::fmod(zeitversatz_, 1.0);
    // Worked through: local 21:30 with bias -60 gives an offset of -1/24. fmod keeps the sign, so
    // -3600000 ms are added and the field shows 20:30. QTime wraps at midnight, so 00:30 with that
    // offset shows 23:30.
    const QTime t = uhr_.Jetzt().time().addMSecs(static_cast<int>(std::llround(tage * 86400000.0)));
    return t.toString(QStringLiteral("HH:mm"));
}

std::optional<Moment> Erfassung::StatistikJetzt() const {
    if (nachKontest_)
        return std::nullopt;
    // The offset as ZeitText applies it, in whole minutes.
    const double tage = std::fmod(zeitversatz_, 1.0);
    // The same example in minutes: -1/24 days rounds to -60.
    return SkalenJetzt(uhr_.Jetzt(), static_cast<int>(std::llround(tage * 1440.0)));
}

std::optional<QString> Erfassung::ZeitFuerFeld() const {
    if (nachKontest_)
        return std::nullopt;
    return ZeitText();
}

Erfassung::Takt Erfassung::UhrTakt(bool rufzeichenHatFokus, const QString& zeitFeld) {
    const QTime jetzt = uhr_.Jetzt().time();
    Takt t;
    // The panel always shows local time with seconds, whatever the mode or focus.
    t.panel = jetzt.toString(QStringLiteral("HH:mm:ss"));
    // In local time the field is written only when the minute changes; in UTC the remembered
    // text is the field's, so the same text is written at every tick.
    if (jetzt.toString(QStringLiteral("HH:mm")) == gemerkterUhrText_)
        return t;
    if (rufzeichenHatFokus)
        t.zeit = ZeitFuerFeld();
    gemerkterUhrText_ = t.zeit.value_or(zeitFeld);
    return t;
}

void Erfassung::VersatzMelden() const {
    const std::optional<int> bias = zone_.BiasMinuten();
    // Unlike HoleZeitversatz, an unreadable bias is an error here and is thrown as
    // platform::Fehler.
    if (!bias)
        throw platform::Fehler(
            QStringLiteral("Der Zeitversatz zu UTC kann vom System nicht gelesen werden"));
    meldungen_.Zeige(QStringLiteral("Versatz zu UTC in Minuten zur Zeit: ") +
                     QString::number(*bias));
}

// ---------------------------------------------------------------------------------------------
// Capture after the contest and the QSO

QDate Erfassung::NachKontestSchalten(bool an) {
    nachKontest_ = an;
    // Switched either on or off, the date resets to today, and a date set through
    // KontestDatumSetzen is lost.
    kontestDatum_ = uhr_.Jetzt().date();
    return kontestDatum_;
}

QsoWerte Erfassung::QsoAusMaske(QsoWerte q, bool mitTaste) const {
    // The date: capture after the contest saved by the button takes kontestDatum_, and every other
    // case takes today's date.
    const QDateTime jetzt = uhr_.Jetzt();
    // The offset never shifts the date.
    q.Datum = (mitTaste || !nachKontest_ ? jetzt.date() : kontestDatum_).toString(Datumsformat);
    // Without the key, the field's "hh:mm" gets ":00", so "20:15" is saved as "20:15:00"; with the
    // key, the clock's time of day with seconds is taken.
    q.Zeit = mitTaste ? jetzt.time().toString(QStringLiteral("HH:mm:ss"))
                      : q.Zeit + QStringLiteral(":00");
    q.Call = Rufzeichen(q.Call);
    // The mode is stored as the current mode's menu caption, not its four-character label.
    q.Mode = QString::fromLatin1(Daten(modus_).menu);
    return q;
}

Kontest::Gespeichert Erfassung::Speichern(const QsoWerte& felder, bool mitTaste) {
    // The messages from the save are shown in their order once Kontest::Speichern has returned.
    const Kontest::Gespeichert g = kontest_.Speichern(QsoAusMaske(felder, mitTaste));
    for (const QString& m : g.meldungen)
        meldungen_.Zeige(m);
    return g;
}

} // namespace core
