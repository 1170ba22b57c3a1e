/*
 * Turns the filter's criteria list into the three description texts and copies the Date and
 * AcctName entries back into the tool bar's pickers and chooser. describeCriteria walks the list
 * in order and sends each entry to one of three helpers by field name. Date and AcctName fill
 * their own text, and every other field appends a clause to the filter text.
 */
#include "report/refresh/ReportDescription.h"

#include "browse/AccountList.h"
#include "report/refresh/ReportControls.h"
#include "store/TransactionSchema.h"

using namespace TransactionSchema;

namespace {

void describeDate(const TwwFieldInfo &entry, ReportDescriptionTexts &texts, ReportControls &controls) {
    // An exact date sets both pickers to the one value. Any other type sets them to the entry's
    // bounds, but only a range writes the dates text, as "min - max".
    if (entry.MatchType == fdMatchExact) {
        texts.dates = entry.FilterValue;
        controls.setStartDateText(entry.FilterValue);
        controls.setEndDateText(entry.FilterValue);
    } else {
        if (entry.MatchType == fdMatchRange) texts.dates = entry.MinValue + " - " + entry.MaxValue;
        controls.setStartDateText(entry.MinValue);
        controls.setEndDateText(entry.MaxValue);
    }
    if (entry.NonMatching) texts.dates = "NOT " + texts.dates;
}

void describeAccount(const TwwFieldInfo &entry, ReportDescriptionTexts &texts, ReportControls &controls) {
    // The chooser gets the value whatever the match type; a type not listed below leaves the
    // accounts text as it was.
    controls.setAccountText(entry.FilterValue);
    switch (entry.MatchType) {
    case fdMatchExact: texts.accounts = entry.FilterValue; break;
    case fdMatchAny: texts.accounts = "..." + entry.FilterValue + "..."; break;
    case fdMatchStart: texts.accounts = entry.FilterValue + "..."; break;
    default: break;
    }
    if (entry.NonMatching) texts.accounts = "NOT " + texts.accounts;
}

// The quoting differs per match type on purpose: it is the wording users know.
void describeOther(const TwwFieldInfo &entry, QString &filter) {
    // The first clause opens with " where " and later ones join with " and ", so two entries give
    // " where A = 'x' and B = y...".
    filter += filter.isEmpty() ? " where " : " and ";
    const QString &field = entry.FieldName;
    switch (entry.MatchType) {
    case fdMatchExact: filter += field + " = '" + entry.FilterValue + "'"; break;
    case fdMatchAny: filter += field + " = ...'" + entry.FilterValue + "..."; break;
    case fdMatchStart: filter += field + " = " + entry.FilterValue + "..."; break;
    case fdMatchRange: filter += field + " is >= '" + entry.MinValue + "' and <= '" + entry.MaxValue + "'"; break;
    default: break;
    }
    if (entry.NonMatching) filter = "NOT " + filter;
}

}  // namespace

ReportDescriptionTexts describeCriteria(const QList<TwwFieldInfo> &criteria, ReportControls &controls) {
    ReportDescriptionTexts texts;
    for (const TwwFieldInfo &entry : criteria) {
        if (entry.FieldName == fields[Date].name) describeDate(entry, texts, controls);
        else if (entry.FieldName == fields[AcctName].name) describeAccount(entry, texts, controls);
        else describeOther(entry, texts.filter);
    }
    // With no account entry, the text reads AllAccounts, the same as chooser entry 0.
    if (texts.accounts.isEmpty()) texts.accounts = AllAccounts;
    return texts;
}
