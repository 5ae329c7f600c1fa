#pragma once
// qvChk3 (check box) and qvOpt3 (option button): twins on one class. The inner
// standard control fills the control; the caption takes RolloverColor on every
// mouse move while Rollover is on, and ForeColor again at MouseMoveOut. Value
// set by code raises Click when it changes the state (for qvOpt3 only when it
// sets a cleared button). qvOpt3 keeps no group: the window clears the others.
#include "controls/qvcontrol.h"

class QAbstractButton;

class QvChoice : public QvControl {
    Q_OBJECT
public:
    long BackColor() const override;
    void setBackColor(long color) override;
    long ForeColor() const override { return m_foreColor; }
    void setForeColor(long color) override;
    bool Enabled() const;
    void setEnabledState(bool on);
    QFont Font() const override;
    void Refresh() override;
    int16_t Alignment() const { return m_alignment; }
    void setAlignment(int16_t alignment);
    QString Caption() const override;
    void setCaption(const QString& text);
    bool Value() const;
    void setValue(bool on);
    bool Rollover() const { return m_rollover; }
    void setRollover(bool on);
    long RolloverColor() const override { return m_rolloverColor; }
    void setRolloverColor(long color) override;
    void MouseMoveOut() override;
    QString ToolTipText() const;
    void setToolTipText(const QString& text);

    // The colour the caption shows now.
    long InnerForeColor() const { return m_innerColor; }
    QAbstractButton* InnerButton() const { return m_button; }

    void InitProperties() override;
    void ReadProperties(const PropertyBag& bag) override;
    void WriteProperties(PropertyBag& bag) const override;

protected:
    QvChoice(const QString& type, int32_t objectID, bool isCheck, QWidget* parent);
    void ApplyFont(const QFont& f, const QString& reportName) override;
    QPoint AppsKeyMenuPos() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void SetInnerColor(long color);
    void OnInnerStateChanged();

    bool m_isCheck;
    QAbstractButton* m_button;
    bool m_rollover = true;
    long m_rolloverColor = 49344;
    long m_innerColor = 0;
    int16_t m_alignment = 0;
    bool m_loading = false;
};

class QvChk3 : public QvChoice {
    Q_OBJECT
public:
    explicit QvChk3(QWidget* parent = nullptr);
    // The inner box's state: 0 unchecked, 1 checked, 2 greyed (only stored properties restore 2).
    int16_t CheckState() const;
};

class QvOpt3 : public QvChoice {
    Q_OBJECT
public:
    explicit QvOpt3(QWidget* parent = nullptr);
};
