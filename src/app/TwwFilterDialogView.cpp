/*
 * Builds the read-only search summary dialog: a three-column table with one row per
 * SearchSummaryRow, and a centred OK button that accepts the dialog. Every size is given in design
 * pixels and converted through DesignScale, so the layout follows the screen's scale. showEvent
 * centres the dialog on the screen each time it is shown.
 */
#include "app/TwwFilterDialogView.h"

#include "app/DesignScale.h"
#include "app/DialogGlyphs.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>

TwwFilterDialogView::TwwFilterDialogView(const QList<SearchSummaryRow> &rows, QWidget *parent)
    : QDialog(parent), StringGrid1_(new QTableWidget(this)), OKButton_(new QPushButton("&OK", this)) {
    setObjectName("TwwFilterDialogView");
    setWindowTitle("Show Search Summary");
    setFont(designFont());
    const DesignScale at(this);
    // The dialog has a fixed size, so the grid and the button keep the positions computed below.
    setFixedSize(at(483), at(206));

    StringGrid1_->setObjectName("StringGrid1");
    StringGrid1_->setGeometry(at.rect(9, 9, 464, 154));
    StringGrid1_->setColumnCount(3);
    StringGrid1_->setHorizontalHeaderLabels({"Field", "Search Type", "Value"});
    // Starting widths in design pixels. They sum to 457, inside the grid's 464-pixel width. The
    // loop further down may widen them to fit long cell text.
    const int widths[3] = {120, 140, 197};
    for (int column = 0; column < 3; ++column) StringGrid1_->setColumnWidth(column, at(widths[column]));
    StringGrid1_->horizontalHeader()->setFixedHeight(at(18));
    StringGrid1_->horizontalHeader()->setHighlightSections(false);
    StringGrid1_->verticalHeader()->hide();
    StringGrid1_->verticalHeader()->setDefaultSectionSize(at(18));
    // Scroll bars only when the criteria do not fit, so that every one stays readable.
    StringGrid1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    StringGrid1_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    StringGrid1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1_->setSelectionMode(QAbstractItemView::NoSelection);
    StringGrid1_->setFocusPolicy(Qt::NoFocus);
    StringGrid1_->setShowGrid(true);
    StringGrid1_->setWordWrap(false);
    StringGrid1_->setStyleSheet("QTableWidget::item { color: black; background: white; padding: 0px 0px 0px 2px; }");

    // One table row per criterion. An empty list leaves only the column titles.
    StringGrid1_->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        const QString cells[3] = {rows[row].field, rows[row].searchType, rows[row].value};
        for (int column = 0; column < 3; ++column) {
            auto *item = new QTableWidgetItem(cells[column]);
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
            // The tooltip repeats the cell's full text.
            item->setToolTip(cells[column]);
            StringGrid1_->setItem(row, column, item);
        }
    }
    // A long value widens its column rather than being cut; the grid then scrolls sideways.
    for (int column = 0; column < 3; ++column)
        StringGrid1_->setColumnWidth(
            column, std::max(StringGrid1_->columnWidth(column),
                             static_cast<QAbstractItemView *>(StringGrid1_)->sizeHintForColumn(column)));

    OKButton_->setObjectName("OKButton");
    OKButton_->setIcon(DialogGlyphs::checkMark());
    OKButton_->setDefault(true);
    // The x value centres the 77-wide button in the fixed dialog width. The y value places it 9
    // design pixels below the grid; bottom() is the grid's last pixel row, hence the + 1.
    OKButton_->setGeometry((width() - at(77)) / 2, StringGrid1_->geometry().bottom() + 1 + at(9), at(77), at(27));
    connect(OKButton_, &QPushButton::clicked, this, &QDialog::accept);
}

void TwwFilterDialogView::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    centreOnScreen(this);
}
