#pragma once
#include <QString>

class TableDatabase;

// Where the files live. A build folder or a portable copy that its user can write keeps
// everything beside the program, as it always did. An installed program (in <prefix>/bin with
// <prefix>/share/spendrake beside it) or one in a folder its user cannot write keeps the
// files a user writes in that user's own data folder, so that each user has a table of their
// own and nothing is written into the install. Layout templates are looked for in the data
// folder first, so a user can change a layout, and then among the program's own files.
namespace DataFolder {

// The installed read-only files of a program in `programFolder`; empty when it is no install.
QString sharedFolder(const QString &programFolder);
// The user's own data folder, e.g. ~/.local/share/Spendrake; empty when there is no home.
QString userFolder();
// The folder of the table, the saved filters, the placement and the kept previous table,
// ending in one separator; empty when it would be the user's and there is no home folder.
QString choose(const QString &programFolder);
// For a user's data folder: creates it (owner-only) and an empty table in it on first start.
// Nothing for the program's own folder. Throws EngineError naming a folder it cannot use.
void prepare(const QString &folder, const QString &programFolder, TableDatabase &database, const QString &tableName);
// A layout template by its name under "Reports/": the data folder's copy, else the installed
// one, else the one beside the program.
QString templateFile(const QString &folder, const QString &programFolder, const QString &name);

}  // namespace DataFolder
