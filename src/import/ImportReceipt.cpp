/*
 * Turns a transfer's counters into an import receipt, lays a receipt out as labelled lines for
 * display, and formats amounts to the cent. fromTransfer works out notKept as whatever is left, so
 * the four counts always add up to linesRead; receiptLines only reads the receipt it is given.
 */
#include "import/ImportReceipt.h"

#include "core/LocaleFormats.h"
#include "import/Ascii2DB.h"

ImportReceipt ImportReceipt::fromTransfer(const TransferCounters &counters, bool kept, const QString &errorFile) {
    ImportReceipt receipt;
    receipt.linesRead = counters.RecordsRead;
    receipt.blank = counters.BlankRecords;
    // When the rows were taken back, imported stays zero and every good row lands in notKept. For
    // example, 100 read, 6 rejected and 4 blank gives notKept = 100 - 0 - 6 - 4 = 90.
    if (kept) receipt.imported = counters.RecordsAppended;
    // A bad record is copied once however many of its fields were bad.
    receipt.rejected = counters.RecordsInErrorFile;
    receipt.notKept = receipt.linesRead - receipt.imported - receipt.rejected - receipt.blank;
    // With nothing rejected the error file stays empty, so receiptLines prints a plain "Rejected"
    // label.
    if (receipt.rejected > 0) receipt.errorFile = errorFile;
    return receipt;
}

QList<ReceiptLine> receiptLines(const ImportReceipt &receipt, const std::function<QString(double)> &money,
                                const QString &errorFileShown) {
    const QString rejected =
        receipt.errorFile.isEmpty() ? QString("Rejected") : QString("Rejected (see %1)").arg(errorFileShown);
    return {{"Lines read", QString::number(receipt.linesRead)},
            {"Imported", QString::number(receipt.imported)},
            {rejected, QString::number(receipt.rejected)},
            {"Blank", QString::number(receipt.blank)},
            {"Not kept", QString::number(receipt.notKept)},
            {"Debits", money(receipt.debits)},
            {"Credits", money(receipt.credits)},
            {"Net", money(receipt.net)}};
}

QString receiptAmount(double value) {
    const QString digits = LocaleFormats::roundedDecimal(value, 2);
    // The minus sign is added only when the rounded digits are not "0.00", so a tiny negative
    // value prints with no sign.
    return value < 0 && digits != "0.00" ? "-" + digits : digits;
}
