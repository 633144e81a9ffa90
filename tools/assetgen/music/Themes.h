#pragma once

#include "audio/Synth.h"

namespace assetgen::music {

// Calm theme of the menus: D major, 72 beats a minute, 8 bars (26.7 s).
audio::Track menuTheme();

// Driving theme of the fights: A minor, 140 beats a minute, 16 bars (27.4 s).
audio::Track battleTheme();

} // namespace assetgen::music
