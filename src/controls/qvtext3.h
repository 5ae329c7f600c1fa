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

// What both text boxes share: the text and selection members over their inner
// box, the held length limit and alignment, and the stored entries both write.
class QvTextControl : public QvFrameControl {
    Q_OBJECT
public:
    virtual QString Text() const = 0;
    virtual void setText(const QString& text) = 0;
    virtual int SelStart() const = 0;
    virtual void setSelStart(int start) = 0;
    virtual int SelLength() const = 0;
    virtual void setSelLength(int length) = 0;
    virtual QString SelText() const = 0;
    virtual void setSelText(const QString& text) = 0;
    int MaxLength() const { return m_maxLength; }
    void setMaxLength(int length);
    virtual bool Locked() const = 0;
    virtual void setLocked(bool on) = 0;
    int16_t Alignment() const { return m_alignment; }
    void setAlignment(int16_t a);

    // A locked box takes no typing: its letters act as the window's hot keys.
    bool TakesTyping() const override { return !Locked(); }

    void InitProperties() override;

protected:
    using QvFrameControl::QvFrameControl;
    // Puts the held alignment on the inner box. The held length limit is
    // checked against the user's typing and pasting only, never the text itself.
    virtual void ApplyAlignment() = 0;
    // The inner box's colours: the given background while it is enabled, the
    // button face whenever it is disabled, by its own Enabled or its container's.
    void SetBoxColors(QWidget* box, long enabledBack);
    void ReadMaxLength(const PropertyBag& bag);
    // Enabled, Font with its single entries, Locked and MaxLength.
    void WriteEditEntries(PropertyBag& bag, bool enabled) const;
    // SelLength, SelStart, SelText, Text and ToolTipText.
    void WriteContentEntries(PropertyBag& bag) const;
    // ForeColor, Alignment and the skeleton.
    void WriteTailEntries(PropertyBag& bag) const;

    int m_maxLength = 0;
    int16_t m_alignment = 0;
};

class QvText3 : public QvTextControl {
    Q_OBJECT
public:
    explicit QvText3(QWidget* parent = nullptr);
    ~QvText3() override;

    QString Text() const override;
    void setText(const QString& text) override;
    int SelStart() const override;
    void setSelStart(int start) override;
    int SelLength() const override;
    void setSelLength(int length) override;
    QString SelText() const override;
    void setSelText(const QString& text) override;
    bool Locked() const override;
    void setLocked(bool on) override;
    QString PasswordChar() const { return m_passwordChar; }
    void setPasswordChar(const QString& ch);
    // A box holding a passcode, shown as typed or hidden: its text never becomes
    // its tip. A box with a PasswordChar is one whatever this says.
    bool Secret() const { return m_secret || !m_passwordChar.isEmpty(); }
    void setSecret(bool on);
    QString FormatText() const { return m_formatText; }
    void setFormatText(const QString& format);
    bool Enabled() const { return isEnabled(); }
    void setEnabledState(bool on);

    QLineEdit* InnerBox() const { return m_txt; }

    void InitProperties() override;
    void ReadProperties(const PropertyBag& bag) override;
    void WriteProperties(PropertyBag& bag) const override;

protected:
    void ApplyFont(const QFont& f, const QString& reportName) override;
    QRect FocusFrameRect() const override;
    void Layout() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void ApplyAlignment() override;

private:
    void OnTextChanged();
    void ApplyTextTip();
    void SelectOnFocus(bool gained);
    QLineEdit* m_txt;
    QString m_formatText;
    QString m_passwordChar;
    bool m_secret = false;
    QString m_lastText; // the text as the last change left it
    int m_byCode = 0;   // a change by code, which the length limit lets through
    bool m_formatting = false;
    bool m_reading = false;
};

class QvTextMultiline3 : public QvTextControl {
    Q_OBJECT
public:
    explicit QvTextMultiline3(QWidget* parent = nullptr);
    ~QvTextMultiline3() override;

    // The lines with CR LF line ends, whichever line end the text was set with.
    QString Text() const override;
    void setText(const QString& text) override;
    int SelStart() const override;
    void setSelStart(int start) override;
    int SelLength() const override;
    void setSelLength(int length) override;
    QString SelText() const override;
    void setSelText(const QString& text) override;
    bool Locked() const override;
    void setLocked(bool on) override;
    int16_t BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int16_t style);
    int16_t ScrollBars() const { return 2; }
    long TextBackColor() const { return m_textBackColor; }
    void setTextBackColor(long color);
    bool Enabled() const;
    void setEnabledState(bool on);
    void MouseMoveOut() override;

    QPlainTextEdit* InnerBox() const { return m_txt; }

    void InitProperties() override;
    void ReadProperties(const PropertyBag& bag) override;
    void WriteProperties(PropertyBag& bag) const override;

protected:
    void ApplyFont(const QFont& f, const QString& reportName) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void ApplyAlignment() override;

private:
    void ApplyInnerBack();
    void SelectOnFocus(bool gained);
    QPlainTextEdit* m_txt;
    long m_textBackColor = modControls::vbWindowBackground;
    int16_t m_borderStyle = 1;
};
