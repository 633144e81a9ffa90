/*
 * Tells lava from other liquids by the tile definition's shader name.
 */
#include "client/render/Liquids.h"

#include "BattleEngineLib/content/TileSet.h"

namespace sk {

bool isLava(const TileDef& def)
{
    return def.shader == "lava";
}

} // namespace sk
