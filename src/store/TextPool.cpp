/*
 * Interns a column's texts. Each distinct UTF-8 byte string gets an id in the order it was added;
 * lookups go through a hash table of ids and are confirmed by comparing the stored bytes. Ranks
 * sort the ids by text once and stay cached until an id is added.
 */
#include "store/TextPool.h"

#include "store/TransactionRecord.h"

#include <algorithm>
#include <cstring>
#include <numeric>

quint64 TextPool::hashOf(QByteArrayView utf8) {
    const char *at = utf8.data();
    qsizetype left = utf8.size();
    // The length is mixed into the seed, so "a" and "a\0", whose zero-padded tails match, still
    // hash differently.
    quint64 hash = 0x9e3779b97f4a7c15ull ^ quint64(left);
    for (; left >= 8; at += 8, left -= 8) {
        quint64 word;
        std::memcpy(&word, at, 8);
        hash = (hash ^ word) * 0xff51afd7ed558ccdull;
        hash ^= hash >> 32;
    }
    quint64 tail = 0;
    if (left > 0) std::memcpy(&tail, at, size_t(left));
    hash = (hash ^ tail) * 0xc4ceb9fe1a85ec53ull;
    return hash ^ (hash >> 29);
}

quint32 TextPool::find(QByteArrayView utf8, quint64 hash) const {
    return ids_.find(hash,
                     [&](quint32 id) { return QByteArrayView(keys_[id].data(), qsizetype(keys_[id].size())) == utf8; });
}

quint32 TextPool::add(QByteArrayView utf8, quint64 hash, QString text) {
    const auto id = quint32(values_.size());
    values_.push_back(std::move(text));
    keys_.emplace_back(utf8.data(), size_t(utf8.size()));
    ids_.insert(hash, id);
    ranksValid_ = false;
    return id;
}

quint32 TextPool::idOf(QByteArrayView utf8) {
    const quint64 hash = hashOf(utf8);
    const quint32 id = find(utf8, hash);
    return id != IdTable::None ? id : add(utf8, hash, QString::fromUtf8(utf8));
}

quint32 TextPool::idOf(const QString &text) {
    const QByteArray utf8 = text.toUtf8();
    const quint64 hash = hashOf(utf8);
    const quint32 id = find(utf8, hash);
    if (id == IdTable::None) return add(utf8, hash, text);
    // Matching bytes but a different QString means the text changed on its way through UTF-8.
    if (values_[id] == text) return id;
    // A text that does not survive UTF-8 (a lone surrogate) keeps its own entry, unshared.
    values_.push_back(text);
    // The unshared entry has an empty key and is never put in the hash table, so each such call
    // adds another id.
    keys_.emplace_back();
    ranksValid_ = false;
    return quint32(values_.size() - 1);
}

const std::vector<quint32> &TextPool::ranks() {
    if (ranksValid_) return ranks_;
    std::vector<quint32> byText(values_.size());
    std::iota(byText.begin(), byText.end(), 0u);
    std::sort(byText.begin(), byText.end(),
              [this](quint32 a, quint32 b) { return compareText(values_[a], values_[b]) < 0; });
    ranks_.assign(values_.size(), 0);
    quint32 rank = 0;
    for (size_t i = 0; i < byText.size(); ++i) {
        // Ranks are dense: texts "b", "a", "b" under ids 0, 1, 2 get ranks 1, 0, 1.
        if (i > 0 && compareText(values_[byText[i - 1]], values_[byText[i]]) != 0) ++rank;
        ranks_[byText[i]] = rank;
    }
    ranksValid_ = true;
    return ranks_;
}
