/*
 * Runs one import: Transfer checks settings and files, runTransfer skips lines, reads a names
 * header, opens a work table and builds one field stream per list entry, mainLoop pulls parsed
 * records and writes them, and cleanUp settles the outcome code, the error file, the indexes, the
 * store transaction and the destination's state. A per-transfer Run holds the input, parser,
 * streams and work table, while counters_ and ErrorCode_ carry the outcome. Each step sets
 * ErrorCode_ to end the transfer, and cleanUp runs after checkBeforeStart passes, also when an
 * exception escapes.
 */
#include "import/Ascii2DB.h"

#include "core/FirstFailure.h"
#include "import/ChunkedInput.h"
#include "import/StoreConversion.h"
#include "import/TransferProgress.h"
#include "import/TransferRun.h"
#include "store/TableDatabase.h"
#include "store/TransactionTable.h"

#include <QDate>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <optional>

namespace {

// A names line with more fields than this is no header of any table.
constexpr int MaxNamesFields = 1024;

// The full length of the progress bar: drawProgress maps the share of the input read onto 0..200.
constexpr int ProgressWidth = 200;

// Below this size an export goes in with the indexes kept up to date: for a few thousand rows,
// dropping and rebuilding seven indexes costs more than keeping them.
constexpr qint64 BulkLoadBytes = 256 << 10;

// The field a list entry names: "Name", or "Name,width" for fixed-width records.
QString listedName(const QString &entry) {
    // Example: " skip , 5" gives "SKIP", so SKIP entries are found whatever their case or spacing.
    const QString text = entry.trimmed().toUpper();
    const qsizetype comma = text.indexOf(',');
    return comma < 0 ? text : text.left(comma).trimmed();
}

// Resolved paths make a link or relative name to the same file count as the same; a name that does
// not exist yet resolves to empty and never matches.
bool sameFile(const QString &a, const QString &b) {
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

}  // namespace

TAscii2DB::TAscii2DB() = default;
TAscii2DB::~TAscii2DB() = default;

// Clears all a previous transfer left, so the getters describe only this one.
void TAscii2DB::resetOutcome() {
    ErrorCode_ = TransferCode::NoError;
    ErrorRecord_ = ErrorField_ = 0;
    ErrorDetail_.clear();
    counters_ = {};
    ranToEnd_ = false;
}

// The current year is read once here, so every record of one transfer uses the same year.
ConversionRules TAscii2DB::conversionRules() const {
    ConversionRules rules;
    rules.dateFormat = DateFormat_;
    rules.dateOrder = dateOrderFor(DateFormat_, formats_.shortDateFormat);
    rules.dateSeparator = DateSeparat_;
    rules.timeSeparator = TimeSeparat_;
    rules.decimalSeparator = DecimalSeparat_;
    rules.currentYear = QDate::currentDate().year();
    return rules;
}

// A second call while one runs, from an event serviced during the loop, returns at once; busy_
// goes back to false on every exit, a throw included.
void TAscii2DB::Transfer() {
    if (busy_) return;
    const QScopedValueRollback<bool> idle(busy_, true);
    resetOutcome();

    Run run;
    run.rules = conversionRules();
    if (!checkBeforeStart(run.input, run.errorFile)) return;
    // Remembered so cleanUp leaves the destination open or closed as it found it.
    run.destinationWasOpen = Destination_ && Destination_->active();
    // On an exception cleanUp still closes the files and ends the store transaction, and the first
    // exception is rethrown rather than one from cleanUp.
    try {
        runTransfer(run);
    } catch (...) {
        try {
            cleanUp(run);
        } catch (...) {
            // The first failure is the one worth reporting.
        }
        throw;
    }
    cleanUp(run);
}

// The first failing check sets the code: with writing on, a destination with a table name and a
// database name, then an input name that exists.
bool TAscii2DB::checkBeforeStart(QFile &input, std::optional<ReplacingFile> &errorFile) {
    if (WriteEnable_ && (!Destination_ || Destination_->tableName().isEmpty())) ErrorCode_ = TransferCode::NoTable;
    else if (WriteEnable_ && Destination_->database().databaseName().isEmpty())
        ErrorCode_ = TransferCode::NoDatabaseName;
    else if (AsciiFile_.isEmpty()) ErrorCode_ = TransferCode::NoAsciiFile;
    else if (!QFileInfo::exists(AsciiFile_)) ErrorCode_ = TransferCode::AsciiFileMissing;
    if (ErrorCode_ != TransferCode::NoError) return false;
    // Only a plain file: a pipe or device could block or never end.
    input.setFileName(AsciiFile_);
    if (!QFileInfo(AsciiFile_).isFile() || !input.open(QIODevice::ReadOnly)) {
        ErrorCode_ = TransferCode::CannotOpenAsciiFile;
        return false;
    }
    if (!ErrorFile_.isEmpty()) {
        // Replacing the input itself would destroy what is being imported.
        errorFile.emplace(ErrorFile_);
        // The error file is opened before any record is read, so a bad path fails up front; the
        // input is closed here because cleanUp is not reached from this failure.
        if (sameFile(ErrorFile_, AsciiFile_) || !errorFile->open()) {
            input.close();
            ErrorCode_ = TransferCode::CannotOpenErrorFile;
            return false;
        }
    }
    return true;
}

void TAscii2DB::runTransfer(Run &run) {
    run.chunks = std::make_unique<ChunkedInput>(run.input);
    run.parser = std::make_unique<RecordParser>(*run.chunks, parser_);
    // Blank entries are removed from the end backwards so removeAt does not shift entries still to
    // be visited.
    for (qsizetype i = FieldList_.size() - 1; i >= 0; --i)
        if (FieldList_[i].trimmed().isEmpty()) FieldList_.removeAt(i);
    // Each skipped line is parsed as one record into the still empty stream list and dropped; the
    // loop stops early at end of input.
    for (int i = 0; i < SkipLines_ && !run.chunks->atEnd(); ++i) run.parser->ParseDelimitedRecord(true, run.streams);
    // A names line replaces the field list; fixed-width files take names and widths from the list
    // only.
    if (NamesFirst_ && !FixedWidth_) {
        readNames(run);
        if (ErrorCode_ != TransferCode::NoError) return;
    }
    if (FieldList_.isEmpty()) {
        ErrorCode_ = TransferCode::NoFieldsInList;
        return;
    }
    // The work table must be open before buildStreams, which looks fields up in it.
    if (WriteEnable_ && !openWorkTable(run)) return;
    if (!buildStreams(run)) return;
    if (ShowDlg_) showProgress(run);
    // Copy mode empties the table before startBulkLoad, which then sees it empty and may suspend
    // the indexes.
    if (WriteEnable_ && Mode_ == mCopy) run.work->emptyTable();
    if (WriteEnable_ && !startBulkLoad(run)) return;
    mainLoop(run);
    if (ErrorCode_ == TransferCode::NoError && ShowDlg_) drawProgress(run);
}

// A first pass with no streams only counts the fields of the first non-blank line; the input is
// then sought back to that line's start and parsed again into a vector of that size.
void TAscii2DB::readNames(Run &run) {
    std::vector<TFieldStream> none;
    int count = 0;
    qint64 start = 0;
    while (count == 0) {
        if (run.chunks->atEnd()) {
            ErrorCode_ = TransferCode::NoRecords;
            return;
        }
        start = run.chunks->position();
        count = run.parser->ParseDelimitedRecord(false, none);
        // A negative count means a field longer than the parser allows.
        if (count < 0) {
            ErrorCode_ = TransferCode::FieldTooLong;
            return;
        }
    }
    if (count > MaxNamesFields) {
        ErrorCode_ = TransferCode::MoreFieldsThanTable;
        return;
    }
    std::vector<TFieldStream> names(count);
    run.chunks->seek(start);
    run.parser->ParseDelimitedRecord(false, names);
    FieldList_.clear();
    // Names keep their case here; listedName upper-cases them when streams are built.
    for (const TFieldStream &name : names) FieldList_ << fieldTextToString(name.Text).trimmed();
}

bool TAscii2DB::openWorkTable(Run &run) {
    // The destination is closed and a separate TransactionTable on the same database and table
    // takes the rows; failing to open it is reported as missing exclusive access with the store's
    // text.
    Destination_->close();
    run.work = std::make_unique<TransactionTable>(Destination_->database(), Destination_->tableName());
    try {
        run.work->setIndexName(Destination_->indexName());
        run.work->open();
    } catch (const EngineError &error) {
        run.work.reset();
        ErrorCode_ = TransferCode::NoExclusiveAccess;
        ErrorDetail_ = error.text();
        return false;
    }
    // Rows go in one store transaction unless the caller holds one: one commit instead of
    // one per row.
    TableDatabase &database = Destination_->database();
    if (!database.inTransaction(Destination_->tableName())) {
        database.startTransaction(Destination_->tableName());
        run.ownTransaction = true;
    }
    // SKIP entries take no field, so only the rest are held against the table; example: five
    // entries with two SKIPs fit a table of three fields.
    const auto listed = std::count_if(FieldList_.begin(), FieldList_.end(),
                                      [](const QString &entry) { return listedName(entry) != "SKIP"; });
    if (listed > run.work->fieldCount()) {
        ErrorCode_ = TransferCode::MoreFieldsThanTable;
        return false;
    }
    return true;
}

// A large export into an empty table goes in without index upkeep; clean-up builds the indexes
// once. Key lookups of the update modes read the rows in memory, not the file's indexes.
bool TAscii2DB::startBulkLoad(Run &run) {
    // Example: a 100 KiB file is below 262144 bytes and keeps its indexes; a table that already
    // has rows keeps them at any size.
    if (!run.work->isEmpty() || run.input.size() < BulkLoadBytes) return true;
    try {
        run.work->suspendIndexes();
    } catch (const EngineError &error) {
        ErrorCode_ = TransferCode::NoExclusiveAccess;
        ErrorDetail_ = error.text();
        return false;
    }
    // Recorded so cleanUp rebuilds the indexes whether the import finished or not.
    run.indexesSuspended = true;
    return true;
}

bool TAscii2DB::buildStreams(Run &run) {
    // One stream per entry in list order, SKIP entries included, so stream positions keep matching
    // the record's fields.
    for (const QString &entry : FieldList_) {
        const QString text = entry.trimmed().toUpper();
        const qsizetype comma = text.indexOf(',');
        const QString name = listedName(entry);
        TFieldStream stream;
        if (FixedWidth_) {
            bool ok = false;
            // A fixed-width entry needs a width after the comma in 1..65535, the range of quint16;
            // example: "AMOUNT,12" gives 12, while "AMOUNT" or "AMOUNT,0" is refused.
            const int width = comma < 0 ? 0 : text.mid(comma + 1).trimmed().toInt(&ok);
            if (!ok || width <= 0 || width > 0xFFFF) {
                ErrorCode_ = TransferCode::BadFieldWidth;
                return false;
            }
            stream.Width = quint16(width);
        }
        // Without writing, and for SKIP, the stream has no field and its text is only parsed.
        if (name != "SKIP" && WriteEnable_) {
            stream.Field = run.work->findField(name);
            if (!stream.Field) {
                ErrorCode_ = TransferCode::FieldNotInTable;
                return false;
            }
        }
        run.streams.push_back(std::move(stream));
    }
    return true;
}

// The records are parsed and converted ahead, on a second thread for a large export; a hook
// that may change the texts gets them unconverted.
void TAscii2DB::startParsing(Run &run) {
    std::vector<StreamTarget> targets;
    // A stream with a field gets that field's type and size as its conversion target; one without
    // gets a default target.
    for (const TFieldStream &stream : run.streams)
        targets.push_back(stream.Field ? StreamTarget{true, stream.Field->dataType(), stream.Field->size()}
                                       : StreamTarget{});
    RecordsAhead::Settings settings;
    settings.fixedWidth = FixedWidth_;
    // With an OnParse hook records stay text, since the hook may change the texts and the count.
    settings.convert = !OnParse_;
    // Example: a 300 KiB input is parsed on a second thread, a 100 KiB one inside next() on this
    // thread.
    settings.secondThread = run.chunks->size() >= BulkLoadBytes;
    settings.rules = run.rules;
    run.records = std::make_unique<RecordsAhead>(*run.parser, *run.chunks, run.streams, std::move(targets), settings);
}

void TAscii2DB::mainLoop(Run &run) {
    TransferCounters &c = counters_;
    startParsing(run);
    RecordsAhead &records = *run.records;
    // The loop ends at end of input or on any code set inside it, AbortTransfer from the progress
    // button included.
    while (ErrorCode_ == TransferCode::NoError && records.next()) {
        int count = records.count();
        run.position = records.end();
        ++c.RecordsRead;
        if (count < 0) {
            ErrorCode_ = TransferCode::FieldTooLong;
            break;
        }
        // A record with no fields counts as blank and is neither checked nor written.
        if (count == 0) {
            ++c.BlankRecords;
            continue;
        }
        if (OnParse_) {
            records.textsInto(run.streams);
            // The hook may change count through its reference: negative aborts the transfer, zero
            // rejects only this record.
            OnParse_(*this, run.streams, records.text(), count);
            if (count < 0) {
                ErrorCode_ = TransferCode::Aborted;
                break;
            }
            if (count == 0) {
                ++c.RejectedRecords;
                continue;
            }
        }
        ++c.RecordsParsed;
        // RecordError decides whether the transfer goes on and clears the code when it does.
        if (count != int(run.streams.size())) {
            ErrorCode_ = TransferCode::WrongFieldCount;
            if (!RecordError(run, count)) break;
            continue;
        }
        if (WriteEnable_ && !writeRecord(run)) break;
        // Example: with NotifyCount 100, events are serviced after parsed records 100, 200 and so
        // on.
        if (NotifyCount_ > 0 && c.RecordsParsed % NotifyCount_ == 0) {
            // The only moment the abort button can be clicked.
            if (progress_) progress_->processEvents();
            if (OnNotifyCount_) OnNotifyCount_(*this);
        }
        // Redrawn only once the position passes the next mark, about every hundredth of the input.
        if (ShowDlg_ && run.position > run.nextMark) {
            run.nextMark = run.position + run.progressStep;
            drawProgress(run);
        }
        // The limit counts parsed records, not lines read or blank records.
        if (RecordLimit_ > 0 && c.RecordsParsed >= RecordLimit_) break;
    }
    ranToEnd_ = ErrorCode_ == TransferCode::NoError;
    run.records.reset();
}

bool TAscii2DB::RecordError(Run &run, int position) {
    TransferCounters &c = counters_;
    // erroredRecord holds the last record noted, so a second error in the same record skips the
    // counting and the error file and only checks the limit.
    if (run.erroredRecord != c.RecordsRead) {
        ErrorRecord_ = c.RecordsRead;
        // ErrorField is one-based: position 0 reports field 1.
        ErrorField_ = position + 1;
        switch (ErrorCode_) {
        case TransferCode::WrongFieldCount: ++c.WrongCountRecords; break;
        case TransferCode::ConversionFailed: ++c.ConversionErrorRecords; break;
        case TransferCode::KeyViolation: ++c.KeyViolationRecords; break;
        case TransferCode::MemoTooLong: ++c.MemoTooLongRecords; break;
        default: break;
        }
        if (run.errorFile && run.errorFile->isOpen()) {
            QByteArray lines;
            if (AnnotateErrorFile_)
                lines += ";line:" + QByteArray::number(c.RecordsRead) + " field:" + QByteArray::number(ErrorField_) +
                         " message: " + ErrorText(ErrorCode_).toLatin1() + "\r\n";
            QByteArray record = run.records->text();
            // A trailing CR of a CRLF line is dropped so every copied line ends in exactly one
            // CRLF.
            if (record.endsWith('\r')) record.chop(1);
            lines += record + "\r\n";
            // Flushed at once: a full disk must stop the transfer here, not go unnoticed.
            QFileDevice &errors = run.errorFile->device();
            if (errors.write(lines) != lines.size() || !errors.flush()) {
                ErrorCode_ = TransferCode::CannotWriteErrorFile;
                return false;
            }
            ++c.RecordsInErrorFile;
        }
        run.erroredRecord = c.RecordsRead;
    }
    // Zero accepts any number of errors; example: with 1, the first error is accepted and counted,
    // and the second returns false and stops the loop.
    if (MaxRecordErrors_ == 0 || c.RecordErrorsAccepted < MaxRecordErrors_) {
        ++c.RecordErrorsAccepted;
        ErrorCode_ = TransferCode::NoError;
        return true;
    }
    return false;
}

void TAscii2DB::showProgress(Run &run) {
    const qint64 size = run.chunks->size();
    // Example: 50000 bytes give a step of 500, 50 bytes a step of 5, and under 10 bytes the step
    // is 1.
    run.progressStep = size / 100 ? size / 100 : (size / 10 ? size / 10 : 1);
    run.nextMark = 0;
    if (!progress_) return;
    // With a notify count the window is 40 high instead of 20, making room for the abort button.
    const bool withButton = NotifyCount_ > 0;
    progress_->showWindow(ShowCaption_, ProgressWidth, withButton ? 40 : 20, withButton, AbortCaption_,
                          [this] { AbortTransfer(); });
    run.windowShown = true;
}

void TAscii2DB::drawProgress(Run &run) {
    if (!run.windowShown) return;
    // done is capped at size so the bar never passes full; example: size 1000 and position 499
    // give done 500, bar 100 and 50 percent.
    const qint64 size = run.chunks->size(), done = std::min(run.position + 1, size);
    // An empty input draws an empty bar instead of dividing by zero.
    const int bar = size ? int(ProgressWidth * done / size) : 0;
    const int percent = size ? int(done * 100 / size) : 0;
    progress_->drawProgress(bar, percent);
}

void TAscii2DB::cleanUp(Run &run) {
    run.records.reset();  // the parsing thread lets go of the input before it closes
    const TransferCounters &c = counters_;
    // Any counted record error makes the outcome RecordErrors, over any other code; a run with no
    // error and nothing parsed becomes NoRecords.
    if (c.recordErrors() > 0) ErrorCode_ = TransferCode::RecordErrors;
    else if (ErrorCode_ == TransferCode::NoError && c.RecordsParsed == 0) ErrorCode_ = TransferCode::NoRecords;
    // A transfer-wide failure points at the last record read, with no field.
    if (ErrorCode_ != TransferCode::NoError && ErrorCode_ != TransferCode::RecordErrors) {
        ErrorRecord_ = c.RecordsRead;
        ErrorField_ = 0;
    }
    run.input.close();
    if (run.errorFile && run.errorFile->isOpen()) {
        // An error file of an earlier import does not describe this one: it goes either way.
        if (c.recordErrors() == 0) {
            run.errorFile->cancel();
            QFile::remove(ErrorFile_);
        } else if (!run.errorFile->commit()) {
            ErrorDetail_ = QString("The rejected lines could not be written to %1: %2")
                               .arg(ErrorFile_, run.errorFile->errorString());
        }
    }
    run.streams.clear();

    // Each later step runs through steps.attempt, and steps.failure() gates what follows: rows are
    // kept only if nothing failed, and the transaction rolls back when the commit or an earlier
    // step failed.
    FirstFailure steps;
    // After a clean run the work table's rows are the file's: the destination reopens with
    // them instead of reading them all back.
    std::optional<TransactionColumns> rows;
    if (run.work) {
        run.work->cancel();  // a row left half-written by a failure is not posted
        // Indexes are rebuilt whether the import finished or not.
        if (run.indexesSuspended) steps.attempt([&] { run.work->restoreIndexes(); });
        const bool finished = ErrorCode_ == TransferCode::NoError || ErrorCode_ == TransferCode::RecordErrors;
        // Rows are kept only when the destination was open before; a closed one stays closed and
        // needs none.
        const bool clean = !steps.failure() && finished && run.destinationWasOpen;
        if (clean) steps.attempt([&] { rows = run.work->closeKeepingRows(); });
        else steps.attempt([&] { run.work->close(); });
        run.work.reset();
    }
    if (run.ownTransaction) {
        TableDatabase &database = Destination_->database();
        steps.attempt([&] { database.commit(Destination_->tableName()); });
        if (steps.failure()) steps.attempt([&] { database.rollback(Destination_->tableName()); });
    }
    if (run.windowShown) steps.attempt([&] { progress_->closeWindow(); });
    // The destination reopens with the kept rows only when nothing failed and it is still closed;
    // otherwise the next step sets it back to how the transfer found it.
    if (rows && !steps.failure() && !Destination_->active())
        steps.attempt([&] { Destination_->openWithRows(std::move(*rows)); });
    if (WriteEnable_ && Destination_ && Destination_->active() != run.destinationWasOpen)
        steps.attempt([&] { Destination_->setActive(run.destinationWasOpen); });
    // The first failure of the steps above, if any, leaves cleanUp here.
    steps.rethrow();
}
