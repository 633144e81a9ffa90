/*
 * Tests readEffectsCatalogue on small catalogue texts that the fixture writes to one scratch file
 * and reads back with a chosen base folder. The entry helper wraps member text into a single
 * effect named "e", so each test states only the members it cares about. The tests cover default
 * values, member parsing and type checks, sheet path rewriting and refusal, colour and alpha
 * arithmetic, event filtering, and nesting limits. They also cover the error texts and the rule
 * that a failed read leaves the output catalogue as it was. The last test applies the same rules
 * to BattleFx::loadCatalogue, which keeps its previous catalogue when a load fails.
 */
#include "client/render/AtlasCache.h"
#include "client/render/BattleFx.h"
#include "client/render/EffectsCatalogue.h"

#include "FxTestFiles.h"
#include "support/DeepJson.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using sk::EffectSpec;

class EffectsCatalogueTest : public testing::Test {
protected:
    // Reads a catalogue text with the base folder "./"; fails the test when
    // the reader refuses it.
    sk::EffectsCatalogue read(const std::string& text, const std::string& base = "./")
    {
        // Every call rewrites the same file, so each read sees only the latest text.
        fxtest::writeText(path_, text);
        sk::EffectsCatalogue catalogue;
        std::string error;
        EXPECT_TRUE(sk::readEffectsCatalogue(path_, base, catalogue, error)) << error;
        return catalogue;
    }

    EffectSpec entry(const std::string& members)
    {
        // For example, members `"fps": 12` become {"effects": {"e": {"fps": 12}}}, and an empty
        // string gives an entry with no members.
        sk::EffectsCatalogue catalogue = read(R"({"effects": {"e": {)" + members + "}}}");
        EXPECT_EQ(catalogue.effects.count("e"), 1u) << members;
        // The count is only EXPECTed, so operator[] still returns a default EffectSpec when "e" is
        // missing.
        return catalogue.effects["e"];
    }

    fxtest::ScratchFolder folder_{"effects-catalogue"};
    // folder_ is declared before path_, so the folder exists when path_ is built from it.
    std::string path_ = folder_ / "effects.json";
};

TEST_F(EffectsCatalogueTest, EntryWithoutMembersTakesTheDefaults)
{
    const EffectSpec spec = entry("");
    EXPECT_EQ(spec.sheet, "");
    EXPECT_FLOAT_EQ(spec.fps, 24.0f);
    EXPECT_FALSE(spec.loop);
    EXPECT_FLOAT_EQ(spec.scale, 1.0f);
    EXPECT_FLOAT_EQ(spec.anchorX, 0.5f);
    EXPECT_FLOAT_EQ(spec.anchorY, 0.5f);
    EXPECT_FLOAT_EQ(spec.offsetY, 0.0f);
    EXPECT_TRUE(spec.topLayer);
    EXPECT_FALSE(spec.rotate);
    EXPECT_FALSE(spec.additive);
    EXPECT_EQ(spec.color, sf::Color::White);
    EXPECT_FLOAT_EQ(spec.duration, 0.0f);
}

TEST_F(EffectsCatalogueTest, ReadsEveryMember)
{
    const EffectSpec spec = entry(R"("sheet": "assets/spellsprites/fx/fire", "fps": 12, "loop": true,
        "scale": 1.5, "anchor": [0.5, 0.9], "offsetY": -40, "layer": "ground", "rotate": true,
        "additive": true, "color": [10, 20, 30, 200], "duration": 2.5)");
    // A sheet without a leading "./" gets the base "./" prefixed.
    EXPECT_EQ(spec.sheet, "./assets/spellsprites/fx/fire");
    EXPECT_FLOAT_EQ(spec.fps, 12.0f);
    EXPECT_TRUE(spec.loop);
    EXPECT_FLOAT_EQ(spec.scale, 1.5f);
    EXPECT_FLOAT_EQ(spec.anchorY, 0.9f);
    EXPECT_FLOAT_EQ(spec.offsetY, -40.0f);
    // The layer "ground" is the only value shown to clear topLayer.
    EXPECT_FALSE(spec.topLayer);
    EXPECT_TRUE(spec.rotate);
    EXPECT_TRUE(spec.additive);
    EXPECT_EQ(spec.color, sf::Color(10, 20, 30, 200));
    EXPECT_FLOAT_EQ(spec.duration, 2.5f);
}

