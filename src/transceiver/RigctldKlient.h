// The client of Hamlib's rig daemon rigctld: asks the rig's frequency and mode every half second
// over the daemon's text protocol and tells what changed through signals. It runs on the thread
// it lives on and never waits: every step is a reaction to the socket or to one of its timers.
// A daemon that goes away, stays silent or talks nonsense only makes the link "getrennt"; the
// client then tries again at the reconnect interval.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <optional>

class QTcpSocket;

namespace transceiver {

class RigctldKlient : public QObject {
    Q_OBJECT
public:
    enum class Verbindung {
        Aus,      // not asked to connect
        Getrennt, // no daemon, or no valid answer from the daemon or the rig
        Verbunden // the last poll brought a frequency
    };
    Q_ENUM(Verbindung)

    struct Takte {
        std::chrono::milliseconds abfrage{500};
        std::chrono::milliseconds wiederverbindung{5000};
        // For the connection to be made and for each answer. A rig behind the daemon that does
        // not answer makes rigctld itself wait for its own timeouts and retries first.
        std::chrono::milliseconds antwortfrist{3000};
    };

    explicit RigctldKlient(QObject* eltern = nullptr);
    explicit RigctldKlient(Takte takte, QObject* eltern = nullptr);
    ~RigctldKlient() override;

    // Applies to every timer started from now on.
    void SetzeTakte(Takte takte);
    const Takte& AktuelleTakte() const { return takte_; }

    // Connects to the daemon (dropping any earlier link) and polls from then on; the state is
    // "Getrennt" until the first answer.
    void Verbinde(const QString& adresse, quint16 port);
    // Drops the link and stops all polling; the state becomes "Aus".
    void Trenne();
    // One poll now, when the link is up and no poll is under way; the timer does this on its own.
    void Abfragen();

    Verbindung Zustand() const { return zustand_; }
    // The rig's last frequency and mode token ("USB", "PKTUSB"); nothing while not connected, and
    // an empty mode when the rig refused to tell it.
    std::optional<qint64> Frequenz() const { return hz_; }
    std::optional<QString> Mode() const { return mode_; }
    // The most bytes of not yet read answers the client ever held at once: its own partial line
    // and the socket's buffer, both bounded whatever the daemon sends.
    qsizetype PufferSpitze() const { return pufferSpitze_; }

signals:
    // A poll brought a frequency (Hz) or mode other than the last one. After the link was lost
    // the next answers count as changes again.
    void FrequenzGeaendert(qint64 hz);
    void ModeGeaendert(const QString& mode);
    void ZustandGeaendert(transceiver::RigctldKlient::Verbindung zustand);
    // A complete poll, after the changes it brought.
    void Abgefragt();

private:
    enum class Schritt { Ruhe, Frequenz, Mode, Passband };

    void VersucheVerbindung();
    void VerbindungSteht();
    void Lesen();
    void Zeile(QByteArrayView zeile);
    void Sende(const char* befehl, Schritt schritt);
    void AbfrageFertig(qint64 hz, const QString& mode);
    void RigSchweigt();
    void Verlust();
    void Zuruecksetzen();
    void SetzeZustand(Verbindung zustand);

    Takte takte_;
    QTcpSocket* socket_;
    QTimer abfrageTakt_;
    QTimer frist_;
    QTimer wiederverbindung_;
    QString adresse_;
    quint16 port_ = 0;
    Verbindung zustand_ = Verbindung::Aus;
    Schritt schritt_ = Schritt::Ruhe;
    QByteArray zeile_;
    qint64 neueHz_ = 0;
    QString neuerMode_;
    std::optional<qint64> hz_;
    std::optional<QString> mode_;
    qsizetype pufferSpitze_ = 0;
    // Counts every reset of the link, so that a handler that ran a signal can tell whether the
    // receiver dropped or remade the link meanwhile.
    quint64 lauf_ = 0;
};

} // namespace transceiver
