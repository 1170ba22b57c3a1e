/*
 * Asks for one existing file, offering .csv files first; an empty optional means the dialog was
 * cancelled or returned no file.
 */
#include "app/import/QtImportFileChooser.h"

#include <QFileDialog>

std::optional<QString> QtImportFileChooser::chooseImportFile() {
    QFileDialog dialog(parent_);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({"Import Files (*.csv)", "All Files (*.*)"});
    dialog.setDefaultSuffix("csv");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first();
}
