#include "platform/core/object.hpp"
#include "match/rules.hpp"
#include "support/arena_rig.hpp"
#include "support/engine_rig.hpp"
