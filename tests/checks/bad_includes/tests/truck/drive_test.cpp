#include "truck/drive.hpp"
#include "support/truck_rig.hpp"
