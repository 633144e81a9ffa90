#pragma once

#include <SFML/Graphics/Glsl.hpp>
#include <SFML/System/Vector2.hpp>

namespace sk {

struct TileDef;

// How much of the mirrored scene shows on calm water.
constexpr float kWaterReflectionStrength = 0.45f;

// The per-cell uniforms of the liquid shader, besides the textures, the time
// and the window size.
struct LiquidUniforms {
    // Centre of the liquid's surface diamond and its half diagonals, in map
    // pixels: the surface sits a little lower than the ground around it.
    sf::Glsl::Vec2 surface;
    sf::Glsl::Vec2 half{56.0f, 28.0f};
    // 1 for each side (+x, -x, +y, -y) that borders something other than a
    // liquid, the map edge included.
    sf::Glsl::Vec4 shore;
    float lava = 0.0f;
    float reflectionStrength = 0.0f;
};

// "lava" is the only shader name that changes how a liquid looks.
bool isLava(const TileDef& def);

// The uniforms of the liquid cell whose centre is at `centre` (map pixels).
// `isLiquid(x, y)` answers for the four neighbours; lava never reflects.
template <typename IsLiquid>
LiquidUniforms liquidUniforms(int x, int y, sf::Vector2f centre, bool lava, bool reflectionsDrawn,
                              IsLiquid&& isLiquid)
{
    LiquidUniforms uniforms;
    uniforms.surface = {centre.x - 1.5f, centre.y + 7.0f};
    const auto shore = [&](int nx, int ny) { return isLiquid(nx, ny) ? 0.0f : 1.0f; };
    uniforms.shore = {shore(x + 1, y), shore(x - 1, y), shore(x, y + 1), shore(x, y - 1)};
    uniforms.lava = lava ? 1.0f : 0.0f;
    uniforms.reflectionStrength = reflectionsDrawn && !lava ? kWaterReflectionStrength : 0.0f;
    return uniforms;
}

} // namespace sk
