/*
 * Runs a throwaway CUPS scheduler for tests. start() checks for root and for the cupsd binary, PDF
 * backend and PPD file. It then picks a free loopback port, writes a configuration whose paths all
 * lie in the object's folder, launches cupsd in the foreground and polls lpstat until the
 * scheduler answers. Every failure path leaves a reason in why_ and returns false. Once the
 * scheduler runs, addPdfQueue, removeQueue and waitForJobs drive lpadmin and lpstat against
 * server(), and stop() does nothing when cupsd is not running, so start() can also call it when
 * its own launch fails.
 */
#include "PrivateScheduler.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QThread>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// start() checks each of these three paths and refuses to go on if one is absent; the driver path
// is also handed to lpadmin by addPdfQueue.
const char *const cupsd = "/usr/sbin/cupsd";
const char *const pdfBackend = "/usr/lib/cups/backend/cups-pdf";
const char *const pdfDriver = "/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd";

// Binding port 0 lets the system choose an unused port; the probe is destroyed on return, which
// releases the port for cupsd to bind. Returns 0 when listening fails, and start() treats that as
// a failure.
int freePort() {
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

// Fails on an open error and on a short write, comparing bytes written with the UTF-8 length
// rather than the character count.
bool writeFile(const QString &name, const QString &text) {
    QFile file(name);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}

}  // namespace

bool PrivateScheduler::start() {
    // Checks the effective user id, so a set-uid or sudo run passes while a plain user run stops
    // here with a reason.
    if (geteuid() != 0) {
        why_ = "a private print scheduler needs root (its PDF backend runs only as root)";
        return false;
    }
    for (const char *needed : {cupsd, pdfBackend, pdfDriver})
        if (!QFile::exists(needed)) {
            why_ =
                QString("%1 is missing (scripts/install-deps installs cups and printer-driver-cups-pdf)").arg(needed);
            return false;
        }
    // The port is chosen before the configuration is written, because writeConfiguration puts it
    // in the Listen line.
    port_ = freePort();
    if (!folder_.isValid() || port_ == 0 || !writeConfiguration()) {
        why_ = "no room for the scheduler's configuration";
        return false;
    }
    // cupsd's standard error goes straight to the test's own error stream, while its detailed log
    // lands in error_log inside the folder, which errorLog() reads.
    daemon_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // -f keeps cupsd in the foreground so QProcess owns it and stop() can end it; -c and -s point
    // at the two files written above instead of the system configuration.
    daemon_.start(cupsd, {"-f", "-c", folder_.filePath("cupsd.conf"), "-s", folder_.filePath("cups-files.conf")});
    // A process that starts but never answers lpstat counts as a failure too; the tail of its log
    // is kept and the daemon is stopped so no stray scheduler remains.
    if (!daemon_.waitForStarted(5000) || !waitUntilListening()) {
        why_ = "the print scheduler did not start: " + errorLog();
        stop();
        return false;
    }
    return true;
}

