#include "FalscherRig.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace transceivertest {

FalscherRig::FalscherRig() : server_(std::make_unique<QTcpServer>()) {
    // Port 0 lets the system pick a free port; serverPort then reports it, or 0 if listening
    // failed.
    server_->listen(QHostAddress::LocalHost, 0);
    port_ = server_->serverPort();
    connect(server_.get(), &QTcpServer::newConnection, this, &FalscherRig::Neue);
}

FalscherRig::~FalscherRig() {
    Schliesse();
}

// The disconnect(this) comes before abort so that this side's closing runs none of the lambdas,
// and getrennt counts only closes by the peer.
void FalscherRig::Schliesse() {
    server_->close();
    for (const QPointer<QTcpSocket>& v : offen_)
        if (v) {
            v->disconnect(this);
            v->abort();
            v->deleteLater();
        }
    offen_.clear();
    reste_.clear();
}

bool FalscherRig::HoereWieder() {
    return server_->listen(QHostAddress::LocalHost, port_);
}

void FalscherRig::Neue() {
    // One newConnection signal can stand for several pending connections, so the loop drains them
    // all.
    while (QTcpSocket* v = server_->nextPendingConnection()) {
        ++verbindungen;
        offen_.append(v);
        connect(v, &QTcpSocket::readyRead, this, [this, v] { Lies(v); });
        connect(v, &QTcpSocket::disconnected, this, [this, v] {
            ++getrennt;
            reste_.remove(v);
            v->deleteLater();
        });
    }
}

void FalscherRig::Lies(QTcpSocket* v) {
    QByteArray& rest = reste_[v];
    rest += v->readAll();
    qsizetype ende;
    // Only complete lines are answered; a tail without a newline waits for the next readyRead. For
    // example, "f\nm" answers "f" and keeps "m".
    while ((ende = rest.indexOf('\n')) >= 0) {
        const QByteArray frage = rest.left(ende);
        rest.remove(0, ende + 1);
        fragen.append(frage);
        if (antwort)
            antwort(v, frage);
        else
            Ehrlich(v, frage);
        // If the answer closed the connection, the disconnected handler may already have removed
        // this buffer from reste_, so rest must not be touched again.
        if (v->state() != QAbstractSocket::ConnectedState)
            return;
    }
}

// For the default values, "f" gets "145000000\n", "m" gets "FM\n15000\n", and anything else gets
// "RPRT -11\n".
void FalscherRig::Ehrlich(QTcpSocket* v, const QByteArray& frage) {
    if (frage == "f")
        v->write(frequenz + '\n');
    else if (frage == "m")
        v->write(mode + '\n' + passband + '\n');
    else
        v->write("RPRT -11\n");
}

void FalscherRig::Flute(QTcpSocket* v, qint64 gesamt) {
    const QByteArray block(64 * 1024, 'A');
    // The lambda holds its own copies of block and gesamt, so it outlives this call. geflutet
    // counts the bytes handed to Qt, not the bytes delivered.
    auto weiter = [this, v, block, gesamt] {
        // Only a block or two in Qt's buffer at a time: the rest waits for the connection.
        while (geflutet < gesamt && v->state() == QAbstractSocket::ConnectedState &&
               v->bytesToWrite() < 2 * block.size()) {
            v->write(block);
            geflutet += block.size();
        }
    };
    connect(v, &QTcpSocket::bytesWritten, this, weiter);
    // The first call starts the flood; after that, each bytesWritten tops it up.
    weiter();
}

} // namespace transceivertest
