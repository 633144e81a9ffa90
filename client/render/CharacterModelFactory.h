#pragma once

#include "client/render/BaseCharacterModel.h"

#include <memory>

namespace sk {

class Map;

// Makes the model of a class id (1 Mage, 2 Archer, 3 Protecteur, 4 Guerrier).
// Stateless; one process-wide instance, never destroyed.
class CharacterModelFactory {
public:
    static CharacterModelFactory& instance();

    // A new model at the cell, owned by the caller; null for any other class id.
    std::unique_ptr<BaseCharacterModel> create(Map* map, int classId, int team, int cellX, int cellY) const;
};

} // namespace sk
