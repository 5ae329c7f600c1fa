// Every module window of a running session (the Master's five and the
// assistant's five in Ann's session), shown in the main window at the size it
// opens with after the first run, with the Normal and then the Large font: on
// each pane and page the user can show, every command button shown stands
// whole inside its pane, every frame around it and the module window. Tab
// reaches every button; one the user cannot see, or sees cut, is a fault.
#include "captions.h"
#include "sessionwalk.h"

#include "controls/qvcmd3.h"
#include "controls/qvcontrol.h"

#include <QAbstractButton>
#include <QTest>

using namespace registrywalk;

namespace {

// A command button: the program's, or a platform one that is no part of another control.
bool IsCommandButton(const QWidget* w) {
    if (qobject_cast<const QvCmd3*>(w))
        return true;
    return qobject_cast<const QAbstractButton*>(w) && w->metaObject()->className() != QByteArray("QCheckBox") &&
           w->metaObject()->className() != QByteArray("QRadioButton");
}

QString Place(const QRect& r) {
    return QStringLiteral("(%1, %2, %3 x %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The buttons of the window shown that do not stand whole in view: each with the
// part of it shown and the frame that cuts it.
QStringList ButtonsOutOfView(QWidget* window) {
    QStringList faults;
    for (QWidget* w : modControls::WindowControls(window)) {
        if (!IsCommandButton(w) || !w->isVisibleTo(window) || w->size().isEmpty())
            continue;
        const QRect place(w->mapTo(window, QPoint(0, 0)), w->size());
        QRect shown = place & window->rect();
        QString cutBy = shown == place ? QString() : QStringLiteral("the window");
        for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
            const QRect inside = shown & QRect(p->mapTo(window, QPoint(0, 0)), p->size());
            if (inside != shown && cutBy.isEmpty())
                cutBy = p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className()) : p->objectName();
            shown = inside;
        }
        const QString caption = QString(CaptionOf(w)).remove('&');
        if (shown != place)
            faults << QStringLiteral("%1 \"%2\" at %3 shows %4, cut by %5")
                          .arg(w->objectName(), caption, Place(place),
                               shown.isEmpty() ? QStringLiteral("nothing") : Place(shown), cutBy);
        // Moved into view, it still shows its caption whole and covers no other control.
        if (const int needed = w->fontMetrics().horizontalAdvance(caption) + 4; needed > w->width())
            faults << QStringLiteral("%1 \"%2\" needs %3 px, has %4").arg(w->objectName(), caption).arg(needed).arg(w->width());
        for (QObject* o : w->parentWidget()->children()) {
            auto* other = qobject_cast<QWidget*>(o);
            if (other && other != w && !other->isWindow() && other->isVisibleTo(window) &&
                other->geometry().intersects(w->geometry()))
                faults << QStringLiteral("%1 \"%2\" overlaps %3").arg(w->objectName(), caption, other->objectName());
        }
    }
    return faults;
}

// The module windows: the Master's, then the assistant's in Ann's session.
std::vector<QString> ModuleForms() {
    std::vector<QString> forms;
    for (const bool master : {true, false})
        for (int index = 0; index < 5; ++index)
            forms.push_back(modShell::ModuleWindowName(master, index) + (master ? QString() : kAs + "Ann"));
    return forms;
}

class ButtonsInView : public SessionWalk {};

TEST_P(ButtonsInView, EveryButtonOfEveryPaneStandsWholeInViewAtTheFirstSizeInBothFonts) {
    ASSERT_GE(ModuleIndex(), 0) << "not a module window of this user";
    // The main window at the size it opens with after the first run.
    const QSize first = main->size();
    // The window opened at the Normal font, restyled to the Large one by the tool
    // bar's button, and opened afresh at the Large font.
    struct Pass {
        const char* name;
        int fontButton;
        bool afresh;
    };
    for (const Pass& pass : {Pass{"Normal", 6, false}, Pass{"Large", 5, false}, Pass{"Large, opened afresh", 5, true}}) {
        SCOPED_TRACE(pass.name);
        QTest::mouseClick(main->qvcmd.at(pass.fontButton), Qt::LeftButton);
        QApplication::processEvents();
        if (modShell::QvModuleWindow* shown = main->frmCur(); pass.afresh && shown && shown->CloseBox()) {
            QTest::mouseClick(shown->CloseBox(), Qt::LeftButton);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_EQ(main->frmCur(), nullptr);
        }
        modShell::QvModuleWindow* module = ShowModule(ModuleIndex());
        ASSERT_NE(module, nullptr);
        ASSERT_EQ(main->size(), first);
        const QSize area = module->size();
        QStringList faults;
        int states = 0;
        ForEachState(module, [&](const QString& state) {
            ++states;
            QApplication::processEvents();
            for (const QString& fault : ButtonsOutOfView(module))
                faults << state + ": " + fault;
        });
        EXPECT_GT(states, 0);
        EXPECT_TRUE(faults.isEmpty()) << "main window " << first.width() << " x " << first.height()
                                      << ", module window " << area.width() << " x " << area.height() << ":\n"
                                      << faults.join('\n').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Session, ButtonsInView, ::testing::ValuesIn(ModuleForms()), ParamName);

} // namespace
