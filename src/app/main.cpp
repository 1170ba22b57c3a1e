#include "app/ApplicationTitle.h"
#include "app/ErrorBox.h"
#include "app/MainForm.h"
#include "app/MessageBoxPrompt.h"
#include "app/TerminalAnswers.h"

#include <QApplication>
#include <QTextStream>
#include <optional>

namespace {

// A last line behind the handlers' own error box: nothing a handler lets escape may end
// the program.
class SpendrakeApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override {
        bool handled = false;
        runGuarded([](const QString &text) { showStandardErrorBox(nullptr, text); },
                   [&] { handled = QApplication::notify(receiver, event); });
        return handled;
    }
};

// --help and --version answer on the terminal, also where there is no display.
std::optional<int> answerOnTerminal(int argc, char **argv) {
    const QCoreApplication application(argc, argv);
    const auto answer = terminalAnswer(application.arguments().mid(1), QCoreApplication::applicationDirPath());
    if (!answer) return std::nullopt;
    QTextStream(stdout) << *answer;
    return 0;
}

}  // namespace

int main(int argc, char **argv) {
    if (const auto status = answerOnTerminal(argc, argv)) return *status;
    SpendrakeApplication application(argc, argv);
    QApplication::setApplicationName(ApplicationTitle);
    // Ties the window to its menu entry, so the desktop shows the entry's icon and name.
    QGuiApplication::setDesktopFileName("example.spendrake.Spendrake");
    MessageBoxPrompt prompt;
    MainFormServices services;
    services.prompt = &prompt;
    services.formats = LocaleFormats::fromSystem();
    TMainForm form(services);
    if (form.instanceRefused()) return 0;
    if (form.folderRefused()) return 1;
    prompt.setParent(&form);
    form.show();
    return application.exec();
}
