// Localization kit.
#include "engine/kits/Localization.h"