TEST_F(EffectsCatalogueTest, SheetWithOrWithoutLeadingDotSlashNamesTheSameAtlas)
{
    EXPECT_EQ(entry(R"("sheet": "./assets/fx/a")").sheet, "./assets/fx/a");
    EXPECT_EQ(entry(R"("sheet": "assets/fx/a")").sheet, "./assets/fx/a");
    // The base replaces the leading "./", so "./assets/fx/a" read with base "../../" becomes
    // "../../assets/fx/a".
    EXPECT_EQ(read(R"({"effects": {"e": {"sheet": "./assets/fx/a"}}})", "../../").effects["e"].sheet,
              "../../assets/fx/a");
}

TEST_F(EffectsCatalogueTest, SheetOutsideTheAssetsFolderIsRefused)
{
    // Each path climbs out of the folder, is absolute or drive-lettered, lies outside "assets/",
    // or uses a backslash; each one leaves the sheet empty.
    for (const char* sheet : {"../secret/x", "/etc/passwd", "assets/../../x", "C:/x", "fx/a", "./assets/..\\x"}) {
        testing::internal::CaptureStdout();
        std::string json = R"("sheet": ")";
        for (const char* c = sheet; *c != '\0'; ++c) {
            // Backslashes are doubled so that the JSON string decodes to the single backslash
            // being tested.
            json += *c == '\\' ? std::string("\\\\") : std::string(1, *c);
        }
        const EffectSpec spec = entry(json + "\"");
        EXPECT_EQ(spec.sheet, "") << sheet;
        // The whole output must match exactly, so each refused sheet prints one line naming the
        // path as written.
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  std::string("Chemin refusé dans le catalogue d'effets : ") + sheet + "\n");
    }
}

