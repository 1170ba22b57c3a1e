/*
 * Keeps the combo box in step with TwwKeyCombo through the table's view callbacks. Refilling and
 * re-selecting run under a signal blocker, so only a user's or program's own choice emits
 * entryChosen.
 */
#include "app/TwwKeyComboBox.h"

#include <QSignalBlocker>

TwwKeyComboBox::TwwKeyComboBox(TransactionTable &table, QWidget *parent)
    : QComboBox(parent), table_(table), rules_(table) {
    setEditable(false);
    setMaxVisibleItems(8);
    // A lone placeholder until the table first opens; connecting afterwards keeps its selection
    // from emitting a choice.
    addItem("Date");
    table_.attachView(this);
    connect(this, &QComboBox::currentTextChanged, this, &TwwKeyComboBox::entryChosen);
}

TwwKeyComboBox::~TwwKeyComboBox() { table_.detachView(this); }

void TwwKeyComboBox::tableActiveChanged(TransactionTable &, bool active) {
    // A closing table leaves the last entries shown.
    if (!active) return;
    rules_.rebuild();
    const QSignalBlocker quiet(this);
    clear();
    addItems(rules_.entries());
    setCurrentIndex(rules_.currentEntry());
}

void TwwKeyComboBox::tableDataChanged(TransactionTable &) { showCurrentEntry(); }

void TwwKeyComboBox::showCurrentEntry() {
    if (!table_.active()) return;
    const int entry = rules_.currentEntry();
    // An index already shown needs no change.
    if (entry == currentIndex()) return;
    const QSignalBlocker quiet(this);
    setCurrentIndex(entry);
}
