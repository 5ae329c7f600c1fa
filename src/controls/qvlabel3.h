#pragma once
// qvLabel3: the program's label. Its inner label stands 60 twips in from the
// surface's top left corner; with AutoSize on the control sizes itself to the
// label plus 60 twips. A left click gives the focus to the control whose
// TabIndex is exactly one more in the label's own window (FocusNext); the
// caption's colour follows the mouse (RolloverColor) until the mouse leaves
// over the surface or the window calls MouseMoveOut. A window may name the
// control the label captions (Buddy): the label's access key and its click
// then reach that control, wherever the tab order puts it. A wrapped caption
// taller than a label of fixed size shows the lines that fit whole, the last
// one ending in "…", the whole caption as tool tip.
#include "controls/qvcontrol.h"

#include <QPointer>

class QLabel;

class QvLabel3 : public QvControl {
    Q_OBJECT
public:
    explicit QvLabel3(QWidget* parent = nullptr);

    long ForeColor() const override { return m_foreColor; }
    void setForeColor(long color) override;
    bool Enabled() const;
    void setEnabledState(bool on);  // the Enabled let
    QFont Font() const override;
    int16_t Alignment() const { return m_alignment; }
    void setAlignment(int16_t a);
    QString Caption() const override { return m_caption; }
    void setCaption(const QString& text);
    QString ToolTipText() const { return ContainerToolTipText(); }
    void setToolTipText(const QString& text);
    bool WordWrap() const;
    void setWordWrap(bool on);
    bool AutoSize() const { return m_autoSize; }
    void setAutoSize(bool on);
    long RolloverColor() const override { return m_rolloverColor; }
    void setRolloverColor(long color) override;
    bool RolloverActive() const { return m_rolloverActive; }
    void setRolloverActive(bool on);
    void FocusNext();
    QWidget* Buddy() const { return m_buddy; }
    void setBuddy(QWidget* control) { m_buddy = control; }
    long BackColor() const override { return m_backColor; }
    void setBackColor(long color) override;
    int16_t BackStyle() const { return m_backStyle; }
    void MouseMoveOut() override;

    // What the label shows now (tests, the styler).
    long LabelColor() const { return m_labelColor; }
    QLabel* InnerLabel() const { return m_lbl; }
    // The height the control needs to show its whole wrapped caption at its width.
    int WholeCaptionHeight() const;
    int16_t LabelBackStyle() const { return m_labelBackStyle; }

    void InitProperties() override;
    void ReadProperties(const PropertyBag& bag) override;
    void WriteProperties(PropertyBag& bag) const override;

protected:
    void ApplyFont(const QFont& f, const QString& reportName) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void GiveCaption(const QString& text);
    void ShowLabelColor(long color);
    void ApplyLabelBackground();
    void ShowCaptionText();
    void FitCaptionToHeight();

    QLabel* m_lbl;
    QPointer<QWidget> m_buddy;
    QString m_caption;
    long m_rolloverColor = 0;
    bool m_rolloverActive = true;
    long m_labelColor = 0;
    long m_backColor = modControls::vbButtonFace;
    int16_t m_backStyle = 1;
    int16_t m_labelBackStyle = 1;
    int16_t m_alignment = 0;
    bool m_autoSize = true;
    bool m_laying = false;
};
