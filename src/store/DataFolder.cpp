/*
 * Decides where the program keeps the files it writes and where it finds layout templates. choose
 * picks the program folder itself only when no ../share/spendrake lies beside it and the user can
 * write it. Otherwise it picks the per-user data folder. prepare runs on the chosen folder;
 * templateFile then prefers that folder's copy of a template.
 */
#include "store/DataFolder.h"

#include "core/EngineError.h"
#include "store/TableDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace {

QString withSeparator(QString folder) {
    folder = QDir::cleanPath(folder);
    // cleanPath drops a trailing separator except on the root, so "/" stays "/" and "/home/x/"
    // becomes "/home/x/".
    return folder.endsWith('/') ? folder : folder + '/';
}

bool writable(const QString &folder) {
    // Needs both write permission, to create files, and search permission, to reach them. access
    // checks these against the real user and group ids.
    return QFileInfo(folder).isDir() && ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

[[noreturn]] void unusable(const QString &folder, const QString &why) {
    throw EngineError(
        QString("Cannot keep Spendrake's files in the folder \"%1\": %2.").arg(QDir::toNativeSeparators(folder), why));
}

}  // namespace

namespace DataFolder {

QString sharedFolder(const QString &programFolder) {
    const QString shared = QDir(programFolder).absoluteFilePath("../share/spendrake");
    return QFileInfo(shared).isDir() ? withSeparator(shared) : QString();
}

QString userFolder() {
    // Named here rather than through the application's name, which differs between the window
    // program and the companion program: both must find the same table.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return data.isEmpty() ? QString() : withSeparator(data + "/Spendrake");
}

QString choose(const QString &programFolder) {
    if (sharedFolder(programFolder).isEmpty() && writable(programFolder)) return withSeparator(programFolder);
    return userFolder();
}

void prepare(const QString &folder, const QString &programFolder, TableDatabase &database, const QString &tableName) {
    if (folder.isEmpty()) unusable(QString(), "the user has no home folder");
    // Compared in the same form, so "/opt/app" and "/opt/app/" count as the same folder.
    if (withSeparator(folder) == withSeparator(programFolder)) return;
    if (!QFileInfo(folder).isDir()) {
        if (!QDir().mkpath(folder)) unusable(folder, "it cannot be created");
        // Only the last folder of the path is made owner-only. Parents that mkpath creates, and a
        // folder that already existed, keep their own modes.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    if (!writable(folder)) unusable(folder, "it cannot be written");
    database.setDirectory(withSeparator(folder));
    // This runs on every prepare of a user folder, not only when the folder was just created.
    database.createTable(tableName);
}

QString templateFile(const QString &folder, const QString &programFolder, const QString &name) {
    const QString own = withSeparator(folder) + "Reports/" + name;
    if (QFileInfo::exists(own)) return own;
    const QString shared = sharedFolder(programFolder);
    // Without an install, the program folder's own Reports are used.
    return (shared.isEmpty() ? withSeparator(programFolder) : shared) + "Reports/" + name;
}

}  // namespace DataFolder
