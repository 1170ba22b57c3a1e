// An export file through the real import command into a table of its own.
#include "FuzzInput.h"
#include "ScratchTable.h"
#include "core/EngineError.h"
#include "core/Prompt.h"
#include "import/Ascii2DB.h"
#include "import/ImportCommand.h"
#include "import/ImportFileChooser.h"

namespace {

// Yes to emptying the table, no to deleting the file.
struct Answers : Prompt {
    Answer ask(Kind kind, const QString &, Buttons) override {
        return kind == Kind::Warning ? Answer::Yes : Answer::No;
    }
};

struct File : ImportFileChooser {
    QString path;
    std::optional<QString> chooseImportFile() override { return path; }
};

struct Setup {
    ScratchTable scratch;
    TransactionTable &table = scratch.table;
    Answers answers;
    File file;
    TAscii2DB engine;
    std::unique_ptr<ImportCommand> command;

    Setup() {
        file.path = scratch.folder.filePath("export.csv");
        // No reload of the rows and no kept copy of the table: neither reads the export, and
        // leaving them out lets a run get through many more inputs.
        command = std::make_unique<ImportCommand>(table, engine, LocaleFormats::unitedStates(), answers, file,
                                                  ImportCommand::Callbacks{});
        command->setKeepPreviousTable(false);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static Setup setup;
    writeInput(setup.file.path, data, size);
    try {
        setup.command->run();
    } catch (const EngineError &) {
        // A refused file is reported to the user; only what follows matters here.
    }
    // Whatever the file held, the store is left ready for the next command.
    require(!setup.scratch.database.inTransaction(setup.table.tableName()));
    require(setup.table.active());
    return 0;
}
