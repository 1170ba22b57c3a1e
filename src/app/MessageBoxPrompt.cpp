/*
 * Implements Prompt with QMessageBox and QInputDialog. ask maps the prompt's kind to a caption and
 * icon, and its button set to standard buttons. It then widens the box to fit its caption, runs it
 * modally and maps the pressed button back to an Answer. askText shows a text dialog over the
 * active modal widget, or else over the stored parent, and returns nothing when the dialog is
 * cancelled.
 */
#include "app/MessageBoxPrompt.h"
#include "app/ApplicationTitle.h"

#include <QApplication>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>

namespace {

// Plain takes the application title as its caption; every other kind takes a fixed word.
QString captionOf(Prompt::Kind kind) {
    switch (kind) {
    case Prompt::Kind::Warning: return "Warning";
    case Prompt::Kind::Error: return "Error";
    case Prompt::Kind::Information: return "Information";
    case Prompt::Kind::Confirmation: return "Confirm";
    case Prompt::Kind::Plain: break;
    }
    return ApplicationTitle;
}

QMessageBox::Icon iconOf(Prompt::Kind kind) {
    switch (kind) {
    case Prompt::Kind::Warning: return QMessageBox::Warning;
    case Prompt::Kind::Error: return QMessageBox::Critical;
    case Prompt::Kind::Information: return QMessageBox::Information;
    case Prompt::Kind::Confirmation: return QMessageBox::Question;
    case Prompt::Kind::Plain: break;
    }
    return QMessageBox::NoIcon;
}

// YesNoDefaultNo has the same buttons as YesNo; ask differs for it only in making No the default.
QMessageBox::StandardButtons buttonsOf(Prompt::Buttons buttons) {
    switch (buttons) {
    case Prompt::Buttons::YesNo:
    case Prompt::Buttons::YesNoDefaultNo: return QMessageBox::Yes | QMessageBox::No;
    case Prompt::Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Prompt::Buttons::Ok: break;
    }
    return QMessageBox::Ok;
}

// Any result other than these four standard buttons becomes Closed.
Prompt::Answer answerOf(int button) {
    switch (button) {
    case QMessageBox::Yes: return Prompt::Answer::Yes;
    case QMessageBox::No: return Prompt::Answer::No;
    case QMessageBox::Cancel: return Prompt::Answer::Cancel;
    case QMessageBox::Ok: return Prompt::Answer::Ok;
    default: return Prompt::Answer::Closed;
    }
}

// A short message makes a narrow box, whose title bar cuts its caption short beside the
// window manager's icon and buttons: the box is made at least that wide.
void makeRoomForCaption(QMessageBox &box) {
    // Only a grid layout gets the spacer; with any other layout the box keeps its natural width.
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid) return;
    // Example: a caption 120 pixels wide in the box's font asks for 120 + 160 = 280 pixels.
    const int room = box.fontMetrics().horizontalAdvance(box.windowTitle()) + MessageBoxPrompt::TitleBarFurniture;
    // The spacer sits on a new row below everything and spans all columns. It has a fixed height
    // of zero, so it sets only a minimum width.
    grid->addItem(new QSpacerItem(room, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

}  // namespace

Prompt::Answer MessageBoxPrompt::ask(Kind kind, const QString &text, Buttons buttons) {
    QMessageBox box(iconOf(kind), captionOf(kind), text, buttonsOf(buttons), parent_);
    makeRoomForCaption(box);
    // This makes Enter answer No for this button set.
    if (buttons == Buttons::YesNoDefaultNo) box.setDefaultButton(QMessageBox::No);
    // Closing the box answers like its escape button; only Yes ever proceeds.
    return answerOf(box.exec());
}

std::optional<QString> MessageBoxPrompt::askText(const QString &caption, const QString &label, const QString &initial) {
    // Over the dialog that asks, when one is open.
    QWidget *owner = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : parent_;
    // ok stays false on cancel, which tells a cancelled dialog apart from an accepted empty text.
    bool ok = false;
    const QString text = QInputDialog::getText(owner, caption, label, QLineEdit::Normal, initial, &ok);
    if (!ok) return std::nullopt;
    return text;
}
