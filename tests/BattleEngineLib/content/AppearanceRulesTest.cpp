/*
 * Checks the appearance rules of the battle content: how an appearance's armor light and
 * saturation factors recolor a base color, how its unlock condition is worded in French, and
 * whether a player's progress meets it. Two helpers build bare AppearanceDef values that carry
 * only the fields a test reads, so each case isolates one rule. The tint tests call the static
 * AppearanceDef::tint with an appearance pointer, which may be null, and an output array it fills.
 * The unlock tests feed an UnlockProgress to isUnlocked, and to GameData::unlockedAppearances,
 * which walks the game data's appearance list.
 */
#include "BattleEngineLib/content/AppearanceRules.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using sk::battle::AppearanceDef;
using sk::battle::GameData;
using sk::battle::Rgb;
using sk::battle::UnlockProgress;

// An appearance whose only meaningful values are the two armor factors that tint reads.
AppearanceDef withFactors(float light, float saturation) {
    AppearanceDef appearance;
    appearance.id = "test";
    appearance.armorLight = light;
    appearance.armorSaturation = saturation;
    return appearance;
}

// Fills the unlock condition by position, so the arguments follow its field order: achievement id,
// wins, MVP titles, solved puzzles; the id defaults to "a" for tests that never read it.
AppearanceDef withCondition(std::string achievement, int wins, int mvp, int puzzles, std::string id = "a") {
    AppearanceDef appearance;
    appearance.id = std::move(id);
    appearance.unlock = {std::move(achievement), wins, mvp, puzzles};
    return appearance;
}

TEST(AppearanceTint, scalesBrightnessAndSaturationKeepingTheHue) {
    struct Case {
        Rgb base;
        float light;
        float saturation;
        Rgb expected;
    };
    // The expected colors scale the largest channel and keep the hue. {200,50,50} at light 1.5
    // lifts the top channel to 300, clamped to 255, and keeps the saturation of 150/200, so the
    // low channels become 255 × 0.25 ≈ 64 and not 75. {40,120,200} at 1.2 and 0.5 gives a top of
    // 240, saturation 0.8 × 0.5 = 0.4, a bottom of 144 and green halfway between, 192. Saturation
    // stops at 1: the last case keeps its 0 and scales 166 and 214 by 0.7, rounded to 116 and 150.
    const Case cases[] = {
        {{200, 50, 50}, 1.0f, 1.0f, {200, 50, 50}},
        {{200, 50, 50}, 0.5f, 1.0f, {100, 25, 25}},
        {{200, 50, 50}, 1.0f, 0.0f, {200, 200, 200}},
        {{200, 50, 50}, 1.5f, 1.0f, {255, 64, 64}},
        {{40, 120, 200}, 1.2f, 0.5f, {144, 192, 240}},
        // Each hue sector once, unchanged by neutral factors.
        {{200, 150, 50}, 1.0f, 1.0f, {200, 150, 50}},
        {{150, 200, 50}, 1.0f, 1.0f, {150, 200, 50}},
        {{50, 200, 150}, 1.0f, 1.0f, {50, 200, 150}},
        {{50, 150, 200}, 1.0f, 1.0f, {50, 150, 200}},
        {{150, 50, 200}, 1.0f, 1.0f, {150, 50, 200}},
        {{200, 50, 150}, 1.0f, 1.0f, {200, 50, 150}},
        // Red and green share the maximum: the red formula applies.
        {{200, 200, 0}, 1.0f, 1.0f, {200, 200, 0}},
        {{0, 166, 214}, 0.7f, 1.3f, {0, 116, 150}},
    };
    for (const auto& c : cases) {
        const AppearanceDef appearance = withFactors(c.light, c.saturation);
        Rgb out{};
        AppearanceDef::tint(&appearance, c.base, out);
        // The streamed inputs name the failing case, which the loop would otherwise hide.
        EXPECT_EQ(out, c.expected) << c.base[0] << "," << c.base[1] << "," << c.base[2] << " x" << c.light << " s"
                                   << c.saturation;
    }
}

TEST(AppearanceTint, blackStaysBlackAndNoAppearanceKeepsTheBase) {
    const float inf = std::numeric_limits<float>::infinity();
    for (float light : {0.0f, 1.0f, 3.0f, inf}) {
        for (float saturation : {0.0f, 1.0f, 5.0f, inf}) {
            const AppearanceDef appearance = withFactors(light, saturation);
            // The output starts as {1,2,3}, so the check proves tint writes every channel; a top
            // channel of 0 stays 0 under any factor, infinity included.
            Rgb out{1, 2, 3};
            AppearanceDef::tint(&appearance, Rgb{0, 0, 0}, out);
            EXPECT_EQ(out, (Rgb{0, 0, 0})) << light << " " << saturation;
        }
    }
    Rgb out{};
    // With no appearance, the base color is copied unchanged.
    AppearanceDef::tint(nullptr, Rgb{12, 34, 56}, out);
    EXPECT_EQ(out, (Rgb{12, 34, 56}));
}

