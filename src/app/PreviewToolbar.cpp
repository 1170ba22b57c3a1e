/*
 * Builds the report tool bar: the print button, the zoom toggles, the paging buttons, the page and
 * percentage boxes and the advanced filter button. It then wires them to the caller's actions and
 * to the viewer given by bind, and every handler runs through the error box. The viewer reports
 * page changes through its OnPageChange callback, which refills both boxes. The zoom buttons set
 * the viewer's zoom, and showZoom then brings the checks back in line with signals blocked. Key
 * presses in the two boxes reach the bar through its event filter. bind must come before any
 * paging or zoom control is used, because their handlers call through viewer_.
 */
#include "app/PreviewToolbar.h"

#include "app/DropDownKeys.h"
#include "app/GuardedConnect.h"
#include "app/ToolbarGlyphs.h"
#include "app/ToolbarParts.h"
#include "report/preview/PreviewBoxes.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolButton>

PreviewToolbar::PreviewToolbar(QMenu *savedFilters, const ErrorBox &errorBox, Actions actions, QWidget *parent)
    : QToolBar(parent), errorBox_(errorBox), actions_(std::move(actions)) {
    // The build calls set the left-to-right order of the controls, and wire comes last because it
    // needs every control to exist.
    nameToolbar(this, "Toolbar3");
    buildPrintButton();
    addSeparator();
    buildPreviewButtons();
    addSeparator();
    buildAdvancedFilterButton(savedFilters);
    wire();
}

PreviewToolbar::~PreviewToolbar() {
    // The QPointer is null once the viewer is gone. Otherwise the callback, which captures this,
    // is cleared so the viewer cannot call into a destroyed bar.
    if (viewer_) viewer_->OnPageChange = nullptr;
}

void PreviewToolbar::buildPrintButton() {
    ToolbarButton2_ = new QToolButton(this);
    ToolbarButton2_->setObjectName("ToolbarButton2");
    ToolbarButton2_->setText("&Print Report");
    ToolbarButton2_->setIcon(ToolbarGlyphs::printer());
    ToolbarButton2_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ToolbarButton2_->setAutoRaise(true);
    ToolbarButton2_->setFixedSize(110, 22);
    addWidget(ToolbarButton2_);
}

void PreviewToolbar::buildPreviewButtons() {
    spbPreviewWhole_ = speedButton(this, "spbPreviewWhole", "Whole Page", ToolbarGlyphs::wholePage());
    spbPreviewWidth_ = speedButton(this, "spbPreviewWidth", "Page Width", ToolbarGlyphs::pageWidth());
    spbPreview100Percent_ = speedButton(this, "spbPreview100Percent", "100 %", ToolbarGlyphs::hundredPercent());
    // One zoom button down at most, the one of the preview's zoom; a typed percentage leaves
    // all of them up. The handlers set them back (showZoom) after any flip of a check.
    for (QToolButton *button : {spbPreviewWhole_, spbPreviewWidth_, spbPreview100Percent_}) button->setCheckable(true);
    // Page width starts checked. No handler runs here because the toggled signals are connected
    // later, in wire.
    spbPreviewWidth_->setChecked(true);
    addSeparator();
    spbPreviewFirst_ = speedButton(this, "spbPreviewFirst", "First Page", ToolbarGlyphs::firstPage());
    spbPreviewPrior_ = speedButton(this, "spbPreviewPrior", "Prior Page", ToolbarGlyphs::priorPage());
    mskPreviewPage_ = maskedEdit(this, "mskPreviewPage", "99999; ", "88888");
    spbPreviewNext_ = speedButton(this, "spbPreviewNext", "Next Page", ToolbarGlyphs::nextPage());
    spbPreviewLast_ = speedButton(this, "spbPreviewLast", "Last Page", ToolbarGlyphs::lastPage());
    mskPreviewPercentage_ = maskedEdit(this, "mskPreviewPercentage", "999 %; ", "888 %");
}

void PreviewToolbar::buildAdvancedFilterButton(QMenu *savedFilters) {
    AdvFilterBtn_ = new QToolButton(this);
    AdvFilterBtn_->setObjectName("AdvFilterBtn");
    AdvFilterBtn_->setText("Advanced Filter");
    AdvFilterBtn_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // MenuButtonPopup splits the button: its main part emits clicked, which runs the
    // advancedFilter action, and its arrow drops the saved filters menu.
    AdvFilterBtn_->setPopupMode(QToolButton::MenuButtonPopup);
    AdvFilterBtn_->setMenu(savedFilters);
    dropDownOnKeys(AdvFilterBtn_);
    AdvFilterBtn_->setAutoRaise(true);
    AdvFilterBtn_->setMinimumWidth(107);
    addWidget(AdvFilterBtn_);
}

