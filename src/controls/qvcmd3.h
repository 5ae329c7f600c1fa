#pragma once
// qvCmd3: the program's push button, drawn by itself. A 2-pixel bevel shows
// while the pointer is over it, while it has the focus, while the left button
// holds it down, or while it is an option button that is down (RolloverBevel
// switches bevels on at all). The caption's first "&" underlines its access
// key (Alt+key moves the focus here). Enter, Space and a left click released
// over the button raise Click; a release outside the button is a cancel. The
// arrow keys move the focus to the qvCmd3 whose TabIndex is one less or more.
#include "controls/qvcontrol.h"

#include <QPixmap>

class QShortcut;

class QvCmd3 : public QvControl {
    Q_OBJECT
public:
    enum class Bevel { Flat, Raised, Sunken };
    struct CaptionPiece {
        QString text;
        QPointF at;  // top left of the text, pixels
        bool underlined;
    };

    explicit QvCmd3(QWidget* parent = nullptr);

    long BackColor() const override { return m_backColor; }
    void setBackColor(long color) override;
    bool Enabled() const { return isEnabled(); }
    void setEnabledState(bool on);
    long ForeColor() const override { return m_foreColor; }
    void setForeColor(long color) override;
    long RolloverColor() const override { return m_rolloverColor; }
    void setRolloverColor(long color) override;
    bool RolloverActive() const { return m_rolloverActive; }
    void setRolloverActive(bool on);
    void ButtonClick() { emit Click(); }
    QPixmap Picture() const { return m_picture; }
    void setPicture(const QPixmap& picture);
    bool Value() const { return m_value; }
    void setValue(bool on);
    bool OptionButton() const { return m_optionButton; }
    // Set while the window is being built; once the button has been shown it raises error 382.
    void setOptionButton(bool on);
    void Refresh() override { Repaint(); }
    QString Caption() const override { return m_caption; }
    void setCaption(const QString& text);
    int32_t PictureID() const { return m_pictureID; }
    void setPictureID(int32_t id);
    void MouseMoveOut() override;
    bool RolloverBevel() const { return m_rolloverBevel; }
    void setRolloverBevel(bool on);
    int32_t PictureAlignment() const { return m_pictureAlignment; }
    void setPictureAlignment(int32_t alignment);

    // The drawn state, for the windows' own checks and the tests.
    bool InRollover() const { return m_inRollover; }
    uint8_t Pressed() const { return m_pressed; }
    bool HasFocus() const { return m_hasFocus; }
    Bevel CurrentBevel() const { return m_bevel; }
    QColor CaptionColor() const;
    QList<CaptionPiece> CaptionPieces() const;
    QRect FocusRect() const;
    QRect PictureRect() const;
    QChar AccessKey() const { return m_accessKey; }

    void AmbientBackColorChanged() override { Repaint(); }
    void InitProperties() override;
    void ReadProperties(const PropertyBag& bag) override;
    void WriteProperties(PropertyBag& bag) const override;

protected:
    void ApplyFont(const QFont& f, const QString& reportName) override;
    QPoint AppsKeyMenuPos() const override { return QPoint(6, 6); }
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Repaint();
    void DrawBevel(Bevel look);
    void WidthRule();
    void SetAccessKey();
    void FocusNeighbour(int delta);
    QString ShownCaption() const;
    QFont DrawingFont() const;

    bool m_inRollover = false;
    uint8_t m_pressed = 0;
    int32_t m_pictureAlignment = 0;
    bool m_rolloverBevel = false;
    QString m_caption;
    int32_t m_pictureID = 0;
    bool m_optionButton = false;
    bool m_value = false;
    long m_rolloverColor = 0;
    bool m_rolloverActive = true;
    QPixmap m_picture;
    bool m_hasFocus = false;
    long m_backColor = modControls::vbButtonFace;
    Bevel m_bevel = Bevel::Flat;
    QChar m_accessKey;
    QShortcut* m_shortcut = nullptr;
    bool m_userMode = false;
};
