#pragma once
// How a control tells the user it refused a typed value. The controls know
// nothing of the windows' message helpers above them; those install the
// teller (core/ui/validationmsg.cpp) when the program's library loads, so a
// control built without the program's start-up still says the same.
#include <QString>
#include <functional>

class QWidget;

namespace modControls {

using InvalidValueTeller = std::function<void(QWidget* window, const QString& fieldName, QWidget* control)>;

// Installs the teller; returns the previous one.
InvalidValueTeller SetInvalidValueTeller(InvalidValueTeller teller);
// "Invalid <field>." for the control, through the installed teller.
void TellInvalidValue(QWidget* window, const QString& fieldName, QWidget* control);

} // namespace modControls
