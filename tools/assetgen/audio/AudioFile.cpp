/*
 * Converts a float Track into 16-bit samples, interleaved when there are two channels, and passes
 * them to SFML's OutputSoundFile, which chooses the format from the file name. trackWriter wraps
 * this so that the track is synthesized only when the registry writes the file, not when it is
 * registered.
 */
#include "AudioFile.h"

#include <SFML/Audio/OutputSoundFile.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace assetgen::audio {

namespace {

// Fixed value given to std::srand just before every file is opened.
constexpr unsigned oggStreamSeed = 0x5C4E1u;

sf::Int16 toSample(float value) {
    // Clamping happens before scaling: 1.2 becomes 32767 and -1.0 becomes -32767, so -32768 is
    // never produced.
    const long scaled = std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f);
    return static_cast<sf::Int16>(scaled);
}

} // namespace

bool writeTrack(const Track& track, unsigned channels, const std::filesystem::path& file, std::string& error) {
    if (channels != 1 && channels != 2) {
        error = "nombre de canaux invalide";
        return false;
    }
    std::vector<sf::Int16> samples;
    samples.reserve(track.frames() * channels);
    for (std::size_t i = 0; i < track.frames(); ++i) {
        if (channels == 1) {
            // Mono averages the two sides; a sample at 1.0 on the left and 0 on the right gives
            // 0.5.
            samples.push_back(toSample((track.left(i) + track.right(i)) * 0.5f));
        } else {
            samples.push_back(toSample(track.left(i)));
            samples.push_back(toSample(track.right(i)));
        }
    }
    // Reseeding right before each open makes the draw independent of what earlier writers
    // consumed.
    std::srand(oggStreamSeed);
    sf::OutputSoundFile output;
    if (!output.openFromFile(file.string(), sampleRate, channels)) {
        error = "écriture impossible de " + file.string();
        return false;
    }
    output.write(samples.data(), samples.size());
    return true;
}

AssetWriter trackWriter(std::function<Track()> make, unsigned channels) {
    return [make = std::move(make), channels](const std::filesystem::path& target, std::string& error) {
        return writeTrack(make(), channels, target, error);
    };
}

} // namespace assetgen::audio
