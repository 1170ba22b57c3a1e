/*
 * Computes where the preview draws the page. The paper is converted to screen pixels and then
 * sized for whole page, page width, 100 percent or a percentage. The image size, the centred page
 * origin and the resulting zoom all follow from that page size.
 */
#include "report/preview/PreviewZoom.h"

#include <algorithm>
#include <cmath>

namespace {

int rounded(double value) { return int(std::lround(value)); }

struct PageSize {
    int width = 0;   // s
    int height = 0;  // r
};

struct Sized {
    PageSize page;
    QSize image;
};

// Fits the page's height to the area less one quarter-inch step q and takes the width from the
// paper's aspect; for example, at 96 ppi q is 24, so an area 800 high gives a page 776 high.
Sized wholePage(const ZoomInput &in, double paperWidth, double paperHeight, int q) {
    const int areaWidth = in.area.width(), areaHeight = in.area.height();
    PageSize page;
    page.height = areaHeight - q;
    page.width = rounded(page.height * paperWidth / paperHeight);
    // Shrink in steps of a quarter inch until the width fits too; a tiny area is left as is.
    if (q > 0 && rounded(in.pixelsPerInch * 0.5) < std::min(areaWidth, areaHeight)) {
        while (page.width >= areaWidth) {
            page.height -= q;
            page.width = rounded(page.height * paperWidth / paperHeight);
        }
    }
    // The image is exactly the visible area.
    return {page, in.area};
}

Sized pageWidth(const ZoomInput &in, double paperWidth, double paperHeight) {
    // e is an eighth of an inch on each side, so 24 at 96 ppi.
    const int e = 2 * rounded(in.pixelsPerInch * 0.125);
    PageSize page;
    // Room for the vertical scroll bar is kept whether or not it shows.
    page.width = in.area.width() - e - rounded(in.pixelsPerInch * 0.1458);
    // For example, a 700-pixel width on Letter (816 by 1056 at 96 ppi) gives a height of round(700
    // / 0.7727) = 906.
    page.height = rounded(page.width / (paperWidth / paperHeight));
    // The image is at least as tall as the area, so a short page still fills it.
    return {page, QSize(e + page.width, std::max(e + page.height, in.area.height()))};
}

Sized percentage(const ZoomInput &in, double paperWidth, double paperHeight, int q) {
    // The percentage is clamped to 0 through 250; 150 on Letter at 96 ppi makes the page 1224 by
    // 1584.
    const double z = std::clamp(in.percentage, 0, largestZoomPercentage) / 100.0;
    const PageSize page{rounded(paperWidth * z), rounded(paperHeight * z)};
    return {page,
            QSize(std::max(2 * q + page.width, in.area.width()), std::max(2 * q + page.height, in.area.height()))};
}

}  // namespace

int paperPixels(int thousandths, double pixelsPerInch) {
    // 0.03937 is inches per millimetre; for example, 215900 at 96 ppi is round(815.99) = 816.
    return rounded(thousandths / 1000.0 * 0.03937 * pixelsPerInch);
}

ZoomLayout computeZoom(const ZoomInput &in) {
    // Clamping to 1 keeps the later divisions by the paper's height away from zero.
    const double paperWidth = std::max(1, paperPixels(in.mmPaperWidth, in.pixelsPerInch));
    const double paperHeight = std::max(1, paperPixels(in.mmPaperHeight, in.pixelsPerInch));
    const int q = rounded(in.pixelsPerInch * 0.25);
    Sized sized;
    switch (in.setting) {
    case TppZoomSettingType::zs100Percent:
        sized.page = {int(paperWidth), int(paperHeight)};
        sized.image = QSize(sized.page.width + 2 * q, sized.page.height + 2 * q);
        break;
    case TppZoomSettingType::zsWholePage: sized = wholePage(in, paperWidth, paperHeight, q); break;
    case TppZoomSettingType::zsPageWidth: sized = pageWidth(in, paperWidth, paperHeight); break;
    case TppZoomSettingType::zsPercentage: sized = percentage(in, paperWidth, paperHeight, q); break;
    }
    ZoomLayout layout;
    // The zoom is the page's height over the paper's height at 100 percent, so whole page and page
    // width report the scale they actually reach.
    layout.calculatedZoom = rounded(sized.page.height / paperHeight * 100);
    // Negative sizes from a very small area become 0.
    layout.page = QSize(std::max(0, sized.page.width), std::max(0, sized.page.height));
    layout.image = QSize(std::max(0, sized.image.width()), std::max(0, sized.image.height()));
    // Centring splits the spare room in half; with no spare room the origin is 0.
    layout.pageOrigin =
        QPoint((layout.image.width() - layout.page.width()) / 2, (layout.image.height() - layout.page.height()) / 2);
    return layout;
}
