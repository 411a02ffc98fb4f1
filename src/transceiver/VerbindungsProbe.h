// "Verbindung testen" without a window: settings tried once, with a rigctld of the test's own
// where a model is set, and a report for the operator of what answered or why nothing did.
#pragma once

#include "transceiver/RigctldKlient.h"
#include "transceiver/RigctldProzess.h"
#include "transceiver/TransceiverEinstellungen.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>

namespace transceiver {

class VerbindungsProbe : public QObject {
    Q_OBJECT
public:
    struct Takte {
        // How long the test waits for the first complete answer: a rigctld that was just started
        // opens the rig's port first.
        std::chrono::milliseconds frist{8000};
        // Between tries to connect and to ask again.
        std::chrono::milliseconds versuch{250};
    };

    explicit VerbindungsProbe(QObject* eltern = nullptr);
    explicit VerbindungsProbe(Takte takte, QObject* eltern = nullptr);
    // Ends the test's own rigctld.
    ~VerbindungsProbe() override;

    // Tries the settings. With `eigenesRigctld` and a model set, the test starts rigctld for them
    // with its warnings on, so that its output can tell why a rig does not answer, and ends it with
    // the test. `ausgabe` gives the output of a rigctld that already runs for these settings, for
    // the report when nothing answers.
    void Starte(const TransceiverEinstellungen& e, bool eigenesRigctld,
                std::function<QString()> ausgabe = {});
    bool Laeuft() const { return laeuft_; }
    // Ends a running test without a report.
    void Abbrechen();

signals:
    // Once per test; `gefunden` when the rig told its frequency.
    void Fertig(const QString& bericht, bool gefunden);

private:
    void Gefunden();
    void NichtsGefunden(const QString& grund);
    void Ende(const QString& bericht, bool gefunden);
    QString Ort() const;

    Takte takte_;
    RigctldKlient klient_;
    RigctldProzess prozess_;
    QTimer frist_;
    TransceiverEinstellungen e_;
    std::function<QString()> ausgabe_;
    bool laeuft_ = false;
};

} // namespace transceiver
