// Every registered window, the Master's and an assistant's, as the user has it (a
// module window inside the main window), in each state it shows, with real key
// presses: a label's access key (Alt and its letter) moves the focus to the
// control the label names from every control of the window, text boxes
// included, and types nothing; a button's access key reaches that button once
// and no button of another window (the main window's bars).
#include "keyswalk.h"

#include "controls/qvcmd3.h"
#include "controls/qvcontrol.h"
#include "routines/frmmdiroutinemanager.h"
#include "shell/frmmdimain.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <climits>

namespace {

using namespace registrywalk;

class AccessKeys : public SessionWalk {};


QRect InWindow(const QWidget* w, const QWidget* window) {
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

// Where a label's text stands in the window.
QRect TextRect(const QWidget* label, const QWidget* window) {
    const QRect r = InWindow(label, window);
    const QString text = QString(CaptionOf(label)).remove('&');
    const int width = std::min(r.width(), QFontMetrics(label->font()).horizontalAdvance(text) + 4);
    const auto* l = qobject_cast<const QvLabel3*>(label);
    const int alignment = l ? l->Alignment() : 0;
    const int left = alignment == 1 ? r.right() - width : alignment == 2 ? r.center().x() - width / 2 : r.left();
    return QRect(left, r.top(), width, r.height());
}

// Whether a control stands where a label names it: on the label's row to the
// right of the label's first letter, or below the label's text (a label such as
// "$" may stand before it there).
bool Beside(const QWidget* label, const QWidget* control, const QWidget* window) {
    const QRect whole = InWindow(label, window);
    const QRect text = TextRect(label, window);
    const QRect r = InWindow(control, window);
    const bool sameRow = r.top() <= whole.center().y() && r.bottom() >= whole.center().y();
    if (sameRow)
        return r.left() > text.left();
    if (r.top() < whole.center().y() || r.right() <= text.left())
        return false;
    if (r.left() < text.right())
        return true;
    const QRect before(text.left(), r.top(), r.left() - text.left(), r.height());
    for (const QWidget* w : modControls::WindowControls(const_cast<QWidget*>(window)))
        if (w != control && w->isVisibleTo(window) && !IsLabel(w) && !w->isAncestorOf(control) &&
            InWindow(w, window).intersects(before))
            return false;
    return true;
}

// The widgets of the window the focus can rest on, in the window's order.
QList<QWidget*> FocusStops(QWidget* window) {
    QList<QWidget*> stops;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->isVisibleTo(window) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && w->window() == window->window())
            stops << w;
    return stops;
}

// The text of every box of the window that a typed letter could reach.
std::map<const QWidget*, QString> Texts(QWidget* window) {
    std::map<const QWidget*, QString> texts;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (auto* e = qobject_cast<QLineEdit*>(w))
            texts[w] = e->text();
        else if (auto* t = qobject_cast<QTextEdit*>(w))
            texts[w] = t->toPlainText();
        else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
            texts[w] = p->toPlainText();
    }
    return texts;
}

// The boxes that gained the letter since `before` (a box may format its
// figures as the focus leaves it), with the text before and now.
QStringList Typed(QChar letter, const std::map<const QWidget*, QString>& before,
                  const std::map<const QWidget*, QString>& now) {
    QStringList typed;
    for (const auto& [w, text] : before)
        if (auto it = now.find(w); it != now.end() && it->second.count(letter, Qt::CaseInsensitive) >
                                                         text.count(letter, Qt::CaseInsensitive))
            typed << w->objectName() + ": \"" + text + "\" became \"" + it->second + "\"";
    return typed;
}

QString Name(const QWidget* w) {
    if (!w)
        return "(nothing)";
    QString name = w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName();
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow() && name.size() < 80; p = p->parentWidget())
        if (!p->objectName().isEmpty() && qobject_cast<const QvControl*>(p)) {
            name = p->objectName() + "/" + name;
            break;
        }
    return name;
}

// A box first, where a letter typed would land; the other controls after.
QList<QWidget*> TextBoxesFirst(QList<QWidget*> stops) {
    std::stable_partition(stops.begin(), stops.end(), [](const QWidget* w) {
        return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
               qobject_cast<const QPlainTextEdit*>(w);
    });
    return stops;
}

// Gives the focus to the first of the stops that takes it (none inside `except`); that stop.
QWidget* FocusFirstOf(const QList<QWidget*>& stops, const QWidget* except = nullptr) {
    for (QWidget* s : stops)
        if (s->isVisible() && s->isEnabled() && !(except && Within(except, s))) {
            s->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            if (QApplication::focusWidget() == s)
                return s;
        }
    return nullptr;
}

