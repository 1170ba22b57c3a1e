#pragma once
#include <QList>
#include <QString>

struct IndexDefinition;

class ReportControls;
class ReportDisplay;
class TppReport;
class TransactionTable;
class TwwFilterDialog;

// Every change of the report's criteria or options ends here: the Date and AcctName criteria
// are rewritten from the tool bar, the report is reshaped for Subtotal, Totals only and the
// sort order (and its chart set up), the filter is applied, the description is rewritten and
// the report regenerated. The window program and the companion program run this same code.
class ReportRefresh {
public:
    ReportRefresh(TransactionTable &table, TwwFilterDialog &filter, TppReport &report);
    // The tool bar it reads and where it shows its results; before the first run.
    void bind(ReportControls &controls, ReportDisplay &display);

    // Rebuilds the report from the tool bar and the filter.
    void run();
    // Rewrites the description strip and the report's title captions from the criteria.
    void describe();

    // An option or criterion of the tool bar changed (account, dates, Subtotal, Chart, sort
    // order): the change is marked and the report rebuilt, except while the window starts up.
    void optionChanged();
    // "Totals only" changed: Subtotal follows it and is greyed while it is on.
    void totalsOnlyChanged();

    // While the window starts up, option changes are only marked.
    void beginStartUp() { startingUp_ = true; }
    void endStartUp() { startingUp_ = false; }
    bool startingUp() const { return startingUp_; }

    // Whether the criteria changed since the advanced filter last caught up with them.
    bool criteriaChanged() const { return criteriaChanged_; }
    void markCriteriaChanged() { criteriaChanged_ = true; }
    // Before the advanced filter opens on the criteria in force: rebuilds the report when the
    // tool bar changed since, and clears the mark.
    void catchUp();

    // How many times the report was rebuilt.
    int runCount() const { return runCount_; }

    // The group field for an index name: the index's first key field; empty for a name the
    // list does not hold.
    static QString breakFieldForIndex(const QList<IndexDefinition> &indexes, const QString &indexName);

private:
    void rewriteToolbarCriteria();
    void shapeReport(bool totalsOnly, bool subtotal);
    void placeGrandTotal(bool totalsOnly);
    void chooseBreakField(bool subtotal);
    void setUpChart();
    void setCaption(const char *labelName, const QString &caption);

    ReportControls *controls_ = nullptr;
    ReportDisplay *display_ = nullptr;
    TransactionTable &table_;
    TwwFilterDialog &filter_;
    TppReport &report_;
    bool startingUp_ = false;
    bool criteriaChanged_ = false;
    int runCount_ = 0;
};
