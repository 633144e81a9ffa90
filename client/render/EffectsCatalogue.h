#pragma once

#include <SFML/Graphics/Color.hpp>

#include <map>
#include <string>

namespace sk {

// How one visual of the effects catalogue is played.
struct EffectSpec {
    // Atlas path without extension, base folder included; empty for none.
    std::string sheet;
    // Not above 0: played at 24.
    float fps = 24.0f;
    bool loop = false;
    float scale = 1.0f;
    float anchorX = 0.5f;
    float anchorY = 0.5f;
    float offsetY = 0.0f;
    // False for the "ground" layer.
    bool topLayer = true;
    bool rotate = false;
    bool additive = false;
    sf::Color color = sf::Color::White;
    // Seconds a looping effect lasts when above 0.
    float duration = 0.0f;
};

// The effects catalogue file ("./assets/spellsprites/effects.json"): effect
// entries by name and the effect names of fight events.
struct EffectsCatalogue {
    std::map<std::string, EffectSpec> effects;
    std::map<std::string, std::string> events;
};

// Reads a catalogue file into `out` (replaced only on success). Each sheet,
// after a leading "./" is dropped, must be a path under "assets/" (relative,
// no ".."); it is then put after `baseFolder`. A sheet outside "assets/" is
// refused with the log line "Chemin refusé dans le catalogue d'effets : " +
// the sheet, and its entry plays nothing.
// Errors: "Catalogue d'effets introuvable : " + path when the file cannot be
// opened; "Catalogue d'effets invalide : " + path when it is not a JSON object
// or its "effects" or "events" member is not an object. An entry that is not
// an object is skipped; a member of the wrong type keeps its default.
bool readEffectsCatalogue(const std::string& path, const std::string& baseFolder, EffectsCatalogue& out,
                          std::string& error);

} // namespace sk
