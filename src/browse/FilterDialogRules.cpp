/*
 * Holds the filter dialog's state and rules without widgets: offered fields, the listed labels and
 * selection, the value and bound boxes, page, focus and button states. Criteria live in the
 * session's WorkingCriteria and are found by display label. Most events first commit the shown
 * field, validating number and date text and writing the boxes into a criterion. They then load
 * the newly selected field's criterion into the boxes. A refused commit moves page, focus and
 * selection back to the bad box and stops the event. open() must run before the events, since it
 * builds the offered fields the lookups use.
 */
#include "browse/FilterDialogRules.h"

#include "browse/FieldText.h"
#include "browse/TwwFilterDialog.h"
#include "core/Prompt.h"

#include <algorithm>

namespace {

const char *const NoCriteriaText = "You have not selected any search criteria";

TwwFilterMatchType matchTypeOf(FilterDialogRules::MatchItem item) {
    switch (item) {
    case FilterDialogRules::ExactMatch: return fdMatchExact;
    case FilterDialogRules::MatchAnywhere: return fdMatchAny;
    case FilterDialogRules::MatchAtBeginning: break;
    }
    return fdMatchStart;
}

FilterDialogRules::MatchItem matchItemOf(TwwFilterMatchType type) {
    switch (type) {
    case fdMatchExact: return FilterDialogRules::ExactMatch;
    case fdMatchAny: return FilterDialogRules::MatchAnywhere;
    default: return FilterDialogRules::MatchAtBeginning;  // also the default search type
    }
}

}  // namespace

// Currency and date fields both count, so they get number or date validation and open on the range
// page.
bool isNumericOrDate(FieldType type) { return type != FieldType::String; }

QStringList FilterDialogRules::fieldNames(std::initializer_list<TransactionSchema::Column> columns) {
    QStringList names;
    for (TransactionSchema::Column column : columns) names << TransactionSchema::fields[column].name;
    return names;
}

FilterDialogRules::FilterDialogRules(FilterDialogSession &session, const std::vector<FilterField> &tableFields,
                                     const LocaleFormats &formats, Prompt &prompt)
    : session_(session), tableFields_(tableFields), formats_(formats), prompt_(prompt) {}

const QList<TwwFieldInfo> &FilterDialogRules::workingCriteria() const { return session_.WorkingCriteria; }

// ---- opening ----

