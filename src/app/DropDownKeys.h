#pragma once
#include <QObject>

class QKeyEvent;
class QToolButton;

// Alt+Down and the menu key drop down a button's menu, as on any drop-down control, so that
// the menu of a split button (whose arrow takes no focus) is reachable from the keyboard.
bool dropsDownMenu(const QKeyEvent &key);
void dropDownOnKeys(QToolButton *button);
