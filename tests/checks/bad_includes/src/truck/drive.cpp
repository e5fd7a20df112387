#include <SDL.h>
#include <btBulletDynamicsCommon.h>

#include "platform/render/renderer.hpp"
#include "truck/missing.hpp"
