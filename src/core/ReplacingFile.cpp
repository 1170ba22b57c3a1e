/*
 * Writes a replacement under a random name beside the target and renames it over the target only
 * on commit, removing it on cancel or destruction. open() refuses a name held by anything but a
 * file or link, then creates the scratch file and gives it the final permissions. commit()
 * flushes, fsyncs, closes, renames and then syncs the folder, in that order.
 */
#include "core/ReplacingFile.h"

#include "core/FileSwap.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Read, not set and put back: setting it would briefly change it for every thread.
mode_t currentUmask() {
    // The umask is taken from the Umask line of the process status file as an octal number; where
    // that file cannot be opened or has no such line, 022 is assumed.
    QFile status("/proc/self/status");
    if (status.open(QIODevice::ReadOnly))
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
            if (line.startsWith("Umask:")) return mode_t(line.mid(6).trimmed().toUInt(nullptr, 8));
    return 022;
}

}  // namespace

ReplacingFile::ReplacingFile(QString path, QFileDevice::Permissions permissions)
    : path_(std::move(path)), permissions_(permissions), file_(path_ + ".XXXXXX.new") {
    file_.setAutoRemove(false);
}

ReplacingFile::~ReplacingFile() { cancel(); }

QFileDevice::Permissions ReplacingFile::followingUmask() {
    // Example: a umask of 027 gives 0666 & ~027 = 0640, so owner read and write plus group read.
    const mode_t mode = 0666 & ~currentUmask();
    QFileDevice::Permissions permissions;
    if (mode & S_IRUSR) permissions |= QFileDevice::ReadOwner | QFileDevice::ReadUser;
    if (mode & S_IWUSR) permissions |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
    if (mode & S_IRGRP) permissions |= QFileDevice::ReadGroup;
    if (mode & S_IWGRP) permissions |= QFileDevice::WriteGroup;
    if (mode & S_IROTH) permissions |= QFileDevice::ReadOther;
    if (mode & S_IWOTH) permissions |= QFileDevice::WriteOther;
    return permissions;
}

bool ReplacingFile::open() {
    // A device, pipe or folder under the name is never replaced: only a file or a link is.
    struct stat existing {};
    if (::lstat(QFile::encodeName(path_).constData(), &existing) == 0 && !S_ISREG(existing.st_mode) &&
        !S_ISLNK(existing.st_mode)) {
        error_ = "not a plain file: " + path_;
        return false;
    }
    // The mode is set on the open scratch file, so the finished file already has it when rename
    // gives it the target's name.
    return file_.open() && file_.setPermissions(permissions_);
}

bool ReplacingFile::commit() {
    if (!file_.isOpen()) return false;
    // fsync comes before rename so the new name never points at data still only in memory after a
    // crash.
    const bool written = file_.flush() && ::fsync(file_.handle()) == 0;
    if (!written)
        error_ =
            file_.error() != QFileDevice::NoError ? file_.errorString() : QString::fromLocal8Bit(std::strerror(errno));
    const QString scratch = file_.fileName();
    file_.close();
    // The rename's errno is turned into text before QFile::remove can change it, and the scratch
    // file is removed so nothing is left beside the target.
    if (!written || std::rename(QFile::encodeName(scratch).constData(), QFile::encodeName(path_).constData()) != 0) {
        if (written) error_ = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(scratch);
        return false;
    }
    // Syncing the folder makes the rename itself reach the disk.
    FileSwap::syncFolderOf(path_);
    return true;
}

void ReplacingFile::cancel() {
    if (!file_.isOpen()) return;
    file_.close();
    // The scratch name is read after close; an uncommitted file is removed, and after a commit or
    // failed commit the file is already closed, so this does nothing.
    QFile::remove(file_.fileName());
}
