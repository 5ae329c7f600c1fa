#pragma once
// How a window answers a control's What's This request: the control's help
// text in a pop-up at the point the control reported, in the pop-up colours
// the form styler chose for the colour scheme.
#include <QString>

namespace modHTMLHelp {

// x and y are screen pixels as the WhatsThis event delivers them; they are
// rounded to whole pixels, halves to the even neighbour. Help id 0 or a help
// id without text shows nothing.
void ShowWhatsThisPopup(long helpId, float x, float y);

} // namespace modHTMLHelp
