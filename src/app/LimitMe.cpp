#include "app/LimitMe.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Only a folder that this user owns and no one else may write into: in a shared one another
// user could make the marker first and hold it.
bool ownedPrivately(const QString &folder) {
    struct stat info {};
    return ::lstat(QFile::encodeName(folder).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
}

QString privateFolder(const QString &folder) {
    ::mkdir(QFile::encodeName(folder).constData(), 0700);
    return ownedPrivately(folder) ? folder : QString();
}

// Without a runtime folder (a session opened by su or ssh): a private one in the temporary
// folder, or one in the user's home when that name is taken.
QString fallbackFolder() {
    const QString temporary = privateFolder(QDir(QDir::tempPath()).filePath(QString("spendrake-%1").arg(::getuid())));
    if (!temporary.isEmpty()) return temporary;
    QDir(QDir::homePath()).mkpath(".cache");
    return privateFolder(QDir(QDir::homePath()).filePath(".cache/spendrake"));
}

}  // namespace

TLimitMe::~TLimitMe() {
    if (handle_ >= 0) ::close(handle_);
}

QString TLimitMe::markerPath() const {
    QString directory = LockDirectory;
    if (directory.isEmpty() && qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
        directory = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (directory.isEmpty()) directory = fallbackFolder();
    if (directory.isEmpty()) return QString();
    // The name is a marker, not a path: no separators may lead elsewhere.
    QString name = Bija.left(256);
    name.replace('/', '_');
    return QDir(directory).filePath(name);
}

bool TLimitMe::DoIExist() {
    if (handle_ >= 0) return false;  // we already hold it
    const QString marker = markerPath();
    if (marker.isEmpty()) return false;  // no private place for a marker: do not stand in the user's way
    const QByteArray path = QFile::encodeName(marker);
    const int handle = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (handle < 0) return false;  // no marker can be made: do not stand in the user's way
    if (::flock(handle, LOCK_EX | LOCK_NB) == 0) {
        handle_ = handle;
        return false;
    }
    const bool heldElsewhere = errno == EWOULDBLOCK;
    ::close(handle);
    if (!heldElsewhere) return false;
    if (Terminate && BeforeTerminate) {
        BeforeTerminate();
        QCoreApplication::quit();
    }
    return true;
}
