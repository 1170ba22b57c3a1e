/*
 * Grouped digits of the count, followed by a singular or plural noun.
 */
#include "browse/RowCountText.h"

#include "core/LocaleFormats.h"

QString rowCountText(int count, const LocaleFormats &formats) {
    return formats.groupDigits(QString::number(count)) + (count == 1 ? " transaction" : " transactions");
}
