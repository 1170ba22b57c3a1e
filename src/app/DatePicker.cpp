/*
 * Every change of the editor's text goes through editorChanged, which updates the DateEntry,
 * refreshes the red mark and only then emits textChanged. setDate and a calendar pick both write
 * into the editor, so they take the same path as typing. The calendar popup is built on its first
 * drop-down. It opens at the typed date, or at today when the text is no date. An event filter on
 * the editor puts back the held text when a refused text loses focus to another widget of the
 * window, and one on the popup emits closedUp when it hides.
 */
#include "app/DatePicker.h"
#include "app/RightClickMenu.h"
#include "core/DayNumber.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The year list runs from yearListStart_ for this many years: a start of 2000 offers 2000 to 2049.
constexpr int YearsListed = 50;

// Focus moving elsewhere in the window; not another window or a menu taking it for a while,
// after which the person comes back to the text as they left it.
bool leavesTheBox(const QEvent &event) {
    // The cast holds because eventFilter calls this only for FocusOut events.
    const Qt::FocusReason reason = static_cast<const QFocusEvent &>(event).reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}
}  // namespace

DatePicker::DatePicker(QWidget *parent)
    : QWidget(parent), editor_(new QLineEdit(this)), button_(new QToolButton(this)) {
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    editor_->setFrame(false);
    button_->setArrowType(Qt::DownArrow);
    button_->setAutoRaise(true);
    button_->setFocusPolicy(Qt::NoFocus);
    button_->setToolTip(tr("Calendar"));
    button_->setAccessibleName(tr("Calendar"));
    layout->addWidget(editor_, 1);
    layout->addWidget(button_);
    connect(editor_, &QLineEdit::textChanged, this, &DatePicker::editorChanged);
    connect(button_, &QToolButton::clicked, this, &DatePicker::dropDown);
    // The filter lets a refused text be reverted when focus leaves the editor.
    editor_->installEventFilter(this);
}

// New formats change which texts parse, so the mark is refreshed while the text stays as it is.
void DatePicker::setLocaleFormats(const LocaleFormats &formats) {
    formats_ = formats;
    entry_.setLocaleFormats(formats);
    showMark();
}

// The held text is up to date before anyone hears of the change.
void DatePicker::editorChanged(const QString &text) {
    entry_.textChanged(text);
    showMark();
    emit textChanged();
}

void DatePicker::showMark() {
    // An empty style sheet takes the red frame off again.
    editor_->setStyleSheet(marked() ? "QLineEdit { border: 2px solid #d00000; }" : QString());
    editor_->setToolTip(entry_.problem());
}

// Nothing new to hear of: the held text is the one already in force.
void DatePicker::revertToHeld() {
    // The blocker keeps textChanged from firing, so editorChanged does not run and no change is
    // announced. That is why the entry is fed the new text by hand on the next lines.
    const QSignalBlocker quiet(editor_);
    editor_->setText(entry_.textAfterLeaving());
    entry_.textChanged(editor_->text());
    showMark();
}

// A blank text and an unparsable one both give 0; hasValidDate tells them apart.
double DatePicker::date() const { return formats_.parseShortDate(editor_->text()).value_or(0); }

bool DatePicker::hasValidDate() const { return formats_.parseShortDate(editor_->text()).has_value(); }

void DatePicker::setDate(double dayNumber) {
    // Day number 0 becomes a blank text rather than a formatted date.
    setText(dayNumber == 0 ? QString() : formats_.formatShortDate(dayNumber));
}

QString DatePicker::text() const { return editor_->text(); }

void DatePicker::setText(const QString &text) { editor_->setText(text); }

// Every digit of a sample date with two-digit day and month is replaced by the font's widest
// digit. If '8' is widest, the formatted date becomes all eights before it is measured.
int DatePicker::widthForLongestDate() const {
    const QFontMetrics metrics = editor_->fontMetrics();
    int widestDigit = 0;
    QChar widest('0');
    for (char digit = '0'; digit <= '9'; ++digit) {
        const int advance = metrics.horizontalAdvance(QChar(digit));
        if (advance > widestDigit) widestDigit = advance, widest = QChar(digit);
    }
    QString longest = formats_.formatShortDate(DayNumber::fromDate(QDate(2088, 12, 28)));
    for (QChar &c : longest)
        if (c.isDigit()) c = widest;
    // The line edit's own text margins and cursor room, then the button.
    const int editorRoom = metrics.horizontalAdvance(longest) + 2 * metrics.horizontalAdvance(' ') + 6;
    // The calendar button sits beside the editor in the same row, so its width is added.
    return editorRoom + button_->sizeHint().width();
}

