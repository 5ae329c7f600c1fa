#pragma once
// Whether a control shows its caption whole: a label's, a button's, a check or
// option button's, a frame's and a tab strip's, measured in its font against
// the room the control gives it.
#include <QString>

class QWidget;

namespace registrywalk {

// The caption as shown: "&&" as "&", a single "&" (the access key's mark) gone.
QString PlainCaption(QString text);
// Where the caption of a control does not fit: a description, or empty.
QString CutCaption(QWidget* w);

} // namespace registrywalk
