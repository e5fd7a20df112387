#pragma once

#include "platform/render/gl.hpp"
