// Files the program replaces (saved filters, placement, templates, the error file): written
// whole under a new name first, the old name then replaced, a link never followed.
#include "core/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray contentOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TEST(ReplacingFile, ReplacesALinkInsteadOfWritingThroughIt) {
    QTemporaryDir folder;
    const QString target = folder.filePath("elsewhere.txt"), name = folder.filePath("settings.ini");
    ASSERT_EQ(replaceFileContent(target, "theirs"), QString());
    ASSERT_TRUE(QFile::link(target, name));
    EXPECT_EQ(replaceFileContent(name, "ours"), QString());
    EXPECT_EQ(contentOf(target), "theirs");
    EXPECT_FALSE(QFileInfo(name).isSymLink());
    EXPECT_EQ(contentOf(name), "ours");
    EXPECT_EQ(QFileInfo(name).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), 0);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::System).size(), 2);  // no scratch left
}

TEST(ReplacingFile, RefusesToReplaceAFolderOrDevice) {
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir("held"));
    EXPECT_NE(replaceFileContent(folder.filePath("held"), "x"), QString());
    EXPECT_TRUE(QFileInfo(folder.filePath("held")).isDir());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 0);
}
