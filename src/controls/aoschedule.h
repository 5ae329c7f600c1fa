#pragma once
// aoSchedule: the month schedule control. It shows a MonthGrid (weeks of a day
// number row and entry rows, Sunday to Saturday) in a report list inset 2
// pixels, names the day under the pointer in its tip, raises DateClick with
// the day of a double-clicked cell, scrolls with Page Up/Down, Home, End and
// the arrows, draws the focus frame, and offers What's This like the other
// program controls. The Schedule Manager's Monthly Schedules pane and the
// assistant's schedule window each hold one, named qvSchedule.
#include "controls/menukeys.h"
#include "controls/qvcontrol.h"
#include "model/schedule/monthgrid.h"

#include <QDate>

class QTableWidget;

class aoSchedule : public QvControl, public modProbDomainScheduleRoutines::MonthScheduleSink {
    Q_OBJECT
public:
    explicit aoSchedule(QWidget* parent = nullptr);

    // ---- The grid ----
    void InitMonth(const QString& anyDateOfMonth);
    void AddToSchedule(const QString& fDate, const QString& asst, const QString& sTime, const QString& eTime,
                       const QString& category) override;
    QString OutputHTMLTableRows() const override { return m_grid.OutputHTMLTableRows(); }
    // The list is rebuilt once at the end of a run of visits, not after each.
    void BeginUpdate() override { m_grid.BeginUpdate(); }
    void EndUpdate() override { m_grid.EndUpdate(); }
    void AddEntry(int index, const QStringList& texts) { m_grid.AddEntry(index, texts); }
    void AddHeadings();
    void Reset() { m_grid.Reset(); }
    const modProbDomainScheduleRoutines::MonthGrid& Grid() const { return m_grid; }
    QTableWidget* List() const { return m_lv; }

    // ---- Pointer ----
    // The text the tip shows for a point of the list (pixels of the list's viewport).
    QString GetHoverText(QPoint viewportPos);
    QDate PointedDate() const { return m_pointedDate; }
    int FirstVisibleRow() const;

    // ---- Properties (persisted with these defaults) ----
    long BackColor() const override;
    void setBackColor(long color) override;
    long ForeColor() const override { return m_foreColorValue; }
    void setForeColor(long color) override;
    bool Enabled() const { return isEnabled(); }
    void setEnabledState(bool on);
    QString ToolTipText() const;
    void setToolTipText(const QString& text);
    void InitProperties() override;
    void ReadProperties(const PropertyBag& bag) override;
    void WriteProperties(PropertyBag& bag) const override;
    void Refresh() override;

signals:
    void DateClick(const QDate& itemDate);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    QPointF WhatsThisPoint() const override;

private:
    void Rebuild();
    void ScrollFor(int16_t keyCode);
    void MakeRowVisible(int row);
    // The row and column under a viewport point; -1 when none.
    std::pair<int, int> HitTest(QPoint viewportPos) const;

    modProbDomainScheduleRoutines::MonthGrid m_grid;
    QTableWidget* m_lv = nullptr;
    QDate m_pointedDate;
    long m_foreColorValue = 0;
    bool m_hasFocus = false;
    modControls::AltAlone m_altKey;
};
