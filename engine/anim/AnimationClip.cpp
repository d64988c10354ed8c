#include "engine/anim/AnimationClip.h"
