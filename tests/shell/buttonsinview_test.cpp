// Every module window of a running session (the Master's five and the
// assistant's five in Ann's session), shown in the main window at the size it
// opens with after the first run, with the Normal and then the Large font: on
// each pane and page the user can show, every command button shown stands
// whole inside its pane, every frame around it and the module window. Tab
// reaches every button; one the user cannot see, or sees cut, is a fault.
// Then at larger and smaller sizes: every button the window places whole in
// view over no other control stands just there (also across a frame's line),
// the buttons of the placement tables below where their tables put them, and
// none stands cut.
#include "captions.h"
#include "sessionwalk.h"

#include "controls/buttonsinview.h"
#include "controls/qvcmd3.h"
#include "controls/qvcontrol.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QTest>
#include <functional>
#include <map>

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

// The part of a frame a button shows whole in, in the window's coordinates: a
// button may cross the frame's line where its window places it so.
QRect Inside(const QWidget* frame, const QWidget* window) {
    return frame->rect().translated(frame->mapTo(window, QPoint(0, 0)));
}

// Whether a button placed at `place` in its frame lies over another control of it (no button).
bool OverAControl(const QWidget* button, const QRect& place) {
    for (QObject* o : button->parentWidget()->children())
        if (auto* other = qobject_cast<QWidget*>(o); other && other != button && !other->isWindow() &&
                                                     !other->isHidden() && !IsCommandButton(other) &&
                                                     other->geometry().intersects(place))
            return true;
    return false;
}

// What shows of a button placed at `place` in its frame, in the window's
// coordinates, and the frame that cuts it (none when it shows whole).
std::pair<QRect, QString> Shown(const QWidget* button, const QRect& place, QWidget* window) {
    const QRect at = place.translated(button->parentWidget()->mapTo(window, QPoint(0, 0)));
    QRect shown = at & window->rect();
    QString cutBy = shown == at ? QString() : QStringLiteral("the window");
    for (QWidget* p = button->parentWidget(); p && p != window; p = p->parentWidget()) {
        const QRect inside = shown & Inside(p, window);
        if (inside != shown && cutBy.isEmpty())
            cutBy = p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className()) : p->objectName();
        shown = inside;
    }
    return {shown, cutBy};
}

