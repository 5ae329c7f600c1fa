#pragma once
// clsLocIndepHotKeys: a window's keyboard shortcuts taken from the "&" letters
// of its captions (labels, buttons, check boxes, option buttons, frames, tabs),
// whatever the keyboard layout. A character typed while the focus rests on a
// control that takes no typing moves the focus to the captioned control (for a
// label or frame: to the control after it in the tab order; for a tab: the tab
// strip with that tab selected). Buttons are focused, never pressed. Entries
// are only added; earlier entries win.
#include <QObject>
#include <cstdint>
#include <vector>

class QWidget;

class clsLocIndepHotKeys : public QObject {
    Q_OBJECT
public:
    explicit clsLocIndepHotKeys(QObject* parent = nullptr);

    // Records the entries of every control of the window (without the "ch" rule).
    void InitLocIndepHK(QWidget* window);
    // Acts on a typed character; keyAscii comes back upper-cased.
    void HandleLocIndepKeyPress(QWidget* window, int16_t& keyAscii);
    // Records the entries of one control.
    void AddHotKey(QWidget* control);

    // Hands every character typed in the window to HandleLocIndepKeyPress before the
    // focused control sees it (the character still reaches that control afterwards).
    void Attach(QWidget* window);

    int EntryCount() const { return m_count; }
    int UpperBound() const { return int(m_keys.size()) - 1; }
    int16_t KeyAt(int i) const { return m_keys.at(size_t(i)); }
    int16_t TabIndexAt(int i) const { return m_tabs.at(size_t(i)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void GrowTables();
    void Store(QChar c, int tabIndex);
    void AddEntries(QWidget* control, bool chRule);

    std::vector<int16_t> m_keys;
    std::vector<int16_t> m_tabs;
    int16_t m_count = 0;
    QWidget* m_window = nullptr;
};
