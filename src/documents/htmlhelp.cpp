#include "documents/htmlhelp.h"

#include "core/globals.h"
#include "platform/help.h"

#include <QPoint>
#include <cmath>

namespace modHTMLHelp {

void ShowWhatsThisPopup(long helpId, float x, float y) {
    // nearbyint rounds in the current mode, which is to nearest, halves to even.
    const QPoint at(int(std::nearbyint(x)), int(std::nearbyint(y)));
    vb::ShowWhatsThis(helpId, at, modMain::glngPopupForeColor, modMain::glngPopupBackColor);
}

} // namespace modHTMLHelp
