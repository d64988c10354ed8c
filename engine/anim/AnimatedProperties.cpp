#include "engine/anim/AnimatedProperties.h"
