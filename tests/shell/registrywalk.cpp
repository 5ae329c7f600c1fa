/*
 * Ends a walk's session before the base fixture's teardown.
 */
#include "registrywalk.h"

#include "core/datafile.h"

namespace registrywalk {

void RegistryWalk::TearDown() {
    dropModalHandlers();
    // TearDown runs even when SetUp failed to open the store.
    if (modMain::gdbMain)
        modMain::CloseDataStore();
    modShell::ResetServices();
    PayrollDataFixture::TearDown();
}

} // namespace registrywalk
