#pragma once

#include "truck/drive.hpp"
