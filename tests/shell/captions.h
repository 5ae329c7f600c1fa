#pragma once
// What a control's caption offers a user: its text, and the access key in it.
#include <QChar>
#include <QString>

#include <optional>

class QWidget;

namespace registrywalk {

// The letter after a caption's first "&", upper-cased; none for a caption
// without one or with "&&" there.
std::optional<QChar> AccessLetter(const QString& caption);
// A control's caption: a label's, a button's, a frame's; "" for others.
QString CaptionOf(const QWidget* w);

} // namespace registrywalk
