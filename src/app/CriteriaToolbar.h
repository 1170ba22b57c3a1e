#pragma once
#include "app/ErrorBox.h"
#include "report/refresh/ReportControls.h"

#include <QToolBar>
#include <functional>

class DatePicker;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QToolButton;
class ReportSession;
class TwwKeyComboBox;

// The criteria tool bar: the account chooser, the "Range" presets, the two date pickers, the
// sort order and the Subtotal, Totals only and Chart boxes. It is the report refresh's
// controls; every change it makes ends in the refresh.
class CriteriaToolbar : public QToolBar, public ReportControls {
public:
    // `display` shows the notice of a start date just chosen; `today` gives today's day number.
    CriteriaToolbar(ReportSession &session, ReportDisplay &display, const ErrorBox &errorBox,
                    std::function<double()> today, QWidget *parent);

    QComboBox *AcctList() const { return AcctList_; }
    QToolButton *ToolbarButton1() const { return ToolbarButton1_; }  // "Range"
    QMenu *PopupMenu1() const { return PopupMenu1_; }                // the date range presets
    QLabel *Label1() const { return Label1_; }
    DatePicker *StartDate() const { return StartDate_; }
    QLabel *Label2() const { return Label2_; }
    DatePicker *EndDate() const { return EndDate_; }
    QLabel *Label3() const { return Label3_; }
    TwwKeyComboBox *wwKeyCombo1() const { return wwKeyCombo1_; }
    QCheckBox *BreakCheckbox() const { return BreakCheckbox_; }
    QCheckBox *TotalsOnly() const { return TotalsOnly_; }
    QCheckBox *ChartCheckbox() const { return ChartCheckbox_; }

    // Where the account layouts are looked up: the user's folder, then the program's.
    void setLayoutFolders(const QString &userFolder, const QString &programFolder);
    // The whole span of the table, which the "All" preset brings back: the dates shown now.
    void rememberAllDates();
    double allStartDate() const { return allStart_; }
    double allEndDate() const { return allEnd_; }
    // Shows the table's span in the pickers.
    void showDates(double start, double end);

    // The accounts of the open table after "All Account(s)".
    void rebuildAccounts();
    // The shown account changed, typed or chosen: its layout and a refresh.
    void accountChanged();
    // A picker's date changed; a text that is no date yet does nothing.
    void startDateChanged();
    void endDateChanged();
    // A calendar is about to open: its year list starts 19 years before today.
    void startYearList(DatePicker *picker);
    // The presets: "All" and the others, which carry their preset.
    void restoreAllDates();
    void applyPreset(QAction *item);
    // An entry of the sort order chosen: the table's index, then a refresh.
    void sortChosen(const QString &entry);

    QString startDateText() const override;
    void setStartDateText(const QString &text) override;
    QString endDateText() const override;
    void setEndDateText(const QString &text) override;
    int accountIndex() const override;
    QString accountText() const override;
    void setAccountText(const QString &text) override;
    bool totalsOnly() const override;
    bool subtotal() const override;
    void setSubtotal(bool checked) override;
    void setSubtotalEnabled(bool enabled) override;
    bool chart() const override;

private:
    void buildAccountChooser();
    void buildRangeMenu();
    void buildRangeButton();
    void buildDateControls();
    void buildOptions();
    void wire();
    int firstListedYear() const;

    ReportSession &session_;
    ReportDisplay &display_;
    const ErrorBox &errorBox_;
    std::function<double()> today_;
    QString userFolder_, programFolder_;
    double allStart_ = 0, allEnd_ = 0;

    QComboBox *AcctList_ = nullptr;
    QMenu *PopupMenu1_ = nullptr;
    QToolButton *ToolbarButton1_ = nullptr;
    QLabel *Label1_ = nullptr;
    DatePicker *StartDate_ = nullptr;
    QLabel *Label2_ = nullptr;
    DatePicker *EndDate_ = nullptr;
    QLabel *Label3_ = nullptr;
    TwwKeyComboBox *wwKeyCombo1_ = nullptr;
    QCheckBox *BreakCheckbox_ = nullptr;
    QCheckBox *TotalsOnly_ = nullptr;
    QCheckBox *ChartCheckbox_ = nullptr;
};