void PreviewToolbar::wire() {
    connectGuarded(ToolbarButton2_, &QToolButton::clicked, this, errorBox_, [this] { actions_.print(); });
    // A zoom button answers every flip of its check, not only a click: a screen reader's
    // "toggle" flips it without clicking. showZoom sets them back quietly.
    connectGuarded(spbPreviewWhole_, &QToolButton::toggled, this, errorBox_, [this] { zoomWholePage(); });
    connectGuarded(spbPreviewWidth_, &QToolButton::toggled, this, errorBox_, [this] { zoomPageWidth(); });
    connectGuarded(spbPreview100Percent_, &QToolButton::toggled, this, errorBox_, [this] { zoomHundredPercent(); });
    connectGuarded(spbPreviewFirst_, &QToolButton::clicked, this, errorBox_, [this] { viewer_->firstPage(); });
    connectGuarded(spbPreviewPrior_, &QToolButton::clicked, this, errorBox_, [this] { viewer_->priorPage(); });
    connectGuarded(spbPreviewNext_, &QToolButton::clicked, this, errorBox_, [this] { viewer_->nextPage(); });
    connectGuarded(spbPreviewLast_, &QToolButton::clicked, this, errorBox_, [this] { viewer_->lastPage(); });
    // Keys in the two boxes are handled in eventFilter below rather than through the boxes'
    // signals.
    mskPreviewPage_->installEventFilter(this);
    mskPreviewPercentage_->installEventFilter(this);
    connectGuarded(AdvFilterBtn_, &QToolButton::clicked, this, errorBox_, [this] { actions_.advancedFilter(); });
}

void PreviewToolbar::bind(TppViewer *viewer) {
    viewer_ = viewer;
    // The callback captures this, which is why the destructor clears it. Anything followPage
    // throws goes to the error box.
    viewer_->OnPageChange = [this] { runGuarded(errorBox_, [this] { followPage(); }); };
}

void PreviewToolbar::followPage() {
    // Both boxes follow the viewer: the current page number, and the zoom the viewer computed,
    // including when a fit mode chose it.
    mskPreviewPage_->setText(QString::number(viewer_->absolutePageNo()));
    mskPreviewPercentage_->setText(QString::number(viewer_->calculatedZoom()));
}

// The zoom buttons show the preview's zoom setting; a percentage leaves all of them up.
void PreviewToolbar::showZoom() {
    const TppZoomSettingType setting = viewer_->zoomSetting();
    // Blocking signals keeps these setChecked calls from re-entering the zoom handlers, which
    // would set the viewer's zoom again.
    const QSignalBlocker quietWhole(spbPreviewWhole_), quietWidth(spbPreviewWidth_), quiet100(spbPreview100Percent_);
    spbPreviewWhole_->setChecked(setting == TppZoomSettingType::zsWholePage);
    spbPreviewWidth_->setChecked(setting == TppZoomSettingType::zsPageWidth);
    spbPreview100Percent_->setChecked(setting == TppZoomSettingType::zs100Percent);
    mskPreviewPercentage_->setText(QString::number(viewer_->calculatedZoom()));
}

void PreviewToolbar::zoomWholePage() {
    viewer_->setZoomSetting(TppZoomSettingType::zsWholePage);
    showZoom();
}

void PreviewToolbar::zoomPageWidth() {
    viewer_->setZoomSetting(TppZoomSettingType::zsPageWidth);
    showZoom();
}

void PreviewToolbar::zoomHundredPercent() {
    viewer_->setZoomSetting(TppZoomSettingType::zs100Percent);
    showZoom();
}

namespace {

// Both the main Return key and the keypad Enter key count.
bool isEnter(const QKeyEvent *event) { return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter; }

}  // namespace

void PreviewToolbar::pageBoxKey(QKeyEvent *event) {
    if (!isEnter(event)) return;
    // Any other key returns early and leaves the event accepted, so the filter passes it on to the
    // box.
    viewer_->gotoPage(previewPageBoxValue(mskPreviewPage_->text()));
}

void PreviewToolbar::percentageBoxKey(QKeyEvent *event) {
    if (!isEnter(event)) return;
    viewer_->setZoomPercentage(previewPercentageBoxValue(mskPreviewPercentage_->text()));
    // After a typed percentage, showZoom clears all three checks and writes back the zoom the
    // viewer actually computed.
    showZoom();
}

bool PreviewToolbar::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        // A key handler keeps a key from its box by ignoring the event.
        auto *key = static_cast<QKeyEvent *>(event);
        // The event is accepted first, so it is left unaccepted only if a handler calls ignore on
        // it.
        key->accept();
        if (watched == mskPreviewPage_) runGuarded(errorBox_, [this, key] { pageBoxKey(key); });
        if (watched == mskPreviewPercentage_) runGuarded(errorBox_, [this, key] { percentageBoxKey(key); });
        // An ignored key is swallowed: it is accepted again and the filter returns true, so the
        // box never sees it. Keys that stay accepted are handed on to QToolBar::eventFilter.
        if (!key->isAccepted()) {
            key->accept();
            return true;
        }
    }
    return QToolBar::eventFilter(watched, event);
}
