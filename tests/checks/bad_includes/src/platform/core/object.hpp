#pragma once

#include "match/rules.hpp"
