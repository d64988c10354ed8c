#include "engine/anim/TwoBoneIK.h"
