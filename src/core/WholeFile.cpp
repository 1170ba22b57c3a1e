/*
 * Writes the bytes through a ReplacingFile in one write call and commits only when every byte was
 * taken, returning the failure's text or an empty string.
 */
#include "core/WholeFile.h"

#include "core/ReplacingFile.h"

QString replaceFileContent(const QString &path, const QByteArray &bytes) {
    ReplacingFile file(path);
    if (!file.open()) return file.errorString();
    if (file.device().write(bytes) != bytes.size()) {
        const QString reason = file.device().error() != QFileDevice::NoError
                                   ? file.errorString()
                                   : QString("not every byte could be written (disk full?)");
        file.cancel();
        return reason;
    }
    if (!file.commit()) return file.errorString();
    return QString();
}
