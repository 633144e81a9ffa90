#pragma once

// The spell sounds that the game data names ("sound/spells/<name>.ogg"):
// short, dry-ish effects synthesised from noise, resonators and the
// instruments of the music.

namespace assetgen {

class AssetRegistry;

void registerSpellSounds(AssetRegistry& registry);

} // namespace assetgen
