#include "engine/anim/AnimationSystem.h"
