/*
 * Reads a device through one reusable window: peek and next serve bytes from it while the position
 * lies inside, and load refills it from the position otherwise. skipBefore and slice see only the
 * current window, while bytes seeks the device when the range lies outside it.
 */
#include "import/ChunkedInput.h"

#include "core/EngineError.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>

// A small file needs a window no larger than itself.
ChunkedInput::ChunkedInput(QIODevice &device, int windowSize)
    : device_(device), size_(device.size()),
      window_(qsizetype(std::clamp<qint64>(size_, 1, qMax(windowSize, 1))), Qt::Uninitialized) {}

// Seeking to size_ itself is allowed and makes atEnd true.
void ChunkedInput::seek(qint64 position) { position_ = std::clamp<qint64>(position, 0, size_); }

int ChunkedInput::peekSlow() {
    if (position_ >= size_) return -1;
    load();
    // Checked again because load lowers size_ to the position when its read came back empty.
    if (position_ >= size_) return -1;
    return static_cast<unsigned char>(window_[position_ - windowStart_]);
}

qsizetype ChunkedInput::skipBefore(char stop, char alsoStop, qsizetype most) {
    if (!buffered()) return 0;
    const char *from = window_.constData() + (position_ - windowStart_);
    qsizetype length = qsizetype(std::min<qint64>(most, windowStart_ + windowLength_ - position_));
    for (const char c : {stop, alsoStop})
        if (const void *found = std::memchr(from, c, size_t(length))) length = static_cast<const char *>(found) - from;
    position_ += length;
    return length;
}

const char *ChunkedInput::slice(qint64 from, qint64 length) const {
    if (from < windowStart_ || from + length > windowStart_ + windowLength_) return nullptr;
    return window_.constData() + (from - windowStart_);
}

QByteArray ChunkedInput::bytes(qint64 from, qint64 length) {
    if (const char *inWindow = slice(from, length)) return QByteArray(inWindow, length);
    if (!device_.seek(from)) throw EngineError("Could not read the ascii file: " + device_.errorString());
    return device_.read(length);  // shorter when the file shrank meanwhile
}

void ChunkedInput::load() {
    // The device is seeked only when its own position differs, as after bytes has read elsewhere.
    if (device_.pos() != position_ && !device_.seek(position_))
        throw EngineError("Could not read the ascii file: " + device_.errorString());
    const qint64 got = device_.read(window_.data(), window_.size());
    if (got < 0) throw EngineError("Could not read the ascii file: " + device_.errorString());
    windowStart_ = position_;
    windowLength_ = got;
    // The file got shorter while we read it: what is gone is the end.
    if (got == 0) size_ = position_;
}
