// A rigctld of the tests' own on 127.0.0.1, in the test's thread: answers "f" and "m" like the
// real daemon, or as a test tells it to for one fault (silence, garbage, a flood without a line
// end, a connection closed mid-answer).
#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class QTcpServer;
class QTcpSocket;

namespace transceivertest {

class FalscherRig : public QObject {
public:
    // Listens on a free port.
    FalscherRig();
    ~FalscherRig() override;

    quint16 Port() const { return port_; }
    // Closes the listener and every connection, as a daemon that is killed.
    void Schliesse();
    // Listens again on the same port, as a daemon started again.
    bool HoereWieder();

    // The honest answers of the daemon's default protocol.
    QByteArray frequenz = "145000000";
    QByteArray mode = "FM";
    QByteArray passband = "15000";
    // Answers a question line in place of the honest answer; unset: honest.
    std::function<void(QTcpSocket* verbindung, const QByteArray& frage)> antwort;
    void Ehrlich(QTcpSocket* verbindung, const QByteArray& frage);
    // Sends `gesamt` bytes without a line end in blocks, as fast as the connection takes them,
    // until the connection is gone.
    void Flute(QTcpSocket* verbindung, qint64 gesamt);

    int verbindungen = 0; // connections accepted
    int getrennt = 0;     // connections the other side closed
    QByteArrayList fragen;
    qint64 geflutet = 0;

private:
    void Neue();
    void Lies(QTcpSocket* verbindung);

    std::unique_ptr<QTcpServer> server_;
    quint16 port_ = 0;
    QList<QPointer<QTcpSocket>> offen_;
    QHash<QTcpSocket*, QByteArray> reste_;
};

} // namespace transceivertest
