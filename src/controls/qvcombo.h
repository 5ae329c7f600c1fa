#pragma once
// qvCbo3 (editable combo box) and qvCboList3 (drop-down list): near twins on
// one class. A selection made by code behaves as the user's choice: it raises
// Click when it changes the shown item. RemoveItem selects the neighbour and
// raises exactly one Click when an item ends selected; the shown item picked
// again from the open list raises Click too. The drop-down list
// widens to its longest item each time it opens. The closed drop-down list
// shows a line too long for it shortened to end in "…" (LineShortened) and the
// whole line as its tool tip. qvCboList3's Locked undoes the user's choices
// while code can still select.
#include "controls/qvcontrol.h"

#include <QComboBox>
#include <functional>

namespace modControls {
// The line as it shows in `room` pixels of the font: whole where it fits, else
// cut to end in "…" after a word or inside one, never inside a figure (a word
// with a digit, such as a number, a date or an amount): a figure the room
// cannot hold whole is left out.
QString LineShortened(const QString& line, const QFontMetrics& metrics, int room);
} // namespace modControls

class QvComboBase : public QvControl {
    Q_OBJECT
public:
    long BackColor() const override;
    void setBackColor(long color) override;
    bool Enabled() const { return isEnabled(); }
    void setEnabledState(bool on);
    QFont Font() const override { return m_cbo->font(); }
    void Refresh() override { update(); }
    void AddItem(const QString& item, std::optional<int> index = std::nullopt);
    // The items added at the end as AddItem adds them one at a time, in one pass
    // (years of checks are listed).
    void AddItems(const QStringList& items);
    int16_t Appearance() const { return m_appearance; }
    void setAppearance(int16_t a);
    void Clear();
    QString List(int index) const { return m_cbo->itemText(index); }
    void setList(int index, const QString& text);
    int ListCount() const { return m_cbo->count(); }
    int ListIndex() const { return m_cbo->currentIndex(); }
    virtual void setListIndex(int index);
    void RemoveItem(int index);
    QString ToolTipText() const { return m_cbo->toolTip(); }
    void setToolTipText(const QString& text);
    long ForeColor() const override { return m_foreColor; }
    void setForeColor(long color) override;

    // The rule telling which lines are choices; a list's blank lines, separators
    // and headings are none. The arrow keys and the wheel on the closed box pass
    // over the others to the next choice that way (past the last the choice
    // stays), and one picked from the open list changes nothing: the choice
    // stays and no Click runs. Code may still select any line. Without a rule
    // every line is a choice.
    void setChoiceRule(std::function<bool(const QString&)> isChoice) { m_isChoice = std::move(isChoice); }
    bool IsChoice(int index) const;

    QComboBox* InnerBox() const { return m_cbo; }
    // The drop-down list's width set at the last opening, 0 before.
    int DroppedWidth() const { return m_droppedWidth; }
    // What the closed box shows of its chosen line, and the room it has for it in pixels.
    QString ShownText() const;
    int TextRoom() const;

    void AmbientBackColorChanged() override { setBackColor(AmbientBackColor()); }
    void InitProperties() override;
    void ReadProperties(const PropertyBag& bag) override;
    void WriteProperties(PropertyBag& bag) const override;

protected:
    QvComboBase(const QString& type, int32_t objectID, bool editable, QWidget* parent);
    void ApplyFont(const QFont& f, const QString& reportName) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void SelectQuietly(int index);
    // A selection made by code: it raises Click as usual but is no user's pick.
    void SelectByCode(int index);
    // The arrow key or wheel turn on the closed box, stepped over the lines that
    // are no choice; false for an event it is not.
    bool StepToChoice(QEvent* event);
    void InsertItems(int at, const QStringList& items);
    virtual void OnInnerClick();
    void Layout();
    void WidenDropDown();
    void SetInnerColors();

    bool m_editable;
    QComboBox* m_cbo;
    bool m_clickRaised = false;
    bool m_quiet = false;
    bool m_pickFromList = false;  // the list is open and no other item was chosen yet
    int16_t m_appearance = 0;
    int m_droppedWidth = 0;
    bool m_locked = false;
    int16_t m_storedListIndex = 0;
    std::function<bool(const QString&)> m_isChoice;
    int m_shownIndex = -1;  // the line shown before the current change
    bool m_byCode = false;
};

class QvCbo3 : public QvComboBase {
    Q_OBJECT
public:
    explicit QvCbo3(QWidget* parent = nullptr);
    QString Text() const { return m_cbo->currentText(); }
    void setText(const QString& text);
    bool TakesTyping() const override { return true; }
};

class QvCboList3 : public QvComboBase {
    Q_OBJECT
public:
    explicit QvCboList3(QWidget* parent = nullptr);
    bool Locked() const { return m_locked; }
    void setLocked(bool on);
    void setListIndex(int index) override;
    int StoredListIndex() const { return m_storedListIndex; }
    bool TakesTyping() const override { return ListCount() > 1; }

protected:
    void OnInnerClick() override;
};
