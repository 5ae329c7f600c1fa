#include "core/session.h"

#include "platform/shell.h"

// Stand-ins until the session code provides these; weak, so that its own
// definitions take their place wherever both are linked.
namespace modMain {

__attribute__((weak)) int16_t LogOff(bool, std::optional<bool>) {
    return 1;
}

__attribute__((weak)) void StartEmulating(QObject*) {}

__attribute__((weak)) void EndEmulating() {}

__attribute__((weak)) void OpenWebPage(const QString& address) {
    vb::ShellOpen(address);
}

} // namespace modMain