void FilterDialogRules::buildOfferedFields() {
    // Each SelectedFields entry is a field name, optionally followed by ';' and a label in which
    // '~' stands for a space. "Amount;Net~Amount" offers "Net Amount". Names missing from the
    // table are skipped, and a label already offered is skipped, so the first entry with that
    // label wins.
    offered_.clear();
    for (const QString &entry : SelectedFields) {
        const QString name = entry.section(';', 0, 0);
        const auto field = std::find_if(tableFields_.begin(), tableFields_.end(), [&](const FilterField &f) {
            return f.name.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (field == tableFields_.end()) continue;
        QString label = entry.contains(';') ? entry.section(';', 1) : field->displayLabel;
        label.replace('~', ' ');
        if (offered(label)) continue;
        offered_.push_back({field->name, label, field->type});
    }
}

void FilterDialogRules::open() {
    // The offered fields must exist before the list is filled. clickFieldOrder then applies SortBy
    // and refills the list for the current tab.
    buildOfferedFields();
    fillFieldList(true);
    clickFieldOrder(SortBy);
    // With no criteria, the default field is selected, or the first row if it is not listed. With
    // criteria, the dialog opens on the searched-fields tab at its first row.
    if (session_.WorkingCriteria.isEmpty()) {
        selectLabel(labelOfField(DefaultField));
        if (selectedRow_ < 0 && !listLabels_.isEmpty()) selectedRow_ = 0;
    } else {
        changeFieldTab(SearchedFields);
        selectedRow_ = listLabels_.isEmpty() ? -1 : 0;
    }
    showField(true);
    choosePage();
    focusShownEditor();
}

// Resets the change flag once opening is done, so only later edits set it.
void FilterDialogRules::finishOpening() { session_.WorkingListChanged = false; }

// Prefers the offered label, then the table's display label, comparing names without case. It
// falls back to the name itself.
QString FilterDialogRules::labelOfField(const QString &name) const {
    for (const Offered &field : offered_)
        if (field.name.compare(name, Qt::CaseInsensitive) == 0) return field.label;
    for (const FilterField &field : tableFields_)
        if (field.name.compare(name, Qt::CaseInsensitive) == 0) return field.displayLabel;
    return name;
}

// With all false, only labels that have a criterion are listed. stable_sort keeps SelectedFields
// order among labels that are equal apart from case. The selection is reset to -1, so callers must
// reselect.
void FilterDialogRules::fillFieldList(bool all) {
    std::vector<const Offered *> order;
    for (const Offered &field : offered_) order.push_back(&field);
    if (order_ == Alphabetic)
        std::stable_sort(order.begin(), order.end(), [](const Offered *a, const Offered *b) {
            return a->label.compare(b->label, Qt::CaseInsensitive) < 0;
        });
    listLabels_.clear();
    for (const Offered *field : order)
        if ((all || criterionFor(field->label)) && !listLabels_.contains(field->label)) listLabels_ << field->label;
    selectedRow_ = -1;
}

// ---- events ----

bool FilterDialogRules::clickField(int row) {
    // A row outside the list is ignored and reported as handled.
    if (row < 0 || row >= listLabels_.size()) return true;
    selectedRow_ = row;
    // On refusal, refuse() has already moved the selection back to the field in error.
    if (!commitAndShow(true)) return false;
    choosePage();
    focusList();
    return true;
}

void FilterDialogRules::clickFieldOrder(FieldOrder order) {
    // Reordering commits nothing. The selection is found again by label, and shownLabel_ follows
    // it only when it was found.
    const QString keep = selectedLabel();
    order_ = order;
    fillFieldList(fieldTab_ == AllFields);
    selectLabel(keep);
    focusList();
    if (selectedRow_ >= 0) shownLabel_ = listLabels_[selectedRow_];
}

bool FilterDialogRules::changeFieldTab(FieldTab tab) {
    if (tab == fieldTab_) return true;
    // The commit comes first, so a criterion just typed counts when checking whether the searched
    // tab has anything to list.
    if (!commitAndShow(false)) return false;
    if (tab == SearchedFields && session_.WorkingCriteria.isEmpty()) {
        prompt_.tell(Prompt::Kind::Information, NoCriteriaText);
        return false;
    }
    const QString keep = selectedLabel();
    fieldTab_ = tab;
    fillFieldList(tab == AllFields);
    selectLabel(keep);
    focusList();
    // Cleared so that, if showField finds no row, no later commit writes the boxes into a field
    // that is no longer shown.
    shownLabel_.reset();
    choosePage();
    showField(true);
    return true;
}

// The page changes first, so the criterion is stored as the kind of the page now shown.
bool FilterDialogRules::changePage(Page page) {
    if (page == page_) return true;
    page_ = page;
    if (!commitAndShow(false)) return false;
    // After the commit, showField has reloaded the boxes; focus goes to the first box of the new
    // page.
    focus_ = page_ == ValuePage ? Focus::ValueBox : Focus::MinBox;
    selectText_ = false;
    return true;
}

void FilterDialogRules::editValue(const QString &text) { setBox(value_, text); }
void FilterDialogRules::editMin(const QString &text) { setBox(min_, text); }
void FilterDialogRules::editMax(const QString &text) { setBox(max_, text); }

void FilterDialogRules::newSearch() {
    session_.WorkingCriteria.clear();
    session_.WorkingListChanged = true;
    // The boxes are emptied before the tab change, so the commit inside changeFieldTab finds
    // nothing to store. If the tab is already AllFields, changeFieldTab returns at once.
    setBox(value_, {});
    setBox(min_, {});
    setBox(max_, {});
    clearSearchEnabled_ = false;
    matchItem_ = MatchAtBeginning;
    changeFieldTab(AllFields);
}

bool FilterDialogRules::viewSummary() {
    // Commits first, so the summary includes the field being edited.
    if (!commitAndShow(false)) return false;
    if (session_.WorkingCriteria.isEmpty()) {
        prompt_.tell(Prompt::Kind::Information, NoCriteriaText);
        return false;
    }
    return true;
}

// Closing is allowed only when the shown field's boxes pass validation.
bool FilterDialogRules::closeQuery() { return commitAndShow(true); }

// In the field list, only Delete on the searched-fields tab is handled. In an editor, arrows and
// paging move the selection, while Alt with Up or Down leaves it. From row 5, with 10 visible rows
// in a 12-row list, PageDown gives min(15, 11) = 11. The result is false when the row does not
// change.
bool FilterDialogRules::keyDown(Key key, bool alt, int visibleRows) {
    if (focus_ == Focus::FieldList) {
        if (key != Key::Delete || fieldTab_ != SearchedFields) return false;
        deleteSelectedCriterion();
        return true;
    }
    if (listLabels_.isEmpty()) return false;
    const int last = int(listLabels_.size()) - 1;
    // No selection counts as row 0.
    const int from = std::max(selectedRow_, 0);
    const int page = std::max(visibleRows, 1);
    int to = from;
    switch (key) {
    case Key::PageDown: to = std::min(from + page, last); break;
    case Key::PageUp: to = std::max(from - page, 0); break;
    case Key::Down: to = alt ? from : std::min(from + 1, last); break;
    case Key::Up: to = alt ? from : std::max(from - 1, 0); break;
    default: return false;
    }
    if (to == selectedRow_) return false;
    selectedRow_ = to;
    // The move is reported as handled even if the commit is refused; refuse() has then put the
    // selection back on the invalid field.
    if (commitAndShow(true)) {
        choosePage();
        focusShownEditor();
    }
    return true;
}

void FilterDialogRules::deleteSelectedCriterion() {
    // Storing fdMatchNone with an empty value removes the criterion, because storeFieldCriterion
    // deletes an existing non-range criterion whose value is empty.
    if (selectedRow_ >= 0) storeFieldCriterion(listLabels_[selectedRow_], fdMatchNone, {}, {}, {}, false, false);
    fillFieldList(false);
    selectedRow_ = listLabels_.isEmpty() ? -1 : 0;
    shownLabel_.reset();
    if (listLabels_.isEmpty()) {
        // Nothing is left to show: the editors must not keep the deleted criterion.
        criteriaCaption_.clear();
        setBox(value_, {});
        setBox(min_, {});
        setBox(max_, {});
    }
    showField(true);
    choosePage();
    updateButtons();
    focusList();
}

// ---- committing and showing ----

bool FilterDialogRules::commitAndShow(bool fresh) {
    // fresh lets showField also clear the boxes of the other page; false keeps them, so a page
    // switch does not lose typed bounds or values.
    if (!commitField()) return false;
    showField(fresh);
    return true;
}

bool FilterDialogRules::commitField() {
    // Nothing is shown yet, so there is nothing to commit.
    if (!shownLabel_) return true;
    const QString label = *shownLabel_;
    // Invalid number or date text stops the commit and leaves the user on the box in error.
    if (const Offered *field = offered(label); field && !checkEditors(*field)) return false;
    // Only when active_ is set are the boxes written. The page decides between a range and the
    // chosen match type.
    if (active_)
        storeFieldCriterion(label, page_ == RangePage ? fdMatchRange : matchTypeOf(matchItem_), min_, max_, value_,
                            caseSensitive_, nonMatching_);
    clearSearchEnabled_ = !session_.WorkingCriteria.isEmpty();
    return true;
}

bool FilterDialogRules::checkEditors(const Offered &field) {
    // Text fields take any text. The value box is checked before min, and min before max; the
    // first failure moves page and focus there.
    if (!isNumericOrDate(field.type)) return true;
    if (!validValueBox(value_, field.type)) {
        refuse(Focus::ValueBox, ValuePage);
        return false;
    }
    for (auto [text, box] : {std::pair{&min_, Focus::MinBox}, std::pair{&max_, Focus::MaxBox}}) {
        if (!text->trimmed().isEmpty() && !validNumberOrDate(*text, field.type)) {
            refuse(box, RangePage);
            return false;
        }
    }
    return true;
}

// A value of a numeric or date field is numbers (or dates) joined by the or-word; the null
// word stands for an empty field.
bool FilterDialogRules::validValueBox(const QString &text, FieldType type) const {
    // Empty text is valid and sets no value criterion. Parts are split on the or-word with one
    // space on each side, ignoring case. An empty part, as from two or-words in a row, is refused.
    if (text.trimmed().isEmpty()) return true;
    const QString orWord = ' ' + FieldOperators.OrChar + ' ';
    for (const QString &part : text.split(orWord, Qt::KeepEmptyParts, Qt::CaseInsensitive)) {
        const QString term = part.trimmed();
        if (term.compare(FieldOperators.NullChar, Qt::CaseInsensitive) == 0) continue;
        if (term.isEmpty() || !validNumberOrDate(term, type)) return false;
    }
    return true;
}

// String fields accept any text here.
bool FilterDialogRules::validNumberOrDate(const QString &text, FieldType type) const {
    switch (type) {
    case FieldType::Currency: return formats_.parseGeneralNumber(text).has_value();
    case FieldType::Date: return formats_.parseShortDate(text).has_value();
    case FieldType::String: break;
    }
    return true;
}

// Shows the page and box holding the bad text with its text selected, and moves the list selection
// back to the shown field.
void FilterDialogRules::refuse(Focus box, Page page) {
    page_ = page;
    focus_ = box;
    selectText_ = true;
    selectLabel(*shownLabel_);
}

// Loads the selected field's criterion into the boxes. A range fills the bounds and empties the
// value box only when fresh; a value criterion does the reverse. With no criterion, all three
// boxes are emptied. OnSelectField, when set, can fill the mask and choices for the field.
void FilterDialogRules::showField(bool fresh) {
    if (selectedRow_ < 0 || selectedRow_ >= listLabels_.size()) return;
    const QString label = listLabels_[selectedRow_];
    shownLabel_ = label;
    criteriaCaption_ = label;
    const Offered *field = offered(label);
    const TwwFieldInfo *found = criterionFor(label);
    const TwwFieldInfo criterion = found ? *found : TwwFieldInfo{};
    const TwwFilterMatchType type = found ? criterion.MatchType : fdMatchNone;
    caseSensitive_ = found && criterion.CaseSensitive;
    nonMatching_ = found && criterion.NonMatching;
    matchItem_ = matchItemOf(type);
    if (type == fdMatchNone) {
        setBox(value_, {});
        setBox(min_, {});
        setBox(max_, {});
    } else if (type == fdMatchRange) {
        setBox(min_, criterion.MinValue);
        setBox(max_, criterion.MaxValue);
        if (fresh) setBox(value_, {});
    } else {
        setBox(value_, criterion.FilterValue);
        if (fresh) {
            setBox(min_, {});
            setBox(max_, {});
        }
    }
    shownIsNumeric_ = field && isNumericOrDate(field->type);
    // Numbers and dates are shown as exact match, whatever match type is stored.
    if (shownIsNumeric_) matchItem_ = ExactMatch;
    pictureMask_.clear();
    valueChoices_.clear();
    if (OnSelectField && field) OnSelectField(field->name, pictureMask_, valueChoices_);
}

void FilterDialogRules::storeFieldCriterion(const QString &label, TwwFilterMatchType type, const QString &min,
                                            const QString &max, const QString &value, bool caseSensitive,
                                            bool nonMatching) {
    // Criteria are found by display label. An existing criterion whose edited part is emptied is
    // removed, even if its other page's parts hold text. An unchanged one leaves
    // WorkingListChanged alone. A new one is added unless value, min and max are all empty.
    QList<TwwFieldInfo> &working = session_.WorkingCriteria;
    const bool range = type == fdMatchRange;
    // A range keeps the value parts of the criterion, a value keeps the bounds.
    auto edited = [&](TwwFieldInfo criterion) {
        criterion.MatchType = type;
        if (range) {
            criterion.MinValue = min;
            criterion.MaxValue = max;
        } else {
            criterion.FilterValue = value;
            criterion.CaseSensitive = caseSensitive;
            criterion.NonMatching = nonMatching;
        }
        return criterion;
    };
    const qsizetype at = indexOfCriterion(label);
    if (at >= 0) {
        const bool emptied = range ? min.isEmpty() && max.isEmpty() : value.isEmpty();
        const TwwFieldInfo changed = edited(working[at]);
        // Equality is TwwFieldInfo's operator==, so any difference in the edited fields counts as
        // a change.
        if (!emptied && changed == working[at]) return;
        if (emptied) working.removeAt(at);
        else working[at] = changed;
    } else {
        if (value.isEmpty() && min.isEmpty() && max.isEmpty()) return;
        TwwFieldInfo added;
        added.DisplayLabel = label;
        working << edited(added);
    }
    session_.WorkingListChanged = true;
}

void FilterDialogRules::choosePage() {
    // A field with a criterion opens on the page of its kind. Otherwise, numeric and date fields
    // open on the range page and text fields on the value page.
    if (listLabels_.isEmpty()) return;
    if (selectedRow_ < 0) selectedRow_ = 0;
    const QString &label = listLabels_[selectedRow_];
    if (const TwwFieldInfo *criterion = criterionFor(label)) {
        page_ = criterion->MatchType == fdMatchRange ? RangePage : ValuePage;
        return;
    }
    const Offered *field = offered(label);
    page_ = field && isNumericOrDate(field->type) ? RangePage : ValuePage;
}

// ---- editors and buttons ----

// Any change of a box's text counts as an edit, also when a field's criterion is loaded.
void FilterDialogRules::setBox(QString &box, const QString &text) {
    // Setting the same text is not an edit, so okEnabled_ stays as it is.
    if (box == text) return;
    box = text;
    okEnabled_ = true;
    updateButtons();
}

void FilterDialogRules::updateButtons() {
    // Clear Search is enabled while any criterion exists or any box holds text.
    clearSearchEnabled_ =
        !session_.WorkingCriteria.isEmpty() || !value_.isEmpty() || !min_.isEmpty() || !max_.isEmpty();
}

void FilterDialogRules::focusList() {
    focus_ = Focus::FieldList;
    selectText_ = false;
}

void FilterDialogRules::focusShownEditor() {
    focus_ = page_ == ValuePage ? Focus::ValueBox : Focus::MinBox;
    // The editor gets focus with its text selected.
    selectText_ = true;
}

// ---- lookups ----

QString FilterDialogRules::selectedLabel() const {
    return selectedRow_ >= 0 && selectedRow_ < listLabels_.size() ? listLabels_[selectedRow_] : QString();
}

void FilterDialogRules::selectLabel(const QString &label) {
    // Matching uses sameDisplayLabel. When no row matches, the selection stays -1.
    selectedRow_ = -1;
    for (int row = 0; row < listLabels_.size(); ++row)
        if (sameDisplayLabel(listLabels_[row], label)) {
            selectedRow_ = row;
            return;
        }
}

const FilterDialogRules::Offered *FilterDialogRules::offered(const QString &label) const {
    for (const Offered &field : offered_)
        if (sameDisplayLabel(field.label, label)) return &field;
    return nullptr;
}

qsizetype FilterDialogRules::indexOfCriterion(const QString &label) const {
    const QList<TwwFieldInfo> &working = session_.WorkingCriteria;
    // The first criterion with a matching label wins.
    for (qsizetype i = 0; i < working.size(); ++i)
        if (sameDisplayLabel(working[i].DisplayLabel, label)) return i;
    return -1;
}

const TwwFieldInfo *FilterDialogRules::criterionFor(const QString &label) const {
    const qsizetype at = indexOfCriterion(label);
    // The pointer points into WorkingCriteria and may be invalidated once that list changes.
    return at >= 0 ? &session_.WorkingCriteria[at] : nullptr;
}
