#include "transceiver/RigctldKlient.h"

#include "transceiver/RigctldProtokoll.h"

#include <QSignalBlocker>
#include <QTcpSocket>
#include <algorithm>

namespace transceiver {
namespace {
// Qt reads no more than this from the system ahead of the client, so a flood stays in the
// kernel's buffers until the client has looked at what came before.
constexpr qint64 SocketPuffer = 1024;
} // namespace

RigctldKlient::RigctldKlient(QObject* eltern) : RigctldKlient(Takte{}, eltern) {}

RigctldKlient::RigctldKlient(Takte takte, QObject* eltern)
    : QObject(eltern), takte_(takte), socket_(new QTcpSocket(this)) {
    socket_->setReadBufferSize(SocketPuffer);
    frist_.setSingleShot(true);
    wiederverbindung_.setSingleShot(true);
    SetzeTakte(takte);
    connect(socket_, &QTcpSocket::connected, this, &RigctldKlient::VerbindungSteht);
    connect(socket_, &QTcpSocket::readyRead, this, &RigctldKlient::Lesen);
    connect(socket_, &QTcpSocket::disconnected, this, &RigctldKlient::Verlust);
    connect(socket_, &QTcpSocket::errorOccurred, this, &RigctldKlient::Verlust);
    connect(&abfrageTakt_, &QTimer::timeout, this, &RigctldKlient::Abfragen);
    connect(&frist_, &QTimer::timeout, this, &RigctldKlient::Verlust);
    connect(&wiederverbindung_, &QTimer::timeout, this, &RigctldKlient::VersucheVerbindung);
}

RigctldKlient::~RigctldKlient() {
    socket_->disconnect(this);
    socket_->abort();
}

void RigctldKlient::SetzeTakte(Takte takte) {
    takte_ = takte;
    abfrageTakt_.setInterval(takte.abfrage);
    frist_.setInterval(takte.antwortfrist);
    wiederverbindung_.setInterval(takte.wiederverbindung);
}

void RigctldKlient::Verbinde(const QString& adresse, quint16 port) {
    Zuruecksetzen();
    adresse_ = adresse;
    port_ = port;
    const quint64 lauf = lauf_;
    SetzeZustand(Verbindung::Getrennt);
    if (lauf == lauf_)
        VersucheVerbindung();
}

void RigctldKlient::Trenne() {
    Zuruecksetzen();
    SetzeZustand(Verbindung::Aus);
}

void RigctldKlient::Zuruecksetzen() {
    ++lauf_;
    abfrageTakt_.stop();
    frist_.stop();
    wiederverbindung_.stop();
    {
        // The socket's own signals would bring us back here.
        const QSignalBlocker still(socket_);
        socket_->abort();
    }
    zeile_.clear();
    schritt_ = Schritt::Ruhe;
    hz_.reset();
    mode_.reset();
}

void RigctldKlient::VersucheVerbindung() {
    frist_.start();
    socket_->connectToHost(adresse_, port_);
}

void RigctldKlient::VerbindungSteht() {
    frist_.stop();
    socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    abfrageTakt_.start();
    Abfragen();
}

void RigctldKlient::Abfragen() {
    if (schritt_ != Schritt::Ruhe || socket_->state() != QAbstractSocket::ConnectedState)
        return;
    Sende("f\n", Schritt::Frequenz);
}

void RigctldKlient::Sende(const char* befehl, Schritt schritt) {
    schritt_ = schritt;
    frist_.start();
    socket_->write(befehl);
}

void RigctldKlient::Lesen() {
    const quint64 lauf = lauf_;
    pufferSpitze_ = std::max(pufferSpitze_, zeile_.size() + socket_->bytesAvailable());
    char block[512];
    while (lauf == lauf_) {
        const qint64 n = socket_->read(block, sizeof block);
        if (n <= 0)
            return;
        QByteArrayView rest(block, n);
        while (lauf == lauf_ && !rest.isEmpty()) {
            const qsizetype ende = rest.indexOf('\n');
            const QByteArrayView teil = ende < 0 ? rest : rest.first(ende);
            if (zeile_.size() + teil.size() > RigctldZeileMax) {
                // No line of the protocol is this long: whatever sends it is not rigctld, or
                // is broken; the rest of it is never read.
                Verlust();
                return;
            }
            zeile_.append(teil);
            if (ende < 0)
                break;
            rest = rest.sliced(ende + 1);
            const QByteArray fertig = zeile_;
            zeile_.clear();
            Zeile(fertig);
        }
    }
}

void RigctldKlient::Zeile(QByteArrayView zeile) {
    switch (schritt_) {
    case Schritt::Ruhe:
        // Nobody asked: the line belongs to no question, so nothing after it can be trusted.
        Verlust();
        return;
    case Schritt::Frequenz:
        if (RprtCode(zeile)) {
            RigSchweigt();
        } else if (const auto hz = FrequenzHz(zeile)) {
            neueHz_ = *hz;
            Sende("m\n", Schritt::Mode);
        } else {
            Verlust();
        }
        return;
    case Schritt::Mode:
        if (RprtCode(zeile)) {
            // The daemon has the frequency but not the mode; the panel shows the frequency.
            AbfrageFertig(neueHz_, QString());
        } else if (const auto mode = ModeToken(zeile)) {
            schritt_ = Schritt::Passband;
            neuerMode_ = *mode;
            frist_.start();
        } else {
            Verlust();
        }
        return;
    case Schritt::Passband:
        if (PassbandGueltig(zeile))
            AbfrageFertig(neueHz_, neuerMode_);
        else
            Verlust();
        return;
    }
}

void RigctldKlient::AbfrageFertig(qint64 hz, const QString& mode) {
    frist_.stop();
    schritt_ = Schritt::Ruhe;
    const bool hzNeu = hz_ != hz;
    const bool modeNeu = mode_ != mode;
    hz_ = hz;
    mode_ = mode;
    const quint64 lauf = lauf_;
    if (hzNeu)
        emit FrequenzGeaendert(hz);
    if (lauf != lauf_)
        return;
    if (modeNeu)
        emit ModeGeaendert(mode);
    if (lauf != lauf_)
        return;
    SetzeZustand(Verbindung::Verbunden);
    if (lauf != lauf_)
        return;
    emit Abgefragt();
}

void RigctldKlient::RigSchweigt() {
    // The daemon answers but reports an error for the frequency: the rig is off or its cable is
    // out. The link stays; the next poll asks again.
    frist_.stop();
    schritt_ = Schritt::Ruhe;
    hz_.reset();
    mode_.reset();
    SetzeZustand(Verbindung::Getrennt);
}

void RigctldKlient::Verlust() {
    if (zustand_ == Verbindung::Aus)
        return;
    Zuruecksetzen();
    wiederverbindung_.start();
    SetzeZustand(Verbindung::Getrennt);
}

void RigctldKlient::SetzeZustand(Verbindung zustand) {
    if (zustand_ == zustand)
        return;
    zustand_ = zustand;
    emit ZustandGeaendert(zustand);
}

} // namespace transceiver
