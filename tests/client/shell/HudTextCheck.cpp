/*
 * Reads a fight's heads-up display for two faults: any of three shown texts lying over a fighter's
 * name plate, and the surrender banner drawn taller or smaller than its own text would be at the
 * banner size while the window is wide enough for its widest line. Screens other than a fight, or
 * a fight without a HUD, give no faults. The banner's measure comes from a fresh label that copies
 * the shown one's text, font, padding and outline, so the only difference left is the band the HUD
 * gives it.
 */
#include "HudTextCheck.h"

#include "support/LayoutRects.h"

#include "client/battle/BattleHud.h"
#include "client/battle/BattleHudRoom.h"
#include "client/battle/BattleScreen.h"
#include "client/battle/CastPreviewLabels.h"
#include "client/ui/String.h"

#include <string>

namespace sktest {

namespace {

// The size the HUD makes the banner at, whatever the player's text size.
constexpr unsigned kBannerSize = 16;

// Puts the label's text on one quoted line so a wrapped text does not break its fault message:
// "A\nB" reads as "A B" in quotes.
std::string quoted(const ui::Label& label)
{
    std::string text = ui::toUtf8(label.getText());
    for (char& c : text) {
        if (c == '\n') {
            c = ' ';
        }
    }
    return "\"" + text + "\"";
}

// The request as its own text lays it out, at the size the HUD makes it, with nothing in the way.
sf::Vector2f wholeLines(const ui::Label& shown)
{
    // A separate label that copies only what shapes the text, so its size is the text's own at the
    // banner size, with no band around it.
    const ui::Label::Ptr whole = ui::Label::create(shown.getText());
    if (shown.getFont() != nullptr) {
        whole->setInheritedFont(*shown.getFont());
    }
    // Always the banner size, not the shown label's size, so a banner that has been shrunk is
    // measured against its full size.
    whole->setTextSize(kBannerSize);
    if (const auto& padding = shown.getRenderer()->getPadding()) {
        whole->getRenderer()->setPadding(*padding);
    }
    whole->getRenderer()->setTextOutlineThickness(shown.getRenderer()->getTextOutlineThickness());
    return whole->getSize();
}

} // namespace

std::vector<LayoutFault> hudTextFaults(sk::Screen* screen, sf::Vector2u size)
{
    std::vector<LayoutFault> faults;
    auto* battle = dynamic_cast<sk::BattleScreen*>(screen);
    if (battle == nullptr || battle->hud == nullptr) {
        return faults;
    }
    const BattleHud& hud = *battle->hud;
    const std::vector<sk::MapText> plates = battle->platesInWindow(size);
    const std::pair<const char*, const ui::Label::Ptr*> texts[] = {
        {"the surrender banner", &hud.surrenderBannerLabel()},
        {"the toast", &hud.toastLabel()},
        {"the hint line", &hud.hintLabel()},
    };
    // Each text is tested against every plate, so one text over two plates gives two faults; a
    // missing or hidden label is skipped.
    for (const auto& [name, label] : texts) {
        if (*label == nullptr || !shows(**label)) {
            continue;
        }
        const sf::FloatRect shown = rectOf(**label);
        for (const sk::MapText& plate : plates) {
            if (overlap(shown, plate.rect)) {
                faults.push_back({"a HUD text over a plate", std::string(name) + " " + quoted(**label) + " " +
                                                                 describe(shown) + " over the plate of " +
                                                                 ui::toUtf8(plate.text) + " " + describe(plate.rect)});
            }
        }
    }

    const ui::Label::Ptr& banner = hud.surrenderBannerLabel();
    if (banner != nullptr && shows(*banner)) {
        const sf::FloatRect shown = rectOf(*banner);
        const sf::Vector2f whole = wholeLines(*banner);
        // A wrap or a shrink counts as a fault only where the window holds the widest line with
        // the HUD gap on both sides; at 1024 px the line may be up to 1024 minus two gaps.
        const bool roomForIt = whole.x <= static_cast<float>(size.x) - 2 * HudRoom::kGap;
        // Half a pixel of slack absorbs rounding. A banner taller than its whole lines has been
        // wrapped, and one below size 16 has been shrunk.
        if (roomForIt && (shown.height > whole.y + 0.5f || banner->getTextSize() < kBannerSize)) {
            faults.push_back({"a request in a narrow band",
                              "the surrender banner " + quoted(*banner) + " " + describe(shown) + " at size " +
                                  std::to_string(banner->getTextSize()) + ", its lines whole " +
                                  std::to_string(static_cast<int>(whole.x)) + " x " +
                                  std::to_string(static_cast<int>(whole.y)) + " at size " +
                                  std::to_string(kBannerSize)});
        }
    }
    return faults;
}

} // namespace sktest
