#pragma once
#include <QtGlobal>

#include <algorithm>
#include <vector>

// Finds the id of a key among the distinct keys a pool has stored, by the key's hash. The pool
// keeps the keys themselves and says whether an id's key is the one looked for; the table keeps
// only ids and hash bits. Open addressing rather than a node-based map: a lookup is one or two
// probes into one array, which is most of what opening a large table does per value.
class IdTable {
public:
    static constexpr quint32 None = ~0u;

    // The id whose key `isKey(id)` confirms among those stored under the hash, or None.
    template <typename IsKey> quint32 find(quint64 hash, IsKey &&isKey) const {
        if (slots_.empty()) return None;
        const size_t mask = slots_.size() - 1;
        const auto bits = quint32(hash);
        for (size_t place = size_t(hash) & mask;; place = (place + 1) & mask) {
            const Slot &slot = slots_[place];
            if (slot.idPlusOne == 0) return None;
            if (slot.bits == bits && isKey(slot.idPlusOne - 1)) return slot.idPlusOne - 1;
        }
    }

    // Stores a new id under the hash of its key, which find did not know.
    void insert(quint64 hash, quint32 id) {
        // At most half full, so that a probe meets an empty place soon.
        if (2 * (used_ + 1) > slots_.size()) grow();
        place(Slot{quint32(hash), id + 1});
        ++used_;
    }

private:
    // The low bits of the hash: the place, and a first check before the pool's key is looked at.
    struct Slot {
        quint32 bits = 0;
        quint32 idPlusOne = 0;  // 0 for an empty place
    };

    void place(Slot slot) {
        const size_t mask = slots_.size() - 1;
        size_t at = slot.bits & mask;
        while (slots_[at].idPlusOne != 0) at = (at + 1) & mask;
        slots_[at] = slot;
    }

    // Twice the size; a place depends only on the low bits kept in each slot.
    void grow() {
        std::vector<Slot> old(std::max<size_t>(16, slots_.size() * 2));
        old.swap(slots_);
        for (const Slot &slot : old)
            if (slot.idPlusOne != 0) place(slot);
    }

    std::vector<Slot> slots_;  // a power of two long
    size_t used_ = 0;
};