TEST_F(EffectsCatalogueTest, ColourAndAlpha)
{
    struct Case {
        const char* members;
        sf::Color color;
    };
    // Alpha scales the existing alpha after being clamped to 0..1: 255 × 0.5 gives 127, and 100 ×
    // 0.5 gives 50. Components wrap to 8 bits: 256 gives 0 and -1 gives 255. Fewer than three
    // entries, or an entry that is not a number, keeps white. A fifth entry is ignored. A colour
    // that is not an array still takes the alpha.
    const Case cases[] = {
        {R"("color": [255, 0, 0], "alpha": 0.5)", sf::Color(255, 0, 0, 127)},
        {R"("color": [255, 0, 0], "alpha": 2)", sf::Color(255, 0, 0, 255)},
        {R"("color": [255, 0, 0], "alpha": -1)", sf::Color(255, 0, 0, 0)},
        {R"("color": [256, 257, -1, 100])", sf::Color(0, 1, 255, 100)},
        {R"("color": [1, 2])", sf::Color::White},
        {R"("color": [1, 2, 3, 4, 5])", sf::Color(1, 2, 3, 4)},
        {R"("color": [1, "2", 3])", sf::Color::White},
        {R"("color": "red", "alpha": 0.5)", sf::Color(255, 255, 255, 127)},
        {R"("color": [10, 20, 30, 100], "alpha": 0.5)", sf::Color(10, 20, 30, 50)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(entry(c.members).color, c.color) << c.members;
    }
}

TEST_F(EffectsCatalogueTest, AnchorNeedsExactlyTwoNumbers)
{
    // The anchor must be an array of exactly two numbers; otherwise both coordinates stay at 0.5.
    // An integer such as 1 counts as a number.
    for (const char* anchor : {"[0.2]", "[0.2, 0.3, 0.4]", "[0.2, \"x\"]", "0.2", "{}"}) {
        const EffectSpec spec = entry(std::string(R"("anchor": )") + anchor);
        EXPECT_FLOAT_EQ(spec.anchorX, 0.5f) << anchor;
        EXPECT_FLOAT_EQ(spec.anchorY, 0.5f) << anchor;
    }
    EXPECT_FLOAT_EQ(entry(R"("anchor": [0.2, 1])").anchorX, 0.2f);
}

TEST_F(EffectsCatalogueTest, OnlyTheExactGroundLayerIsTheGround)
{
    // The match is case-sensitive, and a layer that is not a string leaves the effect on top.
    EXPECT_FALSE(entry(R"("layer": "ground")").topLayer);
    EXPECT_TRUE(entry(R"("layer": "Ground")").topLayer);
    EXPECT_TRUE(entry(R"("layer": "top")").topLayer);
    EXPECT_TRUE(entry(R"("layer": 3)").topLayer);
}

TEST_F(EffectsCatalogueTest, MembersOfTheWrongTypeKeepTheirDefaults)
{
    // No member is converted: a string "12" is not a number, 1 is not a bool, and null is not a
    // number.
    const EffectSpec spec = entry(R"("fps": "12", "loop": 1, "scale": null, "rotate": "yes", "sheet": 7)");
    EXPECT_FLOAT_EQ(spec.fps, 24.0f);
    EXPECT_FALSE(spec.loop);
    EXPECT_FLOAT_EQ(spec.scale, 1.0f);
    EXPECT_FALSE(spec.rotate);
    EXPECT_EQ(spec.sheet, "");
}

TEST_F(EffectsCatalogueTest, EventsKeepOnlyTheirStringValues)
{
    const sk::EffectsCatalogue catalogue =
        read(R"({"events": {"death": "skull", "combo": 3, "push": "dust"}, "effects": {"a": {}, "b": 5}})");
    EXPECT_EQ(catalogue.events.size(), 2u);
    EXPECT_EQ(catalogue.events.at("death"), "skull");
    EXPECT_EQ(catalogue.events.at("push"), "dust");
    EXPECT_EQ(catalogue.effects.size(), 1u) << "an entry that is not an object is skipped";
}

TEST_F(EffectsCatalogueTest, CatalogueNestedToTheLimitIsRead)
{
    // Nesting exactly kDeepestRead levels deep still reads; one level more fails in
    // FileErrorsNameThePath.
    EXPECT_EQ(read(sktest::withDeepMember(R"({"events": {"death": "a"}})", sktest::kDeepestRead)).events.size(), 1u);
}

TEST_F(EffectsCatalogueTest, FileErrorsNameThePath)
{
    struct Case {
        const char* name;
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"syntax error", "{\"effects\": ", "Catalogue d'effets invalide : "},
        {"not an object", "[1, 2]", "Catalogue d'effets invalide : "},
        {"effects not an object", R"({"effects": [1]})", "Catalogue d'effets invalide : "},
        {"events not an object", R"({"events": "x"})", "Catalogue d'effets invalide : "},
        {"nested past the limit", sktest::withDeepMember("{}", sktest::kDeepestRead + 1),
         "Catalogue d'effets invalide : "},
        {"nested far past the limit", sktest::withDeepMember("{}", sktest::kFarTooDeep),
         "Catalogue d'effets invalide : "},
    };
    for (const Case& c : cases) {
        fxtest::writeText(path_, c.text);
        sk::EffectsCatalogue catalogue;
        // A pre-filled event shows that a failed read leaves the output catalogue untouched.
        catalogue.events["kept"] = "x";
        std::string error;
        EXPECT_FALSE(sk::readEffectsCatalogue(path_, "./", catalogue, error)) << c.name;
        EXPECT_EQ(error, c.error + path_) << c.name;
        EXPECT_EQ(catalogue.events.size(), 1u) << c.name;
    }
    std::string error;
    sk::EffectsCatalogue catalogue;
    EXPECT_FALSE(sk::readEffectsCatalogue(folder_ / "none.json", "./", catalogue, error));
    // A missing file gets a different message from an unreadable one.
    EXPECT_EQ(error, "Catalogue d'effets introuvable : " + (folder_ / "none.json"));
}

TEST_F(EffectsCatalogueTest, PlayerKeepsItsCatalogueWhenALoadFailsAndEmptiesItForAnEmptyFile)
{
    BattleFx fx;
    fxtest::writeText(path_, R"({"effects": {"a": {}}, "events": {"death": "a"}})");
    ASSERT_TRUE(fx.loadCatalogue(path_, nullptr, "./"));
    EXPECT_EQ(fx.catalogue().size(), 1u);

    fxtest::writeText(path_, "not json");
    std::string error;
    EXPECT_FALSE(fx.loadCatalogue(path_, &error, "./"));
    EXPECT_EQ(error, "Catalogue d'effets invalide : " + path_);
    EXPECT_EQ(fx.catalogue().size(), 1u);
    // Passing nullptr for the error text is allowed on failure as well.
    EXPECT_FALSE(fx.loadCatalogue(folder_ / "absent.json", nullptr, "./")) << "no error text asked for";

    fxtest::writeText(path_, "{}");
    // "{}" is a valid catalogue, so loading it replaces the old catalogue, effects and events
    // alike, with empty ones.
    ASSERT_TRUE(fx.loadCatalogue(path_, nullptr, "./"));
    EXPECT_TRUE(fx.catalogue().empty());
    EXPECT_TRUE(fx.events().empty());
}

} // namespace
