#pragma once

class QToolButton;

// Qt's accessible tree gives a tool button that drops its menu at once no children, and leaves
// open menus out of the application's windows, so a screen reader never reaches the items of
// such a menu. The button named here offers its menu as its child, and its press action drops
// the menu without holding up the caller.
void offerMenuToScreenReaders(QToolButton *button);
