#pragma once

namespace sk {

class BaseCharacterModel;

// Whoever follows a character model (in practice its character views).
// A listener registers with BaseCharacterModel::addListener and must leave the
// model's list (BaseCharacterModel::removeListener) before it is destroyed.
class CharacterEventListener {
public:
    // Told at registration with the current cell, and when a walk or a slide
    // ends on its last cell.
    virtual void onCellReached(BaseCharacterModel& model, int x, int y) = 0;
    // Face a cell (the event presenter asks before a cast).
    virtual void lookAt(int x, int y) = 0;
    // The model is being destroyed while this listener is still registered:
    // the listener must forget the model and never touch it again. The model
    // has already emptied its list, so there is nothing to unregister.
    virtual void onModelDestroyed(BaseCharacterModel& model) = 0;

    virtual ~CharacterEventListener() = default;
};

} // namespace sk

// Told once when a model has walked its whole path (the battle screen).
class MoveActionAnimationEventListener {
public:
    virtual void onMoveAnimationFinished() = 0;

    virtual ~MoveActionAnimationEventListener() = default;
};
