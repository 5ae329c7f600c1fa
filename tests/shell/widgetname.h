#pragma once
// A widget as a failure message names it: its class, its name, its parent's
// name and its window's, or "nothing".
#include <QString>
#include <QWidget>
#include <string>

namespace shelltest {

inline std::string WidgetName(const QWidget* w) {
    if (!w)
        return "nothing";
    QString text = QString::fromLatin1(w->metaObject()->className()) + " " + w->objectName();
    if (const QWidget* p = w->parentWidget())
        text += " in " + p->objectName();
    return (text + " of " + w->window()->objectName()).toStdString();
}

} // namespace shelltest
