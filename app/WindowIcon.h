#pragma once

#include "engine/platform/sdl/SdlWindow.h"

// Gives the window the game's icon, the one the menu entry shows (packaging/velmora.svg,
// built into the binary as a PNG). Says so on stderr when it cannot, and the game goes on.
void ShowGameIcon(Engine::SdlWindow& window);