void DatePicker::setContextMenu(QMenu *menu) {
    // Each child widget gets the menu too, because a right click on the editor or button is
    // handled there and would not reach the picker.
    for (QWidget *part :
         {static_cast<QWidget *>(this), static_cast<QWidget *>(editor_), static_cast<QWidget *>(button_)})
        showMenuOnRightClick(part, menu);
}

void DatePicker::buildCalendar() {
    // A Qt::Popup frame closes on a click outside it, and that Hide event is what the filter turns
    // into closedUp.
    popup_ = new QFrame(this, Qt::Popup);
    popup_->setFrameShape(QFrame::StyledPanel);
    auto *layout = new QVBoxLayout(popup_);
    layout->setContentsMargins(2, 2, 2, 2);
    yearList_ = new QComboBox(popup_);
    calendar_ = new QCalendarWidget(popup_);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    layout->addWidget(yearList_);
    layout->addWidget(calendar_);
    // Each item's data carries its year. Choosing one moves the calendar to that year and keeps
    // the month shown.
    connect(yearList_, &QComboBox::activated, this, [this](int index) {
        calendar_->setCurrentPage(yearList_->itemData(index).toInt(), calendar_->monthShown());
    });
    // Both a click and activation (Enter or a double click) pick the date and close the popup.
    connect(calendar_, &QCalendarWidget::clicked, this, &DatePicker::calendarPicked);
    connect(calendar_, &QCalendarWidget::activated, this, &DatePicker::calendarPicked);
    popup_->installEventFilter(this);
}

// When shownYear falls outside the listed span no item is current: a start of 2000 with 2060 shown
// leaves index -1.
void DatePicker::fillYearList(int shownYear) {
    yearList_->clear();
    for (int year = yearListStart_; year < yearListStart_ + YearsListed; ++year)
        yearList_->addItem(QString::number(year), year);
    const int index = yearList_->findData(shownYear);
    if (index >= 0) yearList_->setCurrentIndex(index);
    else yearList_->setCurrentIndex(-1);
}

void DatePicker::dropDown() {
    // The signal comes before the list is filled, so a listener can still call setYearListStart in
    // time for this opening.
    emit droppedDown();
    if (!popup_) buildCalendar();
    const std::optional<double> typed = formats_.parseShortDate(editor_->text());
    const QDate shown = typed ? DayNumber::toDate(*typed) : QDate::currentDate();
    calendar_->setSelectedDate(shown);
    calendar_->setCurrentPage(shown.year(), shown.month());
    fillYearList(shown.year());
    popup_->adjustSize();
    // The popup is a top-level window, so the picker's bottom-left corner is mapped to global
    // coordinates to place it just below.
    popup_->move(mapToGlobal(QPoint(0, height())));
    popup_->show();
    calendar_->setFocus();
}

bool DatePicker::calendarShown() const { return popup_ && popup_->isVisible(); }

void DatePicker::calendarPicked() {
    // The date goes through the editor, so the entry, the mark and textChanged all follow as they
    // do for typing.
    setDate(DayNumber::fromDate(calendar_->selectedDate()));
    popup_->hide();
}

bool DatePicker::eventFilter(QObject *watched, QEvent *event) {
    // Hide covers both a pick and a click outside, so closedUp fires either way.
    if (watched == popup_ && event->type() == QEvent::Hide) emit closedUp();
    // Only a refused text is reverted, and only when focus moves within the window.
    if (watched == editor_ && event->type() == QEvent::FocusOut && marked() && leavesTheBox(*event)) revertToHeld();
    // The event always passes on; the filter never swallows it.
    return QWidget::eventFilter(watched, event);
}
