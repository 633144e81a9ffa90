/*
 * Turns a class id into the matching character model and hands ownership to the caller.
 */
#include "client/render/CharacterModelFactory.h"

#include "client/render/CharacterClasses.h"

namespace sk {

CharacterModelFactory& CharacterModelFactory::instance()
{
    // Allocated on first use and never deleted, so it stays usable through every static destructor
    // at shutdown.
    static CharacterModelFactory* factory = new CharacterModelFactory();
    return *factory;
}

std::unique_ptr<BaseCharacterModel> CharacterModelFactory::create(Map* map, int classId, int team, int cellX,
                                                                  int cellY) const
{
    switch (classId) {
    case 1:
        return std::make_unique<Mage>(map, team, cellX, cellY);
    case 2:
        return std::make_unique<Archer>(map, team, cellX, cellY);
    case 3:
        return std::make_unique<Protecteur>(map, team, cellX, cellY);
    case 4:
        return std::make_unique<Guerrier>(map, team, cellX, cellY);
    // Any other id, 0 and negatives included, gives null, which the caller has to check.
    default:
        return nullptr;
    }
}

} // namespace sk
