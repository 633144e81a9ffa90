#pragma once

#include <ostream>

namespace sk {

// Loads the game data, every map of the map folder and the tileset from the
// working directory through the game's readers, and writes a French summary
// to `out`. A reader's refusal is written as the reader words it (the map
// library writes its own line on standard output). Returns the process exit
// status: 0 when everything loaded, 1 otherwise.
int checkContent(std::ostream& out);

} // namespace sk
