// The two background musics: calm for the menus, driving for the fights. Both
// are seamless loops (the player loops them end to start).

#include "AssetRegistry.h"
#include "audio/AudioFile.h"
#include "music/Themes.h"

namespace assetgen {

void registerMusic(AssetRegistry& registry) {
    registry.add("music/SAM1_BGM16_sence_anxiety.wav", audio::trackWriter(music::menuTheme, 2));
    registry.add("music/SAM1_BGM04_battle_battle1.wav", audio::trackWriter(music::battleTheme, 2));
}

} // namespace assetgen