TEST_P(AccessKeys, ALabelsKeyReachesItsControlFromEveryControlAndTypesNothing) {
    QWidget* window = OpenAsUser();
    if (!window)
        GTEST_SKIP() << "the window did not open";
    int pressed = 0;
    ForEachState(window, [&](const QString& state) {
        const std::map<QChar, int> letters = OfferedLetters(window);
        QList<std::pair<QWidget*, QWidget*>> labels;  // each label with the control it names
        for (QWidget* w : modControls::WindowControls(window)) {
            const auto key = AccessLetter(CaptionOf(w));
            if (!IsLabel(w) || !w->isVisibleTo(window) || !key || letters.at(*key) != 1)
                continue;
            QWidget* named = NamedControl(window, w);
            if (!named) {
                ADD_FAILURE() << (state + ": \"" + CaptionOf(w) + "\" names no control").toStdString();
                continue;
            }
            const auto where = [window](const QWidget* c) {
                const QRect r = InWindow(c, window);
                return QString(" at %1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
            };
            EXPECT_TRUE(Beside(w, named, window))
                << (state + ": \"" + CaptionOf(w) + "\"" + where(w) + " names " + Name(named) + where(named) +
                    ", which stands elsewhere")
                       .toStdString();
            // A label whose control is hidden or off does nothing.
            if (named->isVisible() && named->isEnabled() && (!named->focusProxy() || named->focusProxy()->isEnabled()))
                labels.append(std::make_pair(w, named));
        }
        const QList<QWidget*> stops = FocusStops(window);
        for (const auto& [label, named] : labels) {
            const QChar key = *AccessLetter(CaptionOf(label));
            for (QWidget* start : stops) {
                if (!start->isVisible() || !start->isEnabled() || !label->isVisible() || !named->isVisible())
                    continue;  // an earlier key changed what the window shows
                start->setFocus(Qt::TabFocusReason);
                QApplication::processEvents();
                if (QApplication::focusWidget() != start)
                    continue;  // the window keeps the focus elsewhere
                const auto before = Texts(window);
                dropModalHandlers();
                onModal([](QDialog*) { return int(QDialog::Rejected); });
                QTest::keyClick(start, key.toLower().toLatin1(), Qt::AltModifier);
                QApplication::processEvents();
                ++pressed;
                const std::string what = (state + ": Alt+" + key + " for \"" + CaptionOf(label) + "\" from " +
                                          Name(start))
                                             .toStdString();
                EXPECT_TRUE(Within(named, QApplication::focusWidget()))
                    << what << " went to " << Name(QApplication::focusWidget()).toStdString() << ", not "
                    << Name(named).toStdString();
                EXPECT_EQ(Typed(key, before, Texts(window)), QStringList()) << what;
            }
        }
    });
    dropModalHandlers();
    RecordProperty("Pressed", pressed);
    if (pressed == 0)
        GTEST_SKIP() << "no label with an access key of its own";
}

// Counts what reaches each button: its focus, its press by its access key (the
// command itself kept from running), its Click.
class ButtonWatch : public QObject {
public:
    std::map<const QWidget*, QStringList> reached;

    void Watch(QWidget* button) {
        if (auto* c = qobject_cast<QvControl*>(button))
            connect(c, &QvControl::Click, this, [this, button] { reached[button] << "Click"; });
        if (auto* b = qobject_cast<QAbstractButton*>(button))
            connect(b, &QAbstractButton::clicked, this, [this, button] { reached[button] << "clicked"; });
        m_buttons << button;
    }
    // What reached other buttons than the one given.
    QStringList Others(const QWidget* button) const {
        QStringList others;
        for (const auto& [w, events] : reached)
            if (w != button)
                others << Name(w) + ": " + events.join(", ");
        return others;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Shortcut && event->type() != QEvent::FocusIn)
            return false;
        QObject* owner = qobject_cast<QShortcut*>(watched) ? watched->parent() : watched;
        for (QWidget* b : m_buttons)
            if (owner == b) {
                reached[b] << (event->type() == QEvent::FocusIn ? "focus" : "access key");
                // A platform button's press would run its command: seen, not run.
                return event->type() == QEvent::Shortcut && qobject_cast<QAbstractButton*>(b);
            }
        return false;
    }

private:
    QList<QWidget*> m_buttons;
};

