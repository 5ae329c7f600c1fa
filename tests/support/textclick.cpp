#include "textclick.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace quorvtest {

bool ClickAtCaret(QLineEdit* field, int position, bool twice) {
    const int y = field->height() / 2;
    for (int x = 0; x < field->width(); ++x) {
        if (field->cursorPositionAt(QPoint(x, y)) != position)
            continue;
        if (twice)
            QTest::mouseDClick(field, Qt::LeftButton, {}, QPoint(x, y));
        else
            QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(x, y));
        QApplication::processEvents();
        return true;
    }
    return false;
}

} // namespace quorvtest
