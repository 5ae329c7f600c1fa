#include "documents/htmlhelp.h"
#include "core/folders.h"
#include "core/sessionuser.h"
#include "core/validation.h"
#include "platform/help.h"
#include "platform/variant.h"
#include <QPoint>
#include <cmath>
#include <limits>

namespace modHTMLHelp {

namespace {
// The pop-up's font name: empty until the first pop-up, then "Verdana".
QString& fontName() {
    static QString name;
    return name;
}

// A screen coordinate in whole pixels, the nearest integer with halves going to
// the even neighbour (100.5 -> 100, 201.5 -> 202); nothing when out of range.
bool wholePixels(float value, int& out) {
    const double rounded = std::nearbyint(double(value)); // the default mode rounds halves to even
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<int>::min() ||
        rounded > std::numeric_limits<int>::max())
        return false;
    out = int(rounded);
    return true;
}
} // namespace

void ShowHelpTopic(QObject* windowHandle, const QString& helpFile, const QString& topic) {
    vb::ShowHelpTopic(modMain::gstrProgramPath + QStringLiteral("/") + helpFile, topic, windowHandle);
}

QString PopupFont() {
    if (modValidation::IsBlank(fontName()))
        fontName() = QStringLiteral("Verdana");
    return fontName() + QStringLiteral(",") + vb::CStr(vb::Variant(modMain::gsngFontSize));
}

void ShowWhatsThisPopup(QObject* windowHandle, long helpId, float x, float y) {
    if (helpId == 0)
        return;
    if (modValidation::IsBlank(vb::WhatsThisText(helpId)))
        return;
    int px = 0, py = 0;
    if (!wholePixels(x, px) || !wholePixels(y, py))
        return;
    vb::PopupLook look;
    look.foreColor = modMain::glngPopupForeColor;
    look.backColor = modMain::glngPopupBackColor;
    look.font = PopupFont();
    look.margins = QMargins(10, 8, 10, 8);
    vb::ShowWhatsThis(helpId, QPoint(px, py), look, windowHandle);
}

} // namespace modHTMLHelp
