#pragma once
#include "app/ErrorBox.h"

#include "app/preview/TppViewer.h"

#include <QPointer>
#include <QToolBar>
#include <functional>

class QKeyEvent;
class QLineEdit;
class QMenu;
class QToolButton;

// The report tool bar: "Print Report", the preview's zoom and paging controls bound to the
// viewer, and the "Advanced Filter" button with the saved filters as its drop-down menu.
class PreviewToolbar : public QToolBar {
public:
    struct Actions {
        std::function<void()> print;           // "Print Report"
        std::function<void()> advancedFilter;  // the button's own part
    };

    PreviewToolbar(QMenu *savedFilters, const ErrorBox &errorBox, Actions actions, QWidget *parent);
    // The viewer may outlive the bar (the window's pages go after its parts): it stops
    // telling the bar of its pages.
    ~PreviewToolbar() override;

    // The preview the controls act on and follow.
    void bind(TppViewer *viewer);

    QToolButton *ToolbarButton2() const { return ToolbarButton2_; }
    QToolButton *spbPreviewWhole() const { return spbPreviewWhole_; }
    QToolButton *spbPreviewWidth() const { return spbPreviewWidth_; }
    QToolButton *spbPreview100Percent() const { return spbPreview100Percent_; }
    QToolButton *spbPreviewFirst() const { return spbPreviewFirst_; }
    QToolButton *spbPreviewPrior() const { return spbPreviewPrior_; }
    QLineEdit *mskPreviewPage() const { return mskPreviewPage_; }
    QToolButton *spbPreviewNext() const { return spbPreviewNext_; }
    QToolButton *spbPreviewLast() const { return spbPreviewLast_; }
    QLineEdit *mskPreviewPercentage() const { return mskPreviewPercentage_; }
    QToolButton *AdvFilterBtn() const { return AdvFilterBtn_; }

    // The zoom buttons.
    void zoomWholePage();
    void zoomPageWidth();
    void zoomHundredPercent();
    // Enter in the page box goes to its page; in the percentage box sets its zoom.
    void pageBoxKey(QKeyEvent *event);
    void percentageBoxKey(QKeyEvent *event);
    // The preview turned a page or zoomed: the boxes show where it is now.
    void followPage();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildPrintButton();
    void buildPreviewButtons();
    void buildAdvancedFilterButton(QMenu *savedFilters);
    void wire();
    void showZoom();

    const ErrorBox &errorBox_;
    Actions actions_;
    QPointer<TppViewer> viewer_;

    QToolButton *ToolbarButton2_ = nullptr;
    QToolButton *spbPreviewWhole_ = nullptr;
    QToolButton *spbPreviewWidth_ = nullptr;
    QToolButton *spbPreview100Percent_ = nullptr;
    QToolButton *spbPreviewFirst_ = nullptr;
    QToolButton *spbPreviewPrior_ = nullptr;
    QLineEdit *mskPreviewPage_ = nullptr;
    QToolButton *spbPreviewNext_ = nullptr;
    QToolButton *spbPreviewLast_ = nullptr;
    QLineEdit *mskPreviewPercentage_ = nullptr;
    QToolButton *AdvFilterBtn_ = nullptr;
};
