/*
 * Tests how the effects gallery lists every spell of the game data, finds the spell asked for,
 * wraps browsing indices and words its information line. The entry list is built from loaded data,
 * then searched and indexed by the other helpers.
 */
#include "client/offline/FxGalleryEntries.h"

#include "BattleEngineLib/data/GameDataStore.h"

#include <gtest/gtest.h>

namespace {

using sk::FxGalleryEntry;

TEST(FxGalleryEntries, everySpellOfEveryClassInGameDataOrder)
{
    const sk::battle::GameData& data = sk::GameDataStore::instance().ensureLoaded();
    const std::vector<FxGalleryEntry> entries = sk::buildFxEntries(data);
    // One entry per spell: the count is the sum of every class's spells, and the ends match the
    // first and last spell of the first and last class.
    std::size_t spells = 0;
    for (const sk::battle::ClassDef& c : data.classes) {
        spells += c.spells.size();
    }
    ASSERT_EQ(entries.size(), spells);
    EXPECT_EQ(entries.front().classId, data.classes.front().id);
    EXPECT_EQ(entries.front().spellIndex, 0);
    EXPECT_EQ(entries.front().spellId, data.classes.front().spells.front().id);
    EXPECT_EQ(entries.back().spellId, data.classes.back().spells.back().id);
}

TEST(FxGalleryEntries, theRequestedSpellIsItsLastOccurrenceAndIndicesWrap)
{
    const std::vector<FxGalleryEntry> entries = {{1, 0, "a"}, {1, 1, "b"}, {2, 0, "a"}, {2, 1, "c"}};
    // "a" appears at entries 0 and 2, so 2 is expected; an unknown id falls back to entry 0.
    EXPECT_EQ(sk::findFxEntry(entries, "a"), 2);
    EXPECT_EQ(sk::findFxEntry(entries, "c"), 3);
    EXPECT_EQ(sk::findFxEntry(entries, "nope"), 0);
    struct Case {
        int index;
        int wrapped;
    };
    // With 4 entries, -1 and -5 wrap to 3, 4 wraps to 0 and 9 to 1.
    for (const Case c : {Case{-1, 3}, Case{4, 0}, Case{2, 2}, Case{-5, 3}, Case{9, 1}}) {
        EXPECT_EQ(sk::wrapFxIndex(c.index, 4), c.wrapped) << c.index;
    }
}

TEST(FxGalleryEntries, theInformationLineNamesTheVisualsInPairs)
{
    sk::battle::ClassDef mage;
    mage.name = "Mage";
    sk::battle::SpellDef spell;
    spell.id = "mage_x";
    // Mixed separators: the line shows only the file name, bolt.ogg.
    spell.sound = "./assets/sound/spells\\bolt.ogg";
    const std::string help = "\nGauche/Droite : sort   R : rejouer   F5 : relire";
    EXPECT_EQ(sk::fxInfoText(0, 1, nullptr, nullptr), "Galerie des effets : aucun sort");
    // Index 2 is shown one-based, as 3/28.
    EXPECT_EQ(sk::fxInfoText(2, 28, &mage, &spell), "Galerie des effets 3/28 : mage_x (Mage)\nson : bolt.ogg" + help);

    spell.fx = "old_flash";
    EXPECT_EQ(sk::fxInfoText(0, 1, &mage, &spell),
              "Galerie des effets 1/1 : mage_x (Mage)\nancien effet : old_flash   son : bolt.ogg" + help);

    spell.visual.cast = "c";
    spell.visual.projectile.effect = "p";
    spell.visual.impact = "i";
    // "cells" is written as "(zone)"; the impact sound follows the spell's sound after "+".
    spell.visual.impactOn = "cells";
    spell.visual.status = "s";
    spell.visual.impactSound = "sounds/boom.ogg";
    EXPECT_EQ(sk::fxInfoText(0, 1, &mage, &spell),
              "Galerie des effets 1/1 : mage_x (Mage)\nlancement : c   projectile : p\nimpact : i (zone)   statut : s"
              "\nson : bolt.ogg + boom.ogg" +
                  help);
    spell.visual.impactOn = "caster";
    EXPECT_NE(sk::fxInfoText(0, 1, &mage, &spell).find("impact : i (lanceur)"), std::string::npos);
}

} // namespace
