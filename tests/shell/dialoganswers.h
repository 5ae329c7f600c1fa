#pragma once
// A registered dialog opened afresh over the module window for each thing a
// walk does in it, and how it answered: still shown or closed with its result,
// the boxes it showed and the help it opened.
#include "captions.h"
#include "sessionwalk.h"

#include "controls/qvcmd3.h"

#include <QAbstractButton>
#include <QDialog>
#include <optional>

namespace registrywalk {

// The dialog's button shown with that caption, access key included.
inline QWidget* ButtonCaptioned(QWidget* dialog, const QString& caption) {
    for (QWidget* w : dialog->findChildren<QWidget*>())
        if (w->isVisible() && (qobject_cast<QAbstractButton*>(w) || qobject_cast<QvCmd3*>(w)) &&
            CaptionOf(w) == caption)
            return w;
    return nullptr;
}

class DialogAnswers : public SessionWalk {
protected:
    struct Answer {
        bool shown = true;
        int result = -1;
        QStringList boxes;
        QStringList topics; // help opened
        bool operator==(const Answer&) const = default;
        std::string describe() const {
            return (shown ? std::string("still shown") : "closed with " + std::to_string(result)) +
                   (boxes.isEmpty() ? "" : "; said " + boxes.join(" / ").left(120).toStdString()) +
                   (topics.isEmpty() ? "" : "; opened help " + topics.join(", ").toStdString());
        }
    };

    // What the opener does before the user acts, where the registry's own
    // opening does not show the dialog as the walk needs it.
    virtual void Prepare(QDialog*) {}

    // Opens the dialog afresh, lets `act` press or click in it and says how it
    // answered; none when the form opened no dialog.
    std::optional<Answer> Run(const std::function<void(QDialog*)>& act) {
        std::optional<Answer> answer;
        WithFormShown([&](QWidget* window) {
            auto* dialog = qobject_cast<QDialog*>(window);
            if (!dialog)
                return; // a module window or the main window
            Prepare(dialog);
            QApplication::processEvents();
            msgBoxes.clear();
            helpCalls.clear();
            dialog->setResult(-1);
            act(dialog);
            QApplication::processEvents();
            answer = Answer{dialog->isVisible(), dialog->isVisible() ? -1 : dialog->result(), msgBoxes.prompts(),
                            helpCalls.topics()};
        });
        return answer;
    }
};

} // namespace registrywalk
