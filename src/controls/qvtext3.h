#pragma once
// qvText3 (single-line text box) and qvTextMultiline3 (multi-line text box):
// each wraps one platform text box inside the common frame. Gaining the focus
// selects the whole text, losing it drops the selection. The single-line box
// formats its text after each change with FormatText (once per change) and
// shows its text as its tip, except behind a password character; the
// multi-line box keeps its own background for the enabled state.
#include "controls/qvframe.h"

class QLineEdit;
class QPlainTextEdit;

class QvText3 : public QvFrameControl {
    Q_OBJECT
public:
    explicit QvText3(QWidget* parent = nullptr);

    QString Text() const;
    void setText(const QString& text);
    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const;
    void setSelLength(int length);
    QString SelText() const;
    void setSelText(const QString& text);
    int MaxLength() const { return m_maxLength; }
    void setMaxLength(int length);
    bool Locked() const;
    void setLocked(bool on);
    QString PasswordChar() const { return m_passwordChar; }
    void setPasswordChar(const QString& ch);
    int16_t Alignment() const { return m_alignment; }
    void setAlignment(int16_t a);
    QString FormatText() const { return m_formatText; }
    void setFormatText(const QString& format);
    QString ToolTipText() const;
    void setToolTipText(const QString& text);
    bool Enabled() const { return isEnabled(); }
    void setEnabledState(bool on);
    void setForeColor(long color) override;
    QFont Font() const override;

    bool TakesTyping() const override { return true; }
    QLineEdit* InnerBox() const { return m_txt; }

    void InitProperties() override;
    void ReadProperties(const PropertyBag& bag) override;
    void WriteProperties(PropertyBag& bag) const override;

protected:
    void ApplyFont(const QFont& f, const QString& reportName) override;
    QRect FocusFrameRect() const override;
    void Layout() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnTextChanged();
    void SelectOnFocus(bool gained);
    QLineEdit* m_txt;
    QString m_formatText;
    QString m_passwordChar;
    int m_maxLength = 0;
    int16_t m_alignment = 0;
    bool m_formatting = false;
    bool m_reading = false;
};

class QvTextMultiline3 : public QvFrameControl {
    Q_OBJECT
public:
    explicit QvTextMultiline3(QWidget* parent = nullptr);

    QString Text() const;
    void setText(const QString& text);
    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const;
    void setSelLength(int length);
    QString SelText() const;
    void setSelText(const QString& text);
    int MaxLength() const { return m_maxLength; }
    void setMaxLength(int length);
    bool Locked() const;
    void setLocked(bool on);
    int16_t Alignment() const { return m_alignment; }
    void setAlignment(int16_t a);
    int16_t BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int16_t style);
    int16_t ScrollBars() const { return 2; }
    long TextBackColor() const { return m_textBackColor; }
    void setTextBackColor(long color);
    QString ToolTipText() const;
    void setToolTipText(const QString& text);
    bool Enabled() const;
    void setEnabledState(bool on);
    void setForeColor(long color) override;
    QFont Font() const override;
    void MouseMoveOut() override;

    bool TakesTyping() const override { return true; }
    QPlainTextEdit* InnerBox() const { return m_txt; }

    void InitProperties() override;
    void ReadProperties(const PropertyBag& bag) override;
    void WriteProperties(PropertyBag& bag) const override;

protected:
    void ApplyFont(const QFont& f, const QString& reportName) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyInnerBack();
    void SelectOnFocus(bool gained);
    QPlainTextEdit* m_txt;
    long m_textBackColor = modControls::vbWindowBackground;
    int m_maxLength = 0;
    int16_t m_alignment = 0;
    int16_t m_borderStyle = 1;
};
