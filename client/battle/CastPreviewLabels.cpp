#include "client/battle/CastPreviewLabels.h"

#include "client/shell/TextFunctions.h"

#include <algorithm>

namespace sk {

sf::String formatRange(int a, int b)
{
    const int lo = std::min(a, b);
    const int hi = std::max(a, b);
    if (lo == hi)
        return toSfString(lo);
    return toSfString(lo) + toSfString(" à ") + toSfString(hi);
}

std::vector<CastPreviewLabel> castPreviewLabels(const battle::CastPreviewEntry& entry, bool isBlock)
{
    std::vector<CastPreviewLabel> labels;
    if (entry.surelyFalls)
        labels.push_back({toSfString(isBlock ? "Détruit !" : "KO !"), sf::Color(255, 215, 60), 19});
    else if (entry.mayFall)
        labels.push_back({toSfString(isBlock ? "Détruit possible" : "KO possible"), sf::Color(255, 175, 60), 19});
    const int lo = entry.damageMin - entry.absorbedMin;
    const int hi = entry.damageMax - entry.absorbedMax;
    if (std::max(lo, hi) > 0) {
        labels.push_back({toSfString("-") + formatRange(lo, hi) + toSfString(entry.absorbedMax > 0 ? " PV" : ""),
                          sf::Color(255, 95, 80), 19});
    }
    if (entry.absorbedMax > 0)
        labels.push_back({toSfString("Bouclier -") + formatRange(entry.absorbedMin, entry.absorbedMax),
                          sf::Color(120, 185, 255), 19});
    if (entry.healMax > 0)
        labels.push_back({toSfString("+") + formatRange(entry.healMin, entry.healMax), sf::Color(110, 255, 110), 19});
    if (entry.shieldMax > 0)
        labels.push_back({toSfString("Bouclier +") + formatRange(entry.shieldMin, entry.shieldMax),
                          sf::Color(150, 210, 255), 19});
    const std::size_t lines = std::min(entry.lines.size(), kMaxPreviewTextLines);
    for (std::size_t i = 0; i < lines; ++i)
        labels.push_back({toSfString(entry.lines[i]), sf::Color(235, 235, 235), 15});
    return labels;
}

} // namespace sk
