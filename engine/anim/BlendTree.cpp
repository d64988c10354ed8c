#include "engine/anim/BlendTree.h"
