#pragma once

#include "platform/core/object.hpp"
