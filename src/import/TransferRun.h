#pragma once
#include "core/ReplacingFile.h"
#include "import/Ascii2DB.h"
#include "import/ChunkedInput.h"
#include "import/RecordParser.h"
#include "import/RecordsAhead.h"
#include "store/TransactionTable.h"

#include <QFile>
#include <memory>
#include <optional>
#include <vector>

// What one transfer holds while it runs; released by its clean-up.
struct TAscii2DB::Run {
    QFile input;
    std::optional<ReplacingFile> errorFile;  // the rejected lines, put in place at the end
    std::unique_ptr<ChunkedInput> chunks;
    std::unique_ptr<RecordParser> parser;
    std::vector<TFieldStream> streams;
    std::unique_ptr<RecordsAhead> records;  // the parsing from the main loop's start to its end
    ConvertedField convertedNow;            // converted here, where a hook may change the texts
    std::unique_ptr<TransactionTable> work;
    bool destinationWasOpen = false;
    bool ownTransaction = false;
    bool indexesSuspended = false;
    ConversionRules rules;
    int erroredRecord = -1;
    bool windowShown = false;
    qint64 position = 0;  // the input's position after the record being written
    qint64 nextMark = 0;
    qint64 progressStep = 1;
};
