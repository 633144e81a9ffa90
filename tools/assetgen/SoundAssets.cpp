// Short sounds: the hit sound of a fight and the interface sounds (turn-alert
// tick, combo, ping on the map, emote bubble).

#include "AssetRegistry.h"
#include "audio/AudioFile.h"
#include "audio/Effects.h"
#include "audio/Instruments.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

using namespace audio;

// A little room around a dry sound, so short sounds do not feel pasted on.
Track withRoom(const Track& dry, float amount) {
    Track out = dry;
    out.mix(reverb(dry, 0.35f, 0.4f), amount);
    return out;
}

// A hit on a fighter: a low thump, a slap of filtered noise and a short knock.
Track hitSound() {
    Track track = silence(0.38);
    Noise noise(0x417u);
    OnePole dull(2200.0);
    double phase = 0.0;
    addVoice(track, 0.0, 0.36, [&](double t) {
        phase += (52.0 + 95.0 * std::exp(-t / 0.03)) / sampleRate;
        const double attack = std::min(1.0, t / 0.0012);
        const double thump = std::exp(-t / 0.09) * sine(phase);
        const double slap = std::exp(-t / 0.022) * dull.lowpass(noise.next()) * 1.6;
        const double knock = std::exp(-t / 0.03) * sine(310.0 * t) * 0.35;
        const double tail = 1.0 - t / 0.36;
        return static_cast<float>(attack * tail * (thump + slap + knock));
    });
    track.normalize(0.89f);
    return track;
}

// The turn-alert tick: a small wood block, dry and short.
Track tickSound() {
    Track track = silence(0.12);
    addVoice(track, 0.0, 0.11, [](double t) {
        const double attack = std::min(1.0, t / 0.0008);
        const double body = std::exp(-t / 0.018) * sine(1250.0 * t) + 0.45 * std::exp(-t / 0.007) * sine(2980.0 * t);
        return static_cast<float>(attack * (1.0 - t / 0.11) * body);
    });
    track.normalize(0.7f);
    return track;
}

// A combo: a quick rising arpeggio that ends on a bright bell.
Track comboSound() {
    Track track = silence(1.3);
    const double notes[] = {72.0, 76.0, 79.0, 84.0};
    for (int i = 0; i < 4; ++i) {
        electricPiano(track, {0.065 * i, 0.18, notes[i], 0.55f + 0.1f * i, -0.2 + 0.13 * i});
    }
    bell(track, {0.26, 0.35, 88.0, 0.45f, 0.1});
    Track out = withRoom(track, 0.8f);
    out.normalize(0.8f);
    return out;
}

// A ping on the map: two clear chime notes, a fifth apart.
Track pingSound() {
    Track track = silence(1.0);
    bell(track, {0.0, 0.2, 81.0, 0.7f, 0.0});
    bell(track, {0.1, 0.3, 88.0, 0.55f, 0.0});
    Track out = withRoom(track, 0.6f);
    out.normalize(0.8f);
    return out;
}

// An emote bubble: two soft rising bloops.
Track emoteSound() {
    Track track = silence(0.4);
    auto bloop = [&](double start, double from, double to, double gain) {
        double phase = 0.0;
        addVoice(track, start, 0.16, [&](double t) {
            const double sweep = std::min(1.0, t / 0.07);
            phase += (from + (to - from) * sweep) / sampleRate;
            const double envelope = std::min(1.0, t / 0.004) * std::exp(-t / 0.045) * (1.0 - t / 0.16);
            return static_cast<float>(gain * envelope * (sine(phase) + 0.15 * sine(2.0 * phase)));
        });
    };
    bloop(0.0, 380.0, 760.0, 1.0);
    bloop(0.11, 520.0, 1040.0, 0.8);
    Track out = withRoom(track, 0.5f);
    out.normalize(0.75f);
    return out;
}

} // namespace

void registerSounds(AssetRegistry& registry) {
    registry.add("sound/McOof.wav", trackWriter(hitSound, 1));
    registry.add("sound/ui/tick.ogg", trackWriter(tickSound, 1));
    registry.add("sound/ui/combo.ogg", trackWriter(comboSound, 2));
    registry.add("sound/ui/ping.ogg", trackWriter(pingSound, 2));
    registry.add("sound/ui/emote.ogg", trackWriter(emoteSound, 1));
}

} // namespace assetgen
