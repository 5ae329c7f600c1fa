#pragma once
// Held keys in a running session: the program's real message boxes and modal
// dialogs up while the keys queued before them come (support/displaykeys.h), so
// that a key held down meets them as it meets a person's: each box answered by
// a key pressed afresh once the program has taken every key queued before it,
// each dialog given those keys and then closed.
#include "displaykeys.h"

#include "platform/msgbox.h"
#include "platform/ui/modal.h"

#include <QStringList>
#include <deque>
#include <functional>

class QDialog;
class QMessageBox;

namespace shelltest {

// While it lives, vb::MsgBox shows the program's own box. Once the program has
// taken every key queued and the box still waits, it is answered: by the key
// queued with answer() (tapped afresh), else by a click on its Cancel, its No
// or its OK. A box gone before that was answered by a key held from before.
class KeyedBoxes {
public:
    KeyedBoxes();
    ~KeyedBoxes();
    KeyedBoxes(const KeyedBoxes&) = delete;
    KeyedBoxes& operator=(const KeyedBoxes&) = delete;

    KeyedBoxes& answer(Qt::Key key) {
        m_answers.push_back(key);
        return *this;
    }
    // The prompts asked, and those a key held from before answered.
    QStringList asked;
    QStringList answeredByHeldKey;
    // Called with each box once the keys queued before it are taken, before its answer.
    std::function<void(QMessageBox*)> waiting;

private:
    int Ask(const vb::MsgBoxCall& call);
    vb::MsgBoxHandler m_previous;
    std::deque<Qt::Key> m_answers;
};

// While it lives, a dialog shown modally through vb::ShowModal stays up until
// the program has taken every key queued, then `answer` closes it (Rejected when
// none is given).
class KeyedDialogs {
public:
    explicit KeyedDialogs(std::function<int(QDialog*)> answer = {});
    ~KeyedDialogs();
    KeyedDialogs(const KeyedDialogs&) = delete;
    KeyedDialogs& operator=(const KeyedDialogs&) = delete;

    // The dialogs shown, and those a key held from before closed.
    QStringList shown;
    QStringList closedByHeldKey;

private:
    vb::ModalHandler m_previous;
};

// The button of a message box that declines: its Cancel, its No, else its OK.
QWidget* DecliningButton(QMessageBox* box);

} // namespace shelltest
