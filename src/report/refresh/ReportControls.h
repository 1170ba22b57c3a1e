#pragma once
#include "browse/AccountList.h"

#include <QString>
#include <optional>

// The criteria tool bar as the report refresh reads and writes it. The window's tool bar is
// one; the companion program and the tests keep plain values (PlainReportControls).
class ReportControls {
public:
    virtual ~ReportControls() = default;

    // The date pickers' shown texts, empty when no date. Writing a text runs the picker's
    // change handling only when the text actually changes.
    virtual QString startDateText() const = 0;
    virtual void setStartDateText(const QString &text) = 0;
    virtual QString endDateText() const = 0;
    virtual void setEndDateText(const QString &text) = 0;

    // The account chooser: entry 0 is AllAccounts.
    virtual int accountIndex() const = 0;
    virtual QString accountText() const = 0;
    virtual void setAccountText(const QString &text) = 0;

    // "Totals only" and "Subtotal". Setting Subtotal never runs its click handling by
    // itself; the refresh does that where it must.
    virtual bool totalsOnly() const = 0;
    virtual bool subtotal() const = 0;
    virtual void setSubtotal(bool checked) = 0;
    virtual void setSubtotalEnabled(bool enabled) = 0;
    // "Chart": chart pages after the grand total.
    virtual bool chart() const = 0;
};

// Where the refresh shows what it made: the window's description strip, preview, pages and
// status bar.
class ReportDisplay {
public:
    virtual ~ReportDisplay() = default;

    // The strip above the preview.
    virtual void setDescription(const QString &text) = 0;

    // After a regeneration: the preview shows page 1 (nothing when it already does).
    virtual void showFirstPage() {}
    // With no rows left: when the Report page is showing, switch to the Transactions page
    // and back, so that the preview repaints its blank page.
    virtual void revisitReportPage() {}
    // At the end of every refresh: how many transactions pass the criteria (none when the
    // table is closed).
    virtual void showRowCount(std::optional<int> count) { Q_UNUSED(count); }
};

// The controls and the description as values, for the companion program and the tests.
class PlainReportControls : public ReportControls, public ReportDisplay {
public:
    QString startDate, endDate;
    int account = 0;
    QString accountShown = AllAccounts;
    bool totals = false;
    bool subtotals = false;
    bool subtotalEnabled = true;
    bool charts = false;
    QString description;

    QString startDateText() const override { return startDate; }
    void setStartDateText(const QString &text) override { startDate = text; }
    QString endDateText() const override { return endDate; }
    void setEndDateText(const QString &text) override { endDate = text; }
    int accountIndex() const override { return account; }
    QString accountText() const override { return accountShown; }
    void setAccountText(const QString &text) override { accountShown = text; }
    bool totalsOnly() const override { return totals; }
    bool subtotal() const override { return subtotals; }
    void setSubtotal(bool checked) override { subtotals = checked; }
    void setSubtotalEnabled(bool enabled) override { subtotalEnabled = enabled; }
    bool chart() const override { return charts; }
    void setDescription(const QString &text) override { description = text; }
};
