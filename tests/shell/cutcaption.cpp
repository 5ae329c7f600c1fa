/*
 * Measures a widget's caption and answers with a sentence about the shortfall, or an empty string.
 * CutCaption tries one widget kind after another and the first cast that matches decides, so the
 * order of the branches matters. The project's own controls come first, then the plain Qt ones.
 * Text measured directly with font metrics goes through PlainCaption first, so access key marks
 * add no width; other branches rely on the widget's own size hint.
 */
#include "cutcaption.h"

#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcontrol.h"
#include "controls/qvlabel3.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

namespace registrywalk {

QString PlainCaption(QString text) {
    // The doubled mark is parked as \x01 so that the removal of single marks can't take it too:
    // "Save && E&xit" becomes "Save \x01 Exit" without its "&", then "Save & Exit".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

// Where the caption of a control does not fit: a description, or empty.
QString CutCaption(QWidget* w) {
    auto report = [](const QString& text, int needed, int available) {
        return QStringLiteral("caption \"%1\" needs %2 px, has %3").arg(text).arg(needed).arg(available);
    };
    auto wrapped = [&](const QString& text, const QFont& font, int width, int height, int flags) -> QString {
        const QFontMetrics fm(font);
        // The height of 100000 leaves the text free to grow downwards, so the result is its
        // natural height at this width. With word wrap a single long word can still come out wider
        // than the room, hence the width check first.
        const QRect needed = fm.boundingRect(QRect(0, 0, std::max(width, 1), 100000), flags, text);
        if (needed.width() > width)
            return report(text, needed.width(), width);
        if (needed.height() > height)
            return QStringLiteral("caption \"%1\" needs %2 px of height, has %3")
                .arg(text)
                .arg(needed.height())
                .arg(height);
        return QString();
    };
    if (auto* label = qobject_cast<QvLabel3*>(w)) {
        const QString text = PlainCaption(label->Caption());
        if (text.trimmed().isEmpty())
            return QString();
        const QLabel* inner = label->InnerLabel();
        // The inner label's offset is taken off the right and bottom room only; without an inner
        // label the whole control counts.
        const int left = inner ? inner->x() : 0;
        const int top = inner ? inner->y() : 0;
        const int flags = label->WordWrap() ? int(Qt::TextWordWrap) : 0;
        return wrapped(text, label->Font(), label->width() - left, label->height() - top, flags);
    }
    if (auto* cmd = qobject_cast<QvCmd3*>(w)) {
        const QString text = PlainCaption(cmd->Caption());
        if (text.trimmed().isEmpty())
            return QString();
        return wrapped(text, cmd->Font(), cmd->width() - 4, cmd->height(), 0);
    }
    if (auto* choice = qobject_cast<QvChoice*>(w)) {
        if (PlainCaption(choice->Caption()).trimmed().isEmpty() || !choice->InnerButton())
            return QString();
        // The button's own hint covers its indicator as well as the text, so no padding is added
        // here.
        const int needed = choice->InnerButton()->sizeHint().width();
        return needed > choice->width() ? report(PlainCaption(choice->Caption()), needed, choice->width()) : QString();
    }
    // Must stay below the branches above: a control deriving from QvControl would otherwise leave
    // here unmeasured.
    if (qobject_cast<QvControl*>(w))
        return QString();
    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (label->text().trimmed().isEmpty() || !label->pixmap().isNull())
            return QString();
        if (label->wordWrap()) {
            // Wrapped text is judged by height alone, at the label's present width.
            const int needed = label->heightForWidth(label->width());
            return needed > label->height() ? QStringLiteral("text \"%1\" needs %2 px of height, has %3")
                                                  .arg(label->text().left(40))
                                                  .arg(needed)
                                                  .arg(label->height())
                                            : QString();
        }
        const int needed = label->sizeHint().width();
        return needed > label->width() ? report(label->text().left(40), needed, label->width()) : QString();
    }
    // A one-line caption and the room its control leaves beside it.
    auto oneLine = [&](const QString& caption, const QFont& font, int padding, int width) {
        const QString text = PlainCaption(caption);
        if (text.trimmed().isEmpty())
            return QString();
        // With padding 6, a text 50 px wide needs 56: a width of 56 passes, 55 is reported.
        const int needed = QFontMetrics(font).horizontalAdvance(text) + padding;
        return needed > width ? report(text, needed, width) : QString();
    };
    if (auto* button = qobject_cast<QPushButton*>(w))
        return oneLine(button->text(), button->font(), 6, button->width());
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
        auto* button = static_cast<QAbstractButton*>(w);
        const int needed = button->sizeHint().width();
        return needed > button->width() ? report(PlainCaption(button->text()), needed, button->width()) : QString();
    }
    if (auto* group = qobject_cast<QGroupBox*>(w))
        return oneLine(group->title(), group->font(), 16, group->width());
    // A tab widget is measured through its bar; for other widgets bar stays null.
    QTabBar* bar = qobject_cast<QTabBar*>(w);
    if (auto* tabs = qobject_cast<QTabWidget*>(w))
        bar = tabs->tabBar();
    if (bar) {
        // Tabs that do not fit scroll or elide their captions.
        const int needed = bar->sizeHint().width();
        return needed > bar->width() ? QStringLiteral("tab captions need %1 px, have %2").arg(needed).arg(bar->width())
                                     : QString();
    }
    // Empty also for a null widget or a kind not measured, so it does not prove that a caption
    // fits.
    return QString();
}

} // namespace registrywalk
