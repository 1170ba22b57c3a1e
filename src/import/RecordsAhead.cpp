#include "import/RecordsAhead.h"

#include "import/ChunkedInput.h"
#include "import/RecordParser.h"

namespace {

// Records in one hand-over, and hand-overs made ahead: enough that neither thread waits on
// the other for long, little enough to stay in the processor's cache.
constexpr size_t BatchRecords = 512;
constexpr size_t BatchesAhead = 4;

// The parsing side's own streams. The parser only asks whether a stream has a field; the
// fields stay untouched there.
std::vector<TFieldStream> parsingStreams(const std::vector<TFieldStream> &streams) {
    std::vector<TFieldStream> own;
    for (const TFieldStream &stream : streams) own.push_back({stream.Width, {}, stream.Field});
    return own;
}

}  // namespace

RecordsAhead::RecordsAhead(RecordParser &parser, ChunkedInput &input, const std::vector<TFieldStream> &streams,
                           std::vector<StreamTarget> targets, Settings settings)
    : parser_(parser), input_(input), streams_(parsingStreams(streams)), targets_(std::move(targets)),
      settings_(settings), batches_([this] { return makeBatch(); }, BatchesAhead, settings.secondThread) {}

bool RecordsAhead::next() {
    if (started_ && ++at_ < batch_.records.size()) return true;
    std::optional<Batch> batch = batches_.next();
    if (!batch || batch->records.empty()) return false;
    // The texts go back to the thread that made them, to be freed there.
    batches_.giveBack(std::exchange(batch_, std::move(*batch)));
    at_ = 0;
    started_ = true;
    return true;
}

const ConvertedField &RecordsAhead::converted(size_t stream) const { return batch_.fields[record().first + stream]; }

void RecordsAhead::textsInto(std::vector<TFieldStream> &streams) const {
    for (size_t i = 0; i < streams.size(); ++i) streams[i].Text = batch_.texts[record().first + i];
}

std::optional<RecordsAhead::Batch> RecordsAhead::makeBatch() {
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
