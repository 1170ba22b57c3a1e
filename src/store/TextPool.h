#pragma once
#include <QByteArrayView>
#include <QString>

#include <string>
#include <vector>

// The distinct texts of one column, each stored once; rows hold small ids into it. Ranks put
// the texts in index order (character codes), so that sorting compares two integers.
class TextPool {
public:
    // The id of a text, added when new. From the file's UTF-8 no text is made for a repeat.
    quint32 idOf(QByteArrayView utf8);
    quint32 idOf(const QString &text);
    const QString &value(quint32 id) const { return values_[id]; }
    size_t size() const { return values_.size(); }
    // By id: equal texts share a rank, a smaller rank sorts first.
    const std::vector<quint32> &ranks();

private:
    static quint64 hashOf(QByteArrayView utf8);
    // The place in slots_ holding the text's id, or the empty place where it would go.
    size_t placeOf(QByteArrayView utf8, quint64 hash) const;
    quint32 add(QByteArrayView utf8, quint64 hash, QString text);
    void grow();

    std::vector<QString> values_;
    // A table of its own rather than a node-based map: a lookup is a hash of a few words and
    // one or two probes, which is most of what opening a large table does per text.
    std::vector<std::string> keys_;  // by id: the UTF-8 found under it (empty for an unshared text)
    std::vector<quint64> hashes_;    // by id
    std::vector<quint32> slots_;     // id + 1, or 0 for an empty place; a power of two long
    std::vector<quint32> ranks_;
    bool ranksValid_ = false;
};