bool IsButton(const QWidget* w) {
    const QString type = modControls::ControlTypeName(w);
    return type.compare("qvCmd3", Qt::CaseInsensitive) == 0 || type == "CommandButton";
}

TEST_P(AccessKeys, AButtonsKeyReachesThatButtonOnceAndNoButtonOfAnotherWindow) {
    QWidget* window = OpenAsUser();
    if (!window)
        GTEST_SKIP() << "the window did not open";
    // Every button of every window: the one tested, its window's others, the main window's.
    QList<QWidget*> everyButton;
    for (QWidget* top : QApplication::topLevelWidgets())
        for (QWidget* w : top->findChildren<QWidget*>())
            if (IsButton(w))
                everyButton << w;
    int pressed = 0;
    ForEachState(window, [&](const QString& state) {
        const std::map<QChar, int> letters = OfferedLetters(window);
        QList<QWidget*> buttons;
        for (QWidget* w : modControls::WindowControls(window)) {
            const auto key = AccessLetter(CaptionOf(w));
            if (IsButton(w) && w->isVisibleTo(window) && w->isEnabled() && key && letters.at(*key) == 1)
                buttons << w;
        }
        const QList<QWidget*> stops = TextBoxesFirst(FocusStops(window));
        for (QWidget* button : buttons) {
            if (!button->isVisible() || !button->isEnabled())
                continue;
            QWidget* start = FocusFirstOf(stops, button);
            if (!start)
                continue;
            const QChar key = *AccessLetter(CaptionOf(button));
            ButtonWatch watch;
            for (QWidget* b : everyButton)
                watch.Watch(b);
            qApp->installEventFilter(&watch);
            dropModalHandlers();
            onModal([](QDialog*) { return int(QDialog::Rejected); });
            QTest::keyClick(start, key.toLower().toLatin1(), Qt::AltModifier);
            QApplication::processEvents();
            qApp->removeEventFilter(&watch);
            ++pressed;
            const std::string what =
                (state + ": Alt+" + key + " for \"" + CaptionOf(button) + "\" from " + Name(start)).toStdString();
            const QStringList events = watch.reached[button];
            // A platform button is pressed; the program's own takes the focus and is not clicked.
            if (qobject_cast<QAbstractButton*>(button))
                EXPECT_EQ(events.count("access key"), 1) << what << ": " << events.join(", ").toStdString();
            else
                EXPECT_TRUE(events.count("focus") == 1 && events.count("Click") == 0)
                    << what << ": " << events.join(", ").toStdString();
            EXPECT_EQ(watch.Others(button), QStringList()) << what;
        }
    });
    dropModalHandlers();
    RecordProperty("Pressed", pressed);
    if (pressed == 0)
        GTEST_SKIP() << "no button with an access key of its own";
}

bool IsCheckOrOption(const QWidget* w) {
    const QString type = modControls::ControlTypeName(w);
    return type.compare("qvChk3", Qt::CaseInsensitive) == 0 || type.compare("qvOpt3", Qt::CaseInsensitive) == 0 ||
           type == "CheckBox" || type == "OptionButton";
}

bool Usable(const QWidget* w) {
    return w && w->isVisible() && w->isEnabled() && (!w->focusProxy() || w->focusProxy()->isEnabled());
}

// The letters that two or more visible, enabled controls of the window carry
// (labels, frames, buttons, check boxes, option buttons, tab strips), each with
// the places its key may take the focus to: the control a label or frame names
// when it can take the focus, the others themselves. Letters of the menu bars
// shown are the menus' and left out.
std::map<QChar, QList<QWidget*>> SharedLetters(QWidget* window) {
    std::map<QChar, int> carriers;
    std::map<QChar, QList<QWidget*>> places;
    const auto add = [&](QChar key, QWidget* place) {
        ++carriers[key];
        if (Usable(place) && !places[key].contains(place))
            places[key] << place;
    };
    for (QWidget* w : modControls::WindowControls(window)) {
        if (!Usable(w) || modControls::ControlTag(w).compare("HotKeyExclude", Qt::CaseInsensitive) == 0)
            continue;
        if (auto* bar = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < bar->count(); ++i)
                if (const auto key = AccessLetter(bar->tabText(i)); key && bar->isTabEnabled(i) && bar->isTabVisible(i))
                    add(*key, w);
            continue;
        }
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                if (const auto key = AccessLetter(tabs->tabText(i)); key && tabs->isTabEnabled(i) && tabs->isTabVisible(i))
                    add(*key, w);
            continue;
        }
        const auto key = AccessLetter(CaptionOf(w));
        if (!key)
            continue;
        if (IsLabelOrFrame(w)) {
            // A label names a control by its buddy or its place in the tab order.
            QWidget* named = NamedControl(window, w);
            if (named || modControls::ControlTabIndex(w))
                add(*key, named);
        }
        else if (IsButton(w) || IsCheckOrOption(w))
            add(*key, w);
    }
    for (QMenuBar* bar : window->window()->findChildren<QMenuBar*>())
        if (bar->isVisible())
            for (QAction* item : bar->actions())
                if (const auto key = AccessLetter(item->text()); key && item->isVisible() && item->isEnabled())
                    carriers.erase(*key);
    std::map<QChar, QList<QWidget*>> shared;
    for (const auto& [key, count] : carriers)
        if (count > 1 && key.isLetterOrNumber())
            shared[key] = places[key];
    return shared;
}

