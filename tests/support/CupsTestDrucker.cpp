/*
 * Runs a CUPS scheduler of the test's own as a child process from a temporary directory, adds one
 * queue whose backend script writes received jobs into the ausgang folder, and reads those jobs
 * back for the tests. The constructor calls Starte once; Bereit reports whether it worked, and
 * Grund holds the text of the last failure. Befehl runs lpstat and lpadmin against the private
 * socket, and only at the end does Starte point this process's CUPS environment variables at the
 * scheduler. Auftraege, WarteAuf, Titel and Kopien read the files in ausgang_, and PdfText and
 * PdfSeiten call the pdftotext and pdfinfo command-line tools on them.
 */
#include "support/CupsTestDrucker.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef TARVEX_SUPPORT
#error "TARVEX_SUPPORT must name the directory of the test support files"
#endif

namespace testsupport {
namespace {

// SetzeLaufend sets this and Laufend reads it. The pointer does not own the object, so whoever
// sets it has to clear it before that object is destroyed.
CupsTestDrucker* laufend = nullptr;

// These are searched only when the PATH lookup fails, because cupsd and lpadmin usually live in
// sbin directories that an ordinary user's PATH may leave out.
const QStringList SbinPfade{QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"),
                            QStringLiteral("/usr/local/sbin")};

// Returns an empty string when neither PATH nor SbinPfade holds the program, and Starte takes that
// to mean CUPS is not installed.
QString Programm(const QString& name) {
    QString p = QStandardPaths::findExecutable(name);
    if (p.isEmpty())
        p = QStandardPaths::findExecutable(name, SbinPfade);
    return p;
}

// True only when the file opened and every UTF-8 byte was written. An existing file is truncated
// first.
bool Schreibe(const QString& pfad, const QString& text) {
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           f.write(text.toUtf8()) == text.toUtf8().size();
}

// A missing or unreadable file gives an empty string rather than an error, so Titel gives empty
// text and Kopien gives 0.
QString Lies(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

} // namespace

// QTemporaryDir replaces the XXXXXX with a unique name. After construction bereit_ holds the
// result of Starte.
CupsTestDrucker::CupsTestDrucker()
    : dir_(QDir::tempPath() + QStringLiteral("/tarvex-cups-XXXXXX")) {
    bereit_ = Starte();
}

// Sends SIGTERM first so cupsd can shut down, SIGKILL if it has not exited after 10 s, then waits
// briefly to reap it. dir_ is declared first, so it is destroyed last, after this body, and the
// directory goes only once the scheduler has stopped.
CupsTestDrucker::~CupsTestDrucker() {
    if (cupsd_ && cupsd_->state() != QProcess::NotRunning) {
        cupsd_->terminate();
        if (!cupsd_->waitForFinished(10000))
            cupsd_->kill();
        cupsd_->waitForFinished(2000);
    }
}

// Keeps only the last 1500 characters of error_log, which keeps a failure reason short enough to
// print.
QString CupsTestDrucker::Protokoll() const {
    const QString log = Lies(dir_.filePath(QStringLiteral("log/error_log")));
    return log.right(1500);
}

// CUPS_SERVER is set only in the child's environment, which points lpstat and lpadmin at the
// private socket rather than the machine's scheduler. Merged channels put stderr into the failure
// text. A timeout after 30 s, a crash or a non-zero exit makes it return false, with the command,
// its arguments and its output in grund_.
bool CupsTestDrucker::Befehl(const QString& programm, const QStringList& argumente,
                             QString* ausgabe) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CUPS_SERVER"), socket_);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programm, argumente);
    const bool fertig = p.waitForFinished(30000);
    const QString text = QString::fromLocal8Bit(p.readAll());
    if (ausgabe)
        *ausgabe = text;
    if (!fertig || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        grund_ = QStringLiteral("%1 %2 failed: %3").arg(programm, argumente.join(u' '), text);
        return false;
    }
    return true;
}

// Every failing step returns false with grund_ set. The order is required: the directory tree and
// both configuration files must exist before cupsd starts, cupsd must answer before lpadmin can
// add the queue, and the process environment is changed only after everything else has worked.
bool CupsTestDrucker::Starte() {
    const QString cupsd = Programm(QStringLiteral("cupsd"));
    const QString lpadmin = Programm(QStringLiteral("lpadmin"));
    const QString lpstat = Programm(QStringLiteral("lpstat"));
    if (cupsd.isEmpty() || lpadmin.isEmpty() || lpstat.isEmpty()) {
        grund_ = QStringLiteral("CUPS is not installed (cupsd, lpadmin, lpstat; Debian: cups)");
        return false;
    }
    // Root is checked after the programs, so a machine without CUPS reports that first.
    const bool root = geteuid() == 0;
    if (!root) {
        grund_ = QStringLiteral("a CUPS scheduler of the test's own needs root (it runs its "
                                "backend and filters under other users)");
        return false;
    }
    if (!dir_.isValid()) {
        grund_ = QStringLiteral("no temporary directory");
        return false;
    }

    // The filters run as the user "lp" and must reach the spool and the kept jobs.
    const QDir d(dir_.path());
    // Amounts to mode 0755. QTemporaryDir creates the directory for its owner only, and processes
    // under other users must be able to traverse it.
    QFile::setPermissions(d.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                        QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                        QFileDevice::ExeOther);
    // mkpath resolves these relative to d. The tmp folder gets the sticky world-writable mode
    // 01777, and ausgang gets 0777 so that a process of any user can create files in it.
    for (const char* u :
         {"conf/ppd", "bin/backend", "spool", "cache", "state", "tmp", "log", "ausgang"})
        d.mkpath(QString::fromLatin1(u));
    ::chmod(qPrintable(d.filePath(QStringLiteral("tmp"))), 01777);
    ::chmod(qPrintable(d.filePath(QStringLiteral("ausgang"))), 0777);
    // Depending on the distribution, the CUPS helper programs live under /usr/lib/cups or
    // /usr/libexec/cups; the presence of the filter folder decides which.
    const QString cupsBin = QFileInfo::exists(QStringLiteral("/usr/lib/cups/filter"))
                                ? QStringLiteral("/usr/lib/cups")
                                : QStringLiteral("/usr/libexec/cups");
    // ServerBin points into the temporary tree, so the system's helper folders are symlinked in
    // beside the private backend folder. A failed link is not checked.
    for (const char* u : {"filter", "daemon", "cgi-bin", "notifier", "monitor", "driver"})
        QFile::link(cupsBin + u'/' + QString::fromLatin1(u),
                    d.filePath(QStringLiteral("bin/") + QString::fromLatin1(u)));
    // The file name of the backend is also the URI scheme that lpadmin -v uses below.
    const QString backend = d.filePath(QStringLiteral("bin/backend/tarvexbehalten"));
    if (!QFile::copy(QStringLiteral(TARVEX_SUPPORT "/cups-behalten"), backend)) {
        grund_ = QStringLiteral("the backend script could not be copied");
        return false;
    }
    // Mode 0700 makes CUPS run the backend as root, so it can write where the test reads.
    ::chmod(qPrintable(backend), 0700);

    // A Unix socket inside the temporary directory keeps the scheduler off any network port and
    // apart from the machine's scheduler.
    socket_ = d.filePath(QStringLiteral("cups.sock"));
    ausgang_ = d.filePath(QStringLiteral("ausgang"));
    const QString p = d.path();
    // cupsd.conf lets every client do everything with no authentication and turns browsing and the
    // web interface off. cups-files.conf replaces each %1 with p, which puts all of the
    // scheduler's roots, caches, spool and logs in the temporary tree.
    const bool ok =
        Schreibe(d.filePath(QStringLiteral("conf/cupsd.conf")),
                 QStringLiteral("Listen %1\nLogLevel info\nBrowsing Off\nWebInterface No\n"
                                "DefaultAuthType None\n"
                                "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
                                "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                "  </Limit>\n</Policy>\n")
                     .arg(socket_)) &&
        Schreibe(d.filePath(QStringLiteral("conf/cups-files.conf")),
                 QStringLiteral("ServerRoot %1/conf\nServerBin %1/bin\nDataDir /usr/share/cups\n"
                                "RequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\n"
                                "TempDir %1/tmp\nPrintcap %1/printcap\n"
                                "AccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
                                "PageLog %1/log/page_log\nUser lp\nGroup lp\n"
                                "SystemGroup root\nFileDevice No\n")
                     .arg(p));
    if (!ok) {
        grund_ = QStringLiteral("the scheduler's configuration could not be written");
        return false;
    }

    cupsd_ = std::make_unique<QProcess>();
    cupsd_->setProcessChannelMode(QProcess::MergedChannels);
    // Output goes to a file because nothing reads the pipe. If the scheduler never comes up, that
    // file is appended to grund_.
    cupsd_->setStandardOutputFile(d.filePath(QStringLiteral("log/cupsd.out")));
    // The scheduler ends with the test program, also when that one crashes.
    cupsd_->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // -f keeps cupsd in the foreground so that QProcess holds the scheduler itself. -c and -s name
    // the two configuration files written above.
    cupsd_->start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"),
                          d.filePath(QStringLiteral("conf/cupsd.conf")), QStringLiteral("-s"),
                          d.filePath(QStringLiteral("conf/cups-files.conf"))});
    // waitForStarted confirms only that the program was launched; readiness is polled below.
    if (!cupsd_->waitForStarted(10000)) {
        grund_ = QStringLiteral("cupsd could not be started: ") + cupsd_->errorString();
        return false;
    }
    // Polls every 100 ms for up to 30 s, until the socket file exists and lpstat -r succeeds. The
    // loop also ends as soon as cupsd exits, so a scheduler that crashes fails at once instead of
    // after the full deadline.
    const QDeadlineTimer frist(30000);
    bool laeuft = false;
    while (!frist.hasExpired() && cupsd_->state() == QProcess::Running) {
        if (QFileInfo::exists(socket_) && Befehl(lpstat, {QStringLiteral("-r")})) {
            laeuft = true;
            break;
        }
        QThread::msleep(100);
    }
    // The reason joins the tail of error_log with cupsd's own output.
    if (!laeuft) {
        grund_ = QStringLiteral("cupsd did not come up: ") + Protokoll() +
                 Lies(d.filePath(QStringLiteral("log/cupsd.out")));
        return false;
    }

