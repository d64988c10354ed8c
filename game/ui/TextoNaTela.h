#pragma once
// Puts a text on a label. Screens that page through texts hold keys of the
// localization tables in their fields: a label that carries a LocalizedText takes the
// text as its key (so it follows later language changes); any other label shows the
// text as it is.
#include <string>

#include "engine/ui/Text.h"

void MostrarTexto(eng::ui::Text& label, const std::string& keyOrText);
