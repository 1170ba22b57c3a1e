/*
 * Turns a transfer's result code into the English message shown for it. Each TransferCode value
 * has its own text, and any other number gives the unknown-error text.
 */
#include "import/Ascii2DB.h"

QString TAscii2DB::ErrorText(int code) {
    // Only the low seven bits choose the message. A code with higher bits set still reads as its
    // low part: 0x80 | 7 = 135 gives the message of code 7, and -1 masks to 127.
    switch (code & 0x7F) {
    case TransferCode::NoError: return "No errors detected.";
    case TransferCode::NoExclusiveAccess: return "Can not get exclusive access to table.";
    case TransferCode::AsciiFileMissing: return "Ascii file does not exist.";
    case TransferCode::NoFieldsInList: return "No fields in list";
    case TransferCode::TypeMismatch: return "Data type mismatch during conversion.";
    case TransferCode::FieldNotInTable: return "Listed field not found in table.";
    case TransferCode::FieldTooLong: return "Field contains too many characters.";
    case TransferCode::CannotOpenAsciiFile: return "Could not open ascii file.";
    case TransferCode::MoreFieldsThanTable: return "More fields in list than table.";
    case TransferCode::TableNotIndexed: return "Table is not indexed.";
    case TransferCode::IndexFieldNotInList: return "Table index field is not in list.";
    case TransferCode::BadFieldWidth: return "Zero, invalid or missing field width.";
    case TransferCode::AppendFailed: return "Error during database edit or append process.";
    case TransferCode::PostFailed: return "Error during database post process";
    case TransferCode::Aborted: return "Aborted by user.";
    case TransferCode::NoTable: return "Table not specified or missing table name";
    case TransferCode::NoDatabaseName: return "Missing database name in table.";
    case TransferCode::NoAsciiFile: return "Ascii file not specified";
    case TransferCode::CannotOpenErrorFile: return "Error opening error file.";
    case TransferCode::CannotWriteErrorFile: return "Error writting to error file.";
    case TransferCode::NoRecords: return "No records found in ascii file";
    case TransferCode::WrongFieldCount: return "Wrong number of fields found in ascii record.";
    case TransferCode::ConversionFailed: return "Error converting data.";
    case TransferCode::KeyViolation: return "Table index key violation error.";
    case TransferCode::MemoTooLong: return "Record to long for a memofield.";
    case TransferCode::RecordErrors: return "General record error.";
    case TransferCode::OtherDatabaseError: return "Other database error.";
    case TransferCode::CannotOpenTable: return "Can open table.";
    case TransferCode::CannotWriteExport: return "Error writting to export file.";
    // Reached by every masked value without a case, which is 29 up to 127.
    default: return "Unknown error.";
    }
}
