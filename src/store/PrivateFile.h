#pragma once
#include <QString>

class QFileDevice;

// The program's own files (the table and its copies, the saved filters, the placement, the
// rejected lines) hold a user's transactions: only their owner may read or write them,
// whatever the umask. Files the user exports follow the umask instead.
namespace PrivateFile {

// Makes an open file owner-only before anything is written into it; false when it failed.
bool restrict(QFileDevice &file);
// The same for a file by its name.
bool restrict(const QString &path);
// Creates an empty owner-only file where there is none (SQLite then takes it as an empty
// database and gives its journal the same mode); false when it could not.
bool createEmpty(const QString &path);

} // namespace PrivateFile
