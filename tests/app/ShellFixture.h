#pragma once
#include "app/CriteriaToolbar.h"
#include "app/MainForm.h"
#include "app/PreviewToolbar.h"
#include "app/SavedFiltersMenu.h"
#include "report/session/ReportSession.h"
#include "store/TableDatabase.h"
#include "store/TablePassword.h"
#include "support/RecordingPrompt.h"
#include "support/TableRows.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

// Runs `work` on the modal dialog of type Dialog that `open` shows, then cancels it if `work`
// left it open; false when no such dialog came up.
template <typename Dialog>
bool withModalDialog(const std::function<void()> &open, const std::function<void(Dialog &)> &work) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (!dialog) return;
        seen = true;
        work(*dialog);
        if (dialog->isVisible()) dialog->reject();
    });
    open();
    return seen;
}

// A program folder of its own with an empty table, a runtime folder for the instance marker,
// and recorders for the error box and the browser.
class ShellFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "app_tests";
        static char *argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
    }

    void SetUp() override {
        TableDatabase::addPassword(TablePassword);
        TableDatabase database;
        database.setDirectory(programDir.path());
        database.createTable("transactions.DAT");
        // The layouts the account chooser loads, beside the program as the build puts them.
        QDir(programDir.path()).mkpath("Reports");
        for (const char *layout : {"TransReport.rtm", "TransAcctReport.rtm"})
            QFile::copy(QString(SPENDRAKE_LAYOUTS "/") + layout, programDir.filePath(QString("Reports/") + layout));
    }

    MainFormServices services() {
        MainFormServices s;
        s.prompt = &prompt;
        s.errorBox = [this](const QString &text) { errors << text; };
        s.openUrl = [this](const QUrl &url) {
            opened << url.toString();
            return browserOpens;
        };
        s.today = [this] { return today; };
        s.programPath = programDir.filePath("spendrake");
        s.lockDirectory = runtimeDir.path();
        s.formats = LocaleFormats::unitedStates();
        return s;
    }

    std::unique_ptr<TMainForm> makeForm() { return std::make_unique<TMainForm>(services()); }

    QString programFile(const QString &name) const { return programDir.filePath(name); }

    struct Row {
        double date;
        double amount;
        const char *description = "Coffee";
        const char *account = nullptr;  // none: left empty
        const char *type = nullptr;
        const char *origDesc = nullptr;
    };

    // Writes the rows into the program folder's table.
    void fill(std::initializer_list<Row> rows) {
        TableDatabase database;
        database.setDirectory(programDir.path());
        TransactionTable table(database);
        table.open();
        for (const Row &row : rows) {
            appendRow(table, {.date = row.date,
                              .description = row.description,
                              .amount = row.amount,
                              .account = optionalText(row.account),
                              .type = optionalText(row.type),
                              .origDesc = optionalText(row.origDesc)});
        }
    }

    QTemporaryDir programDir;
    QTemporaryDir runtimeDir;
    RecordingPrompt prompt;
    QStringList errors;
    QStringList opened;
    bool browserOpens = true;
    double today = 45000;  // the clock the window reads: Wednesday 15 March 2023
};
