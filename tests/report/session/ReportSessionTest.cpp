#include "browse/AccountList.h"
#include "support/ReportFixture.h"

#include <QDir>
#include <QFile>

namespace {

// The session over a small table, the layout files where the program keeps them.
class ReportSessionTest : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        QDir(programFolder.path()).mkpath("Reports");
        for (const char *name : {"TransReport.rtm", "TransAcctReport.rtm"})
            ASSERT_TRUE(QFile::copy(QString(SPENDRAKE_TEMPLATE_SOURCES) + "/" + name,
                                    programFolder.filePath(QString("Reports/") + name)));
        add({{45000, "Rent", -1200}, {45001, "Paycheck", 2500}});
    }

    QString importTotalText() {
        QString text;
        auto *label = report.find<TppLabel>("ppLabel8");
        EXPECT_TRUE(label && label->onGetText);
        if (label && label->onGetText) label->onGetText(*label, text);
        return text;
    }

    QTemporaryDir programFolder;
};

// One account's layout carries the running balance and the import's total, which it reads
// when drawn: a later import shows without loading the layout again.
TEST_F(ReportSessionTest, OneAccountLoadsItsLayoutWhoseLabelFollowsTheImportTotal) {
    double importTotal = 70.5;
    session.showImportTotalOf(importTotal);
    session.loadLayoutFor("Checking", folder.path(), programFolder.path());
    EXPECT_EQ(report.templateFileName, programFolder.filePath("Reports/TransAcctReport.rtm"));
    EXPECT_EQ(importTotalText(), "70.5");
    importTotal = 12;
    EXPECT_EQ(importTotalText(), "12");

    session.loadLayoutFor(AllAccounts, folder.path(), programFolder.path());
    EXPECT_EQ(report.templateFileName, programFolder.filePath("Reports/TransReport.rtm"));
}

TEST_F(ReportSessionTest, WithoutAnImportTheLabelShowsNothingImported) {
    session.loadLayoutFor("Checking", folder.path(), programFolder.path());
    EXPECT_EQ(importTotalText(), "0");
}

class ReportSessionBinding : public TableFixture {};

// The window's controls watch the session's table, so they are made after it and bound later.
TEST_F(ReportSessionBinding, ASessionMadeBeforeItsControlsRefreshesThroughThemOnceBound) {
    RecordingPrompt prompt;
    ReportSession session(prompt, LocaleFormats::unitedStates(), [](const QString &text, const TppFont &) {
        return TextExtent{int(text.size()) * 2000, 4000};
    });
    session.database().setDirectory(folder.path());
    session.table().open();
    PlainReportControls controls;
    controls.startDate = "1/1/2024";
    controls.endDate = "1/31/2024";
    session.refresh().bind(controls, controls);
    session.refresh().run();
    EXPECT_EQ(controls.description, " All Account(s) 1/1/2024 - 1/31/2024");
    EXPECT_EQ(session.refresh().runCount(), 1);
}

}  // namespace
