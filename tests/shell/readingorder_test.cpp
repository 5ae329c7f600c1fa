// Tab reads a window as a person does. In every page of every registered
// window (module windows inside the main window, the assistant's windows in
// her session, dialogs), the Tab key's stops come in the order the page reads
// on the screen: each region (title band, pane bar, pane; inside a pane each
// frame) read whole, and inside a region the columns of controls, each read
// whole, from left to right, or bands of controls from top to bottom, or
// plainly by the controls' tops; the ring then comes round from the last stop
// to the first. The reading order is computed from where the controls stand,
// beside the Tab walk of tabring_test.cpp, which follows the TabIndex values
// themselves. Windows whose design numbers another order keep it, and are
// listed with the design's words. Last, the windows mended to read so, by
// real Tab and Shift+Tab presses.
#include "changeofmind.h"
#include "sessionwalk.h"

#include "controls/qvcmd3.h"
#include "controls/tabkeys.h"
#include "recruiting/window/frmmdirecruit.h"
#include "schedule/frmselector.h"
#include "shell/modulewindow.h"

#include <QTest>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace {

using namespace registrywalk;

// The windows whose design states, or numbers, an order of its own, in the design's words.
const std::map<QString, QString> kOwnOrders = {
    {"frmBackupPayroll",
     "Controls (\"tab\" is the control's tab position): `fra(0)` \"Previous Backups\" 12, `qvcmd(2)` \"&Copy As...\" "
     "13, `qvcmd(1)` \"O&pen\" 14"},
    {"frmFederalTaxes",
     "The tab order of the input controls is: the tab strip; [the shown tab's fields]; then the OK, Cancel and Help "
     "buttons and the copy and paste buttons."},
};

// A block of a region: one control, or a frame (any container) read whole.
struct Block {
    QWidget* widget;
    QRect place;
};

// The part of a block's extent along one axis that counts for finding a gap:
// all but a few pixels at each end, so that controls set a little out of line
// (a label's offset beside its box) still read as one column or band.
std::pair<double, double> Core(const QRect& r, bool acrossX) {
    const double from = acrossX ? r.left() : r.top();
    const double length = acrossX ? r.width() : r.height();
    const double slack = std::min(length / 4, 6.0);
    return {from + slack, from + length - slack};
}

// The blocks cut into runs at every gap that no block crosses: columns (across
// x) or bands (across y), in order.
QList<QList<Block>> Cut(QList<Block> blocks, bool acrossX) {
    std::stable_sort(blocks.begin(), blocks.end(), [acrossX](const Block& a, const Block& b) {
        return Core(a.place, acrossX).first < Core(b.place, acrossX).first;
    });
    QList<QList<Block>> runs;
    double end = 0;
    for (const Block& b : blocks) {
        const auto [from, to] = Core(b.place, acrossX);
        if (runs.isEmpty() || from >= end) {
            runs.append(QList<Block>{});
            end = to;
        }
        runs.last() << b;
        end = std::max(end, to);
    }
    return runs;
}

// Reads a page's Tab stops as a person does: each frame read whole, in it the
// blocks cut into columns, each read whole from the left, or into bands, each
// read whole from the top, and so on inside each; or the blocks plainly by
// their tops, then lefts (a staircase of buttons in two columns); or the frames
// each read whole among the loose controls read so. Where a part of the page
// reads more than one way (a calendar and a list side by side, each with its
// buttons below: the two columns, or the top band and then the columns of
// buttons), the way the Tab order takes is the one compared; the order shown
// for a page read no way as Tab goes is by columns first.
class Reader {
public:
    explicit Reader(const QList<QWidget*>& tab) : tab(tab) {}

    // The stops inside the container in reading order.
    QList<QWidget*> Read(QWidget* container, const QList<QWidget*>& stops) const {
        const Blocks of = BlocksOf(container, stops);
        return Reading(of.blocks, of);
    }

    // A module window's regions (title band, pane bar, pane), each read whole;
    // the managers' designs put them in orders of their own (the pane bar
    // before the pane or after it), so they are taken in the order Tab meets them.
    QList<QWidget*> RegionsReadWhole(QWidget* window) const {
        const Blocks of = BlocksOf(window, tab);
        QList<QList<QWidget*>> regions;
        for (const QList<Block>& band : Cut(of.blocks, false))
            regions << Reading(band, of);
        std::stable_sort(regions.begin(), regions.end(), [this](const QList<QWidget*>& a, const QList<QWidget*>& b) {
            return First(a) < First(b);
        });
        QList<QWidget*> order;
        for (const QList<QWidget*>& region : regions)
            order << region;
        return order;
    }

private:
    // A container's children that hold stops, each a block, with the stops each holds.
    struct Blocks {
        QList<Block> blocks;
        std::map<QWidget*, QList<QWidget*>> inside;
    };
    using Order = QList<QWidget*>;

