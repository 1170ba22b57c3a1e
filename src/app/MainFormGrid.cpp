// The "&Transactions" page: the grid over the table and its handlers.
#include "app/MainFormParts.h"

#include "browse/GridRules.h"

#include <QLayout>

// The grid is held by parts_->grid, has the Transactions page as its Qt parent and sits in that
// page's layout; it shows rows from the table that TransDB returns.
void TMainForm::buildGrid() {
    parts_->grid = std::make_unique<TransactionGrid>(TransDB(), TabSheet1_);
    TransactionGrid *grid = parts_->grid.get();
    grid->setObjectName("Transactions");
    TabSheet1_->layout()->addWidget(grid);
    // The grid asks this callback for each cell's ink. The answer depends on the column, the row's
    // Type text and whether the cell is highlighted.
    grid->setCellColours([this](int row, const TableField &field, bool highlight, QColor &ink) {
        TransactionsCalcCellColors(row, field, highlight, ink);
    });
    connect(grid, &TransactionGrid::titleClicked, this,
            [this](const QString &fieldName) { guarded([&] { TransactionsTitleButtonClick(fieldName); }); });
    wire(grid, &TransactionGrid::topRowChanged, &TMainForm::TransactionsTopRowChanged);
    wire(grid, &TransactionGrid::doubleClicked, &TMainForm::TransactionsDblClick);
}

void TMainForm::TransactionsCalcCellColors(int row, const TableField &Field, bool Highlight, QColor &ink) {
    // The row's Type text, the column's display label and the highlight flag together pick the
    // ink; a Normal result leaves ink as the grid passed it in.
    const QString type = TransDB().rowAt(row).text(TransactionSchema::Type);
    switch (cellInk(Field.displayLabel(), type, Highlight)) {
    case CellInk::Red: ink = QColor(255, 0, 0); break;
    case CellInk::Black: ink = QColor(0, 0, 0); break;
    case CellInk::Normal: break;
    }
}

// Repaints the visible cells after the top row moves, so the colours are worked out again for the
// rows now shown.
void TMainForm::TransactionsTopRowChanged() { parts_->grid->viewport()->update(); }

void TMainForm::TransactionsDblClick() {
    const char *origDesc = TransactionSchema::fields[TransactionSchema::OrigDesc].name;
    // With the table closed the prompt shows an empty text; otherwise it shows the current row's
    // original description.
    const QString text = TransDB().active() ? TransDB().fieldByName(origDesc).asString() : QString();
    prompt().tell(Prompt::Kind::Plain, text);
}

// Sorting by a title closes the table, which drops the advanced criteria; the refresh puts
// back only the account and the dates.
void TMainForm::TransactionsTitleButtonClick(const QString &AFieldName) {
    // An empty index name means no index matches the clicked title, so the table keeps its order;
    // the refresh still runs either way.
    const QString index = indexForTitle(TransDB().indexDefs(), AFieldName);
    if (!index.isEmpty()) TransDB().reopenInIndex(index);
    Button3Click();
}
