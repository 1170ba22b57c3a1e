/*
 * Creates tool bar controls, each as a child of the bar with an object name, appended with
 * addWidget and returned so the caller can connect it. nameToolbar sets the bar's own name and
 * title, and a 16-pixel icon size that matches the hand-drawn glyphs.
 */
#include "app/ToolbarParts.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

QToolButton *speedButton(QToolBar *bar, const char *name, const QString &hint, const QIcon &glyph) {
    auto *button = new QToolButton(bar);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setAccessibleName(hint);  // a glyph alone says nothing to a screen reader
    button->setIcon(glyph);
    button->setAutoRaise(true);
    button->setFixedSize(24, 24);
    bar->addWidget(button);
    return button;
}

QLineEdit *maskedEdit(QToolBar *bar, const char *name, const QString &mask, const QString &fullest) {
    auto *edit = new QLineEdit(bar);
    edit->setObjectName(name);
    edit->setInputMask(mask);
    edit->setTextMargins(0, 0, 0, 0);
    // The frame allowance is the style's frame width on both sides plus 4 pixels of slack. For
    // example, a frame width of 2 gives 8.
    const int frame = 2 * edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit) + 4;
    // The width is never less than 37, and grows to fit the fullest text plus the frame. The
    // height stays 19 whatever the font.
    edit->setFixedSize(std::max(37, edit->fontMetrics().horizontalAdvance(fullest) + frame), 19);
    edit->setFocusPolicy(Qt::ClickFocus);  // no tab stop
    bar->addWidget(edit);
    return edit;
}

QLabel *toolbarLabel(QToolBar *bar, const char *name, const QString &caption) {
    auto *label = new QLabel(caption, bar);
    label->setObjectName(name);
    bar->addWidget(label);
    return label;
}

QCheckBox *toolbarCheckBox(QToolBar *bar, const char *name, const QString &caption, int width) {
    auto *box = new QCheckBox(caption, bar);
    box->setObjectName(name);
    box->setMinimumWidth(width);
    bar->addWidget(box);
    return box;
}

void nameToolbar(QToolBar *bar, const char *name) {
    bar->setObjectName(name);
    bar->setWindowTitle(name);
    bar->setIconSize(QSize(16, 16));
}
