// The status bar: the version, the count of transactions passing the criteria and the receipt
// of the last import.
#include "app/MainForm.h"

#include "browse/RowCountText.h"
#include "import/ImportCommand.h"

#include <QLabel>
#include <QStatusBar>

void TMainForm::buildStatusBar() {
    StatusBar1_ = new QStatusBar(this);
    StatusBar1_->setObjectName("StatusBar1");
    StatusBar1_->setFixedHeight(19);
    StatusBar1_->setSizeGripEnabled(true);
    // Panel 0 fits the version, panel 1 "1,000,000 transactions"; the receipt takes the rest.
    const QFontMetrics metrics(font());
    const int widths[3] = {metrics.horizontalAdvance("Version 10.10.10.10") + 12,
                           metrics.horizontalAdvance("1,000,000 transactions") + 12, 0};
    const char *texts[3] = {"Version", "", ""};
    for (int i = 0; i < 3; ++i) {
        statusPanels_[i] = new QLabel(texts[i], StatusBar1_);
        if (widths[i] > 0) statusPanels_[i]->setFixedWidth(widths[i]);
        statusPanels_[i]->setFrameShape(QFrame::StyledPanel);
        statusPanels_[i]->setFrameShadow(QFrame::Sunken);
        StatusBar1_->addWidget(statusPanels_[i], widths[i] > 0 ? 0 : 1);
    }
    // A long receipt is cut at the window's edge rather than widening the window; the whole
    // of it is in the panel's tool tip.
    statusPanels_[2]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setStatusBar(StatusBar1_);
}

QString TMainForm::statusPanelText(int panel) const {
    return panel >= 0 && panel < 3 ? statusPanels_[panel]->text() : QString();
}

void TMainForm::showRowCount(std::optional<int> count) {
    followRowCount(count);
    statusPanels_[2]->clear();
    statusPanels_[2]->setToolTip({});
}

void TMainForm::followRowCount(std::optional<int> count) {
    if (statusPanels_[1]) statusPanels_[1]->setText(count ? rowCountText(*count, services_.formats) : QString());
}

// The receipt stays until the next refresh or import.
void TMainForm::showImportReceipt(const ImportOutcome &outcome) {
    const ImportReceipt &receipt = outcome.receipt;
    const auto money = [this](double value) { return services_.formats.formatCurrency(value); };
    // The bar shows the sum a reader checks at a glance; the tool tip has every labelled line
    // with the full name of the file of rejected lines.
    const QString notKept = receipt.notKept > 0 ? QString(" + not kept %1").arg(receipt.notKept) : QString();
    const QString shown = QString("Read %1 = imported %2 + rejected %3 + blank %4%5 · Debits %6 · Credits %7 · Net %8")
                              .arg(receipt.linesRead)
                              .arg(receipt.imported)
                              .arg(receipt.rejected)
                              .arg(receipt.blank)
                              .arg(notKept, money(receipt.debits), money(receipt.credits), money(receipt.net));
    QStringList full;
    for (const ReceiptLine &line : receiptLines(receipt, money, receipt.errorFile))
        full << line.label + ": " + line.value;
    const QString prefix = outcome.status == ImportOutcome::Status::Imported ? QString() : "Table unchanged. ";
    statusPanels_[2]->setText(prefix + shown);
    statusPanels_[2]->setToolTip(prefix + full.join("\n"));
}
