#pragma once

class QCheckBox;
class QIcon;
class QLabel;
class QLineEdit;
class QString;
class QToolBar;
class QToolButton;

// The kinds of control the two tool bars are made of, each added at the end of its bar.

// Glyph only, 24 × 24, raised when the pointer is over it.
QToolButton *speedButton(QToolBar *bar, const char *name, const QString &hint, const QIcon &glyph);
// 37 × 19 at the design font; wider where this font needs more room for the fullest text.
QLineEdit *maskedEdit(QToolBar *bar, const char *name, const QString &mask, const QString &fullest);
QLabel *toolbarLabel(QToolBar *bar, const char *name, const QString &caption);
QCheckBox *toolbarCheckBox(QToolBar *bar, const char *name, const QString &caption, int width);
// The bar's own name and its glyph size.
void nameToolbar(QToolBar *bar, const char *name);
