// The fonts the client reads, copied from Debian font packages.

#include "AssetRegistry.h"

#include <system_error>
#include <vector>

namespace assetgen {

namespace {

struct FontSource {
    const char* target;          // under the assets folder
    std::vector<const char*> candidates; // first one found is used
    const char* package;         // the Debian package that provides it
};

// The title face is a squared display face; the symbols face must hold the
// round bullet and the triangle (U+25CF, U+25B2) that the HUD draws.
const std::vector<FontSource>& fontSources() {
    static const std::vector<FontSource> sources = {
        {"font/OpenSans-Regular.ttf", {"/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf"}, "fonts-open-sans"},
        {"font/neuropol_x_rg.ttf",
         {"/usr/share/fonts/truetype/play/Play-Bold.ttf", "/usr/share/fonts/truetype/play/Play-Regular.ttf"},
         "fonts-play"},
        {"font/arial.ttf", {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}, "fonts-dejavu-core"},
    };
    return sources;
}

} // namespace

void registerFonts(AssetRegistry& registry) {
    for (const FontSource& source : fontSources()) {
        registry.add(source.target, [&source](const std::filesystem::path& target, std::string& error) {
            for (const char* candidate : source.candidates) {
                std::error_code ec;
                if (!std::filesystem::is_regular_file(candidate, ec)) {
                    continue;
                }
                std::filesystem::copy_file(candidate, target, std::filesystem::copy_options::overwrite_existing, ec);
                if (ec) {
                    error = "copie impossible de " + std::string(candidate) + " : " + ec.message();
                    return false;
                }
                return true;
            }
            error = "police introuvable (paquet Debian " + std::string(source.package) + ")";
            return false;
        });
    }
}

} // namespace assetgen
