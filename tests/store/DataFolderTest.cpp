// Where the files live: beside a build or portable copy, in the user's data folder for an
// installed program; that folder made ready on first start; templates looked up in order.
#include "store/DataFolder.h"
#include "core/EngineError.h"
#include "store/TableDatabase.h"
#include "store/TablePassword.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// SetUp points XDG_DATA_HOME into the temporary folder, so the user's data folder resolves under
// root/home-data. It also makes a portable folder and an install-like prefix with bin and
// share/spendrake/Reports. TearDown puts back the variable's earlier value.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        TableDatabase::addPassword(TablePassword);
        previousDataHome_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(root.filePath("home-data")));
        QDir(root.path()).mkpath("portable");
        QDir(root.path()).mkpath("prefix/bin");
        QDir(root.path()).mkpath("prefix/share/spendrake/Reports");
    }
    void TearDown() override { qputenv("XDG_DATA_HOME", previousDataHome_); }

    QString at(const QString &name) const { return root.filePath(name); }
    // Leaves an empty file at the path; the ASSERT returns only from this helper.
    static void touch(const QString &path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QTemporaryDir root;
    TableDatabase database;

private:
    QByteArray previousDataHome_;
};

// Every folder these calls return ends in a slash. A portable folder keeps its own files and has
// no shared folder; prefix/bin uses the user's folder and shares prefix/share/spendrake.
TEST_F(DataFolderTest, PortableCopyKeepsItsFilesAndInstallUsesTheUsersFolder) {
    EXPECT_EQ(DataFolder::choose(at("portable")), at("portable") + "/");
    EXPECT_EQ(DataFolder::sharedFolder(at("portable")), QString());
    EXPECT_EQ(DataFolder::choose(at("prefix/bin")), at("home-data/Spendrake") + "/");
    EXPECT_EQ(DataFolder::sharedFolder(at("prefix/bin")), at("prefix/share/spendrake") + "/");
}

TEST_F(DataFolderTest, FirstStartMakesAPrivateFolderWithAnEmptyTable) {
    const QString folder = DataFolder::choose(at("prefix/bin"));
    DataFolder::prepare(folder, at("prefix/bin"), database, "transactions.DAT");
    // Only the permission bits are compared: the folder prepare creates must be readable, writable
    // and searchable by its owner alone.
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_TRUE(QFile::exists(folder + "transactions.DAT"));
    EXPECT_NO_THROW(database.checkTable("transactions.DAT"));
    // A second start keeps the table it finds.
    const QDateTime made = QFileInfo(folder + "transactions.DAT").lastModified();
    DataFolder::prepare(folder, at("prefix/bin"), database, "transactions.DAT");
    EXPECT_EQ(QFileInfo(folder + "transactions.DAT").lastModified(), made);
}

TEST_F(DataFolderTest, TheProgramsOwnFolderIsLeftAsItIs) {
    // When the data folder is the program's own folder, prepare creates no table there.
    DataFolder::prepare(at("portable") + "/", at("portable"), database, "transactions.DAT");
    EXPECT_FALSE(QFile::exists(at("portable/transactions.DAT")));
}

TEST_F(DataFolderTest, AnUnusableFolderIsNamed) {
    touch(at("a-file"));
    // A path below a regular file cannot become a folder, and an empty path names none. Both must
    // throw an EngineError, and only the non-empty path is expected to be quoted in the message.
    for (const QString &folder : {at("a-file/Spendrake/"), QString()}) {
        try {
            DataFolder::prepare(folder, at("prefix/bin"), database, "transactions.DAT");
            ADD_FAILURE() << "no error for " << folder.toStdString();
        } catch (const EngineError &error) {
            EXPECT_TRUE(error.text().startsWith("Cannot keep Spendrake's files in the folder"))
                << error.text().toStdString();
            if (!folder.isEmpty()) {
                EXPECT_TRUE(error.text().contains(folder)) << error.text().toStdString();
            }
        }
    }
}

// Lookup order: the user's Reports copy first, then the install's share/spendrake/Reports, and for
// a portable folder its own Reports. The user's copy wins once it exists.
TEST_F(DataFolderTest, TemplatesComeFromTheUsersCopyThenTheInstallThenThePrograms) {
    const QString user = at("home-data/Spendrake/");
    EXPECT_EQ(DataFolder::templateFile(user, at("prefix/bin"), "TransReport.rtm"),
              at("prefix/share/spendrake/Reports/TransReport.rtm"));
    EXPECT_EQ(DataFolder::templateFile(user, at("portable"), "TransReport.rtm"),
              at("portable/Reports/TransReport.rtm"));
    QDir().mkpath(user + "Reports");
    touch(user + "Reports/TransReport.rtm");
    EXPECT_EQ(DataFolder::templateFile(user, at("prefix/bin"), "TransReport.rtm"), user + "Reports/TransReport.rtm");
}

}  // namespace