// The windows the walk of shared letters does not reach, and why.
const std::map<QString, QString> kSharedLetterExceptions = {};
// Letters of a window's state left out of the turn, and why.
const std::map<std::pair<QString, QString>, QString> kSharedLetterTurnExceptions = {};

TEST_P(AccessKeys, ALetterSeveralControlsShareMovesAmongThemInTurnAndPressesNothing) {
    QWidget* window = OpenAsUser();
    if (!window) {
        const auto exception = kSharedLetterExceptions.find(GetParam());
        if (exception == kSharedLetterExceptions.end())
            FAIL() << "the window did not open";
        GTEST_SKIP() << exception->second.toStdString();
    }
    QList<QWidget*> everyButton;
    for (QWidget* top : QApplication::topLevelWidgets())
        for (QWidget* w : top->findChildren<QWidget*>())
            if (IsButton(w) || IsCheckOrOption(w))
                everyButton << w;
    int pressed = 0;
    ForEachState(window, [&](const QString& state) {
        for (const auto& letter : SharedLetters(window)) {
            const QChar key = letter.first;
            if (!window->isVisible())
                return;
            // An earlier key may have shown another page of a tab strip.
            const std::map<QChar, QList<QWidget*>> now = SharedLetters(window);
            if (!now.count(key))
                continue;
            const QList<QWidget*> places = now.at(key);
            // A tab's letter shows its page, whose controls carry letters of their own:
            // the turn is checked where no tab strip carries the letter.
            const bool turns = std::none_of(places.begin(), places.end(), [](const QWidget* p) {
                return qobject_cast<const QTabBar*>(p) || qobject_cast<const QTabWidget*>(p);
            });
            // A box first, where a letter typed would land.
            QWidget* start = FocusFirstOf(TextBoxesFirst(FocusStops(window)));
            if (!start)
                continue;
            const auto placeOf = [&places](const QWidget* focus) -> QWidget* {
                for (QWidget* p : places)
                    if (Within(p, focus))
                        return p;
                return nullptr;
            };
            const auto before = Texts(window);
            ButtonWatch watch;
            for (QWidget* b : everyButton)
                watch.Watch(b);
            qApp->installEventFilter(&watch);
            dropModalHandlers();
            int dialogs = 0;
            onModal([&dialogs](QDialog*) {
                ++dialogs;
                return int(QDialog::Rejected);
            });
            // Each place once, then round to the first again.
            QList<QWidget*> visited;
            for (int i = 0; i <= std::max<int>(int(places.size()), 1) && window->isVisible(); ++i) {
                QTest::keyClick(QApplication::focusWidget(), key.toLower().toLatin1(), Qt::AltModifier);
                QApplication::processEvents();
                visited << placeOf(QApplication::focusWidget());
            }
            qApp->removeEventFilter(&watch);
            ++pressed;
            const std::string what = (state + ": Alt+" + key + " from " + Name(start)).toStdString();
            // The program's own buttons are only focused by their access keys; a platform button is pressed.
            QStringList pressedButtons;
            for (const auto& [b, events] : watch.reached)
                if (events.contains("Click") || events.contains("clicked") ||
                    (events.contains("access key") && qobject_cast<const QAbstractButton*>(b)))
                    pressedButtons << Name(b) + ": " + events.join(", ");
            EXPECT_EQ(pressedButtons, QStringList()) << what;
            EXPECT_EQ(dialogs, 0) << what;
            EXPECT_TRUE(window->isVisible()) << what;
            EXPECT_EQ(Typed(key, before, Texts(window)), QStringList()) << what;
            QStringList expected, seen;
            for (QWidget* p : places)
                expected << Name(p);
            for (int i = 0; i < std::min<int>(int(places.size()), int(visited.size())); ++i)
                seen << Name(visited[i]);
            std::sort(expected.begin(), expected.end());
            std::sort(seen.begin(), seen.end());
            if (!turns || kSharedLetterTurnExceptions.count({GetParam(), state + ": Alt+" + key}))
                continue;
            EXPECT_EQ(seen, expected) << what << ": went to " << [&] {
                QStringList all;
                for (QWidget* v : visited)
                    all << Name(v);
                return all.join(", ").toStdString();
            }();
            if (!places.isEmpty() && visited.size() == places.size() + 1)
                EXPECT_EQ(visited.last(), visited.first()) << what << ": not round to the first again";
        }
    });
    dropModalHandlers();
    RecordProperty("Pressed", pressed);
}

