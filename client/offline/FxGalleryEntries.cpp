/*
 * Turns the game data into a flat list of gallery entries and writes the caption shown for one of
 * them. buildFxEntries walks every class and then each of its spells, so an entry's position is
 * its place in that walk; findFxEntry maps a spell id back to a position, wrapFxIndex keeps
 * browsing inside the list, and fxInfoText composes the caption, using fxFileName to shorten sound
 * paths.
 */
#include "client/offline/FxGalleryEntries.h"

namespace sk {

std::vector<FxGalleryEntry> buildFxEntries(const battle::GameData& data)
{
    std::vector<FxGalleryEntry> entries;
    for (const battle::ClassDef& classDef : data.classes) {
        for (std::size_t i = 0; i < classDef.spells.size(); ++i) {
            entries.push_back(FxGalleryEntry{classDef.id, static_cast<std::int32_t>(i), classDef.spells[i].id});
        }
    }
    return entries;
}

int findFxEntry(const std::vector<FxGalleryEntry>& entries, const std::string& spellId)
{
    // Starting at 0 makes an unknown id, or an empty list, select the first entry; the loop never
    // stops early, so with duplicate ids the last match wins.
    int found = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].spellId == spellId) {
            found = static_cast<int>(i);
        }
    }
    return found;
}

int wrapFxIndex(int index, int count)
{
    // The first % keeps the sign of a negative index, and adding count brings it back up: index
    // -1, count 5 gives -1, then 4, then 4; index 5 gives 0, then 5, then 0.
    return count <= 0 ? 0 : (count + index % count) % count;
}

std::string fxFileName(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string fxInfoText(int selected, int count, const battle::ClassDef* classDef, const battle::SpellDef* spell)
{
    if (classDef == nullptr || spell == nullptr) {
        return "Galerie des effets : aucun sort";
    }
    std::string text = "Galerie des effets " + std::to_string(selected + 1) + "/" + std::to_string(count) + " : " +
                       spell->id + " (" + classDef->name + ")";
    // Counts the fields written: an even count starts a new line and an odd one follows on the
    // same line after three spaces, so fields go two to a line.
    int lines = 0;
    const auto add = [&text, &lines](const std::string& label, const std::string& value) {
        if (value.empty()) {
            return;
        }
        text += (lines % 2 == 0 ? "\n" : "   ") + label + " : " + value;
        ++lines;
    };
    const battle::SpellVisual& visual = spell->visual;
    add("lancement", visual.cast);
    add("projectile", visual.projectile.effect);
    std::string impact = visual.impact;
    if (!impact.empty() && visual.impactOn == "cells") {
        impact += " (zone)";
    } else if (!impact.empty() && visual.impactOn == "caster") {
        impact += " (lanceur)";
    }
    add("impact", impact);
    add("statut", visual.status);
    add("tick", visual.tick);
    add("glyphe", visual.glyph);
    add("déclenchement", visual.glyphTrigger);
    // The older fx field is shown only when none of the visual fields above has a value.
    if (lines == 0) {
        add("ancien effet", spell->fx);
    }
    std::string sound = fxFileName(spell->sound);
    if (!visual.impactSound.empty()) {
        sound += " + " + fxFileName(visual.impactSound);
    }
    // The sound part is always written, even when both paths are empty, and it follows the same
    // two-to-a-line rule without adding to the count.
    text += (lines % 2 == 0 ? "\n" : "   ") + std::string("son : ") + sound;
    return text + "\nGauche/Droite : sort   R : rejouer   F5 : relire";
}

} // namespace sk
