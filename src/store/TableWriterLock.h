#pragma once
#include <QString>

// Held by every command that changes or replaces a table file (import, restore, empty,
// repair), for the whole command: a second process that tries one meanwhile is refused with
// the table's "locked" error and changes nothing. It locks the table's folder with flock(),
// which closing some other descriptor of the table file cannot drop (unlike the engine's own
// record locks). Taken again inside the same process, it only counts.
class TableWriterLock {
public:
    TableWriterLock(const QString &folder, const QString &tablePath);
    ~TableWriterLock();
    TableWriterLock(const TableWriterLock &) = delete;
    TableWriterLock &operator=(const TableWriterLock &) = delete;

private:
    QString folder_;
};
