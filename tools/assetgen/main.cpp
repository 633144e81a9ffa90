// Writes the generated assets (music, sounds, fonts) under an assets folder.
// The same program always writes the same bytes, so nothing it makes is kept
// in the repository.
//
//   assetgen --out <assets folder> [--expect <relative path>... | --expect-file <list>]
//   assetgen --list
//
// With --expect (or --expect-file, one path a line), the build passes the
// outputs it knows about; a difference from the generator's own list is an
// error, so the two cannot drift apart.

#include "AssetRegistry.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const assetgen::AssetRegistry registry = assetgen::buildRegistry();

    std::string out;
    bool list = false;
    bool checkExpected = false;
    std::vector<std::string> expected;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--list") {
            list = true;
        } else if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--expect") {
            checkExpected = true;
            while (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0) {
                expected.emplace_back(argv[++i]);
            }
        } else if (arg == "--expect-file" && i + 1 < argc) {
            checkExpected = true;
            std::ifstream listFile(argv[++i]);
            if (!listFile) {
                std::cerr << "Liste des fichiers attendus illisible : " << argv[i] << "\n";
                return 2;
            }
            for (std::string line; std::getline(listFile, line);) {
                if (!line.empty()) {
                    expected.push_back(line);
                }
            }
        } else {
            std::cerr << "Option inconnue : " << arg << "\n"
                      << "Usage : assetgen --out <dossier assets> [--expect <chemin>...] | --list\n";
            return 2;
        }
    }

    if (list) {
        for (const auto& path : registry.paths()) {
            std::cout << path << "\n";
        }
        return 0;
    }
    if (out.empty()) {
        std::cerr << "Usage : assetgen --out <dossier assets> [--expect <chemin>...] | --list\n";
        return 2;
    }
    if (checkExpected) {
        std::vector<std::string> known = registry.paths();
        std::sort(known.begin(), known.end());
        std::sort(expected.begin(), expected.end());
        if (known != expected) {
            std::cerr << "La liste des fichiers générés attendue par la construction diffère de celle du générateur :\n";
            for (const auto& path : known) {
                if (!std::binary_search(expected.begin(), expected.end(), path)) {
                    std::cerr << "  absent de la liste attendue : " << path << "\n";
                }
            }
            for (const auto& path : expected) {
                if (!std::binary_search(known.begin(), known.end(), path)) {
                    std::cerr << "  inconnu du générateur : " << path << "\n";
                }
            }
            return 1;
        }
    }
    return registry.generate(out, std::cerr) ? 0 : 1;
}
