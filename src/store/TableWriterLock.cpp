/*
 * Keeps a counted, process-wide exclusive flock on a table's folder. The first lock object for a
 * folder opens the directory and locks it without waiting. Later objects in the same process only
 * add to the count, and the last one destroyed closes the descriptor, which releases the lock.
 */
#include "store/TableWriterLock.h"

#include "core/EngineError.h"

#include <QDir>
#include <QFile>

#include <map>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// One entry per locked folder: the directory descriptor that holds the flock, and how many lock
// objects share it.
struct Held {
    int fd = -1;
    int count = 0;
};

std::map<QString, Held> &heldFolders() {
    static std::map<QString, Held> folders;
    return folders;
}

// One name per folder however it is written, so that taking the lock again in this process
// counts instead of locking against itself.
QString canonicalFolder(const QString &folder) {
    const QDir dir(folder.isEmpty() ? QString(".") : folder);
    const QString canonical = dir.canonicalPath();
    // canonicalPath is empty for a folder that does not exist, so the absolute path is used as the
    // key instead, and the open below then fails.
    return canonical.isEmpty() ? dir.absolutePath() : canonical;
}

}  // namespace

TableWriterLock::TableWriterLock(const QString &folder, const QString &tablePath) : folder_(canonicalFolder(folder)) {
    Held &held = heldFolders()[folder_];
    if (held.count == 0) {
        held.fd = ::open(QFile::encodeName(folder_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (held.fd < 0 || ::flock(held.fd, LOCK_EX | LOCK_NB) != 0) {
            const bool busy = held.fd >= 0;
            if (busy) ::close(held.fd);
            // The entry is removed so that a later attempt opens and locks the folder afresh
            // instead of counting on a descriptor that holds no lock.
            heldFolders().erase(folder_);
            if (busy) throw TableLockedError("Table is locked by another program. Table: " + tablePath);
            throw EngineError("Table cannot be opened (its folder cannot be read). Table: " + tablePath);
        }
    }
    ++held.count;
}

TableWriterLock::~TableWriterLock() {
    auto it = heldFolders().find(folder_);
    if (it == heldFolders().end() || --it->second.count > 0) return;
    ::close(it->second.fd);  // closing releases the lock
    heldFolders().erase(it);
}
