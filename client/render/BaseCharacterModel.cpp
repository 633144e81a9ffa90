#include "client/render/BaseCharacterModel.h"

#include <algorithm>

namespace sk {

namespace {

int signOf(int value) { return (value > 0) - (value < 0); }

} // namespace

BaseCharacterModel::BaseCharacterModel(Map* map, int teamNumber, int x, int y)
    : team(teamNumber), cellX(x), cellY(y), positionX(static_cast<float>(x)), positionY(static_cast<float>(y)),
      map_(map)
{
}

BaseCharacterModel::~BaseCharacterModel()
{
    // Views normally leave before the model goes; one that is still here is
    // told to forget the model, so it can never reach it afterwards.
    std::vector<CharacterEventListener*> remaining;
    remaining.swap(listeners_);
    for (CharacterEventListener* listener : remaining) {
        listener->onModelDestroyed(*this);
    }
}

void BaseCharacterModel::addListener(CharacterEventListener* listener)
{
    if (listener == nullptr) {
        return;
    }
    // A second entry would survive the listener's own removal and dangle.
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) {
        listeners_.push_back(listener);
    }
    listener->onCellReached(*this, cellX, cellY);
}

void BaseCharacterModel::removeListener(CharacterEventListener* listener)
{
    auto found = std::find(listeners_.begin(), listeners_.end(), listener);
    if (found != listeners_.end()) {
        listeners_.erase(found);
    }
}

void BaseCharacterModel::setPath(std::vector<battle::Cell> path, MoveActionAnimationEventListener* finished)
{
    path_ = std::move(path);
    moveFinished_ = finished;
    forcedSpeedActive = false;
}

void BaseCharacterModel::nextStep()
{
    if (isMoving()) {
        return;
    }
    if (!path_.empty()) {
        nextCellX = path_.back().x;
        nextCellY = path_.back().y;
        path_.pop_back();
        return;
    }
    if (moveFinished_ != nullptr) {
        // Forgotten first: the listener may start another walk from its callback.
        MoveActionAnimationEventListener* listener = moveFinished_;
        moveFinished_ = nullptr;
        listener->onMoveAnimationFinished();
    }
}

void BaseCharacterModel::advance(float dt)
{
    const float speed = forcedSpeedActive ? forcedSpeed : kWalkSpeed;
    nextStep();
    if (!isMoving()) {
        positionX = static_cast<float>(cellX);
        positionY = static_cast<float>(cellY);
        return;
    }
    const int sx = signOf(nextCellX - cellX);
    const int sy = signOf(nextCellY - cellY);
    positionX += static_cast<float>(sx) * dt * speed;
    positionY += static_cast<float>(sy) * dt * speed;

    const float nx = static_cast<float>(nextCellX);
    const float ny = static_cast<float>(nextCellY);
    // A step onto the current cell moves no axis and would never end: it
    // counts as reached at once.
    const bool reached = (sx == 0 && sy == 0) || (sx > 0 && positionX > nx) || (sx < 0 && positionX < nx) ||
                         (sy > 0 && positionY > ny) || (sy < 0 && positionY < ny);
    if (reached) {
        reachNextCell();
    }
}

void BaseCharacterModel::reachNextCell()
{
    cellX = nextCellX;
    cellY = nextCellY;
    nextCellX = -1;
    nextCellY = -1;
    positionX = static_cast<float>(cellX);
    positionY = static_cast<float>(cellY);
    if (path_.empty()) {
        forcedSpeedActive = false;
        // A copy: a listener may leave the list while it is told.
        const std::vector<CharacterEventListener*> told = listeners_;
        for (CharacterEventListener* listener : told) {
            listener->onCellReached(*this, cellX, cellY);
        }
    }
    nextStep();
}

} // namespace sk
