#pragma once
// The walks that work each list of rows of a kind (report lists, list boxes)
// in every state of every window of a running session, with two rows or more.
#include "rowlists.h"
#include "sessionwalk.h"

#include "controls/qvcmd3.h"
#include "controls/qvcontrol.h"
#include "controls/qvlv3.h"
#include "core/textfiles.h"
#include "documents/fileio.h"
#include "platform/ui/popupmenu.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QTest>

#include <functional>
#include <string>

namespace registrywalk {

// A document of a type for Ann at a path, dated, its body its name.
inline bool WriteDocument(const QString& path, const QString& type, const QString& day) {
    return modFileIO::WriteTextFile(modFileIO::GetHtmlDoctype() + "<html><head>" +
                                        modFileIO::GetDocumentMetaTags(type, "Ann", day) + "</head><body>" +
                                        QFileInfo(path).completeBaseName() + "</body></html>",
                                    path);
}

// Three documents of each type in each window's folder, dated in another order
// than their names; an assistant's session has her inbox too. A memo ("ms")
// is named alone, another type after its name.
inline void WriteWindowDocuments(const QString& dataFolder, const QString& user, const QStringList& types) {
    QStringList folders = {"Employee Documents", "Financial", "Recruitment", "Routines", "Schedule", "My Inbox"};
    if (user != "Master")
        folders << "Employee Documents/" + user + " Inbox";
    for (const QString& folder : folders) {
        const QString path = dataFolder + "/" + folder;
        ASSERT_TRUE(QDir().mkpath(path));
        for (const QString& type : types)
            for (const auto& [name, day] :
                 {std::pair{"Birch", "3/5/2024"}, std::pair{"Cedar", "3/1/2024"}, std::pair{"Aspen", "3/3/2024"}}) {
                const QString file = type == "ms" ? QString(name) : name + QString(" ") + type;
                ASSERT_TRUE(WriteDocument(path + "/" + file + ".htm", type, day));
            }
    }
}

// What the user reads of a report list's row: its columns.
inline QString RowText(const QTreeWidgetItem* item) {
    if (!item)
        return "(none)";
    QStringList columns;
    for (int c = 0; c < item->columnCount(); ++c)
        columns << item->text(c);
    return columns.join(" | ");
}

// A report list's heading clicked, as a sort by it is asked for.
inline void ClickHeading(QvLV3* lv, int column) {
    QHeaderView* header = lv->InnerView()->header();
    const int x = header->sectionViewportPosition(column - 1) + header->sectionSize(column - 1) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    QApplication::processEvents();
}

class ListWalk : public SessionWalk {
protected:
    // The module window shown closed as showing another one closes it, which
    // writes its state file; a question it asks is answered No.
    void CloseByShowingAnother() {
        const int index = ModuleIndex();
        QPointer<QWidget> before = main->frmCur();
        dropModalHandlers();
        onModal([](QDialog*) { return int(QDialog::Rejected); });
        ShowModule(index == 0 ? 1 : 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        EXPECT_TRUE(before.isNull()) << "the window was not closed";
    }

    // The window's commands as the user sees them: each button shown, greyed
    // or not, then the items of the menu the menu key pops in the list.
    QStringList Commands(QWidget* window, const ListRows& rows) {
        QStringList commands;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (!w->isVisible() || w->window() != window->window() ||
                !(qobject_cast<QvCmd3*>(w) || qobject_cast<QAbstractButton*>(w)) ||
                qobject_cast<QvCmd3*>(w->parentWidget()))
                continue;
            const QString caption = qobject_cast<QvCmd3*>(w) ? static_cast<QvCmd3*>(w)->Caption()
                                                               : static_cast<QAbstractButton*>(w)->text();
            commands << w->objectName() + " " + caption + (w->isEnabled() ? "" : " [greyed]");
        }
        if (!rows.view->hasFocus())
            return commands;
        // The menu key's menu: one popped through the program's entry point, or
        // one the window shows itself, read as it is up and then closed by Esc.
        const size_t before = popups.calls.size();
        QTest::keyClick(rows.view, Qt::Key_Menu);
        QApplication::processEvents();
        for (size_t i = before; i < popups.calls.size(); ++i)
            commands << "menu: " + popups.calls[i].items.join(" | ");
        for (int open = 0; open < 3 && QApplication::activePopupWidget(); ++open) {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
                commands << "menu: " + vb::PopupMenuItems(menu).join(" | ");
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
            QApplication::processEvents();
        }
        return commands;
    }

    // The window and the list shown again as the walk had them, after a
    // command that showed another window, pane or state; false when the list
    // is gone, disabled or holds fewer than two rows.
    bool Restore(QWidget* window, const State& state, const ListRows& rows) {
        if (const int index = ModuleIndex(); index >= 0 && main->frmCur() != window)
            ShowModule(index);
        if (!rows.view->isVisible() || !rows.view->isEnabled())
            state.show();
        if (QApplication::activeWindow() != window->window())
            Activate(window->window());
        return rows.view->isVisible() && rows.view->isEnabled() && rows.Count() >= 2;
    }

    // `walk` on each list of the window whose control is of the kind, named
    // "form|state|control", after `prepare` on the window as it opened. A list
    // with fewer than two rows has no other row to go to and is passed over (the
    // row-command walk names each empty list and why it is empty). The number
    // walked is recorded as the test's "Lists"; a window not shown skips.
    void WalkLists(const std::function<bool(QWidget* control)>& ofKind,
                   const std::function<void(QWidget* window, const State&, const ListRows&, const std::string&)>& walk,
                   const std::function<void(QWidget* window)>& prepare = {}) {
        int walked = 0;
        const bool shown = WithFormShown([&](QWidget* window) {
            if (prepare)
                prepare(window);
            for (const State& state : States(window)) {
                state.show();
                QList<ListRows> lists;
                for (QAbstractItemView* view : RowLists(window))
                    if (QWidget* control = modControls::OwningControl(view, window); control && ofKind(control))
                        lists << ListRows{control, view};
                for (const ListRows& rows : lists) {
                    if (!rows.view->isVisible())
                        state.show();
                    if (!rows.view->isVisible() || !rows.view->isEnabled() || rows.Count() < 2)
                        continue;
                    walk(window, state, rows,
                         Form().toStdString() + "|" + state.name + "|" + rows.control->objectName().toStdString());
                    ++walked;
                }
            }
        });
        if (!shown) {
            const auto why = kNotShownInTheSession.find(Form());
            ASSERT_TRUE(User() == "Master" && why != kNotShownInTheSession.end()) << "the walk did not show the window";
            GTEST_SKIP() << why->second.toStdString();
        }
        RecordProperty("Lists", walked);
    }
};

} // namespace registrywalk
