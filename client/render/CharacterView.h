#pragma once

#include "client/render/AbstractCharacterView.h"
#include "client/render/BaseCharacterModel.h"
#include "client/render/CharacterEventListener.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <array>
#include <string>
#include <vector>

namespace sk {

// The animated, recolourable picture of one character model: for each of the
// four facings and six actions a list of frames cut from the class's sheets,
// and the recolouring mask of that sheet. It follows its model as a listener
// and carries the elements of the name plate, which the renderer lays out.
//
// Facings: 0 down-right, 1 up-right, 2 up-left (mirrored up-right sheets),
// 3 down-left (mirrored down-right sheets). Actions: 0 idle, 1 walk,
// 2 magical attack, 3 physical attack, 4 die, 5 take damage.
//
// Lifetime: the view leaves its model's listener list when destroyed; when the
// model goes first, the view is detached (model() null, no frame, no mask) and
// stays safe to keep, update and destroy. Main thread only.
class CharacterView : public AbstractCharacterView<sf::Sprite*>, public CharacterEventListener {
public:
    static constexpr int kFacings = 4;
    static constexpr int kActions = 6;

    // "bottomright" or "topright".
    static const char* sheetPrefix(int facing);
    static bool isMirrored(int facing);
    // "static-sheet", "sheet", "magical_attack-sheet", ...
    static const char* sheetName(int action);
    // The sheet of a facing and action in a class folder, without ".png"
    // (what loadAnimation reads), and the picture of its recolouring mask.
    static std::string sheetBase(const std::string& folder, int facing, int action);
    static std::string maskPath(const std::string& folder, int facing, int action);
    // Every picture a view of that class folder loads (each sheet and mask
    // once), so that a fight's pictures can be read ahead of its views.
    static std::vector<std::string> picturePaths(const std::string& folder);

    explicit CharacterView(BaseCharacterModel& model);
    ~CharacterView() override;

    sf::Sprite* currentFrame() override;
    void update(float dt) override;
    // The mask of the current facing and action (ask after currentFrame,
    // which may change the action), or none.
    virtual const sf::Texture* currentMask() const;

    void onCellReached(BaseCharacterModel& model, int x, int y) override;
    void lookAt(int x, int y) override;
    void onModelDestroyed(BaseCharacterModel& model) override;

    // The height of the first idle frame facing down-right as the map draws
    // it (at kCharacterScale), plus 10 (a missing frame counts as height 0),
    // from the view's creation on and whatever it has been drawn doing.
    float plateHeight() const;

    // The frames of one facing and action (empty outside the ranges).
    const std::vector<sf::Sprite>& frames(int facingNumber, int action) const;

    // Owners that show the view outside the map may set both directly.
    int facing = 0;
    int currentAction = 1;
    double animationTime = 0.0;

    // Plate elements, laid out and drawn by the renderer.
    sf::Text nameText;
    sf::Text hpText;
    sf::Text shieldText;
    sf::Text apText;
    sf::Text mpText;
    sf::Sprite lifeBadge;
    sf::Sprite apBadge;
    sf::Sprite mpBadge;
    sf::Sprite shieldBadge;

private:
    std::array<std::array<std::vector<sf::Sprite>, kActions>, kFacings> frames_;
    std::array<std::array<const sf::Texture*, kActions>, kFacings> masks_{};
};

// The font of every name plate ("./assets/font/neuropol_x_rg.ttf"), read once
// for the whole run.
const sf::Font& plateFont();

} // namespace sk
