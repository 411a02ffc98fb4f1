#include "transceiver/RigctldProzess.h"

#include <QSignalBlocker>
#include <QStandardPaths>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

namespace transceiver {
namespace {
constexpr qsizetype AusgabeMax = 2048;
} // namespace

RigctldProzess::RigctldProzess(QObject* eltern) : QObject(eltern) {
    wiederanlauf_.setSingleShot(true);
    wiederanlauf_.setInterval(std::chrono::seconds(5));
    prozess_.setStandardOutputFile(QProcess::nullDevice());
    prozess_.setStandardInputFile(QProcess::nullDevice());
#ifdef Q_OS_LINUX
    // A program that is killed cannot end its child; the kernel does it then, so no orphaned
    // daemon keeps the rig's port and serial device.
    prozess_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
#endif
    connect(&prozess_, &QProcess::finished, this, &RigctldProzess::KindEndet);
    connect(&prozess_, &QProcess::errorOccurred, this, &RigctldProzess::KindFehler);
    connect(&prozess_, &QProcess::readyReadStandardError, this,
            &RigctldProzess::FehlerausgabeLesen);
    connect(&wiederanlauf_, &QTimer::timeout, this, &RigctldProzess::StarteKind);
}

RigctldProzess::~RigctldProzess() {
    prozess_.disconnect(this);
    BeendeKind();
}

void RigctldProzess::SetzeWiederanlauf(std::chrono::milliseconds abstand) {
    wiederanlauf_.setInterval(abstand);
}

void RigctldProzess::Starte(const TransceiverEinstellungen& e, const QStringList& zusatz) {
    // The state goes straight to the new one: a rigctld that is still missing is not reported
    // again.
    BeendeKind();
    if (e.Modell <= 0) {
        SetzeLage(Lage::Aus);
        return;
    }
    programm_ = QStandardPaths::findExecutable(QStringLiteral("rigctld"));
    if (programm_.isEmpty()) {
        SetzeLage(Lage::Fehlt);
        return;
    }
    argumente_ = RigctldArgumente(e) + zusatz;
    gewollt_ = true;
    StarteKind();
}

void RigctldProzess::StarteKind() {
    ausgabe_.clear();
    prozess_.start(programm_, argumente_);
    // A failed start reports itself through errorOccurred before start() returns.
    if (prozess_.state() != QProcess::NotRunning)
        SetzeLage(Lage::Laeuft);
}

void RigctldProzess::Beende() {
    BeendeKind();
    SetzeLage(Lage::Aus);
}

void RigctldProzess::BeendeKind() {
    gewollt_ = false;
    wiederanlauf_.stop();
    if (prozess_.state() != QProcess::NotRunning) {
        const QSignalBlocker still(prozess_);
        prozess_.terminate();
        if (!prozess_.waitForFinished(static_cast<int>(gnadenfrist_.count()))) {
            prozess_.kill();
            prozess_.waitForFinished(static_cast<int>(gnadenfrist_.count()));
        }
    }
}

void RigctldProzess::KindEndet() {
    if (!gewollt_)
        return;
    SetzeLage(Lage::Wartet);
    wiederanlauf_.start();
}

void RigctldProzess::KindFehler(QProcess::ProcessError fehler) {
    if (fehler != QProcess::FailedToStart)
        return;
    // Found on PATH but not runnable: for the operator the same as missing, and not tried again.
    gewollt_ = false;
    wiederanlauf_.stop();
    SetzeLage(Lage::Fehlt);
}

void RigctldProzess::FehlerausgabeLesen() {
    ausgabe_ += prozess_.readAllStandardError();
    if (ausgabe_.size() > AusgabeMax)
        ausgabe_ = ausgabe_.right(AusgabeMax);
}

void RigctldProzess::SetzeLage(Lage lage) {
    if (lage_ == lage)
        return;
    lage_ = lage;
    emit ZustandGeaendert(lage);
}

} // namespace transceiver