    static Blocks BlocksOf(QWidget* container, const QList<QWidget*>& stops) {
        Blocks of;
        for (QWidget* stop : stops) {
            QWidget* child = stop;
            while (child->parentWidget() && child->parentWidget() != container)
                child = child->parentWidget();
            if (!of.inside.contains(child))
                of.blocks << Block{child, child->geometry()};
            of.inside[child] << stop;
        }
        return of;
    }

    qsizetype First(const Order& stops) const {
        qsizetype at = tab.size();
        for (QWidget* w : stops)
            at = std::min(at, tab.indexOf(w));
        return at;
    }

    bool AsTabbed(const Order& order) const {
        for (qsizetype i = 1; i < order.size(); ++i)
            if (tab.indexOf(order[i - 1]) > tab.indexOf(order[i]))
                return false;
        return true;
    }

    // The stops in the order Tab takes them.
    Order Tabbed(Order stops) const {
        std::stable_sort(stops.begin(), stops.end(),
                         [this](QWidget* a, QWidget* b) { return tab.indexOf(a) < tab.indexOf(b); });
        return stops;
    }

    static QList<Block> Joined(const QList<QList<Block>>& runs, qsizetype from, qsizetype to) {
        QList<Block> blocks;
        for (qsizetype i = from; i < to; ++i)
            blocks << runs[i];
        return blocks;
    }

    // Blocks by their tops, then lefts.
    static QList<Block> ByPlace(QList<Block> blocks) {
        std::stable_sort(blocks.begin(), blocks.end(), [](const Block& a, const Block& b) {
            return a.place.top() != b.place.top() ? a.place.top() < b.place.top() : a.place.left() < b.place.left();
        });
        return blocks;
    }

    // The stops of one block: a stop itself, then what it holds, read whole.
    std::optional<Order> StopsOf(QWidget* block, const Blocks& of, bool guided) const {
        Order held = of.inside.at(block);
        Order order;
        if (held.removeAll(block) > 0)
            order << block;
        if (!held.isEmpty()) {
            const Blocks inner = BlocksOf(block, held);
            const std::optional<Order> read = guided ? Match(inner.blocks, inner) : Plain(inner.blocks, inner);
            if (!read)
                return std::nullopt;
            order << *read;
        }
        return order;
    }

    // The reading by columns first, each cut at every gap.
    std::optional<Order> Plain(const QList<Block>& blocks, const Blocks& of) const {
        if (blocks.size() == 1)
            return StopsOf(blocks.first().widget, of, false);
        Order order;
        for (const bool acrossX : {true, false}) {
            const QList<QList<Block>> runs = Cut(blocks, acrossX);
            if (runs.size() < 2)
                continue;
            for (const QList<Block>& run : runs)
                order << *Plain(run, of);
            return order;
        }
        for (const Block& b : ByPlace(blocks))
            order << *StopsOf(b.widget, of, false);
        return order;
    }

    // The blocks by their tops, then lefts, each read whole, when Tab takes them so.
    std::optional<Order> ByTops(const QList<Block>& blocks, const Blocks& of) const {
        Order order;
        for (const Block& b : ByPlace(blocks)) {
            const std::optional<Order> part = StopsOf(b.widget, of, true);
            if (!part)
                return std::nullopt;
            order << *part;
        }
        return AsTabbed(order) ? std::optional<Order>(order) : std::nullopt;
    }

