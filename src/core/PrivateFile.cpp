/*
 * Sets owner-only read and write modes with POSIX calls: chmod on an existing name, or an
 * exclusive create that fails where the name already exists.
 */
#include "core/PrivateFile.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PrivateFile {

bool restrict(const QString &path) { return ::chmod(QFile::encodeName(path).constData(), S_IRUSR | S_IWUSR) == 0; }

bool createEmpty(const QString &path) {
    const int handle =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (handle < 0) return false;
    ::close(handle);
    return true;
}

}  // namespace PrivateFile
