#pragma once
// clsLocIndepHotKeys: a window's keyboard shortcuts taken from the "&" letters
// of its captions (labels, buttons, check boxes, option buttons, frames, tabs),
// whatever the keyboard layout. A character typed while the focus rests on a
// control that takes no typing moves the focus to the captioned control (for a
// label or frame: to the control after it in the tab order; for a tab: the tab
// strip with that tab selected). Buttons are focused, never pressed. Entries
// are only added; earlier entries win.
// Alt and a character is the same key from any control of the window, a text
// box included, and is never typed as a letter.
#include <QList>
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <optional>
#include <vector>

class QKeyEvent;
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
    // Alt and a character pressed in the window (its shortcut check or its press):
    // the window's caption of that letter takes it, before the shortcuts of the
    // windows around it (the main window's buttons). Returns whether the event is
    // done with; the press of a letter no caption offers is only kept from a box
    // that would type it.
    bool AccessKey(QWidget* window, QKeyEvent* event);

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
    // Where a character leads: the control to focus, and for a tab strip the tab to select.
    struct Target {
        QWidget* control = nullptr;
        int tab = -1;
    };
    void GrowTables();
    void Store(QChar c, int tabIndex, QWidget* owner);
    int TabIndexOfEntry(int i) const;
    void AddEntries(QWidget* control, bool chRule);
    std::optional<Target> Find(QWidget* window, int16_t k) const;
    static std::optional<Target> LabelTarget(const QList<QWidget*>& controls, QWidget* label);
    static void Go(const Target& target);

    std::vector<int16_t> m_keys;
    std::vector<int16_t> m_tabs;
    std::vector<QPointer<QWidget>> m_owners;  // the control of each entry
    int16_t m_count = 0;
    QWidget* m_window = nullptr;
};
