#pragma once
#include "report/render/PageOutput.h"

#include <QString>
#include <vector>

class TppReport;

// "Printing page 3 of 7 for report Report on the Office" (without " of <count>" while the
// count is unknown, i.e. 0).
QString printingMessage(int page, int pageCount, const QString &documentName, const QString &printerName);

// What a print run tells the person watching it, and how they stop it.
class PrintProgress {
public:
    virtual ~PrintProgress() = default;
    virtual void showMessage(const QString &message) = 0;
    // True once the person asked to stop; window events are serviced while asking.
    virtual bool cancelled() = 0;
};

// Raised out of a page source when the person cancelled the run.
struct PrintCancelled {};

// The numbers of every page of the report, first to last.
std::vector<int> everyPage(TppReport &report);

// The listed pages of the report in order, each made when it is asked for.
PageSource pagesInOrder(TppReport &report, std::vector<int> pages);

// The listed pages of the report in order, made on a second thread a few pages ahead of the
// thread drawing them, so that making and drawing pages share two cores; a page's error comes
// out in that page's place. Until the source is gone nothing else may use the report. A single
// page, or a pipeline that closes its table after every page, is made on the calling thread.
PageSource pagesMadeAhead(TppReport &report, std::vector<int> pages);

// The listed pages of the report in order, made ahead as above; before each page the progress
// shows its message, and a cancel raises PrintCancelled. While the run lasts the progress box
// keeps the person away from the rest of the program, which leaves the report to the pages'
// thread.
PageSource printPages(TppReport &report, std::vector<int> pages, PrintProgress &progress, const QString &printerName);
