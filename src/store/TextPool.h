#pragma once
#include "store/IdTable.h"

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
    quint32 find(QByteArrayView utf8, quint64 hash) const;
    quint32 add(QByteArrayView utf8, quint64 hash, QString text);

    std::vector<QString> values_;
    std::vector<std::string> keys_;  // by id: the UTF-8 found under it (empty for an unshared text)
    IdTable ids_;
    std::vector<quint32> ranks_;
    bool ranksValid_ = false;
};
