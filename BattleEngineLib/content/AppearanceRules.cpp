/*
 * Computes an appearance's armour colour, tests whether a player's progress meets its unlock
 * condition, writes that condition as French text, and lists what a player has unlocked. The tint
 * converts the team colour to hue, saturation and brightness, scales the last two by the
 * appearance's factors and converts back. The helpers `unit` and `channel` keep each step in
 * range. The unlock test and the unlock text both read the same unlock record, and the list of
 * unlocked appearances runs the test over every appearance in the game data.
 */
#include "BattleEngineLib/content/AppearanceRules.h"

#include "BattleEngineLib/model/Badge.h"

#include <algorithm>
#include <cmath>

namespace sk::battle {

namespace {

// Clamped to [0, 1]; not-a-number (an infinite factor on a black channel)
// counts as 0, so black stays black whatever the factors.
double unit(double x) {
    if (std::isnan(x)) {
        return 0.0;
    }
    return std::clamp(x, 0.0, 1.0);
}

// Turns a 0..1 component into a 0..255 byte, rounded to the nearest value: 0.5 gives 127.5, which
// rounds to 128. Values out of range are clamped and NaN gives 0.
std::int32_t channel(double x) {
    const double scaled = x * 255.0;
    if (std::isnan(scaled)) {
        return 0;
    }
    return static_cast<std::int32_t>(std::lround(std::clamp(scaled, 0.0, 255.0)));
}

} // namespace

// The tint keeps the hue of the team colour and scales its brightness and
// saturation in HSV space, so an appearance reads as "darker" or "paler"
// armour of the same team colour.
void AppearanceDef::tint(const AppearanceDef* appearance, const Rgb& base, Rgb& out) {
    // The output starts as the base colour, so without an appearance the team colour is returned
    // unchanged.
    out = base;
    if (appearance == nullptr) {
        return;
    }
    const double r = base[0] / 255.0;
    const double g = base[1] / 255.0;
    const double b = base[2] / 255.0;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double delta = max - min;

    // Hue stays 0 for a grey such as (128,128,128), where delta is 0; saturation is then 0 too, so
    // only the brightness changes.
    double hue = 0.0;
    if (delta > 0.0) {
        if (max == r) {
            hue = std::fmod((g - b) / delta, 6.0);
        } else if (max == g) {
            hue = (b - r) / delta + 2.0;
        } else {
            hue = (r - g) / delta + 4.0;
        }
        hue *= 60.0;
        // fmod keeps the sign, so a red-dominant colour with more blue than green comes out
        // negative: (255,0,128) gives about -30 degrees, which becomes 330.
        if (hue < 0.0) {
            hue += 360.0;
        }
    }
    const double saturation = max > 0.0 ? delta / max : 0.0;

    // Worked example: base (255,0,0), armorLight 0.5, armorSaturation 1 gives value 0.5, c 0.5, h
    // 0, x 0, m 0, so the result is (128,0,0), a darker red.
    const double value = unit(static_cast<double>(appearance->armorLight) * max);
    const double sat = unit(static_cast<double>(appearance->armorSaturation) * saturation);

    const double c = value * sat;
    const double h = hue / 60.0;
    const double x = c * (1.0 - std::fabs(std::fmod(h, 2.0) - 1.0));
    const double m = value - c;
    double rp = 0.0;
    double gp = 0.0;
    double bp = 0.0;
    // h lies in [0,6), so its integer part picks one of the six hue sectors; the default branch
    // handles sector 5.
    switch (static_cast<int>(h) % 6) {
    case 0: rp = c; gp = x; break;
    case 1: rp = x; gp = c; break;
    case 2: gp = c; bp = x; break;
    case 3: gp = x; bp = c; break;
    case 4: rp = x; bp = c; break;
    default: rp = c; bp = x; break;
    }
    out = {channel(rp + m), channel(gp + m), channel(bp + m)};
}

bool AppearanceDef::isUnlocked(const UnlockProgress& progress) const {
    // An achievement is required only when one is named, and the player must own it.
    if (!unlock.achievement.empty() && progress.achievements.count(unlock.achievement) == 0) {
        return false;
    }
    const auto solved = static_cast<std::int64_t>(progress.solvedPuzzles.size());
    // Each count is a minimum, so a threshold of 0 is met with no progress at all.
    return progress.wins >= unlock.wins && progress.mvpTitles >= unlock.mvp && solved >= unlock.puzzles;
}

std::string AppearanceDef::unlockText() const {
    std::string text;
    // Parts are joined with " et ": 3 wins and 1 MVP title give "3 victoires et un titre de MVP".
    auto append = [&text](const std::string& part) {
        if (!text.empty()) {
            text += " et ";
        }
        text += part;
    };
    if (!unlock.achievement.empty()) {
        const Badge* badge = findBadge(unlock.achievement);
        // The badge's title is shown when the badge is known; otherwise the raw achievement id is
        // shown.
        const std::string title = badge != nullptr ? std::string(badge->title) : unlock.achievement;
        append("haut fait « " + title + " »");
    }
    if (unlock.wins > 0) {
        append(std::to_string(unlock.wins) + (unlock.wins > 1 ? " victoires" : " victoire"));
    }
    if (unlock.mvp > 0) {
        append(unlock.mvp == 1 ? std::string("un titre de MVP") : std::to_string(unlock.mvp) + " titres de MVP");
    }
    if (unlock.puzzles > 0) {
        append(std::to_string(unlock.puzzles) + (unlock.puzzles > 1 ? " énigmes réussies" : " énigme réussie"));
    }
    return text.empty() ? "disponible dès le départ" : text;
}

std::vector<std::string> GameData::unlockedAppearances(const UnlockProgress& progress) const {
    std::vector<std::string> ids;
    // Ids keep the order of the game data's appearance list.
    for (const AppearanceDef& appearance : appearances) {
        if (appearance.isUnlocked(progress)) {
            ids.push_back(appearance.id);
        }
    }
    return ids;
}

} // namespace sk::battle
