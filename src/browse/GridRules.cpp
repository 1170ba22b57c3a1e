/*
 * Chooses the grid's index for a column title and the ink of a cell, each by plain text
 * comparison.
 */
#include "browse/GridRules.h"

QString indexForTitle(const QList<IndexDefinition> &indexes, const QString &fieldName) {
    for (const IndexDefinition &index : indexes)
        if (index.fields == fieldName || index.fields == fieldName + ";Date") return index.name;
    return {};
}

CellInk cellInk(const QString &fieldDisplayName, const QString &typeText, bool highlight) {
    // Highlight takes precedence over the red of a debit amount.
    if (highlight) return CellInk::Black;
    return fieldDisplayName == "Amount" && typeText == "debit" ? CellInk::Red : CellInk::Normal;
}