// The filters run as the scheduler's unprivileged user: they must reach the driver file and
// a temporary folder.
bool PrivateScheduler::writeConfiguration() {
    const QString root = folder_.path();
    // Mode 0755 on the folder lets the unprivileged filter user traverse it to reach the spool and
    // tmp folders inside.
    QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                    QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    QDir(root).mkpath("spool");
    QDir(root).mkpath("tmp");
    QDir(root).mkpath("cache");
    QDir(root).mkpath("state");
    // Sticky, world-writable tmp (01777) lets the filters create their files there. Only this
    // step's result is checked; a failed mkpath above shows up later when cupsd starts.
    if (chmod(QFile::encodeName(root + "/tmp").constData(), 01777) != 0) return false;
    // Listens only on the loopback port from freePort, turns off the web interface and browsing,
    // and opens the root location and the default policy to clients, so lpadmin and lpstat from
    // the tests need no login.
    const QString conf = QString("Listen 127.0.0.1:%1\nLogLevel info\nWebInterface No\nBrowsing Off\n"
                                 "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                 "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                             .arg(port_);
    // Every path the scheduler writes (spool, cache, state, temporary files and the three logs)
    // points into the folder, so the run touches no system folders.
    const QString files = QString("ServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\n"
                                  "TempDir %1/tmp\nAccessLog %1/access_log\nErrorLog %1/error_log\n"
                                  "PageLog %1/page_log\nSystemGroup root\n")
                              .arg(root);
    return writeFile(root + "/cupsd.conf", conf) && writeFile(root + "/cups-files.conf", files);
}

bool PrivateScheduler::waitUntilListening() {
    // Waits up to ten seconds in all; each lpstat try may take up to three of them.
    const QDeadlineTimer deadline(10000);
    // Also gives up as soon as cupsd exits, so a daemon that dies on bad configuration fails at
    // once rather than after the whole deadline.
    while (!deadline.hasExpired() && daemon_.state() == QProcess::Running) {
        QProcess status;
        status.start("lpstat", {"-h", server(), "-r"});
        // lpstat -r reports that the scheduler is running only once it answers on the port; any
        // other output, or a timeout, means another try after 100 ms.
        if (status.waitForFinished(3000) && status.readAllStandardOutput().contains("is running")) return true;
        QThread::msleep(100);
    }
    return false;
}

void PrivateScheduler::stop() {
    // Makes stop() safe to call again, and safe to call on a daemon that never started.
    if (daemon_.state() == QProcess::NotRunning) return;
    daemon_.terminate();
    // Asks politely first and waits five seconds, then kills and waits two more so the process is
    // reaped before the object goes on.
    if (!daemon_.waitForFinished(5000)) {
        daemon_.kill();
        daemon_.waitForFinished(2000);
    }
}

bool PrivateScheduler::run(const QString &program, const QStringList &arguments) {
    QProcess process;
    // Merged channels let the single readAll below capture both the tool's output and its error
    // messages for why_.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // Success needs all three: finishing within 15 seconds, a normal exit rather than a crash, and
    // exit code 0. A tool that hangs or fails to start counts as failed.
    const bool ran =
        process.waitForFinished(15000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!ran) why_ = program + ": " + QString::fromUtf8(process.readAll());
    return ran;
}

// The queue turns the job into PostScript and back into PDF. The cairo converter keeps the
// glyph names, so that the text of the resulting file can be read back; the default
// converter's fonts come out without them.
bool PrivateScheduler::addPdfQueue(const QString &name) {
    // -E enables the queue and lets it accept jobs, and -v cups-pdf:/ sends its output to the PDF
    // backend checked in start().
    return run("lpadmin", {"-h", server(), "-p", name, "-E", "-v", "cups-pdf:/", "-P", pdfDriver, "-o",
                           "pdftops-renderer-default=pdftocairo"});
}

// Deletes the named queue from the private scheduler; a failure leaves lpadmin's output in why_.
bool PrivateScheduler::removeQueue(const QString &name) { return run("lpadmin", {"-h", server(), "-x", name}); }

bool PrivateScheduler::waitForJobs(int seconds) {
    // seconds is turned into milliseconds, e.g. 30 gives a 30000 ms deadline; 0 expires at once
    // and returns false without asking, and a negative value means no deadline.
    const QDeadlineTimer deadline(seconds * 1000);
    while (!deadline.hasExpired()) {
        QProcess jobs;
        jobs.start("lpstat", {"-h", server(), "-W", "not-completed", "-o"});
        // An empty listing of not-completed jobs with exit code 0 means every job has finished; a
        // failing or timed-out lpstat only leads to another try 200 ms later.
        if (jobs.waitForFinished(3000) && jobs.exitCode() == 0 && jobs.readAllStandardOutput().trimmed().isEmpty())
            return true;
        QThread::msleep(200);
    }
    return false;
}

QString PrivateScheduler::errorLog() const {
    QFile log(folder_.filePath("error_log"));
    // Keeps only the last 3000 bytes so start()'s reason stays short; an unreadable or missing log
    // gives an empty text.
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll().right(3000)) : QString();
}