    // A reading that Tab follows, cut one gap at a time in either direction; none when there is none.
    std::optional<Order> Match(const QList<Block>& blocks, const Blocks& of) const {
        if (blocks.size() == 1) {
            std::optional<Order> order = StopsOf(blocks.first().widget, of, true);
            return order && AsTabbed(*order) ? order : std::nullopt;
        }
        std::vector<QWidget*> key;
        for (const Block& b : blocks)
            key.push_back(b.widget);
        std::sort(key.begin(), key.end());
        if (const auto known = matched.find(key); known != matched.end())
            return known->second;
        std::optional<Order> found;
        for (const bool acrossX : {true, false}) {
            const QList<QList<Block>> runs = Cut(blocks, acrossX);
            for (qsizetype gap = 1; gap < runs.size() && !found; ++gap) {
                const std::optional<Order> before = Match(Joined(runs, 0, gap), of);
                const std::optional<Order> after = before ? Match(Joined(runs, gap, runs.size()), of) : std::nullopt;
                if (after && AsTabbed(*before + *after))
                    found = *before + *after;
            }
        }
        // Else plainly from the top, and left to right at one height: a staircase
        // of buttons in two columns read by the tops of its steps.
        if (!found)
            found = ByTops(blocks, of);
        if (!found)
            found = FramesWhole(blocks, of);
        matched[key] = found;
        return found;
    }

    // The frames among the blocks each read whole wherever Tab takes them (a
    // pane's frames stand in orders of their design's own), the loose controls
    // around them in reading order.
    std::optional<Order> FramesWhole(const QList<Block>& blocks, const Blocks& of) const {
        QList<Block> loose;
        QList<Order> frames;
        for (const Block& b : blocks) {
            if (of.inside.at(b.widget) == Order{b.widget}) {
                loose << b;
                continue;
            }
            const std::optional<Order> frame = StopsOf(b.widget, of, true);
            if (!frame)
                return std::nullopt;
            frames << *frame;
        }
        if (frames.isEmpty())
            return std::nullopt;
        const std::optional<Order> around = loose.isEmpty() ? Order{} : Match(loose, of);
        if (!around)
            return std::nullopt;
        Order all = *around;
        for (const Order& frame : frames)
            all << frame;
        const Order tabbed = Tabbed(all);
        for (const Order& frame : frames)
            if (tabbed.indexOf(frame.last()) - tabbed.indexOf(frame.first()) != frame.size() - 1)
                return std::nullopt;
        return tabbed;
    }

    Order Reading(const QList<Block>& blocks, const Blocks& of) const {
        if (const std::optional<Order> order = Match(blocks, of))
            return *order;
        return *Plain(blocks, of);
    }

    const QList<QWidget*> tab;
    mutable std::map<std::vector<QWidget*>, std::optional<Order>> matched;
};

QStringList Names(const QList<QWidget*>& widgets) {
    QStringList names;
    for (const QWidget* w : widgets)
        names << w->objectName();
    return names;
}

class ReadingOrderWalk : public SessionWalk {
protected:
    // The page's Tab stops against its reading order; true when they agree.
    bool Agrees(QWidget* window, const std::string& page) {
        const QList<QWidget*> tab = modControls::TabStops(window);
        const QStringList tabbed = Names(tab);
        const Reader reader(tab);
        const QStringList read = Names(qobject_cast<modShell::QvModuleWindow*>(window) ? reader.RegionsReadWhole(window)
                                                                                        : reader.Read(window, tab));
        ++pages;
        if (tabbed == read)
            return true;
        differing.push_back(page + ":\n  Tab goes  " + tabbed.join(" > ").toStdString() + "\n  it reads  " +
                            read.join(" > ").toStdString());
        return false;
    }

    int pages = 0;
    std::vector<std::string> differing;
};

TEST_P(ReadingOrderWalk, TabStopsComeInTheOrderThePageReads) {
    const bool shown = WithFormShown([&](QWidget* window) {
        // A sheet that a page change leaves edited asks whether to save it.
        shelltest::AnswerWithAChangeOfMind();
        for (const State& state : States(window)) {
            state.show();
            Agrees(window, state.name);
        }
        // The Routine Scheduler shows each of its callers' modes.
        if (auto* selector = qobject_cast<frmSelector*>(window))
            for (const QString& mode : {"Schedule", "Time Span", "Defaults", "Journal Edit", "Assistant"}) {
                selector->initializeForm(mode, "Ann", "3/13/24", QString("3/20/24"), QString("3/13/24 to 3/20/24"));
                QApplication::processEvents();
                Agrees(window, "mode " + mode.toStdString());
            }
    });
    if (!shown)
        GTEST_SKIP() << "not a window of the session";
    std::string all;
    for (const std::string& d : differing)
        all += "\n" + d;
    if (const auto own = kOwnOrders.find(Form()); own != kOwnOrders.end())
        EXPECT_FALSE(differing.empty()) << Form().toStdString()
                                        << " now reads in its Tab order; its own order (" << own->second.toStdString()
                                        << ") no longer needs listing";
    else
        EXPECT_TRUE(differing.empty()) << Form().toStdString() << ": Tab goes out of reading order on" << all;
    RecordProperty("Pages", pages);
}

