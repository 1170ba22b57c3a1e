#pragma once

// What a transfer ended with. The numbers are fixed: the companion program, the error file
// and the messages of TAscii2DB::ErrorText name them.
namespace TransferCode {
enum : int {
    NoError = 0,
    NoExclusiveAccess = 1,
    AsciiFileMissing = 2,
    NoFieldsInList = 3,
    TypeMismatch = 4,
    FieldNotInTable = 5,
    FieldTooLong = 6,
    CannotOpenAsciiFile = 7,
    MoreFieldsThanTable = 8,
    TableNotIndexed = 9,
    IndexFieldNotInList = 10,
    BadFieldWidth = 11,
    AppendFailed = 12,
    PostFailed = 13,
    Aborted = 14,
    NoTable = 15,
    NoDatabaseName = 16,
    NoAsciiFile = 17,
    CannotOpenErrorFile = 18,
    CannotWriteErrorFile = 19,
    NoRecords = 20,
    WrongFieldCount = 21,
    ConversionFailed = 22,
    KeyViolation = 23,
    MemoTooLong = 24,
    RecordErrors = 25,
    OtherDatabaseError = 26,
    CannotOpenTable = 27,
    CannotWriteExport = 28,
};
}  // namespace TransferCode
