#pragma once
// What a window that holds a documents list offers the documents code: its
// remembered search and its file buttons. The documents pane and the search
// commands find these on their window with dynamic_cast and skip a window that
// lacks one; the shell's module windows (shell/modulewindow.h) offer them under
// the same names.
#include "controls/menukeys.h"
#include "documents/docsearch.h"

#include <optional>

namespace modFileIO {

// Windows with a documents tab: reruns the remembered document search.
class IDocumentSearchWindow {
public:
    virtual ~IDocumentSearchWindow() = default;
    // Typically modFileIO::RepeatDocumentSearch with the window's list (documents/ui/docsearchui.h).
    virtual void DoPreviousDocumentSearch() = 0;
    // The remembered search: four empty fields when the window loads; none
    // (nothing to repeat) once the window has emptied it.
    std::optional<DocumentSearch> DocumentSearchParams = DocumentSearch{};
};

// Enables the document buttons and menu items for a freshly filled document list.
class IFileButtonStateWindow {
public:
    virtual ~IFileButtonStateWindow() = default;
    virtual void UpdateFileButtonState() = 0;
};

using modControls::kOwnsEscapeProperty;

} // namespace modFileIO
