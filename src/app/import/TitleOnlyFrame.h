#pragma once

class QWidget;

// Asks the window manager for a frame with a border and a title but no buttons, and a window
// that can be moved but not resized, minimised, maximised or closed from its frame. Call it
// once the window has its native window (from its show event). Does nothing where the window
// system has no such request (any platform but X11).
void askForTitleOnlyFrame(QWidget *window);
