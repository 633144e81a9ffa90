#pragma once

// The spell sounds that the game data names ("sound/spells/<name>.ogg"):
// short, dry-ish effects synthesised from noise, resonators and the
// instruments of the music.

#include <string>
#include <vector>

namespace assetgen {

class AssetRegistry;

void registerSpellSounds(AssetRegistry& registry);

// The names of the sounds, without folder or extension, in registration order.
const std::vector<std::string>& spellSoundNames();

} // namespace assetgen
