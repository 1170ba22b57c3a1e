// The headless companion of the window program: the same table, import, criteria and report,
// driven from a command line.
#include "cli/CliCommands.h"
#include "cli/CliOptions.h"
#include "cli/CliSession.h"
#include "core/EngineError.h"
#include "store/DataFolder.h"

#include <QGuiApplication>
#include <QTextStream>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Qt's complaints about the desktop session (runtime folder and the like) mean nothing to a
// program that shows no window; everything else still reaches standard error.
void quietMessages(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    if (type != QtFatalMsg && message.startsWith("QStandardPaths:")) return;
    QTextStream(stderr) << qFormatLogMessage(type, context, message) << "\n";
    if (type == QtFatalMsg) std::abort();
}

// Output cut short by a full disk or a closed pipe must not pass for whole: every failed write
// leaves the stream's error mark, so one look at the end, after the last flush, sees them all.
int finishOutput(int status) {
    const bool flushed = std::fflush(stdout) == 0;
    const QString reason = QString::fromLocal8Bit(std::strerror(errno));
    if (flushed && !std::ferror(stdout)) return status;
    QTextStream(stderr) << "spendrake-cli: cannot write to standard output" << (flushed ? QString() : ": " + reason)
                        << "\n";
    return 1;
}

}  // namespace

int main(int argc, char **argv) {
    qInstallMessageHandler(quietMessages);
    // Reports measure and draw their texts with fonts, which needs a GUI application; no
    // window is ever shown, so no display is needed either.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    try {
        const CliOptions options = parseCliOptions(app.arguments().mid(1));
        if (options.help) {
            const QString folder = DataFolder::choose(programFolder());
            QTextStream(stdout) << cliHelpText() << "\nWithout --dir the files are in: " << folder << "\n";
            return finishOutput(0);
        }
        if (options.version) {
            QTextStream(stdout) << cliVersionText();
            return finishOutput(0);
        }
        return finishOutput(runCliCommand(options));
    } catch (const UsageError &error) {
        err << "spendrake-cli: " << error.what() << "\n";
        return 2;
    } catch (const EngineError &error) {
        err << "spendrake-cli: " << error.text() << "\n";
        return 1;
    } catch (const std::exception &error) {
        err << "spendrake-cli: " << error.what() << "\n";
        return 1;
    }
}
