#pragma once
// The warning box of a read the data file refused: said so, never shown as an
// empty or short list.
#include "core/unreadtext.h"

namespace modValidation {

// Shows UnableToReadText(what, lines).
void ShowUnableToRead(const QString& what, std::initializer_list<QString> lines);
// The same box for a text UnableToReadText built.
void ShowUnableToRead(const QString& text);

// While one lives, only the first "Unable to read" box is shown: a window whose
// load fills several lists from tables that cannot be read says so once.
class UnreadSaidOnce {
public:
    UnreadSaidOnce();
    ~UnreadSaidOnce();
    UnreadSaidOnce(const UnreadSaidOnce&) = delete;
    UnreadSaidOnce& operator=(const UnreadSaidOnce&) = delete;
};

} // namespace modValidation
