/*
 * Lays out and draws the hit-point bars of overlays and the name plates of characters.
 * placeCharacterPlate positions every element of a CharacterView's plate around the character's
 * projected feet and returns their combined bounds. drawCharacterPlate runs that same layout
 * before drawing, so the drawn plate and the reported bounds come from the same positions.
 * overlayHpBar computes a bar's rectangles and colour, and drawOverlayHpBar draws them only for
 * overlays with a maximum.
 */
#include "client/render/Plate.h"

#include "client/render/BaseCharacterModel.h"
#include "client/render/CharacterView.h"
#include "client/render/IsoProjection.h"
#include "client/render/OverlaySprite.h"
#include "client/shell/Palette.h"
#include "client/shell/TextFunctions.h"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>
#include <cmath>

namespace sk {

namespace {

// A temporary rectangle shape per call, so callers need no shape of their own.
void drawRect(sf::RenderTarget& target, const sf::FloatRect& rect, sf::Color color)
{
    sf::RectangleShape shape({rect.width, rect.height});
    shape.setPosition(rect.left, rect.top);
    shape.setFillColor(color);
    target.draw(shape);
}

// A circle of 24 points for team 1 and a triangle of 3 points for any other team, so the teams
// differ by shape as well as by colour; it sits 11 pixels left of the name, centred on the name's
// height.
void drawTeamMarker(sf::RenderTarget& target, int team, const sf::FloatRect& nameBounds)
{
    sf::CircleShape marker(6.0f, team == 1 ? 24 : 3);
    marker.setOrigin(6.0f, 6.0f);
    sf::Color color = Palette::color(Palette::teamRole(team, Palette::TeamColor));
    // Opaque whatever alpha the palette gives.
    color.a = 255;
    marker.setFillColor(color);
    marker.setOutlineColor(sf::Color::Black);
    marker.setOutlineThickness(1.5f);
    marker.setPosition(nameBounds.left - 11.0f, nameBounds.top + nameBounds.height / 2.0f);
    target.draw(marker);
}

// Layout and drawing both test this, so the shield is placed exactly when it is drawn.
bool hasShieldBadge(const BaseCharacterModel& model)
{
    return model.shield > 0 && model.hp > 0;
}

// The smallest rectangle holding both: (0, 0, 10, 10) and (5, 5, 10, 10) give (0, 0, 15, 15).
sf::FloatRect unite(const sf::FloatRect& a, const sf::FloatRect& b)
{
    const float left = std::min(a.left, b.left);
    const float top = std::min(a.top, b.top);
    return {left, top, std::max(a.left + a.width, b.left + b.width) - left,
            std::max(a.top + a.height, b.top + b.height) - top};
}

} // namespace

sf::Color hpBarColor(float ratio)
{
    // The bounds are exclusive: a ratio of exactly 0.5 is amber and exactly 0.25 is red.
    if (ratio > 0.5f) {
        return {200, 200, 210, 255};
    }
    if (ratio > 0.25f) {
        return {240, 180, 70, 255};
    }
    return {230, 80, 60, 255};
}

HpBarLayout overlayHpBar(const OverlaySprite& overlay)
{
    // Starting 27 pixels left of the cell centre centres the 54-pixel bar on it, barHeight above
    // the centre.
    const sf::Vector2f centre = isoProject(overlay.x, overlay.y);
    const float x = centre.x - 27.0f;
    const float y = centre.y - overlay.barHeight;
    // maxHp is raised to at least 1 so there is no division by 0, and the ratio is clamped: 30 of
    // 40 gives 0.75 and a fill 40.5 pixels long, hp above the maximum fills the bar, and negative
    // hp empties it.
    const float ratio =
        std::clamp(static_cast<float>(overlay.hp) / static_cast<float>(std::max(overlay.maxHp, 1)), 0.0f, 1.0f);
    // The frame is one pixel larger on every side (56 by 9 around 54 by 7); positions are floored
    // to whole pixels, but the fill's width is not.
    return HpBarLayout{{std::floor(x - 1.0f), std::floor(y - 1.0f), 56.0f, 9.0f},
                       {std::floor(x), std::floor(y), 54.0f * ratio, 7.0f},
                       hpBarColor(ratio)};
}

void drawOverlayHpBar(sf::RenderTarget& target, const OverlaySprite& overlay)
{
    if (overlay.maxHp <= 0) {
        return;
    }
    const HpBarLayout bar = overlayHpBar(overlay);
    drawRect(target, bar.back, kHpBarBackColor);
    drawRect(target, bar.fill, bar.fillColor);
}

std::string plateHpText(int hp, int maxHp)
{
    // Without a maximum the shown maximum is hp itself, at least 1: hp 7 with max 0 reads 7/7, and
    // hp 0 with max 0 reads 0/1.
    const int shownMax = maxHp < 1 ? std::max(hp, 1) : maxHp;
    return std::to_string(hp) + "/" + std::to_string(shownMax);
}

sf::FloatRect placeCharacterPlate(CharacterView& view, const BaseCharacterModel& model, float textScale)
{
    // Without a name nothing is laid out and an empty rectangle comes back; drawCharacterPlate
    // makes the same test.
    if (view.nameText.getString().isEmpty()) {
        return {};
    }
    // Strings and sizes are set before any bounds are read, since every position below is derived
    // from measured bounds.
    view.apText.setString(toSfString(model.ap));
    view.mpText.setString(toSfString(model.mp));
    view.hpText.setString(plateHpText(model.hp, model.maxHp));
    // Only the name follows textScale, rounded to a whole character size (textScale 1.25 gives
    // 20); the three numbers stay at 12.
    view.nameText.setCharacterSize(static_cast<unsigned>(std::lround(16.0f * textScale)));
    view.apText.setCharacterSize(12);
    view.mpText.setCharacterSize(12);
    view.hpText.setCharacterSize(12);

    const sf::Vector2f feet = characterPixel(model.positionX, model.positionY);
    const float xc = feet.x;
    // yb is the plate's base, plateHeight above the feet. The name hangs 5 pixels below it, and
    // the life badge is stacked above by the name's height and its own, less 20 pixels of overlap.
    const float yb = feet.y - view.plateHeight();

    sf::Text& name = view.nameText;
    name.setOutlineColor(sf::Color::Black);
    name.setOutlineThickness(1.0f);
    name.setPosition(xc - name.getGlobalBounds().width / 2.0f, yb + 5.0f);

    sf::Sprite& life = view.lifeBadge;
    const float lifeHeight = life.getGlobalBounds().height;
    float yl = yb - name.getGlobalBounds().height - lifeHeight + 20.0f;
    const float lifeWidth = life.getGlobalBounds().width;
    life.setPosition(xc - lifeWidth / 2.0f, yl);

    sf::Text& hp = view.hpText;
    hp.setOutlineColor(sf::Color(40, 0, 0, 255));
    hp.setOutlineThickness(1.0f);
    const sf::FloatRect hpLocal = hp.getLocalBounds();
    // Subtracting the local bounds' left and top offsets centres the glyphs' visible box on the
    // badge rather than the text's origin; rounding keeps the small digits on whole pixels.
    hp.setPosition(std::round(xc - hpLocal.width / 2.0f - hpLocal.left),
                   std::round(lifeHeight / 2.0f + yl - 4.0f - hpLocal.height / 2.0f - hpLocal.top));

    sf::Sprite& apBadge = view.apBadge;
    // The scale is set before the global bounds are read, so they include it. Each side badge is
    // centred on an edge of the life badge, the AP one 4 pixels further left, and its number is
    // centred on the badge both ways.
    apBadge.setScale(0.75f, 0.75f);
    const sf::FloatRect apBounds = apBadge.getGlobalBounds();
    apBadge.setPosition(xc - lifeWidth / 2.0f - apBounds.width / 2.0f - 4.0f, yl - 5.0f + apBounds.height / 2.0f);
    const sf::FloatRect apText = view.apText.getGlobalBounds();
    view.apText.setPosition(xc - lifeWidth / 2.0f - apText.width / 2.0f - 4.0f,
                            yl - 5.0f + apBounds.height - apText.height / 2.0f);

    sf::Sprite& mpBadge = view.mpBadge;
    mpBadge.setScale(0.75f, 0.75f);
    const sf::FloatRect mpBounds = mpBadge.getGlobalBounds();
    mpBadge.setPosition(xc + lifeWidth / 2.0f - mpBounds.width / 2.0f, yl - 5.0f + mpBounds.height / 2.0f);
    const sf::FloatRect mpText = view.mpText.getGlobalBounds();
    view.mpText.setPosition(xc + lifeWidth / 2.0f - mpText.width / 2.0f,
                            yl - 5.0f + mpBounds.height - mpText.height / 2.0f);

    // The union covers the name, the life badge, both side badges and the hit points, plus the
    // shield badge when there is one; the side numbers and the shield number are not added.
    sf::FloatRect bounds = unite(name.getGlobalBounds(), life.getGlobalBounds());
    for (const sf::FloatRect& part : {apBadge.getGlobalBounds(), mpBadge.getGlobalBounds(), hp.getGlobalBounds()}) {
        bounds = unite(bounds, part);
    }
    if (hasShieldBadge(model)) {
        sf::Text& shield = view.shieldText;
        shield.setString(toSfString(model.shield));
        shield.setCharacterSize(12);
        shield.setFillColor(sf::Color::White);
        shield.setOutlineColor(sf::Color(20, 45, 95, 255));
        shield.setOutlineThickness(1.0f);
        sf::Sprite& badge = view.shieldBadge;
        badge.setScale(0.62f, 0.62f);
        const sf::FloatRect badgeBounds = badge.getGlobalBounds();
        // The shield badge rises by 72% of its scaled height, overlapping the life badge. yl moves
        // up with it, so its number sits centred at 46% of the badge's height from the new top.
        yl -= 0.72f * badgeBounds.height;
        badge.setPosition(xc - badgeBounds.width / 2.0f, yl);
        const sf::FloatRect local = shield.getLocalBounds();
        shield.setPosition(xc - local.width / 2.0f - local.left,
                           0.46f * badgeBounds.height + yl - local.height / 2.0f - local.top);
        bounds = unite(bounds, badge.getGlobalBounds());
    }
    return bounds;
}

void drawCharacterPlate(sf::RenderTarget& target, CharacterView& view, const BaseCharacterModel& model,
                        float textScale)
{
    if (view.nameText.getString().isEmpty()) {
        return;
    }
    // The layout is redone at every draw so the plate follows the model's current values; the
    // returned bounds are not needed here.
    placeCharacterPlate(view, model, textScale);
    target.draw(view.lifeBadge);
    target.draw(view.apBadge);
    target.draw(view.apText);
    target.draw(view.mpBadge);
    target.draw(view.mpText);
    target.draw(view.hpText);
    if (hasShieldBadge(model)) {
        target.draw(view.shieldBadge);
        target.draw(view.shieldText);
    }
    // The name goes last, over the badges.
    target.draw(view.nameText);

    // The marker appears only in colour-blind mode for team 1 or 2, placed from the name's bounds
    // as just laid out.
    if (Palette::colorBlind() && (model.colorTeam == 1 || model.colorTeam == 2)) {
        drawTeamMarker(target, model.colorTeam, view.nameText.getGlobalBounds());
    }
}

} // namespace sk