// Negative and infinite factors must still leave every channel clamped between 0 and 255.
TEST(AppearanceTint, extremeFactorsStayInsideTheChannelRange) {
    const float inf = std::numeric_limits<float>::infinity();
    for (float light : {-2.0f, 100.0f, inf}) {
        for (float saturation : {-1.0f, 100.0f, inf}) {
            const AppearanceDef appearance = withFactors(light, saturation);
            Rgb out{};
            AppearanceDef::tint(&appearance, Rgb{40, 120, 200}, out);
            for (int channel : out) {
                EXPECT_GE(channel, 0);
                EXPECT_LE(channel, 255);
            }
        }
    }
}

TEST(AppearanceUnlockText, joinsThePartsInOrder) {
    struct Case {
        AppearanceDef appearance;
        const char* expected;
    };
    // Parts come in the order achievement, wins, MVP titles, puzzles and are joined with "et". A
    // count of 1 takes the singular, and a single MVP title is written as "un". Zero and negative
    // counts drop out, and with nothing left the text says the appearance is available from the
    // start. A known achievement id shows its display name, while an unknown id, or a known one in
    // another case, is shown as written.
    const Case cases[] = {
        {withCondition("", 3, 1, 2), "3 victoires et un titre de MVP et 2 énigmes réussies"},
        {withCondition("", 1, 0, 0), "1 victoire"},
        {withCondition("", 0, 2, 0), "2 titres de MVP"},
        {withCondition("", 0, 0, 1), "1 énigme réussie"},
        {withCondition("", 0, 0, 0), "disponible dès le départ"},
        {withCondition("", -3, -1, -2), "disponible dès le départ"},
        {withCondition("lightning", 0, 0, 0), "haut fait « Victoire éclair »"},
        {withCondition("combo_master", 10, 0, 0), "haut fait « Maître des combos » et 10 victoires"},
        {withCondition("secret_move", 0, 0, 0), "haut fait « secret_move »"},
        {withCondition("Lightning", 0, 0, 0), "haut fait « Lightning »"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.appearance.unlockText(), c.expected);
    }
}

TEST(AppearanceUnlock, needsEveryThresholdAndTheNamedAchievement) {
    UnlockProgress progress;
    progress.wins = 3;
    progress.mvpTitles = 1;
    progress.solvedPuzzles = {"p1", "p2"};
    progress.achievements = {"first_blood"};

    struct Case {
        AppearanceDef appearance;
        bool unlocked;
    };
    // Progress holds 3 wins, 1 MVP title, 2 solved puzzles and one achievement. A threshold passes
    // once the progress reaches it, so 3 wins pass and 4 fail. The achievement id must match
    // exactly, case included.
    const Case cases[] = {
        {withCondition("", 0, 0, 0), true},
        {withCondition("", 3, 1, 2), true},
        {withCondition("", 4, 0, 0), false},
        {withCondition("", 0, 2, 0), false},
        {withCondition("", 0, 0, 3), false},
        {withCondition("first_blood", 3, 0, 0), true},
        {withCondition("First_blood", 0, 0, 0), false},
        {withCondition("lightning", 0, 0, 0), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.appearance.isUnlocked(progress), c.unlocked) << c.appearance.unlockText();
    }
    // A default progress has nothing, so any nonzero threshold fails while an all-zero condition
    // passes.
    EXPECT_FALSE(withCondition("", 1, 0, 0).isUnlocked(UnlockProgress{}));
    EXPECT_TRUE(withCondition("", 0, 0, 0).isUnlocked(UnlockProgress{}));
}

TEST(AppearanceUnlock, listKeepsGameDataOrder) {
    GameData data;
    // The result keeps the game data's order and repeats duplicate ids. needs_badge joins only
    // once its achievement is held, and three_puzzles stays out with two solved puzzles.
    data.appearances = {
        withCondition("", 0, 0, 2, "puzzles_only"),
        withCondition("", 0, 0, 0, "free"),
        withCondition("double_ko", 0, 0, 2, "needs_badge"),
        withCondition("", 0, 0, 3, "three_puzzles"),
        withCondition("", 0, 0, 0, "free"),
    };
    UnlockProgress progress;
    progress.solvedPuzzles = {"a", "b"};
    EXPECT_EQ(data.unlockedAppearances(progress), (std::vector<std::string>{"puzzles_only", "free", "free"}));
    progress.achievements = {"double_ko"};
    EXPECT_EQ(data.unlockedAppearances(progress),
              (std::vector<std::string>{"puzzles_only", "free", "needs_badge", "free"}));
    // Game data without appearances gives an empty list, whatever the progress.
    EXPECT_TRUE(GameData{}.unlockedAppearances(progress).empty());
}

} // namespace
