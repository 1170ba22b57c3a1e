/*
 * Produces the pages that a print or export sends. A list of page numbers becomes a PageSource
 * that returns one page per call and nothing after the last. printPages wraps a source whose pages
 * are made ahead on another thread, adds a progress message for each page, and signals
 * cancellation by throwing PrintCancelled.
 */
#include "report/preview/PrintPages.h"

#include "core/MadeAhead.h"
#include "report/engine/TppDBPipeline.h"
#include "report/engine/TppReport.h"

#include <algorithm>
#include <memory>
#include <numeric>

QString printingMessage(int page, int pageCount, const QString &documentName, const QString &printerName) {
    // A count of zero or less is left out of the message.
    if (pageCount <= 0)
        return QString("Printing page %1 for report %2 on the %3").arg(page).arg(documentName, printerName);
    return QString("Printing page %1 of %2 for report %3 on the %4")
        .arg(page)
        .arg(pageCount)
        .arg(documentName, printerName);
}

std::vector<int> everyPage(TppReport &report) {
    // The numbers run from 1 to the page count; a negative count gives an empty list.
    std::vector<int> pages(std::size_t(std::max(0, report.pageCount())));
    std::iota(pages.begin(), pages.end(), 1);
    return pages;
}

PageSource pagesInOrder(TppReport &report, std::vector<int> pages) {
    // The report is held by reference and must outlive the source; next moves past each page
    // handed out.
    return [&report, pages = std::move(pages), next = std::size_t(0)]() mutable -> std::optional<TppPage> {
        if (next == pages.size()) return std::nullopt;
        return report.page(pages[next++]);
    };
}

PageSource pagesMadeAhead(TppReport &report, std::vector<int> pages) {
    constexpr std::size_t PagesAhead = 4;
    report.pageCount();  // counted here: making a page then reads what the count left and writes nothing shared
    const TppDBPipeline *pipeline = report.dataPipeline();
    const bool apart = pages.size() > 1 && !(pipeline && pipeline->closeDataSource);
    // Shared ownership lets the returned callable be copied while one MadeAhead keeps the state.
    auto ahead = std::make_shared<MadeAhead<TppPage>>(pagesInOrder(report, std::move(pages)), PagesAhead, apart);
    return [ahead] { return ahead->next(); };
}

PageSource printPages(TppReport &report, std::vector<int> pages, PrintProgress &progress, const QString &printerName) {
    // Read before the pages' thread starts.
    const int pageCount = report.pageCount();
    const QString documentName = report.printerSetup.documentName;
    // The list is copied before it is moved into the made-ahead source, so each progress message
    // can name its page number.
    auto list = std::make_shared<const std::vector<int>>(pages);
    auto next = std::make_shared<std::size_t>(0);
    PageSource made = pagesMadeAhead(report, std::move(pages));
    // Everything is captured by value except progress, which is held by reference and must outlive
    // the source.
    return [=, &progress]() -> std::optional<TppPage> {
        if (progress.cancelled()) throw PrintCancelled();
        if (*next == list->size()) return std::nullopt;
        const int pageNo = (*list)[(*next)++];
        progress.showMessage(printingMessage(pageNo, pageCount, documentName, printerName));
        // Cancellation is checked again after the message and before the page is taken.
        if (progress.cancelled()) throw PrintCancelled();
        // The page number shown and the page returned stay in step because both walk the same list
        // in order.
        return made();
    };
}
