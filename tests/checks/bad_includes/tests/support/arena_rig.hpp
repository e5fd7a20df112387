#pragma once

#include "support/truck_rig.hpp"
