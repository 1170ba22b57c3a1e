#pragma once
#include "report/preview/PrintDialogRules.h"

#include <QPageLayout>

// A paper choice as the page layout the printer's own settings start from, and the choice a
// layout comes back as: the same paper both ways, a wider than high paper as landscape.
QPageLayout pageLayoutOf(const PaperChoice &paper);
PaperChoice paperOf(const QPageLayout &layout);
