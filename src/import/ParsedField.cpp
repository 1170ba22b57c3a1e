/*
 * Holds the field being parsed as the slice from_..to_ of the input's window while its bytes lie
 * next to each other there. It switches to an owned copy when a byte does not continue the slice,
 * or when own() is called. characters_ changes with every append and truncate, so the parser can
 * check the length without rescanning.
 */
#include "import/ParsedField.h"

#include "import/ChunkedInput.h"

#include <algorithm>
#include <cstring>

const char *ParsedField::data() const { return sliced_ ? input_.slice(from_, to_ - from_) : owned_.constData(); }

bool ParsedField::endsWith(char c) const { return !isEmpty() && data()[size() - 1] == c; }

void ParsedField::clear() {
    sliced_ = true;
    from_ = to_ = 0;
    characters_ = 0;
    owned_.resize(0);  // keeps its room for the next field that needs it
}

void ParsedField::appendRead(char c) {
    const qint64 at = input_.position() - 1;
    // An empty slice moves to the byte just read, so a field can begin anywhere in the window.
    if (sliced_ && from_ == to_) from_ = to_ = at;
    // Only a byte right after the slice extends it; a gap, such as a dropped doubled quote, makes
    // append take a copy.
    if (sliced_ && to_ == at) {
        ++to_;
        characters_ += startsCharacter(c);
        return;
    }
    append(c);
}

void ParsedField::appendRun(qint64 from, qsizetype length) {
    if (length <= 0) return;
    const char *bytes = input_.slice(from, length);
    characters_ += std::count_if(bytes, bytes + length, startsCharacter);
    if (sliced_ && from_ == to_) from_ = to_ = from;
    if (sliced_ && to_ == from) {
        to_ += length;
        return;
    }
    own();
    owned_.append(bytes, length);
}

void ParsedField::append(char c) {
    own();
    owned_.append(c);
    characters_ += startsCharacter(c);
}

void ParsedField::truncate(qsizetype length) {
    if (length >= size()) return;
    length = std::max<qsizetype>(length, 0);
    const char *text = data();
    // The removed bytes are counted off before to_ moves, because data() still has to reach them.
    for (qsizetype at = length; at < size(); ++at) characters_ -= startsCharacter(text[at]);
    if (sliced_) to_ = from_ + length;
    else owned_.truncate(length);
}

void ParsedField::own() {
    if (!sliced_) return;
    owned_.resize(0);
    // After this the field no longer reads the window, so the window may move on.
    if (to_ > from_) owned_.append(input_.slice(from_, to_ - from_), to_ - from_);
    sliced_ = false;
}

void ParsedField::copyTo(QByteArray &text) const {
    const qsizetype length = size();
    text.resize(length);
    if (length > 0) std::memcpy(text.data(), data(), size_t(length));
}
