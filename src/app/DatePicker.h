#pragma once
#include "browse/DateEntry.h"
#include "core/LocaleFormats.h"

#include <QWidget>

class QCalendarWidget;
class QComboBox;
class QFrame;
class QLineEdit;
class QMenu;
class QToolButton;

// A date field that may be blank: a line edit showing the short date, with a button that
// drops down a calendar. Its date is a day number; 0 is no date and shows no text. A text that
// is no date is marked with a red frame and a tool tip saying why, and gives way to the held
// text (the last date or blank) when the field loses focus.
class DatePicker : public QWidget {
    Q_OBJECT
public:
    explicit DatePicker(QWidget *parent = nullptr);

    void setLocaleFormats(const LocaleFormats &formats);
    const LocaleFormats &localeFormats() const { return formats_; }

    // The date of the text; 0 when the text is blank or no date.
    double date() const;
    void setDate(double dayNumber);
    bool hasValidDate() const;
    QString text() const;
    void setText(const QString &text);
    // The last text that was a date or blank: the one the report's criteria read.
    QString heldText() const { return entry_.heldText(); }
    // True while the shown text is refused.
    bool marked() const { return !entry_.acceptable(); }

    // The first year the calendar's year list offers.
    int yearListStart() const { return yearListStart_; }
    void setYearListStart(int year) { yearListStart_ = year; }

    // The width that shows the longest date of the short date format in the picker's font
    // (two-digit day and month, the widest digits) beside the calendar button.
    int widthForLongestDate() const;

    // The menu shown on a right click anywhere on the picker.
    void setContextMenu(QMenu *menu);

    QLineEdit *editor() const { return editor_; }
    QToolButton *calendarButton() const { return button_; }
    bool calendarShown() const;

public slots:
    void dropDown();

signals:
    void textChanged();  // every change of the shown text, typed or set by the program
    void droppedDown();  // just before the calendar opens
    void closedUp();     // the calendar has closed

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildCalendar();
    void fillYearList(int shownYear);
    void calendarPicked();
    void editorChanged(const QString &text);
    void showMark();
    void revertToHeld();

    LocaleFormats formats_;
    DateEntry entry_;
    int yearListStart_ = 2000;
    QLineEdit *editor_;
    QToolButton *button_;
    QFrame *popup_ = nullptr;
    QComboBox *yearList_ = nullptr;
    QCalendarWidget *calendar_ = nullptr;
};
