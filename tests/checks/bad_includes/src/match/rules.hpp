#pragma once

#include "rivals/roaming.hpp"
