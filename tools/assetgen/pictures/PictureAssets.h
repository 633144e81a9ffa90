#pragma once

// The picture modules of the generator: map tiles, character sheets with
// their masks, and the badges of the name plates.

namespace assetgen {

class AssetRegistry;

void registerTilePictures(AssetRegistry& registry);
void registerCharacterPictures(AssetRegistry& registry);
void registerPlatePictures(AssetRegistry& registry);

} // namespace assetgen
