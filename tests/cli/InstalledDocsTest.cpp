// The manual pages and the shell completion are written by hand; these checks keep them from
// drifting away from the programs: every command and option of --help is in them and they name
// none that --help does not, and the completion offers every sort entry and "Range" preset.
#include "app/TerminalAnswers.h"
#include "browse/RangePresets.h"
#include "browse/TwwKeyCombo.h"
#include "cli/CliOptions.h"
#include "store/TableDatabase.h"
#include "store/TablePassword.h"
#include "store/TransactionTable.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString readSource(const QString &relative) {
    QFile file(QString(SPENDRAKE_SOURCE "/") + relative);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A manual page as it reads: roff's escaped hyphens and font changes removed.
QString manualText(const QString &relative) {
    return readSource(relative).replace("\\-", "-").remove(QRegularExpression(R"(\\f[BIR])"));
}

QSet<QString> optionsIn(const QString &text) {
    QSet<QString> options;
    for (const auto &match : QRegularExpression(R"((?<![\w-])--[a-z][a-z-]*)").globalMatch(text))
        options << match.captured(0);
    return options;
}

QStringList cliCommands() {
    QStringList commands;
    const QString help = cliHelpText();
    const QString list = help.section("Commands:\n", 1).section("\n\n", 0, 0);
    for (const auto &match :
         QRegularExpression(R"(^  ([a-z-]+))", QRegularExpression::MultilineOption).globalMatch(list))
        commands << match.captured(1);
    return commands;
}

TEST(InstalledDocsTest, ManualPagesNameTheOptionsOfHelpAndNoOthers) {
    const struct {
        QString page;
        QString help;
    } programs[] = {{"resources/man/spendrake-cli.1.in", cliHelpText()},
                    {"resources/man/spendrake.1.in", *terminalAnswer({"--help"}, "/usr/bin")}};
    for (const auto &program : programs) {
        const QString page = manualText(program.page);
        ASSERT_FALSE(page.isEmpty()) << program.page.toStdString();
        EXPECT_EQ(optionsIn(page), optionsIn(program.help)) << program.page.toStdString();
    }
    const QString cliPage = manualText("resources/man/spendrake-cli.1.in");
    ASSERT_EQ(cliCommands(), QStringList({"init", "import", "report", "rows", "restore-previous", "repair"}));
    for (const QString &command : cliCommands())
        EXPECT_TRUE(cliPage.contains(".B " + command) || cliPage.contains(".BI " + command)) << command.toStdString();
}

TEST(InstalledDocsTest, CompletionOffersEveryCommandOptionSortEntryAndPreset) {
    const QString completion = readSource("resources/desktop/spendrake-cli.bash-completion");
    ASSERT_FALSE(completion.isEmpty());
    EXPECT_EQ(optionsIn(completion), optionsIn(cliHelpText()));
    for (const QString &command : cliCommands())
        EXPECT_TRUE(completion.contains(" " + command)) << command.toStdString();

    QTemporaryDir folder;
    TableDatabase::addPassword(TablePassword);
    TableDatabase database;
    database.setDirectory(folder.path());
    database.createTable("transactions.DAT");
    TransactionTable table(database);
    table.open();
    TwwKeyCombo sortBy(table);
    sortBy.rebuild();
    const QString sorts = completion.section("sorts='", 1).section("'", 0, 0);
    EXPECT_EQ(sorts.split('|'), sortBy.entries());
    QStringList captions;
    for (const RangePresetItem &item : rangePresets()) captions << item.caption;
    EXPECT_EQ(completion.section("presets='", 1).section("'", 0, 0).split('|'), captions);
    // The manual page lists the same captions.
    EXPECT_TRUE(manualText("resources/man/spendrake-cli.1.in")
                    .simplified()
                    .contains(captions.mid(0, captions.size() - 1).join(", ") + " or " + captions.last()));
}

}  // namespace
