#pragma once
#include "core/DayNumber.h"
#include "import/Ascii2DB.h"
#include "import/TransferProgress.h"
#include "store/TableDatabase.h"
#include "store/TableField.h"
#include "store/TablePassword.h"
#include "store/TransactionTable.h"
#include "support/TableRows.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// One transaction line of the service's export: nine quoted fields.
inline QByteArray exportLine(const char *date, const char *description, const char *amount, const char *type = "credit",
                             const char *account = "Checking") {
    // The description is repeated with " ORIG" as the third field, the category is always
    // Groceries, and labels and notes are empty; exportLine("D", "Shop", "5") gives
    // "D","Shop","Shop ORIG","5","credit","Groceries","Checking","","" and a newline.
    return QByteArray("\"") + date + "\",\"" + description + "\",\"" + description + " ORIG\",\"" + amount + "\",\"" +
           type + "\",\"Groceries\",\"" + account + "\",\"\",\"\"\n";
}

// Column order matches exportLine; configure skips one line, so this row is consumed as the title.
inline const QByteArray exportTitle =
    "\"Date\",\"Description\",\"Original Description\",\"Amount\",\"Transaction Type\",\"Category\","
    "\"Account Name\",\"Labels\",\"Notes\"\n";

// Stands in for the window system: counts what the engine asks of it and can click the
// abort button at a chosen servicing of events.
struct RecordingProgress : TransferProgress {
    int eventRounds = 0;
    // Zero leaves abort off, because eventRounds is already 1 when it is first compared.
    int abortAtRound = 0;
    int windowsShown = 0, windowsClosed = 0;
    int width = 0, height = 0;
    bool withButton = false;
    QString caption, abortCaption;
    std::vector<int> percents;
    std::function<void()> abort;

    void processEvents() override {
        // The count rises before the comparison, so abortAtRound = 3 clicks abort on the third
        // call, and only if showWindow stored a callback.
        if (++eventRounds == abortAtRound && abort) abort();
    }
    void showWindow(const QString &title, int w, int h, bool button, const QString &buttonCaption,
                    std::function<void()> onAbort) override {
        ++windowsShown;
        caption = title, width = w, height = h, withButton = button, abortCaption = buttonCaption;
        abort = std::move(onAbort);
    }
    // Only the percentage is recorded, in call order; the first argument is ignored.
    void drawProgress(int, int percent) override { percents.push_back(percent); }
    void closeWindow() override { ++windowsClosed; }
};

// A fresh table in a temporary folder, the table object open on it, and files to import.
class ImportFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The password is registered before the table is created and opened.
        TableDatabase::addPassword(TablePassword);
        database.setDirectory(folder.path());
        database.createTable("transactions.DAT");
        transDB.open();
    }

    QString writeFile(const QByteArray &bytes, const QString &name = "export.csv") {
        const QString path = folder.filePath(name);
        QFile file(path);
        // Truncate makes a second write to the same name replace the earlier bytes; the open
        // result is not checked.
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
        return path;
    }

    QByteArray readFile(const QString &path) {
        QFile file(path);
        // A missing or unreadable file yields an empty array rather than a failure.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The engine set up as the import command sets it up, without a progress window.
    void configure(TAscii2DB &engine, const QString &file) {
        engine.setDestination(&transDB);
        // The nine names match the exportTitle columns one to one.
        engine.setFieldList(
            {"Date", "Description", "OrigDesc", "Amount", "Type", "Category", "AcctName", "Labels", "Notes"});
        engine.setSkipLines(1);
        engine.setAsciiFile(file);
        engine.setErrorFile(folder.filePath("error.txt"));
        engine.setAnnotateErrorFile(true);
    }

    void fill(int count, const char *description = "Kept") {
        // The table is reopened first; every added row has amount 7.
        transDB.open();
        for (int i = 0; i < count; ++i) {
            appendRow(transDB, {.description = description, .amount = 7});
        }
    }

    QStringList column(const QString &field = "Description") {
        QStringList values;
        transDB.open();
        // Each call reopens the table and walks it from the first row, so it sees rows the engine
        // has just written.
        for (transDB.first(); !transDB.eof(); transDB.next()) values << transDB.fieldByName(field).asString();
        return values;
    }

    std::vector<double> amounts() {
        std::vector<double> values;
        transDB.open();
        for (transDB.first(); !transDB.eof(); transDB.next()) values.push_back(transDB.fieldByName("Amount").asFloat());
        return values;
    }

    // Members are built in this order, so the folder exists before the table object bound to
    // database; destruction runs in reverse, with the folder removed last.
    QTemporaryDir folder;
    TableDatabase database;
    TransactionTable transDB{database};
};
