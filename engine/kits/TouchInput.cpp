// Touch-input kit.
#include "engine/kits/TouchInput.h"
