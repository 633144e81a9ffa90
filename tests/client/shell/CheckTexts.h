#pragma once

// Texts the layout check feeds the screens, as long as the program lets them
// be.

#include "client/ui/String.h"

#include <string>

namespace sktest {

// `start` made up to `length` characters with words, as a player or an
// organiser might name a team, a tournament or himself.
inline std::string longName(const std::string& start, std::size_t length)
{
    std::string name = start;
    const std::string filler = " des Hautes-Terres du Nord et du Sud";
    for (std::size_t i = 0; ui::fromUtf8(name).getSize() < length && i < filler.size(); ++i) {
        name += filler[i];
    }
    return name;
}

} // namespace sktest
