/*
 * Builds and animates the picture of one character model. The constructor loads the frames and
 * mask of every facing and action once, then registers with the model. update picks idle or walk,
 * and the walking facing, from the model's next cell; currentFrame then lets a timed action
 * requested by the model override that choice and picks a frame from animationTime. lookAt turns
 * the view towards a cell, and onModelDestroyed detaches the view so that later calls return early
 * or give null.
 */
#include "client/render/CharacterView.h"

#include "client/render/AnimationFile.h"
#include "client/render/IsoProjection.h"
#include "client/render/TextureCache.h"
#include "client/shell/TextFunctions.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <numbers>

namespace sk {

namespace {

// Idle and walk play through all their frames once every half second.
constexpr double kLoopPeriod = 0.5;

// Indexed by facing: facings 2 and 3 reuse the up-right and down-right sheets, drawn mirrored.
const char* const kPrefixes[CharacterView::kFacings] = {"bottomright", "topright", "topright", "bottomright"};
const bool kMirrored[CharacterView::kFacings] = {false, false, true, true};
const char* const kSheets[CharacterView::kActions] = {"static-sheet",         "sheet",    "magical_attack-sheet",
                                                      "physical_attack-sheet", "die-sheet", "take_damage-sheet"};

// Returned by reference for out-of-range requests, so it has to outlive every caller.
const std::vector<sf::Sprite> kNoFrames;

bool validFacing(int facing) { return facing >= 0 && facing < CharacterView::kFacings; }
bool validAction(int action) { return action >= 0 && action < CharacterView::kActions; }

sf::Texture& badgeTexture(const char* path)
{
    sf::Texture& texture = TextureCache::get(path);
    // Smoothing is set on the cached texture itself, so it applies wherever that picture is used.
    texture.setSmooth(true);
    return texture;
}

} // namespace

const sf::Font& plateFont()
{
    // Shared by every plate of the run; a missing file is reported once by
    // the graphics library and the texts then draw nothing.
    static const sf::Font* font = [] {
        auto* loaded = new sf::Font();
        loaded->loadFromFile("./assets/font/neuropol_x_rg.ttf");
        return loaded;
    }();
    return *font;
}

const char* CharacterView::sheetPrefix(int facingNumber)
{
    return validFacing(facingNumber) ? kPrefixes[facingNumber] : kPrefixes[0];
}

bool CharacterView::isMirrored(int facingNumber) { return validFacing(facingNumber) && kMirrored[facingNumber]; }

const char* CharacterView::sheetName(int action) { return validAction(action) ? kSheets[action] : kSheets[0]; }

std::string CharacterView::sheetBase(const std::string& folder, int facingNumber, int action)
{
    return folder + sheetPrefix(facingNumber) + "-" + sheetName(action);
}

std::string CharacterView::maskPath(const std::string& folder, int facingNumber, int action)
{
    return folder + "mask/" + sheetPrefix(facingNumber) + "-" + sheetName(action) + ".png";
}

std::vector<std::string> CharacterView::picturePaths(const std::string& folder)
{
    std::vector<std::string> paths;
    for (int facingNumber = 0; facingNumber < kFacings; ++facingNumber) {
        for (int action = 0; action < kActions; ++action) {
            // Mirrored facings share their sheets with the unmirrored ones.
            for (std::string path : {sheetBase(folder, facingNumber, action) + ".png",
                                     maskPath(folder, facingNumber, action)}) {
                // Facings 0 and 3 share a prefix, and so do facings 1 and 2, so 24 of the 48
                // candidate paths remain; a linear search is enough at that size.
                if (std::find(paths.begin(), paths.end(), path) == paths.end()) {
                    paths.push_back(std::move(path));
                }
            }
        }
    }
    return paths;
}

CharacterView::CharacterView(BaseCharacterModel& model) : AbstractCharacterView(&model)
{
    const std::string folder = model.assetFolder();
    for (int facingNumber = 0; facingNumber < kFacings; ++facingNumber) {
        for (int action = 0; action < kActions; ++action) {
            frames_[facingNumber][action] =
                loadAnimation(sheetBase(folder, facingNumber, action), isMirrored(facingNumber));
            masks_[facingNumber][action] = &TextureCache::get(maskPath(folder, facingNumber, action));
        }
    }

    const sf::Font& font = plateFont();
    nameText.setFont(font);
    nameText.setString(toSfString(model.name));
    for (sf::Text* text : {&hpText, &shieldText, &apText, &mpText}) {
        text->setFont(font);
    }
    lifeBadge.setTexture(badgeTexture("./assets/ui/characterdata/life_bg.png"), true);
    apBadge.setTexture(badgeTexture("./assets/ui/characterdata/pa_bg.png"), true);
    mpBadge.setTexture(badgeTexture("./assets/ui/characterdata/pm_bg.png"), true);
    shieldBadge.setTexture(badgeTexture("./assets/ui/characterdata/shield_bg.png"), true);

    // Registered last, because registration already calls onCellReached and the view must be fully
    // built by then.
    model.addListener(this);
}

CharacterView::~CharacterView()
{
    // When the model went first, onModelDestroyed has already nulled model_ and the model's list
    // is empty.
    if (model_ != nullptr) {
        model_->removeListener(this);
    }
}

void CharacterView::onModelDestroyed(BaseCharacterModel& model)
{
    if (&model == model_) {
        model_ = nullptr;
    }
}

void CharacterView::update(float dt)
{
    animationTime += dt;
    if (model_ == nullptr) {
        return;
    }
    const BaseCharacterModel& model = *model_;
    // A forced-speed move, such as a slide, keeps the idle pose instead of walking.
    if (!model.isMoving() || model.forcedSpeedActive) {
        currentAction = 0;
        return;
    }
    currentAction = 1;
    // Example: a step from (3, 5) to (4, 5) faces 0, and a step from (3, 5) to (3, 4) faces 1.
    if (model.nextCellX > model.cellX) {
        facing = 0;
    } else if (model.nextCellX < model.cellX) {
        facing = 2;
    }
    // The y rule wins for a diagonal step.
    if (model.nextCellY > model.cellY) {
        facing = 3;
    } else if (model.nextCellY < model.cellY) {
        facing = 1;
    }
}

sf::Sprite* CharacterView::currentFrame()
{
    if (model_ == nullptr) {
        return nullptr;
    }
    const int request = model_->actionRequest;
    const float duration = model_->actionDuration;
    const bool restart = model_->restartAction;
    // The restart flag is cleared on every read, so one request restarts the action only once.
    model_->restartAction = false;

    double period = kLoopPeriod;
    // Idle and walk are chosen by update(); unknown numbers are left to it too.
    if (request != 0 && request != 1 && validAction(request)) {
        if (restart && duration > 0.0f) {
            animationTime = 0.0;
        }
        // animationTime is shared with the idle loop. Without a restart, an action whose duration
        // is already below the elapsed time falls straight back to idle.
        if (static_cast<double>(duration) - animationTime <= 0.0) {
            currentAction = 0;
        } else {
            currentAction = request;
            period = duration;
        }
    }
    if (!validFacing(facing) || !validAction(currentAction)) {
        return nullptr;
    }
    std::vector<sf::Sprite>& list = frames_[facing][currentAction];
    if (list.empty()) {
        return nullptr;
    }
    const double count = static_cast<double>(list.size());
    // Each frame lasts period / count. With 8 frames over 0.5 s, time 0.3 gives index 4.8 and so
    // frame 4; time 0.6 gives 9.6 mod 8 = 1.6 and so frame 1.
    const double index = std::fmod(animationTime / (period / count), count);
    // Keeps the index in range if fmod returns a negative value or rounding reaches the count.
    const std::size_t at = std::min(static_cast<std::size_t>(std::max(index, 0.0)), list.size() - 1);
    return &list[at];
}

const sf::Texture* CharacterView::currentMask() const
{
    if (model_ == nullptr || !validFacing(facing) || !validAction(currentAction)) {
        return nullptr;
    }
    return masks_[facing][currentAction];
}

// The view reads cells from the model in update, so it needs nothing here.
void CharacterView::onCellReached(BaseCharacterModel&, int, int) {}

void CharacterView::lookAt(int x, int y)
{
    if (model_ == nullptr) {
        return;
    }
    const int dx = x - model_->cellX;
    const int dy = y - model_->cellY;
    if (dx == 0 && dy == 0) {
        return;
    }
    const double length = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
    // This is the cosine of the angle between (dx, dy) and the diagonal (1, -1). Clamping keeps
    // rounding from taking acos outside its domain.
    const double cosine = std::clamp(static_cast<double>(dx - dy) / (length * std::numbers::sqrt2), -1.0, 1.0);
    // The sign of dx + dy picks the half-plane, which gives an angle from -pi to pi.
    const double sign = dx + dy < 0 ? -1.0 : 1.0;
    const double angle = std::acos(cosine) * sign;
    constexpr double pi = std::numbers::pi;
    // Example: (1, 0) gives pi/4 and facing 0, (0, 1) gives 3pi/4 and facing 3, (-1, 0) gives
    // -3pi/4 and facing 2, and (0, -1) gives -pi/4 and facing 1, matching the walking facings in
    // update.
    if (angle >= 0.0 && angle < pi / 2) {
        facing = 0;
        std::cout << "Look at -- Nord" << std::endl;
    } else if (angle >= pi / 2 && angle <= pi) {
        facing = 3;
        std::cout << "Look at -- Est" << std::endl;
    } else if (angle > -pi && angle <= -pi / 2) {
        facing = 2;
        std::cout << "Look at -- Sud" << std::endl;
    } else {
        facing = 1;
        std::cout << "Look at -- Ouest" << std::endl;
    }
}

float CharacterView::plateHeight() const
{
    // Taken from the frame's own rectangle at the map's scale, not from the
    // sprite: a fighter first shown walking or facing another way has never
    // had this frame drawn, and the frame's scale is whatever drawing left.
    const std::vector<sf::Sprite>& idle = frames_[0][0];
    const float height = idle.empty() ? 0.0f : idle.front().getLocalBounds().height * kCharacterScale;
    return height + 10.0f;
}

const std::vector<sf::Sprite>& CharacterView::frames(int facingNumber, int action) const
{
    if (!validFacing(facingNumber) || !validAction(action)) {
        return kNoFrames;
    }
    return frames_[facingNumber][action];
}

} // namespace sk