// The Routine Manager in the main window, keys pressed in its boxes and lists:
// its labels' access keys reach their controls before the main window's buttons
// of the same letters (Log Off, Employees); a letter it does not offer still
// reaches the main window's button, without pressing it; and the menu bar's
// letters open their menus before either.
class RoutineManagerKeys : public SessionWalk {
protected:
    QString Form() const override { return "frmMDIRoutineManager"; }
    QString User() const override { return "Master"; }
};

TEST_F(RoutineManagerKeys, ItsLabelsComeBeforeTheMainWindowsButtonsAndTheMenusBeforeBoth) {
    QWidget* window = OpenAsUser();
    ASSERT_NE(window, nullptr);
    auto* manager = static_cast<modRoutines::frmMDIRoutineManager*>(window);
    ButtonWatch watch;
    for (const auto& [index, b] : main->qvcmd)
        watch.Watch(b);
    qApp->installEventFilter(&watch);
    // What reaches the main window's buttons is counted from each key on.
    const auto press = [&watch](QChar letter) {
        watch.reached.clear();
        QTest::keyClick(QApplication::focusWidget(), letter.toLatin1(), Qt::AltModifier);
        QApplication::processEvents();
    };

    manager->SelectPane(2);  // Categories
    QApplication::processEvents();
    manager->qvtxtm[200]->setFocus(Qt::TabFocusReason);
    press('g');
    EXPECT_TRUE(Within(manager->qvcbol[200], QApplication::focusWidget())) << Name(QApplication::focusWidget()).toStdString();
    EXPECT_EQ(watch.reached.size(), 0u) << watch.Others(nullptr).join("\n").toStdString();
    manager->SelectPane(4);  // Worksheets
    QApplication::processEvents();
    manager->qvcmd[404]->setFocus(Qt::TabFocusReason);
    press('e');
    EXPECT_TRUE(Within(manager->qvcbol[400], QApplication::focusWidget())) << Name(QApplication::focusWidget()).toStdString();
    EXPECT_EQ(watch.reached.size(), 0u) << watch.Others(nullptr).join("\n").toStdString();

    // A letter of a main window's button that the manager does not offer: that button, focused only.
    const std::map<QChar, int> offered = OfferedLetters(window);
    QWidget* free = nullptr;
    for (const auto& [index, b] : main->qvcmd)
        if (const auto key = AccessLetter(b->Caption()); !free && key && b->isVisible() && !offered.count(*key))
            free = b;
    ASSERT_NE(free, nullptr);
    manager->qvcbol[400]->setFocus(Qt::TabFocusReason);
    press(*AccessLetter(CaptionOf(free)));
    EXPECT_EQ(QApplication::focusWidget(), free);
    EXPECT_EQ(watch.reached[free].count("focus"), 1);
    EXPECT_EQ(watch.reached[free].count("Click"), 0);
    EXPECT_EQ(watch.Others(free), QStringList());
    qApp->removeEventFilter(&watch);

    // The menu bar's letter opens its menu, from the manager's control and from the main window's button.
    for (QWidget* from : {static_cast<QWidget*>(manager->qvcbol[400]), free}) {
        from->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        press('f');
        QMenu* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(open, nullptr) << "from " << Name(from).toStdString();
        EXPECT_EQ(open->title().remove('&'), "File");
        open->close();
        QApplication::processEvents();
    }
}

// A letter that several items of a manager's Tools menu share, typed in the open
// menu: each press highlights the next of them, round to the first again, and
// opens no submenu and runs nothing; Esc closes the menu, and the letter then
// starts at the first again; Right and Enter open the submenu highlighted.
class SharedMenuLetters : public SessionWalk {};

