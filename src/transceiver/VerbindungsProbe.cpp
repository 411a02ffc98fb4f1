/*
 * Runs one connection test. Starte drops any earlier test, starts a rigctld of its own with -vv
 * where asked and a model is set, arms a single-shot deadline and connects the client. The first
 * of three events ends it: a poll with a frequency, the deadline, or the own rigctld ending or
 * failing to start. Each path goes through Ende, which calls Abbrechen to clear laeuft_ and stop
 * timer, client and process before emitting Fertig, so signals arriving later meet laeuft_ false
 * and are ignored.
 */
#include "transceiver/VerbindungsProbe.h"

#include "core/Baender.h"
#include "transceiver/TrxRegeln.h"

#include <algorithm>

namespace transceiver {
namespace {
// The last lines of rigctld's output are the ones about the failure.
constexpr qsizetype AusgabeZeilen = 8;

QString Schluss(const QString& ausgabe) {
    QStringList zeilen = ausgabe.trimmed().split(u'\n', Qt::SkipEmptyParts);
    if (zeilen.size() > AusgabeZeilen)
        zeilen = zeilen.mid(zeilen.size() - AusgabeZeilen);
    for (QString& z : zeilen)
        z = z.trimmed();
    return zeilen.join(u'\n');
}

QString Fehlt() {
    return QStringLiteral("rigctld fehlt: Es gehört zum Debian-Paket libhamlib-utils.");
}
} // namespace

VerbindungsProbe::VerbindungsProbe(QObject* eltern) : VerbindungsProbe(Takte{}, eltern) {}

// Polling and reconnecting both use the try interval, and the client's answer deadline is capped
// at 3 s: frist 8000 gives 3000, frist 2000 gives 2000.
VerbindungsProbe::VerbindungsProbe(Takte takte, QObject* eltern)
    : QObject(eltern), takte_(takte),
      klient_({.abfrage = takte.versuch,
               .wiederverbindung = takte.versuch,
               .antwortfrist = std::min(takte.frist, std::chrono::milliseconds(3000))}) {
    frist_.setSingleShot(true);
    // The test's rigctld is not started again: an end of its own is the finding.
    prozess_.SetzeWiederanlauf(std::chrono::hours(1));
    connect(&frist_, &QTimer::timeout, this, [this] {
        // Rounded up to whole seconds: a frist of 7500 ms reads "8 s".
        NichtsGefunden(QStringLiteral("Keine Antwort von %1 innerhalb von %2 s.")
                           .arg(Ort())
                           .arg(std::chrono::ceil<std::chrono::seconds>(takte_.frist).count()));
    });
    connect(&klient_, &RigctldKlient::Abgefragt, this, &VerbindungsProbe::Gefunden);
    connect(&prozess_, &RigctldProzess::ZustandGeaendert, this, [this](RigctldProzess::Lage l) {
        // Abbrechen's Beende reports Aus, and states after the test ended arrive with laeuft_
        // false; both are passed over.
        if (!laeuft_)
            return;
        if (l == RigctldProzess::Lage::Fehlt)
            Ende(Fehlt(), false);
        else if (l == RigctldProzess::Lage::Wartet)
            NichtsGefunden(QStringLiteral("rigctld hat sich gleich nach dem Start beendet."));
    });
}

VerbindungsProbe::~VerbindungsProbe() {
    // Keeps signals the members send while being destroyed from reaching the probe.
    klient_.disconnect(this);
    prozess_.disconnect(this);
}

QString VerbindungsProbe::Ort() const {
    return QStringLiteral("rigctld auf %1:%2").arg(e_.Adresse).arg(e_.Port);
}

void VerbindungsProbe::Abbrechen() {
    laeuft_ = false;
    frist_.stop();
    klient_.Trenne();
    prozess_.Beende();
}

void VerbindungsProbe::Starte(const TransceiverEinstellungen& e, bool eigenesRigctld,
                              std::function<QString()> ausgabe) {
    Abbrechen();
    e_ = e;
    ausgabe_ = std::move(ausgabe);
    laeuft_ = true;
    if (eigenesRigctld && e.Modell > 0) {
        prozess_.Starte(e, {QStringLiteral("-vv")});
        // prozess_.Starte can report Fehlt through the signal before it returns, and the handler
        // has then already ended the test with its report.
        if (!laeuft_)
            return;
        if (prozess_.Zustand() == RigctldProzess::Lage::Fehlt) {
            Ende(Fehlt(), false);
            return;
        }
        // With its own rigctld the test reports that child's error output, not the caller's
        // function.
        ausgabe_ = [this] { return prozess_.LetzteAusgabe(); };
    }
    // Started before connecting, so the deadline also covers rigctld's start and every connection
    // try.
    frist_.start(takte_.frist);
    klient_.Verbinde(e.Adresse, e.Port);
}

void VerbindungsProbe::Gefunden() {
    // A poll without a frequency leaves the test waiting for the next or for the deadline.
    if (!laeuft_ || !klient_.Frequenz())
        return;
    const qint64 hz = *klient_.Frequenz();
    QString bericht = QStringLiteral("%1 antwortet: %2 MHz").arg(Ort(), MhzText(hz));
    if (const QString mode = klient_.Mode().value_or(QString()); !mode.isEmpty())
        bericht += u' ' + mode;
    // The band comes from core::BandZuFrequenz here, not from a BandSuche.
    const core::Band* band = core::BandZuFrequenz(hz);
    bericht += band ? QStringLiteral(", Band %1.").arg(QString::fromLatin1(band->text))
                    : QStringLiteral(", kein Kontestband.");
    Ende(bericht, true);
}

void VerbindungsProbe::NichtsGefunden(const QString& grund) {
    QString bericht = grund;
    const QString ausgabe = ausgabe_ ? Schluss(ausgabe_()) : QString();
    // Without rigctld output and with model 0, the report adds that the program starts no rigctld
    // itself.
    if (!ausgabe.isEmpty())
        bericht += QStringLiteral("\nrigctld meldet:\n") + ausgabe;
    else if (e_.Modell == 0)
        bericht += QStringLiteral("\nMit Modell 0 startet das Programm rigctld nicht selbst.");
    Ende(bericht, false);
}

void VerbindungsProbe::Ende(const QString& bericht, bool gefunden) {
    // Cleanup comes before the signal, so a receiver of Fertig can call Starte again at once.
    Abbrechen();
    emit Fertig(bericht, gefunden);
}

} // namespace transceiver
