#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// What `spendrake --help` and `spendrake --version` print, without a display or a window.
// Empty when the arguments ask for neither (the window program starts then).
std::optional<QString> terminalAnswer(const QStringList &arguments, const QString &programFolder);
