#include "store/PageSalvage.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace PageSalvage {
namespace {

constexpr qsizetype fileHeaderSize = 100;
constexpr quint8 tableLeafPage = 0x0D;
constexpr qsizetype leafHeaderSize = 8;
constexpr int maxColumns = 64;

quint32 be16(QByteArrayView bytes, qsizetype at) { return quint32(quint8(bytes[at])) << 8 | quint8(bytes[at + 1]); }

quint32 be32(QByteArrayView bytes, qsizetype at) { return be16(bytes, at) << 16 | be16(bytes, at + 2); }

// A variable-length integer of one to nine bytes; false when it would run past `end`.
bool readVarint(QByteArrayView bytes, qsizetype &at, qsizetype end, quint64 &value) {
    value = 0;
    for (int i = 0; i < 9; ++i) {
        if (at >= end) return false;
        const quint8 byte = quint8(bytes[at++]);
        if (i == 8) {
            value = value << 8 | byte;
            return true;
        }
        value = value << 7 | (byte & 0x7f);
        if (!(byte & 0x80)) return true;
    }
    return true;
}

struct Geometry {
    qsizetype pageSize = 0;
    qsizetype usable = 0;
    qsizetype pageCount = 0;  // whole pages and a cut last one

    qsizetype start(quint64 page) const { return qsizetype(page - 1) * pageSize; }
    bool holds(quint64 page) const { return page >= 1 && page <= quint64(pageCount); }
};

// The page size the header names, or 0 when those bytes are damaged.
qsizetype headerPageSize(QByteArrayView file) {
    if (file.size() < fileHeaderSize) return 0;
    const quint32 size = be16(file, 16) == 1 ? 65536 : be16(file, 16);
    const bool powerOfTwo = size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
    return powerOfTwo ? qsizetype(size) : 0;
}

Geometry geometryFor(QByteArrayView file, qsizetype pageSize) {
    Geometry geometry;
    geometry.pageSize = pageSize;
    // The reserved bytes at each page's end are trusted only together with the page size.
    const qsizetype reserved = headerPageSize(file) == pageSize ? quint8(file[20]) : 0;
    geometry.usable = pageSize - reserved < 480 ? pageSize : pageSize - reserved;
    geometry.pageCount = (file.size() + pageSize - 1) / pageSize;
    return geometry;
}

// Bytes of a page that are in the file (the last page may be cut short).
qsizetype pageEnd(QByteArrayView file, const Geometry &geometry, quint64 page) {
    return std::min(geometry.start(page) + geometry.usable, file.size());
}

// The free pages, when the header's list of them is whole and agrees with its own count; a
// damaged list is ignored rather than allowed to hide pages that hold rows.
std::set<quint64> freePages(QByteArrayView file, const Geometry &geometry) {
    std::set<quint64> pages;
    if (file.size() < fileHeaderSize) return pages;
    const quint64 expected = be32(file, 36);
    quint64 trunk = be32(file, 32);
    while (trunk != 0) {
        if (!geometry.holds(trunk) || trunk == 1 || pages.count(trunk) ||
            geometry.start(trunk) + geometry.pageSize > file.size())
            return {};
        pages.insert(trunk);
        const qsizetype at = geometry.start(trunk);
        const quint64 leaves = be32(file, at + 4);
        if (leaves > quint64(geometry.usable / 4 - 2)) return {};
        for (quint64 i = 0; i < leaves; ++i) {
            const quint64 leaf = be32(file, at + 8 + qsizetype(i) * 4);
            if (!geometry.holds(leaf) || leaf == 1) return {};
            pages.insert(leaf);
        }
        if (pages.size() > expected) return {};
        trunk = be32(file, at);
    }
    return pages.size() == expected ? pages : std::set<quint64>{};
}

// The payload of a table leaf cell (local part and overflow chain) and its rowid.
bool readCell(QByteArrayView file, const Geometry &geometry, qsizetype at, qsizetype end, QByteArray &payload,
              qint64 &rowid) {
    quint64 size = 0;
    quint64 key = 0;
    if (!readVarint(file, at, end, size) || !readVarint(file, at, end, key)) return false;
    const qsizetype usable = geometry.usable;
    if (size > quint64(geometry.pageCount) * quint64(usable)) return false;
    const qsizetype total = qsizetype(size);
    const qsizetype most = usable - 35;
    qsizetype local = total;
    if (total > most) {
        const qsizetype least = (usable - 12) * 32 / 255 - 23;
        const qsizetype fitted = least + (total - least) % (usable - 4);
        local = fitted <= most ? fitted : least;
    }
    if (local > end - at) return false;
    payload = QByteArray(file.data() + at, local);
    if (local < total) {
        if (end - (at + local) < 4) return false;
        quint64 next = be32(file, at + local);
        qsizetype left = total - local;
        qsizetype hops = 0;
        while (left > 0) {
            if (!geometry.holds(next) || ++hops > geometry.pageCount) return false;
            const qsizetype start = geometry.start(next);
            const qsizetype take = std::min(left, usable - 4);
            if (start + 4 + take > file.size()) return false;
            payload.append(file.data() + start + 4, take);
            left -= take;
            next = be32(file, start);
        }
    }
    rowid = qint64(key);
    return true;
}

qint64 signedBigEndian(QByteArrayView bytes, qsizetype at, qsizetype length) {
    quint64 value = quint8(bytes[at]) & 0x80 ? ~quint64(0) : 0;
    for (qsizetype i = 0; i < length; ++i) value = value << 8 | quint8(bytes[at + i]);
    return qint64(value);
}

// One value of a record body by its serial type; false for a type no record can hold.
bool readValue(QByteArrayView payload, qsizetype &body, quint64 type, Value &value) {
    static constexpr qsizetype integerLengths[] = {0, 1, 2, 3, 4, 6, 8};
    qsizetype length = 0;
    if (type == 0) value.kind = Value::Kind::Null;
    else if (type <= 6) length = integerLengths[type], value.kind = Value::Kind::Integer;
    else if (type == 7) length = 8, value.kind = Value::Kind::Real;
    else if (type == 8 || type == 9) value.kind = Value::Kind::Integer, value.integer = qint64(type - 8);
    else if (type < 12) return false;
    else {
        if ((type - 12) / 2 > quint64(payload.size())) return false;
        length = qsizetype((type - 12) / 2);
        value.kind = type % 2 ? Value::Kind::Text : Value::Kind::Blob;
    }
    if (length > payload.size() - body) return false;
    if (value.kind == Value::Kind::Integer && length > 0) value.integer = signedBigEndian(payload, body, length);
    if (value.kind == Value::Kind::Real) {
        const quint64 bits = quint64(signedBigEndian(payload, body, 8));
        std::memcpy(&value.real, &bits, sizeof bits);
    }
    if (value.kind == Value::Kind::Text || value.kind == Value::Kind::Blob)
        value.bytes = QByteArray(payload.data() + body, length);
    body += length;
    return true;
}

// A record whose header and body account for every byte of its payload.
bool readRecord(QByteArrayView payload, Record &record) {
    qsizetype at = 0;
    quint64 headerSize = 0;
    if (!readVarint(payload, at, payload.size(), headerSize)) return false;
    if (headerSize < quint64(at) || headerSize > quint64(payload.size())) return false;
    qsizetype body = qsizetype(headerSize);
    record.values.clear();
    while (at < qsizetype(headerSize)) {
        quint64 type = 0;
        if (!readVarint(payload, at, qsizetype(headerSize), type) || record.values.size() >= maxColumns) return false;
        Value value;
        if (!readValue(payload, body, type, value)) return false;
        record.values.push_back(std::move(value));
    }
    // No table has a row without columns: such a "record" is a stray byte that happened to fit.
    return body == payload.size() && !record.values.empty();
}

void notePair(const Record &record, Found &found) {
    if (record.values.size() != 2) return;
    const Value &key = record.values[0];
    const Value &value = record.values[1];
    if (key.kind == Value::Kind::Text && value.kind == Value::Kind::Text) found.pairs.emplace(key.bytes, value.bytes);
}

struct PageScan {
    QByteArrayView file;
    const Geometry &geometry;
    RecordFilter accepts;
    std::map<qint64, Record> &byRowid;
    Found &found;

