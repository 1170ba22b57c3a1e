#pragma once
#include <QString>

// What a repair did, in the words shown to the user after it (the window's information box and
// the companion program's output say the same).
struct RepairSummary {
    enum class Outcome { Created, Healthy, Salvaged } outcome = Outcome::Healthy;
    qint64 rowsSaved = 0;
    QString keptAs;  // where the damaged original is kept, when it was replaced

    QString text() const {
        switch (outcome) {
        case Outcome::Created: return "There was no table, so an empty one was made.";
        case Outcome::Healthy: return "The table was not damaged; its indexes were rebuilt.";
        case Outcome::Salvaged: break;
        }
        return QString("The table was damaged. %1 transactions could be read and were saved into a new table.\n"
                       "The damaged original is kept as %2.")
            .arg(rowsSaved)
            .arg(keptAs);
    }
};
