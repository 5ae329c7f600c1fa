#pragma once
// "frmX/fra(1)/qvtxt(3)": where a control sits in its window, for the walks' failure messages.
#include <QStringList>
#include <QWidget>
#include <string>

namespace registrywalk {

inline std::string PlaceOf(const QWidget* w) {
    QStringList names;
    for (const QWidget* o = w; o && !o->isWindow(); o = o->parentWidget())
        if (!o->objectName().isEmpty())
            names.prepend(o->objectName());
    return names.join('/').toStdString();
}

} // namespace registrywalk
