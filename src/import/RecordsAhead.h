#pragma once
#include "core/MadeAhead.h"
#include "import/ImportTypes.h"
#include "import/StoreConversion.h"

#include <QByteArray>
#include <optional>
#include <vector>

class ChunkedInput;
class RecordParser;

// The table field a stream's text goes to, as the parsing thread needs to know it.
struct StreamTarget {
    bool written = false;
    FieldType type = FieldType::String;
    int size = 0;
};

// Parses the records of an import, and converts their fields, a few batches ahead of the
// loop that writes them, on a second thread for a large export: parsing and converting then
// run beside the table's own work. Records come out in the file's order, each with what the
// parser found. From its start to its end this object alone uses the parser and its input.
class RecordsAhead {
public:
    struct Settings {
        bool fixedWidth = false;
        // Converted here unless a hook may still change the texts; the texts are kept for it.
        bool convert = true;
        bool secondThread = true;
        ConversionRules rules;
    };

    RecordsAhead(RecordParser &parser, ChunkedInput &input, const std::vector<TFieldStream> &streams,
                 std::vector<StreamTarget> targets, Settings settings);

    // Moves to the next record; false after the last, or after one with a field too long.
    bool next();

    // The parser's count: -1 for a field too long, 0 for a blank line, else the fields found.
    int count() const { return record().count; }
    // Where the input stood after the record.
    qint64 end() const { return record().end; }
    // The record's raw bytes; kept for a record whose fields do not all fit or convert, and
    // for every record while the fields are not converted here.
    const QByteArray &text() const { return record().text; }
    // A stream's field converted; only for a record whose count is the streams' count.
    const ConvertedField &converted(size_t stream) const;
    bool convertsAhead() const { return settings_.convert; }
    // The streams' texts, when they are not converted here.
    void textsInto(std::vector<TFieldStream> &streams) const;

private:
    struct Record {
        int count = 0;
        qint64 end = 0;
        QByteArray text;
        size_t first = 0;  // its first converted field or text in the batch
    };
    struct Batch {
        std::vector<Record> records;
        std::vector<ConvertedField> fields;
        std::vector<QByteArray> texts;
    };

    std::optional<Batch> makeBatch();
    void parseInto(Batch &batch);
    const Record &record() const { return batch_.records[at_]; }

    RecordParser &parser_;
    ChunkedInput &input_;
    std::vector<TFieldStream> streams_;  // the parsing side's own streams
    std::vector<StreamTarget> targets_;
    Settings settings_;
    bool lastMade_ = false;
    Batch batch_;
    size_t at_ = 0;
    bool started_ = false;
    MadeAhead<Batch> batches_;  // last: its thread uses the members above
};
