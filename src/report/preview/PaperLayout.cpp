/*
 * Converts between a paper choice in thousandths of a millimetre and a Qt page layout. The size is
 * kept in portrait order and the orientation carries landscape, so a choice can go out and come
 * back unchanged.
 */
#include "report/preview/PaperLayout.h"

#include <QPageSize>
#include <QSizeF>
#include <algorithm>
#include <cmath>
#include <utility>

QPageLayout pageLayoutOf(const PaperChoice &paper) {
    // A square paper counts as portrait.
    const bool landscape = paper.mmWidth > paper.mmHeight;
    const QSizeF portrait(std::min(paper.mmWidth, paper.mmHeight) / 1000.0,
                          std::max(paper.mmWidth, paper.mmHeight) / 1000.0);
    // FuzzyMatch lets a size close to a standard one take that standard size and its name.
    const QPageSize size(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

PaperChoice paperOf(const QPageLayout &layout) {
    const QSizeF size = layout.pageSize().size(QPageSize::Millimeter);
    // For example, 215.9 mm becomes 215900.
    int width = int(std::lround(size.width() * 1000)), height = int(std::lround(size.height() * 1000));
    // The page size is portrait, so a landscape layout swaps it back to wider than high.
    if (layout.orientation() == QPageLayout::Landscape) std::swap(width, height);
    return PaperChoice{layout.pageSize().name(), width, height};
}
