// Every editable combo box of every registered window in a running session, in
// each state the window shows: for each item of its list, a proper start of it
// typed once in the item's own case and once in the other: the box reads
// exactly what was typed, the caret at its end with nothing selected after it
// (no item finishes the name), and OK, where the window has one, takes that
// text. A window with an editable box that the table neither names with how its
// OK shows the text taken nor states as without OK fails.
#include "sessionwalk.h"

#include "controls/qvcmd3.h"
#include "controls/qvtext3.h"
#include "core/sessionuser.h"
#include "core/ui/frmlogin.h"
#include "payroll/frmselectsupplementalwage.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using namespace registrywalk;

bool Usable(const QWidget* w) { return w && w->isVisible() && w->isEnabled(); }

void Press(Qt::Key key) {
    QTest::keyClick(QApplication::focusWidget(), key);
    QApplication::processEvents();
}

void Type(const QString& text) {
    QTest::keyClicks(QApplication::focusWidget(), text);
    QApplication::processEvents();
}

void ClickAt(QWidget* w, QPoint at) {
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
    QApplication::processEvents();
}

bool Holds(const QWidget* control) {
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == control || control->isAncestorOf(focus));
}

// The start typed in the other case: each letter's case turned round.
QString OtherCase(const QString& text) {
    QString other;
    for (const QChar c : text)
        other += c.isUpper() ? c.toLower() : c.toUpper();
    return other;
}

class TypedNames : public SessionWalk {
protected:
    // With the name typed in the box (the focus still there): the rest of
    // what OK needs filled in by keys, OK clicked; "" when OK took the name
    // as typed, else what it did. A window without OK would be named with none.
    using TakeByOK = std::function<std::string(QWidget* window, const QString& typed)>;

    std::map<QString, TakeByOK> Takers() {
        return {
            {"frmLogin", [this](QWidget* w, const QString& typed) { return TakeLogin(w, typed); }},
            {"frmSelectSupplementalWage",
             [this](QWidget* w, const QString& typed) { return TakeSupplementalPayment(w, typed); }},
        };
    }

    // Tab, an amount, OK: the payment the editor returns is named as typed.
    std::string TakeSupplementalPayment(QWidget* window, const QString& typed) {
        auto* editor = qobject_cast<frmSelectSupplementalWage*>(window);
        if (!editor)
            return "not the Supplemental Payment Editor";
        editor->Response.clear();
        msgBoxes.clear();
        Press(Qt::Key_Tab);
        if (!Holds(editor->qvtxt.at(1)))
            return "Tab did not reach the amount box";
        Type(QStringLiteral("12"));
        ClickAt(editor->cmd.at(0), editor->cmd.at(0)->rect().center());
        if (editor->Response != QLatin1String("OK"))
            return "OK was refused: " + msgBoxes.prompts().join(" | ").toStdString();
        const QString payment = editor->GetTaxString();
        // Shown again for the next name, as the command opens it anew.
        editor->show();
        Activate(editor);
        if (!payment.startsWith(typed + "'"))
            return "the payment returned is " + payment.toStdString();
        return {};
    }

    // Tab, the Master's passcode, OK: refused, since the start of her name
    // was taken as typed and not finished to hers.
    std::string TakeLogin(QWidget* window, const QString& typed) {
        auto* login = qobject_cast<frmLogin*>(window);
        if (!login)
            return "not the login window";
        const QString user = modMain::gstrCurrentUser;
        msgBoxes.clear();
        Press(Qt::Key_Tab);
        if (!Holds(login->txt))
            return "Tab did not reach the passcode box";
        Type(masterPasscode);
        ClickAt(login->cmd[0], login->cmd[0]->rect().center());
        // The log-in clears the user of the session it runs in.
        const QString took = modMain::gstrCurrentUser;
        modMain::gstrCurrentUser = user;
        if (!took.isEmpty())
            return "the log-in started the session of " + took.toStdString();
        if (msgBoxes.size() != 1 || !msgBoxes[0].prompt.startsWith("Invalid user name or passcode."))
            return "the log-in said: " + msgBoxes.prompts().join(" | ").toStdString();
        if (login->cbo->Text() != typed)
            return "the name left for another try is " + login->cbo->Text().toStdString();
        return {};
    }

    QString masterPasscode;
};

TEST_P(TypedNames, ANameTypedStaysAsTypedAndOKTakesIt) {
    // The Master's name and passcode as the first run sets them.
    masterPasscode = QStringLiteral("Secret1");
    quorvtest::SessionDb().Execute("UPDATE [Master] SET [Login] = ?, [Password] = ?",
                                   {vb::Variant("BossLogin"), vb::Variant(masterPasscode)});
    QWidget* window = OpenAsUser();
    if (!window)
        GTEST_SKIP() << "the window did not open";
    const auto takers = Takers();
    int boxes = 0;
    ForEachState(window, [&](const QString& state) {
        for (QComboBox* box : window->findChildren<QComboBox*>()) {
            if (!box->isEditable() || !Usable(box))
                continue;
            ++boxes;
            const std::string where = (state + ": " + box->parentWidget()->objectName()).toStdString();
            const auto taker = takers.find(Form());
            if (taker == takers.end()) {
                ADD_FAILURE() << where << ": an editable box in a window the table does not name";
                return;
            }
            QStringList items;
            for (int i = 0; i < box->count(); ++i)
                items << box->itemText(i);
            for (const QString& item : items) {
                if (item.size() < 2)
                    continue;
                const QString start = item.left(std::max<qsizetype>(1, item.size() / 2));
                QStringList typings = {start};
                if (OtherCase(start) != start)
                    typings << OtherCase(start);
                for (const QString& typed : typings) {
                    const std::string what = where + ", \"" + typed.toStdString() + "\" typed for \"" +
                                             item.toStdString() + "\"";
                    if (QApplication::activeWindow() != window->window())
                        Activate(window->window());
                    // Into the box by a click at its text's end, what it holds taken back by keys.
                    QLineEdit* field = box->lineEdit();
                    ClickAt(field, QPoint(field->width() - 3, field->height() / 2));
                    ASSERT_TRUE(Holds(box)) << what << ": a click did not put the focus in the box";
                    for (int k = 0; k < 300 && !field->text().isEmpty(); ++k)
                        Press(Qt::Key_Backspace);
                    ASSERT_EQ(field->text(), "") << what;
                    Type(typed);
                    EXPECT_EQ(box->currentText(), typed) << what;
                    EXPECT_FALSE(field->hasSelectedText()) << what << ": \"" << field->selectedText().toStdString()
                                                           << "\" selected";
                    EXPECT_EQ(field->cursorPosition(), typed.size()) << what;
                    // A name already finished to an item would be used by OK (a session could start).
                    if (box->currentText() != typed || !taker->second)
                        continue;
                    const std::string took = taker->second(window, typed);
                    EXPECT_EQ(took, "") << what << ", OK";
                }
            }
        }
    });
    RecordProperty("Boxes", boxes);
    if (boxes == 0)
        GTEST_SKIP() << "no editable combo box";
}

INSTANTIATE_TEST_SUITE_P(Session, TypedNames, ::testing::ValuesIn(SessionForms()), ParamName);

} // namespace
