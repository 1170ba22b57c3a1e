/*
 * Adapts a TransactionTable to Qt's item model. The model registers itself as a view of the table,
 * and the table calls it back when it opens or closes, when its data changes, or when updates are
 * suspended. The row count and the current row are cached in rows_ and currentRow_, and refreshed
 * by reset or followCurrentRow. Cell values are read from the table by position on each data call.
 * The current record shows as a mark in the vertical header and is announced through
 * currentRowChanged, so the grid can move its selection.
 */
#include "app/TransactionGridModel.h"

#include "store/TransactionTable.h"

namespace {
// Marks the current row in the indicator column.
const QString CurrentRowMark = QStringLiteral("\u25B6");
}  // namespace

TransactionGridModel::TransactionGridModel(TransactionTable &table, QObject *parent)
    : QAbstractTableModel(parent), table_(table) {
    // columns_ is filled only here. The set of columns therefore follows the fields' visibility at
    // construction time.
    for (int i = 0; i < table.fieldCount(); ++i)
        if (table.field(i).visible()) columns_.push_back(i);
    table_.attachView(this);
    // A table that is already open needs its rows counted now. A closed table keeps zero rows
    // until tableActiveChanged arrives.
    if (table_.active()) reset();
}

TransactionGridModel::~TransactionGridModel() { table_.detachView(this); }

int TransactionGridModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : rows_; }

int TransactionGridModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant TransactionGridModel::data(const QModelIndex &index, int role) const {
    // While the table's views are suspended its rows may be changing under us; show nothing.
    if (!index.isValid() || !table_.active() || table_.controlsDisabled() || index.row() >= rows_) return {};
    const TableField &field = table_.field(fieldIndex(index.column()));
    switch (role) {
    case Qt::DisplayRole: return table_.displayText(table_.rowAt(index.row()), field.column());
    case Qt::TextAlignmentRole:
        // Money lines up on its decimal point.
        if (field.dataType() == FieldType::Currency) return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default: return {};
    }
}

QVariant TransactionGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        // Only the current row's header shows the mark; every other row header is an empty string.
        if (role == Qt::DisplayRole) return section == currentRow_ ? CurrentRowMark : QString();
        return {};
    }
    if (section < 0 || section >= columnCount()) return {};
    if (role == Qt::DisplayRole) return table_.field(fieldIndex(section)).displayLabel();
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags TransactionGridModel::flags(const QModelIndex &index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void TransactionGridModel::tableActiveChanged(TransactionTable &, bool) { reset(); }

void TransactionGridModel::tableDataChanged(TransactionTable &) {
    const int rows = table_.active() ? table_.recordCount() : 0;
    // A change in row count cannot be reported as a dataChanged range, so the whole model is reset
    // instead.
    if (rows != rows_) {
        reset();
        return;
    }
    // The same number of rows, perhaps in another order or filter: everything shown is read
    // again (only the visible cells are repainted).
    if (rows_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
    followCurrentRow();
}

void TransactionGridModel::tableUpdatesSuspended(TransactionTable &, bool suspended) {
    emit updatesSuspended(suspended);
}

void TransactionGridModel::reset() {
    beginResetModel();
    rows_ = table_.active() ? table_.recordCount() : 0;
    // currentRow_ is cleared inside the reset so that followCurrentRow afterwards sees a change
    // for any record number 0 or above. It then emits currentRowChanged even when that record is
    // the same as before the reset.
    currentRow_ = -1;
    endResetModel();
    followCurrentRow();
}

void TransactionGridModel::followCurrentRow() {
    // The current row is -1 both when the table is closed and when it has no rows.
    const int row = table_.active() && rows_ > 0 ? table_.recNo() : -1;
    if (row == currentRow_) return;
    const int previous = currentRow_;
    currentRow_ = row;
    // Unmarks the old row's header only when that row still lies within rows_.
    if (previous >= 0 && previous < rows_) emit headerDataChanged(Qt::Vertical, previous, previous);
    if (row >= 0) emit headerDataChanged(Qt::Vertical, row, row);
    emit currentRowChanged(row);
}