INSTANTIATE_TEST_SUITE_P(Session, ReadingOrderWalk, ::testing::ValuesIn(SessionForms()), ParamName);

// The windows whose Tab order was mended to read as they show, each with the
// clicks that show the page and the stops Tab goes through there, the last
// coming round to the first.
struct Mended {
    std::function<void(QWidget*)> show;
    QStringList stops;
};

void ClickPane(QWidget* window, int pane) {
    QWidget* button = qobject_cast<modShell::QvManagerWindow*>(window)->qvcmd.at(pane);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    QApplication::processEvents();
}

const std::map<QString, Mended> kMended = {
    // Back stands left of OK in the bottom row.
    {"frmSelector",
     {[](QWidget* w) {
          qobject_cast<frmSelector*>(w)->initializeForm("Time Span", "", "3/13/24", QString("3/20/24"),
                                                        QString("3/13/24 to 3/20/24"));
          QApplication::processEvents();
      },
      {"qvlv", "cmd(9)", "cmd(5)", "cmd(6)", "cmd(8)", "qvcbol(0)"}}},
    // The assistant, the period, then the two dates under them.
    {"frmEvaluation", {[](QWidget*) {}, {"qvlst", "qvcbol(0)", "qvcbol(1)", "qvdt(0)", "qvdt(1)"}}},
    // The pane bar from the left: Contacts, Prefs, Descs, Apps, Interviews, Docs, help; then the title.
    {"frmMDIRecruit",
     {[](QWidget* w) { ClickPane(w, 0); },
      {"qvtxtm(100)", "qvcmd(0)", "qvcmd(1)", "qvcmd(4)", "qvcmd(5)", "qvcmd(2)", "qvcmd(3)", "qvcmd(6)",
       "qvcmd(7)"}}},
    // The pane bar with its help button, then the calendar at the top left, its
    // buttons, the day's routines; then the title.
    {"frmMDIAssistantSchedule",
     {[](QWidget* w) { ClickPane(w, 1); },
      {"qvcmd(4)", "qvcmd(0)", "qvcmd(1)", "qvcmd(2)", "qvcmd(3)", "calSchedule", "qvcmd(100)", "qvcmd(101)",
       "qvcmd(102)", "qvlv(100)", "qvcmd(4)"}}},
    // The bottom row from the left: Privacy Info., OK, Cancel, Help; then the tab strip.
    {"frmUserInfo", {[](QWidget*) {}, {"qvchk(17)", "cmd(3)", "cmd(0)", "cmd(1)", "cmd(2)", "ts"}}},
};

class MendedTabKeys : public SessionWalk {
protected:
    // The stop of the focus's Tab ring that holds it, by name.
    static QString FocusedStop() {
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            return "nothing";
        QWidget* stop = modControls::ControlHolding(modControls::TabStops(modControls::TabScope(focus)), focus);
        return stop ? stop->objectName() : "outside the ring: " + focus->objectName();
    }
};

TEST_P(MendedTabKeys, TabAndShiftTabGoAsThePageReads) {
    const Mended& mended = kMended.at(Form());
    const bool shown = WithFormShown([&](QWidget* window) {
        mended.show(window);
        QWidget* first = window->findChild<QWidget*>(mended.stops.first());
        ASSERT_NE(first, nullptr) << mended.stops.first().toStdString();
        modControls::FocusTaker(first)->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(FocusedStop(), mended.stops.first());
        QStringList forth{FocusedStop()};
        for (qsizetype i = 1; i < mended.stops.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QApplication::processEvents();
            forth << FocusedStop();
        }
        EXPECT_EQ(forth, mended.stops) << "Tab went " << forth.join(" > ").toStdString();
        QStringList back{FocusedStop()};
        for (qsizetype i = 1; i < mended.stops.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
            QApplication::processEvents();
            back.prepend(FocusedStop());
        }
        EXPECT_EQ(back, mended.stops) << "Shift+Tab went back " << back.join(" < ").toStdString();
    });
    ASSERT_TRUE(shown);
}

INSTANTIATE_TEST_SUITE_P(Session, MendedTabKeys,
                         ::testing::Values("frmSelector", "frmEvaluation", "frmMDIRecruit",
                                           "frmMDIAssistantSchedule as Ann", "frmUserInfo"),
                         ParamName);

} // namespace
