/*
 * Lets queued keys run out while a message box or modal dialog is up, and only then answers it. A
 * box is driven by a timer, since the call showing it returns only with its result; a dialog is
 * driven from the handler itself, which takes the keys and returns the result. Each object puts
 * the previous handler back when destroyed, so overlapping ones must go in reverse order of
 * creation.
 */
#include "heldkeys.h"

#include "platform/ui/windowedmsgbox.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace shelltest {

KeyedBoxes::KeyedBoxes() {
    m_previous = vb::SetMsgBoxHandler([this](const vb::MsgBoxCall& call) { return Ask(call); });
}

KeyedBoxes::~KeyedBoxes() {
    vb::SetMsgBoxHandler(m_previous);
}

QWidget* DecliningButton(QMessageBox* box) {
    for (const QMessageBox::StandardButton which : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Ok})
        if (QAbstractButton* button = box->button(which))
            return button;
    return nullptr;
}

int KeyedBoxes::Ask(const vb::MsgBoxCall& call) {
    asked << call.prompt;
    bool answering = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Until the key queue is empty a tick does nothing, so an earlier key can still close the
        // box; answering keeps later ticks from answering twice.
        if (answering || !box || !box->isVisible() || quorvtest::KeysWaiting())
            return;
        // A queued key needs the box in focus, so activation is retried every 5 ms tick.
        if (QGuiApplication::focusWindow() != box->windowHandle()) {
            box->activateWindow();
            return;
        }
        answering = true;
        if (waiting)
            waiting(box);
        // If the callback closed the box, no queued answer is used up.
        if (!box->isVisible())
            return;
        if (!m_answers.empty()) {
            quorvtest::QueueTappedKey(quorvtest::KeyOf(m_answers.front()));
            m_answers.pop_front();
        } else if (QWidget* button = DecliningButton(box)) {
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        }
    });
    poll.start();
    const int result = vb::WindowedMsgBox(call);
    // Still false here means the box closed before any tick reached the answer.
    if (!answering)
        answeredByHeldKey << call.prompt;
    return result;
}

KeyedDialogs::KeyedDialogs(std::function<int(QDialog*)> answer) {
    m_previous = vb::SetModalHandler([this, answer](QDialog* dialog) {
        const QString name = QString::fromLatin1(dialog->metaObject()->className());
        shown << name;
        // Becomes null if a key gets the dialog deleted, so showing stays valid to call.
        const QPointer<QDialog> up(dialog);
        const auto showing = [&up] { return up && up->isVisible(); };
        dialog->activateWindow();
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return !showing() || QGuiApplication::focusWindow() == up->windowHandle(); }, 2000))
            << name.toStdString() << " never had the focus";
        // The keys queued before it come while it is up, as the display gives them.
        quorvtest::TakeKeysWhile(showing);
        if (!showing()) {
            closedByHeldKey << name;
            return int(QDialog::Rejected);
        }
        return answer ? answer(dialog) : int(QDialog::Rejected);
    });
}

KeyedDialogs::~KeyedDialogs() {
    vb::SetModalHandler(m_previous);
}

} // namespace shelltest
