/*
 * Replaces a file's whole content through QSaveFile, so the old content stays in place until
 * commit succeeds. It returns an empty string on success and an error text otherwise.
 */
#include "WholeFile.h"

#include "PrivateFile.h"

#include <QSaveFile>

QString replaceFileContent(const QString &path, const QByteArray &bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return file.errorString();
    if (!PrivateFile::restrict(file)) {
        file.cancelWriting();
        return file.errorString();
    }
    // A short write can leave no device error set, so a fixed reason is returned then.
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.error() != QFileDevice::NoError ? file.errorString()
                                                                      : QString("not every byte could be written (disk full?)");
        file.cancelWriting();
        return reason;
    }
    if (!file.commit()) return file.errorString();
    return QString();
}
