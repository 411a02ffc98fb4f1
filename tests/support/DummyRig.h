// Hamlib's rigctld for the tests: a free port (never rigctld's usual 4532, where a daemon of the
// desktop may listen), the dummy rig (model 1) as a daemon the test starts itself, and rigctl
// setting it as another program on the same rig would. Needs QtNetwork.
#pragma once

#include <QHostAddress>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace testsupport {

// rigctld and rigctl are installed (Debian package libhamlib-utils).
inline bool RigctldDa() {
    return !QStandardPaths::findExecutable(QStringLiteral("rigctld")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("rigctl")).isEmpty();
}
inline constexpr const char* OhneRigctld =
    "rigctld und rigctl fehlen (Debian-Paket libhamlib-utils)";

// A port nothing listens on at the moment.
inline quint16 FreierRigPort() {
    for (;;) {
        QTcpServer s;
        if (!s.listen(QHostAddress::LocalHost, 0))
            return 0;
        if (s.serverPort() != 4532)
            return s.serverPort();
    }
}

// Runs `rigctl -m 2 -r 127.0.0.1:port befehl...`; an empty text when it worked, else what went
// wrong.
inline QString Rigctl(quint16 port, const QStringList& befehl) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStandardPaths::findExecutable(QStringLiteral("rigctl")),
            QStringList{QStringLiteral("-m"), QStringLiteral("2"), QStringLiteral("-r"),
                        QStringLiteral("127.0.0.1:%1").arg(port)} +
                befehl);
    if (!p.waitForFinished(15000))
        return QStringLiteral("rigctl hängt");
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("rigctl: ") + QString::fromLocal8Bit(p.readAll());
    return {};
}

// Something accepts connections on 127.0.0.1:port.
inline bool HoertAuf(quint16 port) {
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, port);
    return s.waitForConnected(2000);
}

// `rigctld -m 1 -T 127.0.0.1 -t port`, run by the test as an operator runs it, killed with the
// object.
class DummyRig {
public:
    explicit DummyRig(quint16 port) : port_(port) {}
    ~DummyRig() { Toete(); }
    DummyRig(const DummyRig&) = delete;
    DummyRig& operator=(const DummyRig&) = delete;

    // Started and listening.
    bool Starte() {
        prozess_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        prozess_.start(QStandardPaths::findExecutable(QStringLiteral("rigctld")),
                       {QStringLiteral("-m"), QStringLiteral("1"), QStringLiteral("-T"),
                        QStringLiteral("127.0.0.1"), QStringLiteral("-t"), QString::number(port_)});
        if (!prozess_.waitForStarted(5000))
            return false;
        return QTest::qWaitFor([&] { return HoertAuf(port_); }, 10000);
    }
    // As an operator's kill does it: at once, without a word to the clients.
    void Toete() {
        if (prozess_.state() == QProcess::NotRunning)
            return;
        prozess_.kill();
        prozess_.waitForFinished(5000);
    }
    quint16 Port() const { return port_; }

private:
    quint16 port_;
    QProcess prozess_;
};

} // namespace testsupport
