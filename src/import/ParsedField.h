#pragma once
#include <QByteArray>

class ChunkedInput;

// The text of the field being parsed. While its bytes are the input's own bytes in a row it
// is only a slice of the input's window; it takes a copy of them once they are not (a doubled
// quote, an escape) or before the window moves on (own()).
class ParsedField {
public:
    explicit ParsedField(ChunkedInput &input) : input_(input) {}

    qsizetype size() const { return sliced_ ? qsizetype(to_ - from_) : owned_.size(); }
    // The characters of the text read as UTF-8: every byte but a continuation byte.
    qsizetype characters() const { return characters_; }
    bool isEmpty() const { return size() == 0; }
    bool endsWith(char c) const;

    void clear();
    // The byte the input has just read, at the position before its current one.
    void appendRead(char c);
    // The `length` bytes the input has just passed over, from `from` on.
    void appendRun(qint64 from, qsizetype length);
    // A byte that is not the input's next one.
    void append(char c);
    void truncate(qsizetype length);
    void chop(qsizetype length) { truncate(size() - length); }
    void own();
    // Puts the text into `text`, reusing its room.
    void copyTo(QByteArray &text) const;

private:
    const char *data() const;
    static bool startsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

    ChunkedInput &input_;
    bool sliced_ = true;
    qint64 from_ = 0, to_ = 0;  // the slice of the input while sliced
    QByteArray owned_;
    qsizetype characters_ = 0;
};
