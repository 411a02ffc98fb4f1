/*
 * Keeps the rig link in step with the transceiver settings: Anwenden stores them and Einrichten
 * connects rigctld's client and starts or ends the program's own rigctld. Signals of the client
 * and the process lead to Frequenz, Mode and Anzeigen, which move the band box, the entry model's
 * mode and the TRX panel. Once the process reports that it runs, anlauf_ retries the connection at
 * short intervals. A connection test runs in test_; where the program's own rigctld gave way for
 * it, nachTestEinrichten_ makes TestEnde, or the caller of TestAbbrechen, set the link up again.
 */
#include "app/TrxAnbindung.h"

#include "core/Baender.h"
#include "core/Erfassung.h"
#include "transceiver/TrxRegeln.h"
#include "widgets/BandAuswahl.h"

#include <QLabel>

namespace app {

using transceiver::RigctldKlient;
using transceiver::RigctldProzess;
using transceiver::TransceiverEinstellungen;

namespace {

// With 15 tries 200 ms apart, the fast retries cover about three seconds after rigctld starts.
constexpr int AnlaufVersuche = 15;
constexpr std::chrono::milliseconds AnlaufAbstand{200};

// Also handed to TrxAnzeigeFuer, so the panel and the band box name a frequency's band the same
// way.
std::optional<QString> BandText(qint64 hz) {
    if (const core::Band* b = core::BandZuFrequenz(hz))
        return QString::fromLatin1(b->text);
    return std::nullopt;
}

} // namespace

TrxAnbindung::TrxAnbindung(core::Erfassung& erfassung, Ziele ziele, QObject* eltern)
    : QObject(eltern), erfassung_(erfassung), ziele_(std::move(ziele)) {
    setObjectName(QStringLiteral("TrxAnbindung"));
    anlauf_.setInterval(AnlaufAbstand);
    connect(&anlauf_, &QTimer::timeout, this, &TrxAnbindung::AnlaufVersuch);
    connect(&klient_, &RigctldKlient::FrequenzGeaendert, this, &TrxAnbindung::Frequenz);
    connect(&klient_, &RigctldKlient::ModeGeaendert, this, &TrxAnbindung::Mode);
    connect(&klient_, &RigctldKlient::ZustandGeaendert, this, [this] {
        // Fast retries end once connected; any later reconnect is left to the client.
        if (klient_.Zustand() == RigctldKlient::Verbindung::Verbunden)
            anlauf_.stop();
        Anzeigen();
    });
    connect(&klient_, &RigctldKlient::Abgefragt, this, &TrxAnbindung::Anzeigen);
    connect(&prozess_, &RigctldProzess::ZustandGeaendert, this, [this](RigctldProzess::Lage l) {
        // A client in state Aus is left alone, so a process that starts after the link was dropped
        // does not reconnect it.
        if (l == RigctldProzess::Lage::Laeuft &&
            klient_.Zustand() != RigctldKlient::Verbindung::Aus) {
            anlaufVersuche_ = 0;
            anlauf_.start();
        }
        Anzeigen();
    });
    connect(&test_, &transceiver::VerbindungsProbe::Fertig, this, &TrxAnbindung::TestEnde);
    Anzeigen();
}

TrxAnbindung::~TrxAnbindung() {
    // Cuts the members' signals off from this object before the members are destroyed, so nothing
    // they emit then reaches a handler of this half-destroyed object.
    klient_.disconnect(this);
    prozess_.disconnect(this);
    test_.disconnect(this);
}

void TrxAnbindung::SetzeTakte(const Takte& takte) {
    takte_ = takte;
    klient_.SetzeTakte(takte.klient);
    prozess_.SetzeWiederanlauf(takte.wiederanlauf);
}

void TrxAnbindung::Anwenden(const TransceiverEinstellungen& e) {
    // The new settings are what the program goes on with; a test of others is over.
    const bool gewichen = TestAbbrechen();
    // A test that displaced the program's own rigctld forces Einrichten even for unchanged
    // settings, so that rigctld comes back.
    if (e == e_ && !gewichen)
        return;
    e_ = e;
    Einrichten();
}

void TrxAnbindung::Einrichten() {
    // A band held back for the old link has no meaning for the new one.
    bandWartet_ = false;
    anlauf_.stop();
    if (!e_.Aktiv) {
        klient_.Trenne();
        prozess_.Beende();
        Anzeigen();
        return;
    }
    // The client goes first: a rigctld that starts finds it waiting for its port.
    klient_.Verbinde(e_.Adresse, e_.Port);
    prozess_.Starte(e_);
    // Nothing will listen where the program's own rigctld is missing.
    if (prozess_.Zustand() == RigctldProzess::Lage::Fehlt)
        klient_.Trenne();
    Anzeigen();
}

void TrxAnbindung::Beenden() {
    TestAbbrechen();
    anlauf_.stop();
    klient_.Trenne();
    prozess_.Beende();
}

void TrxAnbindung::AnlaufVersuch() {
    // Retries only while the client is Getrennt; the tick on which the counter reaches 16 stops
    // the timer, so at most 15 connects are tried.
    if (klient_.Zustand() != RigctldKlient::Verbindung::Getrennt ||
        ++anlaufVersuche_ > AnlaufVersuche) {
        anlauf_.stop();
        return;
    }
    klient_.Verbinde(e_.Adresse, e_.Port);
}

void TrxAnbindung::Frequenz(qint64 hz) {
    // Outside the contest bands the band box keeps its band.
    const std::optional<QString> band = BandText(hz);
    if (!band)
        return;
    if (ziele_.bandHatFokus && ziele_.bandHatFokus()) {
        // BandVerlassen takes the band later from the frequency current then, not from this one.
        bandWartet_ = true;
        return;
    }
    bandWartet_ = false;
    if (ziele_.band->currentText() != *band)
        ziele_.band->setEditText(*band);
}

void TrxAnbindung::BandVerlassen() {
    // The flag is cleared whatever follows, so one leave takes at most one band.
    if (!std::exchange(bandWartet_, false))
        return;
    if (klient_.Zustand() != RigctldKlient::Verbindung::Verbunden || !klient_.Frequenz())
        return;
    if (const std::optional<QString> band = BandText(*klient_.Frequenz());
        band && ziele_.band->currentText() != *band)
        ziele_.band->setEditText(*band);
}

void TrxAnbindung::Mode(const QString& mode) {
    const core::BetriebsartDaten* d =
        erfassung_.ModusVomRig(transceiver::BetriebsartVomRig(mode, erfassung_.Modus()));
    // ModusVomRig may give no mode; the panel is still updated.
    if (d && ziele_.modeAnwenden)
        ziele_.modeAnwenden(*d);
    Anzeigen();
}

void TrxAnbindung::Anzeigen() {
    transceiver::TrxLage lage;
    lage.aktiv = e_.Aktiv;
    lage.rigctldFehlt = prozess_.Zustand() == RigctldProzess::Lage::Fehlt;
    lage.verbindung = klient_.Zustand();
    lage.hz = klient_.Frequenz();
    lage.rigMode = klient_.Mode().value_or(QString());
    lage.betriebsart = erfassung_.Modus();
    const transceiver::TrxAnzeige a = transceiver::TrxAnzeigeFuer(lage, BandText);
    QLabel* p = ziele_.panel;
    // Text and palette are set only when they change, sparing the label needless updates.
    if (p->text() != a.text)
        p->setText(a.text);
    // A status light in the text's colour, dark enough to read on the panel.
    const QColor farbe =
        a.ampel == transceiver::TrxAmpel::Gruen ? QColor(0, 120, 0) : QColor(190, 0, 0);
    if (p->palette().color(QPalette::WindowText) != farbe) {
        QPalette pal = p->palette();
        pal.setColor(QPalette::WindowText, farbe);
        p->setPalette(pal);
    }
    const QString ort = QStringLiteral("rigctld auf %1:%2").arg(e_.Adresse).arg(e_.Port);
    p->setToolTip(!e_.Aktiv ? QStringLiteral("Einstellungen → Transceiver…")
                  : e_.Modell > 0
                      ? ort + QStringLiteral(", vom Programm gestartet (Modell %1)").arg(e_.Modell)
                      : ort);
}

void TrxAnbindung::Testen(const TransceiverEinstellungen& e, Bericht fertig) {
    // A test still running is cancelled with its report first; if it had displaced the program's
    // own rigctld, that debt carries over to this test.
    bool gewichen = TestAbbrechen();
    testBericht_ = std::move(fertig);
    bool eigenes = e.Modell > 0;
    std::function<QString()> ausgabe;
    const bool laeuft = prozess_.Zustand() == RigctldProzess::Lage::Laeuft ||
                        prozess_.Zustand() == RigctldProzess::Lage::Wartet;
    // Same rigctld arguments: the test asks the running rigctld and reads its output instead of
    // starting one; other arguments: the running one is ended so it frees the rig's port.
    if (eigenes && laeuft &&
        transceiver::RigctldArgumente(e) == transceiver::RigctldArgumente(e_)) {
        // The program's own rigctld is the one to ask.
        eigenes = false;
        ausgabe = [this] { return prozess_.LetzteAusgabe(); };
    } else if (eigenes && laeuft) {
        anlauf_.stop();
        klient_.Trenne();
        prozess_.Beende();
        gewichen = true;
    }
    nachTestEinrichten_ = gewichen;
    test_.Starte(e, eigenes, ausgabe);
}

bool TrxAnbindung::TestAbbrechen() {
    if (!test_.Laeuft())
        return false;
    test_.Abbrechen();
    const bool gewichen = std::exchange(nachTestEinrichten_, false);
    // Emptied before the call, so each test reports at most once.
    if (Bericht b = std::exchange(testBericht_, {}))
        b(QStringLiteral("Der Test wurde abgebrochen."));
    return gewichen;
}

void TrxAnbindung::TestEnde(const QString& bericht) {
    // The link is restored before the report reaches its receiver.
    if (std::exchange(nachTestEinrichten_, false))
        Einrichten();
    if (Bericht b = std::exchange(testBericht_, {}))
        b(bericht);
}

} // namespace app
