// The preview on the Report page and its tool bar: zoom buttons, paging buttons and the page
// and percentage boxes.
#include "MainForm.h"
#include "PreviewBoxes.h"
#include "TppViewer.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <QLayout>
#include <QLineEdit>
#include <QToolButton>

void TMainForm::buildPreview() {
    // The viewer is parented to the Report page and added to its layout; each page change reaches
    // ppViewer1PageChange through OnPageChange.
    ppViewer1_ = new TppViewer(TabSheet2_);
    ppViewer1_->setObjectName("ppViewer1");
    TabSheet2_->layout()->addWidget(ppViewer1_);
    ppViewer1_->OnPageChange = [this] { guarded([this] { ppViewer1PageChange(); }); };
}

void TMainForm::ppViewer1PageChange() {
    // Both boxes follow each page change: the page box shows the absolute page number, and the
    // percentage box shows the zoom the viewer worked out, which also moves under Whole Page or
    // Page Width.
    mskPreviewPage_->setText(QString::number(ppViewer1_->absolutePageNo()));
    mskPreviewPercentage_->setText(QString::number(ppViewer1_->calculatedZoom()));
}

// The zoom buttons show the preview's zoom setting; a percentage leaves all of them up.
void TMainForm::showZoom() {
    const TppZoomSettingType setting = ppViewer1_->zoomSetting();
    // Blocking the buttons' signals stops setChecked from firing toggled, which would run the zoom
    // handlers again; the blockers release as the method returns.
    const QSignalBlocker quietWhole(spbPreviewWhole_), quietWidth(spbPreviewWidth_), quiet100(spbPreview100Percent_);
    spbPreviewWhole_->setChecked(setting == TppZoomSettingType::zsWholePage);
    spbPreviewWidth_->setChecked(setting == TppZoomSettingType::zsPageWidth);
    spbPreview100Percent_->setChecked(setting == TppZoomSettingType::zs100Percent);
    mskPreviewPercentage_->setText(QString::number(ppViewer1_->calculatedZoom()));
}

void TMainForm::spbPreviewWholeClick() {
    // Because the button is wired to toggled, a second click that unchecks Whole Page also lands
    // here: the setting is applied again, and showZoom puts the button back down.
    ppViewer1_->setZoomSetting(TppZoomSettingType::zsWholePage);
    showZoom();
}

void TMainForm::spbPreviewWidthClick() {
    ppViewer1_->setZoomSetting(TppZoomSettingType::zsPageWidth);
    showZoom();
}

void TMainForm::spbPreview100PercentClick() {
    ppViewer1_->setZoomSetting(TppZoomSettingType::zs100Percent);
    showZoom();
}

void TMainForm::spbPreviewFirstClick() { ppViewer1_->firstPage(); }
void TMainForm::spbPreviewPriorClick() { ppViewer1_->priorPage(); }
void TMainForm::spbPreviewNextClick() { ppViewer1_->nextPage(); }
void TMainForm::spbPreviewLastClick() { ppViewer1_->lastPage(); }

namespace {

// Both the main Return key and the keypad Enter count.
bool isEnter(const QKeyEvent *event) { return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter; }

} // namespace

void TMainForm::mskPreviewPageKeyPress(QKeyEvent *event) {
    // Keys other than Enter do nothing here.
    if (!isEnter(event)) return;
    // previewPageBoxValue turns the typed text into the page number the viewer goes to.
    ppViewer1_->gotoPage(previewPageBoxValue(mskPreviewPage_->text()));
}

void TMainForm::mskPreviewPercentageKeyPress(QKeyEvent *event) {
    if (!isEnter(event)) return;
    ppViewer1_->setZoomPercentage(previewPercentageBoxValue(mskPreviewPercentage_->text()));
    // Refreshes the zoom buttons and rewrites the box with the zoom the viewer actually applied.
    showZoom();
}