// The buttons of the window shown that do not stand whole in view: each with the
// part of it shown and the frame that cuts it, one narrower than its caption or
// one over another control.
QStringList ButtonsOutOfView(QWidget* window) {
    QStringList faults;
    for (QWidget* w : modControls::WindowControls(window)) {
        if (!IsCommandButton(w) || !w->isVisibleTo(window) || w->size().isEmpty())
            continue;
        const QRect place(w->mapTo(window, QPoint(0, 0)), w->size());
        const auto [shown, cutBy] = Shown(w, w->geometry(), window);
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

// The module window laid out at a size in twips: through the main window's size
// where the module window fills it, else (smaller than the main window lets it
// be) resized itself.
void LayOutAt(modShell::frmMDIMain* main, QWidget* module, const QSize& twips) {
    const QSize px(modControls::TwipsToPixelsX(twips.width()), modControls::TwipsToPixelsY(twips.height()));
    main->resize(main->size() - module->size() + px);
    QApplication::processEvents();
    if (module->size() != px)
        module->resize(px);
    QApplication::processEvents();
}

// Places the windows' placement tables give buttons, in twips of the button's
// frame, from the window's size and the places of the controls they follow
// (the table's rows in order: a button follows the place the table gave the
// one before it).
struct TablePlace {
    const char* form;
    const char* button;
    // The place from the window's size in twips, a control's place and the
    // button's width; `placed` gives the table's place of an earlier button.
    std::function<QPoint(QWidget* window, const std::function<QRect(const char*)>& control,
                         const std::function<QRect(const char*)>& placed, int width)>
        at;
};

QRect Twips(const QRect& r) {
    return QRect(int(modControls::PixelsToTwipsX(r.x())), int(modControls::PixelsToTwipsY(r.y())),
                 int(modControls::PixelsToTwipsX(r.width())), int(modControls::PixelsToTwipsY(r.height())));
}

// The Schedule Manager's usable width: the window's less 300, at least 5462 for the panes' contents.
int ScheduleWidth(QWidget* window) {
    const int w = int(modControls::PixelsToTwipsX(window->width())) - 300;
    return std::max(w < 4752 ? 5112 : w, 5462);
}

// A worksheet button of the Routine Manager: 20 left of the table's place of
// the button after it, at its own top.
TablePlace LeftOfTheNext(const char* button, const char* next) {
    return {"frmMDIRoutineManager", button,
            [button, next](QWidget*, const auto&, const auto& placed, int width) {
                return QPoint(placed(next).left() - width - 20, placed(button).top());
            }};
}

const TablePlace kTablePlaces[] = {
    {"frmMDISchedule", "qvcmd(106)",
     [](QWidget*, const auto& control, const auto&, int width) {
         const QRect day = control("qvlv(100)");
         return QPoint(day.left() + (day.width() - width) / 2, day.top() + day.height() + 20);
     }},
    {"frmMDISchedule", "qvcmd(107)",
     [](QWidget*, const auto& control, const auto& placed, int width) {
         const QRect day = control("qvlv(100)"), above = placed("qvcmd(106)");
         return QPoint(day.left() + (day.width() - width) / 2, above.top() + above.height() + 20);
     }},
    {"frmMDISchedule", "qvcmd(104)",
     [](QWidget*, const auto& control, const auto& placed, int width) {
         const QRect day = control("qvlv(100)"), above = placed("qvcmd(107)");
         return QPoint(day.left() + (day.width() - width) / 2, above.top() + above.height() + 20);
     }},
    {"frmMDISchedule", "qvcmd(201)",
     [](QWidget* window, const auto& control, const auto&, int width) {
         const QRect month = control("qvSchedule");
         return QPoint((ScheduleWidth(window) - 2 * width - 180) / 2, month.top() + month.height() + 60);
     }},
    {"frmMDISchedule", "qvcmd(202)",
     [](QWidget*, const auto&, const auto& placed, int) {
         const QRect left = placed("qvcmd(201)");
         return QPoint(left.left() + left.width() + 60, left.top());
     }},
    // The worksheets' row ends at half the frame + 4040 (its last button never
    // left of 120), 20 between neighbours.
    {"frmMDIRoutineManager", "qvcmd(406)",
     [](QWidget*, const auto& control, const auto& placed, int width) {
         const int frame = control("fra(4)").width();
         return QPoint(std::max(120, frame - width - (frame - 8080) / 2), placed("qvcmd(406)").top());
     }},
    LeftOfTheNext("qvcmd(405)", "qvcmd(406)"),
    LeftOfTheNext("qvcmd(404)", "qvcmd(405)"),
    LeftOfTheNext("qvcmd(403)", "qvcmd(404)"),
    LeftOfTheNext("qvcmd(402)", "qvcmd(403)"),
    LeftOfTheNext("qvcmd(401)", "qvcmd(402)"),
};

// The buttons of the window's placement table shown that stand away from the
// table's place though it lies whole in the window and over no other control:
// faults, or none. A button's place crossing a frame's line is the table's own.
QStringList AwayFromTheTable(QWidget* window) {
    QStringList faults;
    std::map<QString, QRect> given; // the table's places so far, in twips of each button's frame
    const auto control = [&](const char* name) {
        QWidget* w = window->findChild<QWidget*>(QString::fromLatin1(name));
        return w ? Twips(modControls::GivenPlace(w)) : QRect();
    };
    for (const TablePlace& row : kTablePlaces) {
        if (window->objectName() != QLatin1String(row.form))
            continue;
        auto* b = window->findChild<QvCmd3*>(QString::fromLatin1(row.button));
        if (!b)
            continue;
        const QRect size = Twips(modControls::GivenPlace(b));
        const auto placed = [&](const char* name) {
            const auto it = given.find(QString::fromLatin1(name));
            return it != given.end() ? it->second : control(name);
        };
        const QPoint at = row.at(window, control, placed, size.width());
        given[QString::fromLatin1(row.button)] = QRect(at, size.size());
        if (!b->isVisibleTo(window))
            continue;
        const QRect place(modControls::TwipsToPixelsX(at.x()), modControls::TwipsToPixelsY(at.y()), b->width(),
                          b->height());
        if (!Shown(b, place, window).second.isEmpty())
            continue;
        if (OverAControl(b, place))
            continue;
        if (std::abs(b->x() - place.x()) > 1 || std::abs(b->y() - place.y()) > 1)
            faults << QStringLiteral("%1 \"%2\" stands at (%3, %4) twips, its table's place (%5, %6)")
                          .arg(b->objectName(), QString(b->Caption()).remove('&'))
                          .arg(int(modControls::PixelsToTwipsX(b->x())))
                          .arg(int(modControls::PixelsToTwipsY(b->y())))
                          .arg(at.x())
                          .arg(at.y());
    }
    return faults;
}

TEST_P(ButtonsInView, ButtonsWholeWhereTheWindowPutsThemStayThereAtEverySizeAndNoneStandsCut) {
    ASSERT_GE(ModuleIndex(), 0) << "not a module window of this user";
    const QSize first = main->size();
    // Sizes in twips larger than the first, and the first again after them: the places the rule gave at one size do not
    // stay at the next. Smaller sizes than the main window lets the module
    // window have, where its frames are too small for their buttons, show only
    // that the buttons whole where the window put them stay there.
    struct Size {
        QSize twips; // empty: the main window's first size
        bool reachable;
    };
    const Size sizes[] = {{{12000, 9000}, true}, {{15000, 6000}, true}, {{6000, 4995}, false},
                          {{4995, 5205}, false}, {{}, true}};
    for (const auto& [font, fontButton] : {std::pair{"Normal", 6}, std::pair{"Large", 5}}) {
        SCOPED_TRACE(font);
        QTest::mouseClick(main->qvcmd.at(fontButton), Qt::LeftButton);
        QApplication::processEvents();
        modShell::QvModuleWindow* module = ShowModule(ModuleIndex());
        ASSERT_NE(module, nullptr);
        for (const Size& size : sizes) {
            if (size.twips.isEmpty()) {
                main->resize(first + QSize(1, 1));
                QApplication::processEvents();
                main->resize(first);
                QApplication::processEvents();
            } else {
                LayOutAt(main, module, size.twips);
            }
            const QString at = QStringLiteral("%1 x %2 twips")
                                   .arg(int(modControls::PixelsToTwipsX(module->width())))
                                   .arg(int(modControls::PixelsToTwipsY(module->height())));
            QStringList faults;
            ForEachState(module, [&](const QString& state) {
                QApplication::processEvents();
                if (size.reachable)
                    for (const QString& fault : ButtonsOutOfView(module))
                        faults << at + ", " + state + ": " + fault;
                if (size.reachable)
                    for (const QString& fault : AwayFromTheTable(module))
                        faults << at + ", " + state + ": " + fault;
                const QList<QvCmd3*> buttons = module->findChildren<QvCmd3*>();
                for (QvCmd3* b : buttons) {
                    const QRect given = modControls::GivenPlace(b), now = b->geometry();
                    if (!b->isVisibleTo(module) || given == now)
                        continue;
                    // Narrowed where it stands, it shares its row with a button
                    // that had no room of its own.
                    if (now.topLeft() == given.topLeft() && now.height() == given.height() && now.width() < given.width() &&
                        std::any_of(buttons.begin(), buttons.end(), [&](const QvCmd3* other) {
                            return other->parentWidget() == b->parentWidget() && other->isVisibleTo(module) &&
                                   other->y() == now.y() && other->x() > now.right() &&
                                   other->x() < given.right() && modControls::GivenPlace(other) != other->geometry();
                        }))
                        continue;
                    if (const auto [shown, cutBy] = Shown(b, given, module); cutBy.isEmpty() && !OverAControl(b, given))
                        faults << QStringLiteral("%1, %2: %3 \"%4\" placed whole at %5 stands at %6")
                                      .arg(at, state, b->objectName(), QString(b->Caption()).remove('&'),
                                           Place(given), Place(b->geometry()));
                }
            });
            EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Session, ButtonsInView, ::testing::ValuesIn(ModuleForms()), ParamName);

} // namespace