TEST_P(SharedMenuLetters, EachPressHighlightsTheNextItemOfTheLetterAndRunsNothing) {
    const std::map<QString, std::vector<std::pair<char, QStringList>>> shared = {
        {"frmMDISchedule", {{'m', {"Routine Manager", "Memo Inbox"}}}},
        {"frmMDIRecruit", {{'m', {"Schedule Manager", "Routine Manager", "Memo Inbox"}}}},
        {"frmMDIEmployees", {{'r', {"Routine Manager", "Recruitment Manager"}}, {'m', {"Payroll Manager", "Memo Inbox"}}}},
    };
    QWidget* window = OpenAsUser();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(main);
    int dialogs = 0;
    onModal([&dialogs](QDialog*) {
        ++dialogs;
        return int(QDialog::Rejected);
    });
    const auto openMenu = []() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); };
    const auto highlighted = [&]() {
        QMenu* menu = openMenu();
        return menu && menu->activeAction() ? menu->activeAction()->text().remove('&') : QString("(none)");
    };
    const auto openTools = [&] {
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : window;
        QTest::keyClick(focus, Qt::Key_T, Qt::AltModifier);
        QApplication::processEvents();
        return openMenu();
    };
    const auto closeMenus = [&] {
        for (int i = 0; i < 3 && openMenu(); ++i) {
            QTest::keyClick(openMenu(), Qt::Key_Escape);
            QApplication::processEvents();
        }
    };
    for (const auto& [letter, items] : shared.at(GetParam())) {
        SCOPED_TRACE(std::string("letter ") + letter);
        QMenu* tools = openTools();
        ASSERT_NE(tools, nullptr);
        ASSERT_EQ(tools->title().remove('&'), "Tools");
        for (int i = 0; i <= items.size(); ++i) {
            QTest::keyClick(tools, letter);
            QApplication::processEvents();
            ASSERT_EQ(openMenu(), tools) << "press " << i + 1 << " opened " << highlighted().toStdString();
            EXPECT_EQ(highlighted(), items[i % items.size()]) << "press " << i + 1;
        }
        EXPECT_EQ(main->frmCur(), window);
        EXPECT_EQ(dialogs, 0);

        // Esc: the menu closes, nothing run; the letter starts at the first again.
        QTest::keyClick(tools, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(openMenu(), nullptr);
        closeMenus();
        EXPECT_EQ(main->frmCur(), window);
        tools = openTools();
        ASSERT_NE(tools, nullptr);
        QTest::keyClick(tools, letter);
        QApplication::processEvents();
        EXPECT_EQ(highlighted(), items[0]);

        // Right, and Enter on the next, open the submenu highlighted.
        QTest::keyClick(tools, Qt::Key_Right);
        QApplication::processEvents();
        ASSERT_NE(openMenu(), tools);
        EXPECT_EQ(openMenu()->title().remove('&'), items[0]);
        QTest::keyClick(openMenu(), Qt::Key_Escape);
        QApplication::processEvents();
        ASSERT_EQ(openMenu(), tools);
        QTest::keyClick(tools, letter);
        QApplication::processEvents();
        ASSERT_EQ(highlighted(), items[1]);
        if (items[1] != "Memo Inbox") {
            QTest::keyClick(tools, Qt::Key_Return);
            QApplication::processEvents();
            EXPECT_EQ(openMenu() ? openMenu()->title().remove('&') : QString("(none)"), items[1]);
        }
        closeMenus();
        dialogs = 0;
    }
    dropModalHandlers();
}

INSTANTIATE_TEST_SUITE_P(ToolsMenus, SharedMenuLetters,
                         ::testing::Values(QString("frmMDISchedule"), QString("frmMDIRecruit"),
                                           QString("frmMDIEmployees")),
                         [](const ::testing::TestParamInfo<QString>& info) { return info.param.toStdString(); });

INSTANTIATE_TEST_SUITE_P(Registered, AccessKeys, ::testing::ValuesIn(RegisteredNames()),
                         [](const ::testing::TestParamInfo<QString>& info) { return info.param.toStdString(); });
INSTANTIATE_TEST_SUITE_P(AssistantSession, AccessKeys, ::testing::ValuesIn(AssistantRuns()),
                         [](const ::testing::TestParamInfo<QString>& info) {
                             return QString(info.param).replace(kAs, "_").toStdString();
                         });

} // namespace
