// The entry mask without its widgets: the state of the QSO being typed (the duplicate check done,
// the Enter lock, the DOK suggestion, the capture after the contest, the clock's offset) and the
// mask's rules (the callsign, the reports of the mode, the band, the time text), with the
// messages they show. The main window hands in what its fields hold and shows what comes back.
#pragma once

#include "core/Betriebsart.h"
#include "core/Kontest.h"

#include <QDate>
#include <QString>
#include <optional>

namespace platform {
class Meldungen;
class Uhr;
class Zeitzone;
} // namespace platform

namespace core {

class Erfassung {
public:
    Erfassung(platform::Uhr& uhr, platform::Zeitzone& zone, platform::Meldungen& meldungen,
              Kontest& kontest);
    Erfassung(const Erfassung&) = delete;
    Erfassung& operator=(const Erfassung&) = delete;

    // --- the callsign ---
    // Blanks before or after the callsign are no part of it: every check and the save take it
    // trimmed, and a field of blanks only is an empty one.
    static QString Rufzeichen(const QString& feld);
    // Entering the callsign field: the duplicate check is due again, and Enter stays Enter while
    // the field is empty. Returns the time for the time field, unless the capture after the
    // contest leaves it to the operator.
    std::optional<QString> RufzeichenBetreten(const QString& feld);
    // Every change of the callsign field.
    void RufzeichenGeaendert(const QString& feld);
    // Enter in a masked field is not turned into Tab: while the callsign is empty, and while a
    // box of the duplicate check is up, so that Enter closes it.
    bool EnterSperre() const { return enterSperre_; }
    // The callsign in the field passed the duplicate check since the field was entered.
    bool DupeGeprueft() const { return dupeGeprueft_; }

    struct Regel {
        bool angenommen = false;
        std::optional<QString> dok; // the received DOK's new text, where the suggestion changed it
    };
    // The rule of every field after the callsign: a callsign is required, and the duplicate check
    // runs once per callsign; a callsign that passes gets the DOK suggestion. The messages are
    // shown here; a refused callsign sends the operator back to it.
    Regel Rufzeichenregel(const QString& callFeld, const QString& dokFeld);
    // The plausibility and the duplicate check with their messages; true when refused.
    bool PruefeDoppelQso(const QString& call);

    // --- the DOK of earlier evenings ---
    // The menu's switch.
    void DokVorschlagSchalten(bool an) { dokVorschlagAn_ = an; }
    // The suggestion the received DOK shows, until the operator types or the QSO ends.
    const std::optional<QString>& DokVorschlag() const { return dokVorschlag_; }
    bool DokIstVorschlag() const { return dokVorschlag_.has_value(); }
    // True when there was one (its colours go with it).
    bool DokVorschlagZuruecknehmen();

    // --- mode, reports and band ---
    Betriebsart Modus() const { return modus_; }
    // The operator's choice, applied at once; the report fields take what it returns.
    const BetriebsartDaten& ModusWaehlen(Betriebsart art);
    // The mode the rig asks for (nothing: the rig's mode says nothing about the program's). It
    // replaces the report fields, so it is applied only between QSOs, before a callsign was typed:
    // then it returns the mode's data for the mask, as the menu's choice does. While a QSO is being
    // typed it waits for the QSO's end, the last one that arrived winning. Nothing to show where
    // the mode stays as it is.
    const BetriebsartDaten* ModusVomRig(std::optional<Betriebsart> art);
    // The rig's mode waiting for the end of the QSO being typed.
    std::optional<Betriebsart> WartenderModus() const { return wartenderModus_; }
    // The end of a QSO, saved or discarded: the mode the report fields start the next one with.
    // Whatever is to change only between QSOs is taken up here.
    const BetriebsartDaten& QsoBeenden();
    // A report field's text as it is kept when the field is left: without blanks.
    static QString OhneLeerzeichen(QString text);
    // The report given against the current mode; "Ungültiger Rapport" when refused.
    bool RapportGegebenPruefen(const QString& rapport);
    // The band box's text once it is left: a band of the contest, otherwise the default band.
    static QString BandNachVerlassen(const QString& text);

    // --- the clock ---
    // The start of the clock and the menu items "UTC" and "Lokalzeit" take the offset as the mode
    // wants it; "UTC" reads the bias afresh. The menu items return the time for the time field,
    // unless the capture after the contest leaves it alone; `zeitFeld` is what the field holds.
    void UhrStarten();
    std::optional<QString> ZeitmodusWaehlen(bool utc, const QString& zeitFeld);
    bool Utc() const;
    // "UTC", or the local time's name as the last bias read tells it.
    QString ZeitmodusText() const;
    // "hh:mm" of the local time plus the offset.
    QString ZeitText() const;
    struct Takt {
        QString panel;               // the local time of day with seconds
        std::optional<QString> zeit; // the time field's new text
    };
    // A tick of the clock: the time field follows while the callsign field has the focus.
    Takt UhrTakt(bool rufzeichenHatFokus, const QString& zeitFeld);
    // The offset query: the bias read afresh, shown; nothing of the clock changes.
    void VersatzMelden() const;
    double Zeitversatz() const { return zeitversatz_; }
    // "Now" for the rates of the statistics: the clock on the time field's scale, its offset
    // included; nothing in capture after the contest, where the newest QSO stands in for it.
    std::optional<Moment> StatistikJetzt() const;
    qint32 BiasMinuten() const { return biasMinuten_; }

    // --- capture after the contest ---
    bool NachKontest() const { return nachKontest_; }
    // Switched either way, the contest date starts again from today, which is returned.
    QDate NachKontestSchalten(bool an);
    void KontestDatumSetzen(QDate datum) { kontestDatum_ = datum; }
    QDate KontestDatum() const { return kontestDatum_; }

    // --- the QSO ---
    // The QSO the save records from the texts of the mask (`felder.Zeit` is the time field's
    // "hh:mm"; its date and mode are taken here). Saved by the button, it takes the time field and,
    // after the contest, the contest date; saved with Shift+Enter on the button (`mitTaste`),
    // today's date and the time of day with seconds.
    QsoWerte QsoAusMaske(QsoWerte felder, bool mitTaste) const;
    // The save sequence with its boxes.
    Kontest::Gespeichert Speichern(const QsoWerte& felder, bool mitTaste);

private:
    double HoleZeitversatz();
    std::optional<QString> ZeitFuerFeld() const;

    platform::Uhr& uhr_;
    platform::Zeitzone& zone_;
    platform::Meldungen& meldungen_;
    Kontest& kontest_;

    bool enterSperre_ = false;
    bool dupeGeprueft_ = false;
    bool dokVorschlagAn_ = true;
    std::optional<QString> dokVorschlag_;
    Betriebsart modus_ = Betriebsart::SSB;
    std::optional<Betriebsart> wartenderModus_;
    // A callsign was typed since the last QSO ended: the mask holds a QSO, even if the operator
    // emptied the callsign again, and its reports are his.
    bool qsoBegonnen_ = false;
    bool nachKontest_ = false;
    QDate kontestDatum_;
    double zeitversatz_ = 0.0;
    qint32 biasMinuten_ = 0;
    QString gemerkterUhrText_;
};

} // namespace core
