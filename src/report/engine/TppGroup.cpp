/*
 * Describes a group's settings for reading and writing by name: the shared Name and UserName
 * entries first, then its break, pipeline, threshold and page settings.
 */
#include "report/engine/TppGroup.h"

#include "report/engine/TppPropertyHelpers.h"

const TppPropertyTable &TppGroup::propertyTable() const {
    using tpp::member;
    using G = TppGroup;
    // Built once, on the first call, and shared after that. The two thresholds have a minimum of
    // 0, so a negative value is refused and the field keeps its value.
    static const TppPropertyTable table = [] {
        TppPropertyTable t = objectProperties();
        t += {
            member("BreakName", &G::breakName),
            member("BreakType", &G::breakType),
            member("DataPipeline", &G::dataPipeline),
            member("mmNewPageThreshold", &G::mmNewPageThreshold, 0),
            member("mmNewColumnThreshold", &G::mmNewColumnThreshold, 0),
            member("ReprintOnSubsequentPage", &G::reprintOnSubsequentPage),
            member("HeaderForOrphanedFooter", &G::headerForOrphanedFooter),
            member("KeepTogether", &G::keepTogether),
            member("NewPage", &G::newPage),
            member("ResetPageNo", &G::resetPageNo),
        };
        return t;
    }();
    return table;
}
