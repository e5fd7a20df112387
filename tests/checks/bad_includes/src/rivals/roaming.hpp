#pragma once

#include "match/rules.hpp"
#include "platform/core/object.hpp"
