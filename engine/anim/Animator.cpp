#include "engine/anim/Animator.h"
