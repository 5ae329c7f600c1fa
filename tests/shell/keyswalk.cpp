/*
 * Reads the access letters out of widget captions and finds the control that a label leads to.
 * Each caption passes through CaptionOf and then AccessLetter, and OfferedLetters tallies the
 * results for a window. NamedControl goes from a label to its target by buddy first and by tab
 * index second. No state is kept between calls, so a result holds only for what the window shows
 * at that moment.
 */
#include "keyswalk.h"

#include "controls/qvcontrol.h"
#include "controls/qvlabel3.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QTabBar>

namespace registrywalk {

std::optional<QChar> AccessLetter(const QString& caption) {
    const int amp = caption.indexOf('&');
    // Only the first ampersand counts: "&Folders:" gives F, while "R&&D" or a trailing ampersand
    // gives none.
    if (amp < 0 || amp + 1 >= caption.size() || caption.at(amp + 1) == '&' || caption.at(amp + 1).isSpace())
        return std::nullopt;
    return caption.at(amp + 1).toUpper();
}

QString CaptionOf(const QWidget* w) {
    if (auto* c = qobject_cast<const QvControl*>(w))
        return c->Caption();
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w))
        return g->title();
    return QString();
}

std::map<QChar, int> OfferedLetters(QWidget* window) {
    std::map<QChar, int> letters;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window))
            continue;
        if (const auto key = AccessLetter(CaptionOf(w)))
            ++letters[*key];
        if (auto* bar = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < bar->count(); ++i)
                if (const auto key = AccessLetter(bar->tabText(i)))
                    ++letters[*key];
    }
    // Menu bars are sought from the top-level window, since a module window can sit inside the
    // main window that holds them.
    for (QMenuBar* bar : window->window()->findChildren<QMenuBar*>())
        if (bar->isVisible())
            for (QAction* item : bar->actions())
                if (item->isVisible())
                    if (const auto key = AccessLetter(item->text()))
                        ++letters[*key];
    return letters;
}

bool Within(const QWidget* control, const QWidget* widget) {
    // Null on either side gives false, so a missing focus widget can be passed in.
    return widget && control && (widget == control || control->isAncestorOf(widget));
}

bool IsLabel(const QWidget* w) {
    const QString type = modControls::ControlTypeName(w);
    return type.compare("qvLabel3", Qt::CaseInsensitive) == 0 || type == "Label";
}

bool IsLabelOrFrame(const QWidget* w) { return IsLabel(w) || modControls::ControlTypeName(w) == "Frame"; }

QWidget* NamedControl(QWidget* window, const QWidget* label) {
    if (auto* l = qobject_cast<const QvLabel3*>(label); l && l->Buddy())
        return l->Buddy();
    if (auto* l = qobject_cast<const QLabel*>(label); l && l->buddy())
        return l->buddy();
    const QList<QWidget*> controls = modControls::WindowControls(window);
    const auto at = [&](int t) -> QWidget* {
        for (QWidget* w : controls) {
            const auto tab = modControls::ControlTabIndex(w);
            if (tab && *tab == t && modControls::ControlTypeName(w) != "Line" &&
                modControls::ControlTag(w).compare("HotKeyExclude", Qt::CaseInsensitive) != 0)
                return w;
        }
        return nullptr;
    };
    const auto own = modControls::ControlTabIndex(label);
    if (!own)
        return nullptr;
    // With labels at 4 and 5 and a list at 6, the label at 4 leads to the list. The first index
    // without a usable control ends the search with null.
    int t = *own + 1;
    QWidget* next = at(t);
    while (next && IsLabelOrFrame(next))
        next = at(++t);
    return next;
}

} // namespace registrywalk