    // Creates the queue enabled (-E) with the test PPD and the device URI tarvexbehalten: followed
    // by the ausgang path, then makes it the scheduler's default. When either call fails, Befehl
    // has already set grund_.
    if (!Befehl(lpadmin,
                {QStringLiteral("-p"), Warteschlange(), QStringLiteral("-E"), QStringLiteral("-v"),
                 QStringLiteral("tarvexbehalten:") + ausgang_, QStringLiteral("-P"),
                 QStringLiteral(TARVEX_SUPPORT "/tarvex-testdrucker.ppd")}) ||
        !Befehl(lpadmin, {QStringLiteral("-d"), Warteschlange()}))
        return false;

    // From now on the CUPS library of this process talks to this scheduler, and its queue is the
    // process's default destination. A default the user chose (in ~/.cups/lpoptions or
    // /etc/cups/lpoptions, as a desktop's printer settings write it) names a queue of the
    // machine's scheduler, which this one does not know: with it, there would be no default
    // printer at all. LPDEST wins over those files.
    qputenv("CUPS_SERVER", socket_.toLocal8Bit());
    qputenv("LPDEST", Warteschlange().toLocal8Bit());
    // PRINTER is removed as well, so that LPDEST alone names the destination.
    qunsetenv("PRINTER");
    return true;
}

