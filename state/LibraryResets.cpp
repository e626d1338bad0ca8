/*
 * Builds the one reset registry on first use, so statics in other files can register during their
 * own initialisation.
 */
#include "state/LibraryResets.h"

tb::ResetRegistry& libraryResets() {
    static tb::ResetRegistry registry;
    return registry;
}
