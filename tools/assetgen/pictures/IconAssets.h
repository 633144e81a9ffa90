#pragma once

// The pictures of the interface that the game data and the battle screen
// name: class emblems and portraits, spell icons, orbs, wall blocks and ping
// icons.

#include <filesystem>
#include <string>

namespace assetgen {

class AssetRegistry;

// All of them: the class, spell, orb, wall and ping pictures.
void registerIconPictures(AssetRegistry& registry);

namespace pictures {

void registerClassPictures(AssetRegistry& registry);
void registerSpellIcons(AssetRegistry& registry);
void registerOrbPictures(AssetRegistry& registry);
void registerWallPictures(AssetRegistry& registry);
void registerPingIcons(AssetRegistry& registry);

} // namespace pictures

} // namespace assetgen
