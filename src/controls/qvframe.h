#pragma once
// The frame shared by the text boxes, the list box, the check-box list and the
// report list view: one inner widget laid out two pixels inside the surface, a
// dotted focus rectangle in that margin while the inner widget has the focus,
// the surface's BackColor (which follows the container's), and the What's This
// point at the control's centre.
#include "controls/qvcontrol.h"

class QFrame;

class QvFrameControl : public QvControl {
    Q_OBJECT
public:
    long BackColor() const override;
    void setBackColor(long color) override;
    void AmbientBackColorChanged() override { setBackColor(AmbientBackColor()); }
    // True while the inner widget holds the input focus.
    bool HasFocusFlag() const { return m_focusFlag; }
    QWidget* Inner() const { return m_inner; }
    // The font and the tip are the inner widget's.
    QFont Font() const override;
    QString ToolTipText() const;
    void setToolTipText(const QString& text);

protected:
    QvFrameControl(const QString& typeName, int32_t objectID, bool showMenu, QWidget* parent);
    // Makes the widget the inner control: focus proxy, event filter, first layout.
    void SetInner(QWidget* inner);
    // Sets the inner widget's text and base colours without touching the surface's.
    void SetInnerColors(QWidget* w, long text, long base);
    // Sets only the inner widget's text colour.
    void SetInnerTextColor(QWidget* w, long text);
    // Puts the stored Font on the inner widget (the ambient font when none is stored).
    void ReadInnerFont(const PropertyBag& bag);
    // BorderStyle 0 takes the inner box's frame away; any other value shows it.
    static void ApplyBorderStyle(QFrame* box, int style);
    // Called after the focus flag changed (the inner widget gained or lost the focus).
    virtual void FocusChanged(bool gained) { (void)gained; }
    // The rectangle the focus frame runs along (pixels); the whole surface by default.
    virtual QRect FocusFrameRect() const { return rect(); }
    // Places the inner widget; the whole surface less the margin by default.
    virtual void Layout();
    // Handles the inner widget's focus events; derived filters call this first.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    QWidget* m_inner = nullptr;
    bool m_focusFlag = false;
};
