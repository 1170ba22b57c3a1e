/*
 * Supplies the text the box shows and the desktop's critical message box with a single OK.
 */
#include "app/ErrorBox.h"
#include "app/ApplicationTitle.h"

#include <QMessageBox>

QString errorBoxText(const QString &text) {
    if (!text.isEmpty() && text.back() > QChar('.')) return text + '.';
    return text;
}

void showStandardErrorBox(QWidget *parent, const QString &text) {
    QMessageBox::critical(parent, ApplicationTitle, text, QMessageBox::Ok);
}
