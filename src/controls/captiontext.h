#pragma once
// Captions that read "&" as the mark of their access key (a label's, a
// button's, a frame's, a tab's): "&&" shows one "&", the first single "&"
// underlines the character after it. A user's text (a name, an address, a
// folder) put into such a caption shows as typed through LiteralCaption:
// "Lee & Co" stays "Lee & Co", never "Lee _Co".
#include <QString>

namespace modControls {

// The text with each "&" doubled, for a caption or a part of one.
QString LiteralCaption(const QString& text);
// The caption as it reads: "&&" as "&", the access key's mark gone.
QString ShownCaption(const QString& caption);

} // namespace modControls
