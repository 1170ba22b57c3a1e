#pragma once
#include <QFileDevice>
#include <QString>
#include <QTemporaryFile>

// A file written under a new, unguessable name beside its target and renamed over the
// target's name only by commit(): until then the old file is untouched, and whatever the name
// held (a symbolic link too) is replaced, never followed or written through. Without commit()
// the new file is removed. `permissions` are those of the finished file. A name held by
// anything but a file or a link (a device, a folder) is refused.
class ReplacingFile {
public:
    static constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // What a newly created file would get under the process's umask: for exports the user
    // chose, which are theirs to share.
    static QFileDevice::Permissions followingUmask();

    explicit ReplacingFile(QString path, QFileDevice::Permissions permissions = ownerOnly);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile &) = delete;
    ReplacingFile &operator=(const ReplacingFile &) = delete;

    bool open();
    QFileDevice &device() { return file_; }
    bool isOpen() const { return file_.isOpen(); }
    // Writes the file to disk and gives it the target's name; false (and the reason in
    // errorString) when any of that failed, the target then as it was.
    bool commit();
    void cancel();
    QString errorString() const { return error_.isEmpty() ? file_.errorString() : error_; }

private:
    QString path_;
    QFileDevice::Permissions permissions_;
    QTemporaryFile file_;
    QString error_;
};
