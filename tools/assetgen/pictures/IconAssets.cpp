/*
 * Registers every interface picture by passing the registry to the class, spell, orb, wall and
 * ping registration functions in turn.
 */
#include "pictures/IconAssets.h"

namespace assetgen {

void registerIconPictures(AssetRegistry& registry) {
    pictures::registerClassPictures(registry);
    pictures::registerSpellIcons(registry);
    pictures::registerOrbPictures(registry);
    pictures::registerWallPictures(registry);
    pictures::registerPingIcons(registry);
}

} // namespace assetgen
