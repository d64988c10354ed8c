#include "engine/anim/AnimatorController.h"
