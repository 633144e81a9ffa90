#include "client/offline/FxGalleryScreen.h"

#include "BattleEngineLib/data/GameDataStore.h"
#include "tools/TempFolder.h"

#include <SFML/Window/Event.hpp>
#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

namespace {

using sk::FxGalleryScreen;

std::string utf8(const sf::String& text)
{
    const auto bytes = text.toUtf8();
    return std::string(bytes.begin(), bytes.end());
}

class Gallery : public FxGalleryScreen {
public:
    explicit Gallery(const std::string& spell = "", int map = 4) : FxGalleryScreen(nullptr, spell, map, Headless{}) {}
    // Only the refusals are kept: the battle screen's own notices (whose turn it is) are not. The display shows one
    // toast at a time, the last one given, until it runs out: an empty one takes the last one down.
    void toast(const sf::String& text, sf::Color colour, float seconds) override
    {
        if (colour == sf::Color(255, 110, 90)) {
            toasts.push_back(utf8(text));
        }
        shown = utf8(text);
        FxGalleryScreen::toast(text, colour, seconds);
    }
    void logLine(const sf::String&, sf::Color) override {}
    std::vector<std::string> toasts;
    std::string shown;
};

// The shipped game data with `spellId` cast first after more ends of turn than its sandbox plays: no sandbox can
// show it.
sk::battle::GameData withUnplayable(const std::string& spellId)
{
    sk::battle::GameData data = sk::GameDataStore::instance().ensureLoaded();
    for (sk::battle::ClassDef& classDef : data.classes) {
        for (sk::battle::SpellDef& spell : classDef.spells) {
            if (spell.id == spellId) {
                spell.initialCooldown = 40;
            }
        }
    }
    return data;
}

int entryOf(const FxGalleryScreen& gallery, const std::string& spellId)
{
    for (std::size_t i = 0; i < gallery.entries.size(); ++i) {
        if (gallery.entries[i].spellId == spellId) {
            return static_cast<int>(i);
        }
    }
    ADD_FAILURE() << "no entry " << spellId;
    return 0;
}

void press(FxGalleryScreen& gallery, sf::Keyboard::Key key)
{
    sf::Event event{};
    event.type = sf::Event::KeyPressed;
    event.key.code = key;
    gallery.onEvent(event);
}

TEST(FxGalleryScreen, playsEveryShippedSpellRoundAfterRoundWithoutARefusal)
{
    ::testing::internal::CaptureStdout();
    Gallery gallery;
    ASSERT_FALSE(gallery.entries.empty());
    for (std::size_t i = 0; i < gallery.entries.size(); ++i) {
        const std::string id = gallery.entries[i].spellId;
        gallery.selectEntry(static_cast<int>(i));
        gallery.toasts.clear();
        if (gallery.engine == nullptr) {
            // Not an ASSERT: the message must reach the output once it is no longer captured.
            ADD_FAILURE() << id << " has no sandbox: " << gallery.shown;
            continue;
        }
        int shows = 0;
        for (int frame = 0; frame < 2400 && shows < 2; ++frame) {
            const auto phase = gallery.phase;
            gallery.update(0.05f);
            shows += phase == FxGalleryScreen::Phase::Again && gallery.phase == FxGalleryScreen::Phase::Aim ? 1 : 0;
        }
        EXPECT_EQ(shows, 2) << id << ": shown again from the start";
        EXPECT_TRUE(gallery.toasts.empty()) << id << ": " << (gallery.toasts.empty() ? "" : gallery.toasts.front());
    }
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

TEST(FxGalleryScreen, theRequestedSpellIsShownFirstAndAnUnknownOneIsReported)
{
    ::testing::internal::CaptureStdout();
    Gallery known("mage_givre");
    EXPECT_EQ(known.entries[static_cast<std::size_t>(known.selected)].spellId, "mage_givre");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    ::testing::internal::CaptureStdout();
    Gallery unknown("nope");
    EXPECT_EQ(unknown.selected, 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Galerie des effets : sort inconnu nope\n");
}

TEST(FxGalleryScreen, keysBrowseWithWrapAndAPlayerCommandTakesOver)
{
    Gallery gallery;
    const int count = static_cast<int>(gallery.entries.size());
    press(gallery, sf::Keyboard::Left);
    gallery.update(0.01f);
    EXPECT_EQ(gallery.selected, count - 1);
    press(gallery, sf::Keyboard::Right);
    gallery.update(0.01f);
    EXPECT_EQ(gallery.selected, 0);
    ASSERT_NE(gallery.engine, nullptr);
    gallery.send("Ct", nlohmann::json::object());
    EXPECT_EQ(gallery.phase, FxGalleryScreen::Phase::Manual);
}

// Keys pressed before the same update are all carried out, in their order. A
// spell that no sandbox can show tells, by its refusal, when the browsing
// passed over it.
TEST(FxGalleryScreen, everyKeyOfAFrameIsCarriedOutInOrder)
{
    using Key = sf::Keyboard::Key;
    struct Case {
        const char* name;
        int start; // from the unplayable spell
        std::vector<Key> keys;
        int end; // from the unplayable spell
        int refusals;
    };
    std::vector<Key> repeat;
    for (int i = 0; i < 50; ++i) {
        repeat.insert(repeat.end(), {Key::Right, Key::Left});
    }
    const std::vector<Case> cases = {
        {"right twice", -1, {Key::Right, Key::Right}, 1, 1},
        {"right then left", -1, {Key::Right, Key::Left}, -1, 1},
        {"left then right", -1, {Key::Left, Key::Right}, -1, 0},
        {"right then replay", -1, {Key::Right, Key::R}, 0, 2},
        {"replay then right", 0, {Key::R, Key::Right}, 1, 1},
        {"reload between", -2, {Key::Right, Key::F5, Key::Right, Key::Right}, 1, 1},
        // Held-down key repeat: only the first 32 keys of a frame count.
        {"key repeat", -1, repeat, -1, 16},
    };
    const sk::battle::GameData data = withUnplayable("mage_givre");
    Gallery gallery;
    gallery.gameDataOverride = &data;
    gallery.buildEntries();
    const int count = static_cast<int>(gallery.entries.size());
    const int unplayable = entryOf(gallery, "mage_givre");
    ASSERT_GE(count, 4);
    const auto wrap = [count](int index) { return ((index % count) + count) % count; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gallery.selectEntry(wrap(unplayable + c.start));
        gallery.toasts.clear();
        for (const Key key : c.keys) {
            press(gallery, key);
        }
        gallery.update(0.01f);
        EXPECT_EQ(gallery.selected, wrap(unplayable + c.end));
        EXPECT_EQ(gallery.toasts.size(), static_cast<std::size_t>(c.refusals));
        for (const std::string& toast : gallery.toasts) {
            EXPECT_EQ(toast.rfind("Impossible de lancer ", 0), 0u) << toast;
        }
        EXPECT_EQ(gallery.engine == nullptr, c.end == 0);
        // Nothing is left over for the next frame.
        gallery.toasts.clear();
        gallery.update(0.01f);
        EXPECT_EQ(gallery.selected, wrap(unplayable + c.end));
        EXPECT_TRUE(gallery.toasts.empty());
    }
}

// A refusal is about the entry it was given for: browsing on or showing the
// entry again takes it down at once, so that it never stands over another
// entry's fight.
TEST(FxGalleryScreen, aRefusalDoesNotStayOverTheNextEntry)
{
    using Key = sf::Keyboard::Key;
    struct Case {
        const char* name;
        Key key;
        bool refusalAfter;
    };
    const Case cases[] = {
        {"next entry", Key::Right, false},
        {"previous entry", Key::Left, false},
        {"the same entry again", Key::R, true},
    };
    const sk::battle::GameData data = withUnplayable("mage_givre");
    Gallery gallery;
    gallery.gameDataOverride = &data;
    gallery.buildEntries();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gallery.selectEntry(entryOf(gallery, "mage_givre"));
        ASSERT_EQ(gallery.engine, nullptr);
        const std::string refusal = gallery.shown;
        ASSERT_EQ(refusal.rfind("Impossible de lancer ", 0), 0u) << refusal;
        press(gallery, c.key);
        gallery.update(0.01f);
        EXPECT_EQ(gallery.shown, c.refusalAfter ? refusal : "");
        if (!c.refusalAfter) {
            EXPECT_NE(gallery.engine, nullptr) << "the next entry plays";
        }
    }
}

// Game data two folders up from the working directory (where a build folder's
// parent would hold a checkout) is never read: only ./assets counts.
TEST(FxGalleryScreen, readsItsFilesOnlyUnderTheWorkingDirectory)
{
    const std::filesystem::path source = std::filesystem::current_path();
    sktest::TempFolder folder;
    const std::filesystem::path outer = folder.path() / "assets";
    std::filesystem::create_directories(outer / "data");
    std::filesystem::create_directories(outer / "spellsprites");
    sktest::writeFile((outer / "data" / "gamedata.json").string(), "{ not game data");
    sktest::writeFile((outer / "spellsprites" / "effects.json").string(), "{ not a catalogue");
    const std::filesystem::path inner = folder.path() / "a" / "b";
    std::filesystem::create_directories(inner);
    std::filesystem::create_directory_symlink(source / "assets", inner / "assets");

    std::filesystem::current_path(inner);
    ::testing::internal::CaptureStdout();
    {
        Gallery gallery;
        EXPECT_FALSE(gallery.entries.empty());
        EXPECT_NE(gallery.engine, nullptr);
    }
    const std::string output = ::testing::internal::GetCapturedStdout();
    std::filesystem::current_path(source);
    EXPECT_EQ(output, "");
}

} // namespace
