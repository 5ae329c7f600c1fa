#pragma once
// qvDT3: the program's date field. The picker sits 2 pixels in from the
// control's edges; the margin shows a focus rectangle while the picker holds
// the focus. Value takes a date, a date or time text (kept as ValueText), or
// Null, which clears the picker's check box when CheckBox is on. A date the
// user picks becomes ValueText too. While Locked, every change the user makes
// is undone back to ValueText (the moment of the first change when neither
// code nor user ever set a value) and raises no Change.
#include "controls/qvcontrol.h"
#include "platform/variant.h"

#include <QDateTime>

class QCheckBox;
class QDateTimeEdit;

class QvDT3 : public QvControl {
    Q_OBJECT
public:
    explicit QvDT3(QWidget* parent = nullptr);
    ~QvDT3() override;

    long BackColor() const override;
    void setBackColor(long color) override;
    long ForeColor() const override { return m_foreColor; }
    void setForeColor(long color) override;
    bool Enabled() const { return isEnabled(); }
    void setEnabledState(bool on);
    QFont Font() const override;
    void Refresh() override { update(); }
    long CalendarBackColor() const { return m_calendar[0]; }
    void setCalendarBackColor(long c) { SetCalendarColor(0, c, "CalendarBackColor"); }
    long CalendarForeColor() const { return m_calendar[1]; }
    void setCalendarForeColor(long c) { SetCalendarColor(1, c, "CalendarForeColor"); }
    long CalendarTitleBackColor() const { return m_calendar[2]; }
    void setCalendarTitleBackColor(long c) { SetCalendarColor(2, c, "CalendarTitleBackColor"); }
    long CalendarTitleForeColor() const { return m_calendar[3]; }
    void setCalendarTitleForeColor(long c) { SetCalendarColor(3, c, "CalendarTitleForeColor"); }
    long CalendarTrailingForeColor() const { return m_calendar[4]; }
    void setCalendarTrailingForeColor(long c) { SetCalendarColor(4, c, "CalendarTrailingForeColor"); }
    bool CheckBox() const { return m_checkBox; }
    void setCheckBox(bool on);
    QString CustomFormat() const { return m_customFormat; }
    void setCustomFormat(const QString& format);
    int32_t DateFormat() const { return m_format; }
    void setDateFormat(int32_t format);
    QString ToolTipText() const;
    void setToolTipText(const QString& text);
    bool UpDown() const { return m_upDown; }
    void setUpDown(bool on);
    // A date, or Null while the check box is cleared.
    vb::Variant Value() const;
    void setValue(const vb::Variant& value);
    bool Locked() const { return m_locked; }
    void setLocked(bool on);
    // Letters and digits are part of the value ("PM", a month's name), never the window's access keys.
    bool TakesTyping() const override { return !m_locked; }
    QString ValueText() const { return m_valueText; }
    // True while the user types a value that has not been read yet (a key that
    // ends the typing reads it); Space then is part of the value.
    bool ValueBeingTyped() const;
    bool HasFocus() const { return m_hasFocus; }

    QDateTimeEdit* Picker() const { return m_dt; }
    // The least size that shows the picker's widest text beside its buttons and
    // one whole line of its font; the control never takes a smaller place.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
    QCheckBox* PickerCheckBox() const { return m_check; }

    // The picker's parts that stand in for callback fields: the sections of the
    // date edit, each named by its format letters ("M", "d", "yyyy", "h", "mm", "tt"...).
    QString CurrentCallbackField() const;
    QStringList CallbackFields() const;

    void AmbientBackColorChanged() override { setBackColor(AmbientBackColor()); }
    void InitProperties() override;
    void ReadProperties(const PropertyBag& bag) override;
    void WriteProperties(PropertyBag& bag) const override;

signals:
    // A key went down in a part of the date; a date the window writes into
    // CallbackDate becomes the picker's answer (the key is then used up).
    void CallbackKeyDown(int16_t KeyCode, int16_t Shift, const QString& CallbackField, vb::Date& CallbackDate);
    // Asked for each part of the date when the display format is set; Size is
    // the part's width in characters, and the window may answer another.
    void FormatSize(const QString& CallbackField, int16_t& Size);

protected:
    void ApplyFont(const QFont& f, const QString& reportName) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Layout();
    void FitToPicker();
    void ApplyDisplayFormat();
    void SetCalendarColor(int which, long color, const char* name);
    void ApplyCalendarColors();
    // Gives a value to the picker; false when the picker cannot take it.
    bool GiveToPicker(const vb::Variant& value);
    void OnPickerChange();

    class Typing;
    QDateTimeEdit* m_dt;
    Typing* m_typing = nullptr;
    QCheckBox* m_check;
    QWidget* m_calendarPopup = nullptr;  // the drop-down calendar's window
    QDateTime m_dateAtDropDown;          // the date as the calendar opened, which Esc puts back
    bool m_hasFocus = false;
    bool m_locked = false;
    bool m_undoing = false;
    bool m_settingChecked = false;
    int m_valuesSet = 0;  // values set by code (Value), counted so the typing sees a window's answer
    QString m_valueText;
    long m_calendar[5];
    bool m_checkBox = false;
    QString m_customFormat;
    int32_t m_format = 1;
    bool m_upDown = false;
};