    void page(quint64 number) const {
        const qsizetype start = geometry.start(number);
        const qsizetype header = start + (number == 1 ? fileHeaderSize : 0);
        const qsizetype end = pageEnd(file, geometry, number);
        if (end - header < leafHeaderSize || quint8(file[header]) != tableLeafPage) return;
        // The stated count is only an upper bound: a damaged one must not lead past the page.
        const qsizetype cells = std::min<qsizetype>(be16(file, header + 3), (end - header - leafHeaderSize) / 2);
        const qsizetype firstCell = header + leafHeaderSize + cells * 2;
        for (qsizetype i = 0; i < cells; ++i) {
            const qsizetype at = start + be16(file, header + leafHeaderSize + i * 2);
            if (at >= firstCell && at < end) cell(at, end);
        }
    }

    void cell(qsizetype at, qsizetype end) const {
        QByteArray payload;
        Record record;
        if (!readCell(file, geometry, at, end, payload, record.rowid) || !readRecord(payload, record)) return;
        notePair(record, found);
        if (accepts(record)) byRowid.emplace(record.rowid, std::move(record));
    }
};

Found scanWith(QByteArrayView file, qsizetype pageSize, RecordFilter accepts) {
    const Geometry geometry = geometryFor(file, pageSize);
    const std::set<quint64> free = freePages(file, geometry);
    std::map<qint64, Record> byRowid;
    Found found;
    const PageScan scan{file, geometry, accepts, byRowid, found};
    for (quint64 page = 1; page <= quint64(geometry.pageCount); ++page)
        if (!free.count(page)) scan.page(page);
    found.records.reserve(byRowid.size());
    for (auto &entry : byRowid) found.records.push_back(std::move(entry.second));
    return found;
}

}  // namespace

Found scan(QByteArrayView file, RecordFilter accepts) {
    Found best;
    if (const qsizetype stated = headerPageSize(file)) {
        best = scanWith(file, stated, accepts);
        if (!best.records.empty()) return best;
    }
    // The page size itself is lost: the one that reads the most records is the right one.
    for (qsizetype size = 512; size <= 65536; size *= 2) {
        Found found = scanWith(file, size, accepts);
        if (found.records.size() > best.records.size() || (best.records.empty() && best.pairs.empty()))
            best = std::move(found);
    }
    return best;
}

}  // namespace PageSalvage
