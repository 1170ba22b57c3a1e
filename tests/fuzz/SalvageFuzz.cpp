// A damaged table file read page by page for the rows still in it: whatever the bytes, the
// reader stays inside them, ends, and returns only whole records.
#include "FuzzInput.h"
#include "store/PageSalvage.h"

namespace {

bool anyRecord(const PageSalvage::Record &) { return true; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArrayView file(reinterpret_cast<const char *>(data), qsizetype(size));
    const PageSalvage::Found found = PageSalvage::scan(file, anyRecord);
    for (const PageSalvage::Record &record : found.records) {
        require(!record.values.empty());
        for (const PageSalvage::Value &value : record.values)
            require(value.bytes.size() <= qsizetype(size) + 65536);  // a chain visits each page once
    }
    return 0;
}
