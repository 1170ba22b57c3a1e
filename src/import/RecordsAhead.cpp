#include "import/RecordsAhead.h"

#include "import/ChunkedInput.h"
#include "import/RecordParser.h"

namespace {

// Records in one hand-over, and hand-overs made ahead: enough that neither thread waits on
// the other for long, little enough to stay in the processor's cache.
constexpr size_t BatchRecords = 512;
constexpr size_t BatchesAhead = 4;

}  // namespace

RecordsAhead::RecordsAhead(RecordParser &parser, ChunkedInput &input, const std::vector<TFieldStream> &streams,
                           std::vector<StreamTarget> targets, Settings settings)
    : parser_(parser), input_(input), targets_(std::move(targets)), settings_(settings) {
    // The parser only asks whether a stream has a field; the fields stay untouched here.
    for (const TFieldStream &stream : streams) streams_.push_back({stream.Width, {}, stream.Field});
    if (settings_.secondThread)
        ahead_ = std::make_unique<MadeAhead<Batch>>([this] { return makeBatch(); }, BatchesAhead);
}

// The thread stops before the parser and the input go back to their owner.
RecordsAhead::~RecordsAhead() { ahead_.reset(); }

bool RecordsAhead::next() {
    if (started_ && ++at_ < batch_.records.size()) return true;
    std::optional<Batch> batch = ahead_ ? ahead_->next() : makeBatch();
    if (!batch || batch->records.empty()) return false;
    handBack(std::exchange(batch_, std::move(*batch)));
    at_ = 0;
    started_ = true;
    return true;
}

const ConvertedField &RecordsAhead::converted(size_t stream) const { return batch_.fields[record().first + stream]; }

void RecordsAhead::textsInto(std::vector<TFieldStream> &streams) const {
    for (size_t i = 0; i < streams.size(); ++i) streams[i].Text = batch_.texts[record().first + i];
}

void RecordsAhead::handBack(Batch batch) {
    if (!ahead_) return;  // made on this thread: freed here
    const std::lock_guard lock(spentMutex_);
    spent_.push_back(std::move(batch));
}

std::optional<RecordsAhead::Batch> RecordsAhead::makeBatch() {
    {
        std::vector<Batch> spent;
        const std::lock_guard lock(spentMutex_);
        spent.swap(spent_);
    }
    if (lastMade_ || input_.atEnd()) return std::nullopt;
    Batch batch;
    batch.records.reserve(BatchRecords);
    if (settings_.convert) batch.fields.reserve(BatchRecords * streams_.size());
    while (batch.records.size() < BatchRecords && !input_.atEnd() && !lastMade_) parseInto(batch);
    return batch;
}

void RecordsAhead::parseInto(Batch &batch) {
    Record record;
    record.count =
        settings_.fixedWidth ? parser_.ParseFixedRecord(streams_) : parser_.ParseDelimitedRecord(false, streams_);
    record.end = input_.position();
    lastMade_ = record.count < 0;  // the loop stops at a field too long
    const bool whole = record.count == int(streams_.size());
    bool failed = false;
    if (!settings_.convert) {
        record.first = batch.texts.size();
        for (const TFieldStream &stream : streams_) batch.texts.push_back(stream.Text);
    } else if (whole) {
        record.first = batch.fields.size();
        for (size_t i = 0; i < streams_.size(); ++i) {
            const StreamTarget &target = targets_[i];
            batch.fields.push_back(target.written
                                       ? convertField(target.type, target.size, streams_[i].Text, settings_.rules)
                                       : ConvertedField{});
            failed = failed || batch.fields.back().failure != ConvertedField::Failure::None;
        }
    }
    // Read from the input only where the error file or a hook may want them.
    if (!settings_.convert || failed || (record.count > 0 && !whole)) record.text = parser_.RecordText();
    batch.records.push_back(std::move(record));
}
