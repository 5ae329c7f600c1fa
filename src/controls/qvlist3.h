#pragma once
// qvList3 (list box) and qvListCheck3 (check-box list): one design built twice.
// Beside the visible items each keeps the string item data, a hidden list of
// texts (as a rule the record keys) that only RemoveItem keeps parallel to the
// items. The horizontal extent follows the item with the most characters; the
// tip shows the item under the pointer; RemoveItem selects the neighbour with
// exactly one Click. A locked check-box list lets the user move the current
// item but not change a check mark; code changes them through Selected.
#include "controls/qvframe.h"

#include <QListWidget>
#include <algorithm>
#include <optional>

class QvListBase : public QvFrameControl {
    Q_OBJECT
public:
    bool Enabled() const { return m_lst->isEnabled(); }
    void setEnabledState(bool on);
    void Refresh() override { m_lst->viewport()->update(); }
    void AddItem(const QString& item, std::optional<int> index = std::nullopt);
    int16_t Appearance() const { return m_appearance; }
    void setAppearance(int16_t a);
    void Clear();
    QString List(int index) const;
    void setList(int index, const QString& text);
    int ListCount() const { return m_lst->count(); }
    // The row the window's commands act on is the row drawn selected: a list box's
    // selected row (the row it outlines as it takes the focus is not chosen), a
    // check-box list's current row, which it draws highlighted.
    int ListIndex() const;
    virtual void setListIndex(int index);
    void RemoveItem(int index);
    int SelCount() const;
    bool Selected(int index) const;
    virtual void setSelected(int index, bool on);
    QString Text() const;
    void setText(const QString& text);
    long ForeColor() const override;
    void setForeColor(long color) override;
    QString GetStrItemData(int index) const;
    void AddStrItemData(const QString& item, std::optional<int> index = std::nullopt);
    void ClearStrItemData() { m_data.clear(); }
    int StrItemDataCount() const { return int(m_data.size()); }
    // A list takes typed letters only when there is something to move between.
    bool TakesTyping() const override { return ListCount() > 1; }

    // A list that is to show a number of rows whole without scrolling (the seven
    // weekdays, say): the window's input fitting grows it to them at every font.
    // 0, the default, leaves the list to scroll.
    int RowsShown() const { return m_rowsShown; }
    void setRowsShown(int rows) { m_rowsShown = std::max(0, rows); }
    // The height the control needs to show that many rows at its font, its frame,
    // margins, a strip below the last row and the horizontal scroll bar its extent needs included.
    int HeightForRows(int rows) const;

    // The horizontal extent in pixels last set by the extent fitting (0 before any).
    int HorizontalExtent() const { return m_extent; }
    QListWidget* InnerList() const { return m_lst; }

    void InitProperties() override;

protected:
    QvListBase(const QString& type, int32_t objectID, bool checkBoxes, QWidget* parent);
    void ApplyFont(const QFont& f, const QString& reportName) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void FitExtent();
    void SetBaseColor();
    virtual void OnInnerClick();
    // Key handling of the inner list; returns true when the key is kept from it.
    virtual bool OnKey(QKeyEvent* event);
    virtual void AfterMouseUp(int16_t button) { (void)button; }
    void ReadCommon(const PropertyBag& bag, bool check);

    QListWidget* m_lst;
    QStringList m_data;
    bool m_checkBoxes;
    bool m_clicked = false;
    bool m_quiet = false;
    int16_t m_appearance = 1;
    int m_extent = 0;
    int m_rowsShown = 0;
};

class QvList3 : public QvListBase {
    Q_OBJECT
public:
    explicit QvList3(QWidget* parent = nullptr);
    long ItemData(int index) const;
    void setItemData(int index, long value);
    void MouseMoveOut() override;
    void ReadProperties(const PropertyBag& bag) override;
    void WriteProperties(PropertyBag& bag) const override;

signals:
    void ItemCheck(int16_t& Item); // declared for the shared interface; a list box has no check boxes
};

class QvListCheck3 : public QvListBase {
    Q_OBJECT
public:
    explicit QvListCheck3(QWidget* parent = nullptr);
    bool Locked() const { return m_locked; }
    void setLocked(bool on);
    void setListIndex(int index) override;
    void setSelected(int index, bool on) override;
    void setForeColor(long color) override;
    void InitProperties() override;
    void ReadProperties(const PropertyBag& bag) override;
    void WriteProperties(PropertyBag& bag) const override;

signals:
    void ItemCheck(int16_t& Item);
    void LockedClick();

protected:
    void ApplyFont(const QFont& f, const QString& reportName) override;
    void FocusChanged(bool gained) override;
    void OnInnerClick() override;
    bool OnKey(QKeyEvent* event) override;
    void AfterMouseUp(int16_t button) override;

private:
    void OnCheckChanged(QListWidgetItem* item);
    bool m_locked = false;
    bool m_guard = false;
    long m_heldColor = 0;
};
