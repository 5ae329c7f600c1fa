#pragma once
// aoWrkShtCbo: the worksheet grid's in-place chooser, a drop-down list of
// sorted items in which the user can only choose. Its drop-down part widens to
// its longest item (by characters), its tooltip follows the chosen item, and
// it passes the inner list's keys, clicks and changes on as its own events.
#include "controls/qvcontrol.h"

#include <functional>

class QComboBox;

class aoWrkShtCbo : public QvControl {
    Q_OBJECT
public:
    explicit aoWrkShtCbo(QWidget* parent = nullptr);

    long BackColor() const override { return m_backColor; }
    void setBackColor(long color) override;
    // A new instance takes the container's background (marked changed) and the button-text fore colour.
    void InitProperties() override;
    // The container's background follows through unmarked.
    void AmbientBackColorChanged() override { ShowBackColor(AmbientBackColor()); }
    bool Enabled() const { return isEnabled(); }
    void setEnabled(bool on);
    void setFontObject(const QFont& f);
    void setFontSize(float size);
    void setFontBold(bool on);
    void setFontItalic(bool on);
    void setFontName(const QString& name);
    void setFontUnderline(bool on);
    float FontSize() const;

    // Without an index in the item's alphabetical place, with one at that position.
    void AddItem(const QString& item, std::optional<int> index = std::nullopt);
    void Clear();
    QString List(int index) const;
    void setList(int index, const QString& text);
    int ListCount() const;
    int ListIndex() const;
    void setListIndex(int index);
    void RemoveItem(int index);
    QString Text() const;
    QString ToolTipText() const;
    void setToolTipText(const QString& text);
    long ForeColor() const override { return m_foreColor; }
    void setForeColor(long color) override;
    int16_t Appearance() const { return m_appearance; }
    void setAppearance(int16_t value);

    QComboBox* Inner() const { return m_cbo; }
    // The drop-down width rule, run before every DropDown.
    void AdjustDropDownWidth();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void FitHeight();
    // The inner box's font changed by the change, the height fitted and the property reported.
    void ChangeFont(const QString& property, const std::function<void(QFont&)>& change);
    void ShowBackColor(long color);
    QComboBox* m_cbo = nullptr;
    long m_backColor = 0;
    long m_foreColor = modControls::vbButtonText;
    int16_t m_appearance = 0;
};
