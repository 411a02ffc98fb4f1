// The rigctld the program starts itself when a Hamlib model is set: started with the settings'
// arguments, started again when it ends on its own (a rig cable pulled and put back), and ended
// with the program. A missing rigctld is a state, reported once, never a box.
#pragma once

#include "transceiver/TransceiverEinstellungen.h"

#include <QObject>
#include <QProcess>
#include <QString>
#include <QTimer>
#include <chrono>

namespace transceiver {

class RigctldProzess : public QObject {
    Q_OBJECT
public:
    enum class Lage {
        Aus,    // Modell 0, or not started
        Laeuft, // the child is running
        Wartet, // the child ended on its own and is started again shortly
        Fehlt   // no rigctld on PATH, or it cannot be run
    };
    Q_ENUM(Lage)

    explicit RigctldProzess(QObject* eltern = nullptr);
    // Ends a running child (within twice the grace period).
    ~RigctldProzess() override;

    // How long the child gets after SIGTERM before SIGKILL, and before each start again.
    void SetzeGnadenfrist(std::chrono::milliseconds frist) { gnadenfrist_ = frist; }
    void SetzeWiederanlauf(std::chrono::milliseconds abstand);

    // Ends a child started before and, with a model set, starts rigctld for these settings, with
    // `zusatz` after the settings' arguments.
    void Starte(const TransceiverEinstellungen& einstellungen, const QStringList& zusatz = {});
    // Ends the child: SIGTERM, and SIGKILL when it has not ended within the grace period.
    void Beende();

    Lage Zustand() const { return lage_; }
    // What rigctld last wrote to its error output (its last 2 KB), for a test of the settings.
    QString LetzteAusgabe() const { return QString::fromLocal8Bit(ausgabe_); }
    qint64 Pid() const { return prozess_.processId(); }

signals:
    void ZustandGeaendert(transceiver::RigctldProzess::Lage lage);

private:
    void StarteKind();
    void BeendeKind();
    void KindEndet();
    void KindFehler(QProcess::ProcessError fehler);
    void FehlerausgabeLesen();
    void SetzeLage(Lage lage);

    QProcess prozess_;
    QTimer wiederanlauf_;
    std::chrono::milliseconds gnadenfrist_{500};
    QString programm_;
    QStringList argumente_;
    QByteArray ausgabe_;
    bool gewollt_ = false; // the child should be running
    Lage lage_ = Lage::Aus;
};

} // namespace transceiver
