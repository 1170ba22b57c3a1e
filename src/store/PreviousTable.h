#pragma once
#include <QString>

class TableDatabase;

// The table as it was before the last import, kept beside it under a name of its own
// ("transactions.previous.DAT" for "transactions.DAT"): one generation, put back by a swap
// that keeps the table it replaces, so that a restore can itself be taken back.
namespace PreviousTable {

QString nameFor(const QString &tableName);

// True when a kept table exists (after finishing a swap that a crash interrupted).
bool exists(TableDatabase &database, const QString &tableName);

// Swaps the files of two closed tables, whole at every moment. A journal beside either is then
// only a leftover of a change already settled, and must not be played into the other file
// once the names change: it goes first.
void swapFiles(const QString &a, const QString &b, const QString &scratch);

// Swaps the table and its kept copy. Refused with the engine's message, nothing changed,
// while the table is open, or when the kept copy is missing, damaged or not ours.
void restore(TableDatabase &database, const QString &tableName);

}  // namespace PreviousTable
