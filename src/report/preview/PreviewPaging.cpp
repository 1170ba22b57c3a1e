/*
 * Moves the preview between pages by asking the report for one page at a time. It keeps the last
 * page received and calls the page callback after each one. The generating flag is set around
 * every report call, so a request made during one returns false.
 */
#include "report/preview/PreviewPaging.h"

#include "report/engine/TppReport.h"

#include <QScopedValueRollback>

void PreviewPaging::setReport(TppReport *report) {
    report_ = report;
    shown_.reset();
}

// Before any page, shownPageNo is 0, so firstPage requests page 1.
bool PreviewPaging::firstPage() { return shownPageNo() != 1 && request(1); }

bool PreviewPaging::priorPage() { return shown_ && shownPageNo() != 1 && request(shownPageNo() - 1); }

bool PreviewPaging::nextPage() {
    if (!shown_) return request(1);
    return !shown_->lastPage && request(shownPageNo() + 1);
}

bool PreviewPaging::lastPage() {
    if (shown_ && shown_->lastPage) return false;
    if (!report_ || generating_) return false;
    int count = 0;
    {
        // The rollback resets the flag even if pageCount throws, so later requests are not blocked
        // for good.
        const QScopedValueRollback busy(generating_, true);
        count = report_->pageCount();
    }
    return request(count);
}

bool PreviewPaging::gotoPage(int pageNo) { return (!shown_ || pageNo != shownPageNo()) && request(pageNo); }

bool PreviewPaging::regenerated() {
    if (generating_) return false;
    // Clearing the shown page first makes shownPageNo 0 while page 1 of the new run is being made.
    shown_.reset();
    return request(1);
}

// The engine answers page 1 for a number below 1 and the last page for one past the end.
bool PreviewPaging::request(int pageNo) {
    if (!report_ || generating_) return false;
    {
        const QScopedValueRollback busy(generating_, true);
        shown_ = report_->page(pageNo);
    }
    if (onPage_) onPage_();
    return true;
}