CupsTestDrucker* CupsTestDrucker::Laufend() {
    return laufend;
}

void CupsTestDrucker::SetzeLaufend(CupsTestDrucker* drucker) {
    laufend = drucker;
}

// Only files named job-<number>.pdf are returned, as full paths, sorted by their number, so job-10
// comes after job-9 and not after job-1 as a name sort would put it.
QStringList CupsTestDrucker::Auftraege() const {
    static const QRegularExpression nummer(QStringLiteral("^job-(\\d+)\\.pdf$"));
    QStringList namen = QDir(ausgang_).entryList({QStringLiteral("job-*.pdf")}, QDir::Files);
    std::sort(namen.begin(), namen.end(), [](const QString& a, const QString& b) {
        return nummer.match(a).captured(1).toInt() < nummer.match(b).captured(1).toInt();
    });
    QStringList pfade;
    for (const QString& n : namen)
        pfade << QDir(ausgang_).filePath(n);
    return pfade;
}

// Polls every 100 ms and returns whatever exists when the time runs out, so callers must check the
// count. For example, anzahl 2 with only one job after 60 s returns a one-element list.
QStringList CupsTestDrucker::WarteAuf(int anzahl, int millisekunden) const {
    const QDeadlineTimer frist(millisekunden);
    QStringList a = Auftraege();
    while (a.size() < anzahl && !frist.hasExpired()) {
        QThread::msleep(100);
        a = Auftraege();
    }
    return a;
}

// The backend's side files carry the job's name with another extension: job-3.pdf gives
// job-3.titel.
QString CupsTestDrucker::Titel(const QString& pdf) {
    return Lies(QString(pdf).replace(QLatin1String(".pdf"), QLatin1String(".titel")));
}

// A missing or non-numeric file gives 0.
int CupsTestDrucker::Kopien(const QString& pdf) {
    return Lies(QString(pdf).replace(QLatin1String(".pdf"), QLatin1String(".kopien"))).toInt();
}

// -layout keeps text in its columns, -f and -l set to the same seite limit the output to that
// page, and the final - sends the text to stdout. If pdftotext fails or is missing, the result is
// empty.
QString CupsTestDrucker::PdfText(const QString& pdf, int seite) {
    QStringList argumente{QStringLiteral("-layout")};
    if (seite > 0)
        argumente << QStringLiteral("-f") << QString::number(seite) << QStringLiteral("-l")
                  << QString::number(seite);
    argumente << pdf << QStringLiteral("-");
    QProcess p;
    p.start(QStringLiteral("pdftotext"), argumente);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Reads the number from the Pages: line of pdfinfo's output; MultilineOption lets ^ match at each
// line start. A missing line or a failed pdfinfo gives 0.
int CupsTestDrucker::PdfSeiten(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(30000);
    static const QRegularExpression seiten(QStringLiteral("^Pages:\\s+(\\d+)"),
                                           QRegularExpression::MultilineOption);
    return seiten.match(QString::fromUtf8(p.readAllStandardOutput())).captured(1).toInt();
}

} // namespace testsupport
