#pragma once

namespace wy::app {

// The version of the project and, when it was built from a git checkout, the commit:
// "0.1.0 (commit 0123456789ab)", with "-dirty" after a commit that had local changes.
const char* build_name();

}  // namespace wy::app
