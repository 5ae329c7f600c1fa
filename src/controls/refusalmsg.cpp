/*
 * Holds one replaceable callback for the whole program and forwards refused-value reports to it.
 */
#include "controls/refusalmsg.h"

#include <utility>

namespace modControls {

namespace {
InvalidValueTeller& Teller() {
    // Built on first use, so installing a teller during static initialisation works.
    static InvalidValueTeller teller;
    return teller;
}
} // namespace

InvalidValueTeller SetInvalidValueTeller(InvalidValueTeller teller) {
    return std::exchange(Teller(), std::move(teller));
}

void TellInvalidValue(QWidget* window, const QString& fieldName, QWidget* control) {
    // While no teller is installed, the call does nothing.
    if (const InvalidValueTeller& teller = Teller())
        teller(window, fieldName, control);
}

} // namespace modControls
