#pragma once

#include "BattleEngineLib/model/Cell.h"
#include "client/render/CharacterEventListener.h"

#include <string>
#include <vector>

namespace sk {

class Map;

// The on-map state of one fighter as the client shows it: the cell it stands
// on, where it is drawn while it walks or slides, the path left to walk, the
// action its views should play and the figures of its plate. The owners write
// the plain members directly; advance() moves it every frame.
//
// Lifetime: the model notifies every listener still registered when it is
// destroyed (CharacterEventListener::onModelDestroyed), so a view that
// outlives its model is left detached instead of dangling. Main thread only.
class BaseCharacterModel {
public:
    // Walking speed in cells per second when no forced speed is set.
    static constexpr float kWalkSpeed = 3.0f;

    BaseCharacterModel(Map* map, int team, int cellX, int cellY);
    virtual ~BaseCharacterModel();

    BaseCharacterModel(const BaseCharacterModel&) = delete;
    BaseCharacterModel& operator=(const BaseCharacterModel&) = delete;

    virtual int classId() const = 0;
    // The folder of the class's sheets, ending with "/".
    virtual std::string assetFolder() const = 0;

    // Appends the listener (once) and tells it the current cell at once.
    void addListener(CharacterEventListener* listener);
    // Removes the first entry that is this listener; unknown ones are ignored.
    void removeListener(CharacterEventListener* listener);
    const std::vector<CharacterEventListener*>& listeners() const { return listeners_; }

    // Replaces the remaining path (first step last), sets the listener told
    // when the walk is done and turns the forced speed off.
    void setPath(std::vector<battle::Cell> path, MoveActionAnimationEventListener* finished);
    // Takes the next cell from the path, or ends the walk.
    void nextStep();
    // One frame of movement.
    void advance(float dt);

    bool isMoving() const { return nextCellX >= 0 && nextCellY >= 0; }
    const std::vector<battle::Cell>& remainingPath() const { return path_; }
    Map* map() const { return map_; }

    // Action numbers of the character views: 0 idle, 1 walk, 2 magical attack,
    // 3 physical attack, 4 die, 5 take damage.
    int actionRequest = 0;
    // Seconds the requested action lasts; -1 for none.
    float actionDuration = -1.0f;
    // The views restart the action from its first frame; the first view that
    // reads it clears it.
    bool restartAction = false;

    int team = 0;
    int cellX = 0;
    int cellY = 0;
    // The side (1 or 2) whose colour the character wears.
    int colorTeam = 1;
    // Drawn position in cells.
    float positionX = 0.0f;
    float positionY = 0.0f;
    // The cell being walked to; (-1, -1) when none.
    int nextCellX = -1;
    int nextCellY = -1;

    // While set the model moves at forcedSpeed and its views show no walk.
    bool forcedSpeedActive = false;
    float forcedSpeed = 0.0f;

    bool ready = false;
    std::string name;
    int hp = 1;
    int mp = 0;
    int ap = 0;
    int maxHp = -1;
    int shield = 0;

    // When set, armour and hair colours replace the team colour and the
    // default hair.
    bool hasAppearance = false;
    int armorR = 255;
    int armorG = 255;
    int armorB = 255;
    int hairR = 108;
    int hairG = 70;
    int hairB = 35;

private:
    void reachNextCell();

    Map* map_ = nullptr;
    std::vector<battle::Cell> path_;
    std::vector<CharacterEventListener*> listeners_;
    MoveActionAnimationEventListener* moveFinished_ = nullptr;
};

} // namespace sk
