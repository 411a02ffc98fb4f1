// The main window's link to the rig: rigctld's client and the program's own rigctld as the
// settings [Transceiver] want them, the TRX panel, and the band box and the mode following the rig.
// The window owns it and tells it what only the window knows: that the band box was left and that
// the program's mode changed.
#pragma once

#include "transceiver/RigctldKlient.h"
#include "transceiver/RigctldProzess.h"
#include "transceiver/TransceiverEinstellungen.h"
#include "transceiver/VerbindungsProbe.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>

class QLabel;

namespace core {
class Erfassung;
struct BetriebsartDaten;
} // namespace core
namespace widgets {
class TBandAuswahl;
}

namespace app {

class TrxAnbindung : public QObject {
    Q_OBJECT
public:
    struct Ziele {
        QLabel* panel;
        widgets::TBandAuswahl* band;
        // The operator has the keyboard in the band box: what he types there stays.
        std::function<bool()> bandHatFokus;
        // Shows a mode the entry model took from the rig, as the menu's choice is shown.
        std::function<void(const core::BetriebsartDaten&)> modeAnwenden;
    };
    struct Takte {
        transceiver::RigctldKlient::Takte klient;
        std::chrono::milliseconds wiederanlauf{5000}; // of the program's own rigctld
        transceiver::VerbindungsProbe::Takte test;
    };

    TrxAnbindung(core::Erfassung& erfassung, Ziele ziele, QObject* eltern = nullptr);
    ~TrxAnbindung() override;

    // For the timers started from now on.
    void SetzeTakte(const Takte& takte);

    // Takes the settings: connects or drops the link and starts or ends the program's own
    // rigctld. Settings equal to the ones in force change nothing.
    void Anwenden(const transceiver::TransceiverEinstellungen& e);
    const transceiver::TransceiverEinstellungen& Einstellungen() const { return e_; }
    // Drops the link and ends the program's own rigctld, as the program closes.
    void Beenden();

    // The band box was left, or Enter in it saved: a band the rig went to meanwhile is taken now,
    // if the rig is still on a band of the contest.
    void BandVerlassen();
    // The TRX panel after a change of the link or of the program's mode.
    void Anzeigen();

    // "Verbindung testen" with settings that need not be the ones in force; `fertig` gets the
    // report. The program's own rigctld gives way for the test where it runs with other settings,
    // as it may hold the rig's serial port, and comes back after it.
    using Bericht = std::function<void(const QString& bericht)>;
    void Testen(const transceiver::TransceiverEinstellungen& e, Bericht fertig);

private:
    void Einrichten();
    void AnlaufVersuch();
    void Frequenz(qint64 hz);
    void Mode(const QString& mode);
    void TestEnde(const QString& bericht);
    // Ends a running test with its report; true when the program's own link gave way for it.
    bool TestAbbrechen();

    core::Erfassung& erfassung_;
    Ziele ziele_;
    Takte takte_;
    transceiver::TransceiverEinstellungen e_;
    transceiver::RigctldKlient klient_;
    transceiver::RigctldProzess prozess_;
    // A rigctld just started opens its port a moment later: the link is tried again at short
    // intervals for a while, before the client's own reconnect interval takes over.
    QTimer anlauf_;
    int anlaufVersuche_ = 0;
    bool bandWartet_ = false;
    transceiver::VerbindungsProbe test_;
    Bericht testBericht_;
    bool nachTestEinrichten_ = false;
};

} // namespace app
