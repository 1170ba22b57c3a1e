/*
 * Turns the criteria into the rows of the search summary, one per criterion in list order. Each
 * row gives the label, the search type and the value. Value types show the filter value, prefixed
 * by NOT when the criterion is non-matching; a range shows its non-empty bounds.
 */
#include "browse/SearchSummary.h"

namespace {

QString valueText(const TwwFieldInfo &criterion, const TwwFieldOperators &operators) {
    if (!criterion.NonMatching) return criterion.FilterValue;
    // The parentheses show that the NOT covers all the joined terms, e.g. "NOT (red or blue)"
    // rather than "NOT red or blue".
    if (hasOperatorWord(criterion.FilterValue, operators)) return "NOT (" + criterion.FilterValue + ")";
    return "NOT " + criterion.FilterValue;
}

QString rangeText(const TwwFieldInfo &criterion) {
    QStringList bounds;
    if (!criterion.MinValue.isEmpty()) bounds << ">=" + criterion.MinValue;
    if (!criterion.MaxValue.isEmpty()) bounds << "<=" + criterion.MaxValue;
    return bounds.join(", ");
}

SearchSummaryRow rowFor(const TwwFieldInfo &criterion, const TwwFieldOperators &operators) {
    const QString &label = criterion.DisplayLabel;
    switch (criterion.MatchType) {
    case fdMatchExact: return {label, "Exact Match", valueText(criterion, operators)};
    case fdMatchStart: return {label, "Partial Match at Beginning", valueText(criterion, operators)};
    case fdMatchAny: return {label, "Partial Match Anywhere", valueText(criterion, operators)};
    case fdMatchRange: return {label, "By Range", rangeText(criterion)};
    // fdMatchEnd and fdMatchNone have no wording here; each still adds a row, with every part
    // empty.
    default: return {};
    }
}

}  // namespace

QList<SearchSummaryRow> searchSummary(const QList<TwwFieldInfo> &criteria, const TwwFieldOperators &operators) {
    QList<SearchSummaryRow> rows;
    for (const TwwFieldInfo &criterion : criteria) rows << rowFor(criterion, operators);
    return rows;
}
