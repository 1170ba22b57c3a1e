#pragma once
#include <QString>

// The program's own files (the table and its copies, the saved filters, the placement, the
// rejected lines) hold a user's transactions: only their owner may read or write them,
// whatever the umask. Files the user exports follow the umask instead.
namespace PrivateFile {

// Makes a file owner-only by its name; false when it failed.
bool restrict(const QString &path);
// Creates an empty owner-only file where there is none (SQLite then takes it as an empty
// database and gives its journal the same mode); false when it could not.
bool createEmpty(const QString &path);

}  // namespace PrivateFile
