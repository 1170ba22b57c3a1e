/*
 * Gives the fixed English text for a report string id, and an empty string for any other value.
 */
#include "report/format/ReportStrings.h"

QString reportString(ReportString id) {
    switch (id) {
    case ReportString::Page: return QStringLiteral("Page");
    case ReportString::Of: return QStringLiteral("of");
    }
    return {};
}
