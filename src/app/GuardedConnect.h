#pragma once
#include "app/ErrorBox.h"

#include <QObject>

// Connects a signal to work that runs inside the standard error box, as every handler does.
// The box must outlive the connection.
template <typename Sender, typename Signal, typename Work>
void connectGuarded(Sender *sender, Signal signal, const QObject *context, const ErrorBox &errorBox, Work work) {
    QObject::connect(sender, signal, context, [&errorBox, work] { runGuarded(errorBox, work); });
}
