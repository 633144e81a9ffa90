// Spell sounds: each is built from a few voices (functions of time) mixed
// into a track, given a little room and normalised. Fixed seeds, so every
// run writes the same bytes.

#include "sounds/SpellSoundAssets.h"

#include "AssetRegistry.h"
#include "audio/AudioFile.h"
#include "audio/Effects.h"
#include "audio/Instruments.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace assetgen {

namespace {

using namespace audio;

// A two-pole band-pass resonator (constant peak gain), for hollow, metallic
// or vocal colours; its centre may move from sample to sample.
class Resonator {
public:
    // q sets the bandwidth: a larger q gives a narrower band that rings longer.
    explicit Resonator(double q) : q_(q) {}
    float process(float x, double frequency) {
        // The coefficients are recomputed every sample so the centre can sweep. Clamping between
        // 20 Hz and 0.45 of the sample rate keeps w below pi.
        const double w = 2.0 * pi * std::clamp(frequency, 20.0, 0.45 * sampleRate) / sampleRate;
        const double alpha = std::sin(w) / (2.0 * q_);
        const double a0 = 1.0 + alpha;
        // With b1 zero and b0 = alpha / a0, the gain at the centre frequency is 1 whatever q is.
        const double b0 = alpha / a0, b2 = -alpha / a0;
        const double a1 = -2.0 * std::cos(w) / a0, a2 = (1.0 - alpha) / a0;
        // Direct form: x1 is kept only so it can move into x2 on the next sample.
        const double y = b0 * x + b2 * x2_ - a1 * y1_ - a2 * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return static_cast<float>(y);
    }

private:
    double q_;
    double x1_ = 0.0, x2_ = 0.0, y1_ = 0.0, y2_ = 0.0;
};

// Attack then exponential decay, reaching exactly zero at `length`.
double strike(double t, double attack, double decay, double length) {
    if (t >= length) {
        return 0.0;
    }
    // The attack is floored at 0.1 ms to avoid dividing by zero. For example, with attack 0.001,
    // decay 0.1 and length 0.5, t = 0.1 gives 1 × e^-1 × 0.8 ≈ 0.29.
    const double rise = std::min(1.0, t / std::max(attack, 1e-4));
    return rise * std::exp(-t / decay) * (1.0 - t / length);
}

// A swell: rises over `rise` seconds, falls to zero at `length`.
double swell(double t, double rise, double length) {
    if (t >= length) {
        return 0.0;
    }
    // Needs rise < length, or the fall divides by zero or less. For example, with rise 0.3 and
    // length 1.05, t = 0.15 gives up 0.5, sin(pi/4) ≈ 0.71 and down 1.
    const double up = std::min(1.0, t / rise);
    const double down = std::min(1.0, (length - t) / (length - rise));
    return std::sin(0.5 * pi * up) * down * down;
}

// Inharmonic ringing partials of struck metal.
void metalRing(Track& track, double start, double base, double decay, float gain) {
    const double ratios[] = {1.0, 2.32, 3.86, 5.13, 6.91};
    addVoice(track, start, decay * 5.0, [=](double t) {
        double sum = 0.0;
        for (int i = 0; i < 5; ++i) {
            // Partial i fades with time constant decay / (1 + 0.5 i) and starts at 1 / (1 + 0.6
            // i), so higher partials are quieter and die sooner.
            sum += std::exp(-t / (decay / (1.0 + 0.5 * i))) * sine(base * ratios[i] * t + 0.13 * i) / (1.0 + 0.6 * i);
        }
        // A 0.8 ms ramp softens the onset. The linear taper reaches zero exactly where the voice,
        // decay × 5 long, ends.
        return static_cast<float>(gain * std::min(1.0, t / 0.0008) * sum * (1.0 - t / (decay * 5.0)));
    });
}

// A swish of filtered noise whose centre sweeps from `from` to `to` Hz.
void swish(Track& track, double start, double length, double from, double to, float gain, std::uint32_t seed) {
    Noise noise(seed);
    Resonator band(1.2);
    addVoice(track, start, length, [=, &noise, &band](double t) mutable {
        const double s = t / length;
        // An exponential sweep: for example, going from 300 to 1400 Hz it passes sqrt(300 × 1400)
        // ≈ 648 Hz halfway through.
        const double centre = from * std::pow(to / from, s);
        return static_cast<float>(gain * swell(t, length * 0.35, length) * band.process(noise.next(), centre) * 1.6);
    });
}

// A low thump: a sine falling in pitch.
void thump(Track& track, double start, double from, double to, double decay, float gain) {
    double phase = 0.0;
    addVoice(track, start, decay * 5.0, [=](double t) mutable {
        // The phase accumulates the instantaneous frequency. That frequency starts at from,
        // because the exponential is 1 at t = 0, and glides toward to; multiplying one changing
        // frequency by t would not give that pitch. Each call advances one sample, so the voice
        // relies on one call per sample, in order.
        phase += (to + (from - to) * std::exp(-t / (decay * 0.4))) / sampleRate;
        return static_cast<float>(gain * strike(t, 0.001, decay, decay * 5.0) * sine(phase));
    });
}

// Rumble: low-passed noise under a swell.
void rumble(Track& track, double start, double length, double cutoff, double rise, float gain, std::uint32_t seed) {
    Noise noise(seed);
    OnePole low1(cutoff), low2(cutoff);
    addVoice(track, start, length, [=, &noise, &low1, &low2](double t) mutable {
        // Two one-pole low-passes in series roll off faster than one, and the factor 3 makes up
        // the level they take away.
        return static_cast<float>(gain * 3.0 * swell(t, rise, length) * low2.lowpass(low1.lowpass(noise.next())));
    });
}

// Crackles: short clicks of bright noise scattered over the span.
void crackles(Track& track, double start, double length, int count, float gain, double brightness, std::uint32_t seed) {
    Noise pick(seed);
    for (int i = 0; i < count; ++i) {
        // Click i falls near fraction (i + 0.5) / count of the span, scaled by 0.5 + 0.5 ×
        // pick.next(). Later clicks therefore tend to fall later.
        const double at = start + length * (0.5 + 0.5 * pick.next()) * (static_cast<double>(i) + 0.5) / count;
        const float level = gain * (0.5f + 0.5f * std::abs(pick.next()));
        // Each click's noise seed comes from seed and i, so clicks differ from one another but
        // repeat from run to run.
        Noise noise(seed * 7u + static_cast<std::uint32_t>(i));
        OnePole high(brightness);
        // Each click lasts 12 ms and decays with a 3 ms time constant; brightness is the high-pass
        // cutoff.
        addVoice(track, at, 0.012, [&, level](double t) { return static_cast<float>(level * std::exp(-t / 0.003)) * high.highpass(noise.next()); });
    }
}

// Adds the room, fades both ends so that neither clicks (the lossy encoder
// rings on a hard edge), and normalises below full scale for the same reason.
Track finish(const Track& dry, float room, float peak = 0.8f) {
    Track wet = dry;
    if (room > 0.f) {
        // The reverb is taken from the dry track and mixed in at level room; room 0 leaves the
        // sound dry.
        wet.mix(reverb(dry, 0.3f, 0.5f), room);
    }
    const std::size_t frames = wet.frames();
    const auto fadeIn = static_cast<std::size_t>(0.003 * sampleRate);
    const auto fadeOut = static_cast<std::size_t>(0.04 * sampleRate);
    Track out = silence(wet.seconds());
    for (std::size_t i = 0; i < frames; ++i) {
        double gain = 1.0;
        if (i < fadeIn) {
            gain = static_cast<double>(i) / static_cast<double>(fadeIn);
        }
        // The fade-out covers the last 40 ms, and the last frame gets 1 / fadeOut. In a track
        // shorter than both fades together, the two gains multiply.
        if (i + fadeOut > frames) {
            gain *= static_cast<double>(frames - i) / static_cast<double>(fadeOut);
        }
        out.add(static_cast<std::int64_t>(i), static_cast<float>(wet.left(i) * gain), static_cast<float>(wet.right(i) * gain));
    }
    out.normalize(peak);
    return out;
}

Track fireSound() {
    Track track = silence(1.0);
    // Swish, rumble and crackles overlap from the start, and the swish rises from 300 to 1400 Hz.
    swish(track, 0.0, 0.8, 300.0, 1400.0, 0.9f, 11);
    rumble(track, 0.0, 0.9, 300.0, 0.15, 0.8f, 12);
    crackles(track, 0.1, 0.7, 14, 0.5f, 2500.0, 13);
    return finish(track, 0.3f);
}

Track explosionSound() {
    Track track = silence(1.4);
    // A thump gliding from 120 to 34 Hz sits under a rumble that rises in 10 ms, normalised to a
    // higher peak of 0.85.
    thump(track, 0.0, 120.0, 34.0, 0.22, 1.0f);
    rumble(track, 0.0, 1.3, 600.0, 0.01, 1.2f, 21);
    crackles(track, 0.02, 0.9, 22, 0.45f, 1800.0, 22);
    return finish(track, 0.35f, 0.85f);
}

Track frostSound() {
    Track track = silence(1.1);
    swish(track, 0.0, 0.7, 3000.0, 6000.0, 0.35f, 31);
    const double tinkles[] = {2093.0, 2637.0, 3136.0, 3951.0, 2349.0, 4186.0};
    for (int i = 0; i < 6; ++i) {
        const double f = tinkles[i];
        // Six tinkles 70 ms apart, each a tone plus a quieter partial at 2.76 times its frequency.
        addVoice(track, 0.05 + 0.07 * i, 0.45, [=](double t) {
            return static_cast<float>(0.35 * strike(t, 0.0008, 0.09, 0.45) * (sine(f * t) + 0.4 * sine(f * 2.76 * t)));
        });
    }
    return finish(track, 0.5f);
}

Track lightningSound() {
    Track track = silence(1.2);
    Noise noise(41);
    OnePole high(2500.0);
    // The opening crack: high-passed noise with a 0.5 ms attack and a 35 ms decay.
    addVoice(track, 0.0, 0.25, [&](double t) { return static_cast<float>(1.4 * strike(t, 0.0005, 0.035, 0.25)) * high.highpass(noise.next()); });
    // The zap: a buzzing tone bent by a fast wobble.
    addVoice(track, 0.0, 0.5, [](double t) {
        // The zap's pitch wobbles between 70 and 150 Hz, and clamping buzz × 2 squares its peaks
        // off.
        const double f = 110.0 + 40.0 * sine(37.0 * t);
        const double buzz = sine(f * t) + 0.5 * sine(2.0 * f * t + 0.3) + 0.33 * sine(3.0 * f * t);
        return static_cast<float>(0.5 * strike(t, 0.002, 0.12, 0.5) * std::clamp(buzz * 2.0, -1.0, 1.0));
    });
    rumble(track, 0.08, 1.1, 180.0, 0.2, 0.9f, 42);
    crackles(track, 0.0, 0.4, 10, 0.6f, 3000.0, 43);
    return finish(track, 0.3f, 0.85f);
}

Track arcaneSound() {
    Track track = silence(1.2);
    // A rising shimmer of detuned tones with a tremolo.
    for (int k = 0; k < 3; ++k) {
        double phase = 0.0;
        const double detune = 1.0 + 0.006 * (k - 1);
        addVoice(track, 0.0, 0.9, [=](double t) mutable {
            // Voice k plays at 1, 1.5 or 2 times a base that glides from 330 to 830 Hz over 0.9 s,
            // detuned by -0.6 %, 0 or +0.6 %. [=] copies phase, so each voice keeps its own.
            phase += (330.0 + 500.0 * (t / 0.9)) * detune * (1.0 + 0.5 * k) / sampleRate;
            const double tremolo = 0.75 + 0.25 * sine(11.0 * t);
            return static_cast<float>(0.3 * swell(t, 0.5, 0.9) * tremolo * sine(phase));
        });
    }
    bell(track, {0.55, 0.2, 93.0, 0.4f, 0.0});
    return finish(track, 0.6f);
}

Track teleportSound() {
    Track track = silence(1.0);
    double phase = 0.0;
    addVoice(track, 0.0, 0.6, [phase](double t) mutable {
        // The pitch falls from 1580 Hz at t = 0 toward 180 Hz, under a ±4 % wobble.
        const double f = 1400.0 * std::exp(-t / 0.18) + 180.0;
        phase += f * (1.0 + 0.04 * sine(28.0 * t)) / sampleRate;
        return static_cast<float>(0.6 * swell(t, 0.05, 0.6) * sine(phase));
    });
    swish(track, 0.0, 0.5, 4000.0, 600.0, 0.4f, 51);
    // A short thump at 0.5 s lands as the pitch sweep ends.
    thump(track, 0.5, 400.0, 150.0, 0.04, 0.6f);
    return finish(track, 0.5f);
}

Track windSound() {
    Track track = silence(1.1);
    Noise noise(61);
    Resonator band(2.0);
    addVoice(track, 0.0, 1.05, [&](double t) {
        // The band centre rises from 500 Hz to about 1400 Hz in the middle of the gust and falls
        // back, with a slower wobble on top.
        const double centre = 500.0 + 900.0 * std::sin(pi * t / 1.05) + 150.0 * sine(3.0 * t);
        return static_cast<float>(1.5 * swell(t, 0.3, 1.05) * band.process(noise.next(), centre));
    });
    thump(track, 0.05, 160.0, 60.0, 0.08, 0.5f);
    return finish(track, 0.3f);
}

Track bowSound() {
    Track track = silence(0.7);
    // Two plucks start together, the second quieter.
    pluck(track, {0.0, 0.4, 45.0, 0.9f, 0.0});
    pluck(track, {0.0, 0.4, 57.0, 0.35f, 0.0});
    swish(track, 0.02, 0.22, 2500.0, 5000.0, 0.5f, 71);
    return finish(track, 0.25f);
}

Track arrowsSound() {
    Track track = silence(1.3);
    for (int i = 0; i < 5; ++i) {
        // Five arrows leave 80 ms apart and land 90 ms apart from 0.55 s on, each with noise seeds
        // of its own.
        swish(track, 0.08 * i, 0.3, 1800.0 + 300.0 * i, 3500.0, 0.45f, 81u + static_cast<std::uint32_t>(i));
        thump(track, 0.55 + 0.09 * i, 300.0, 110.0, 0.03, 0.45f);
        crackles(track, 0.55 + 0.09 * i, 0.03, 2, 0.3f, 1500.0, 90u + static_cast<std::uint32_t>(i));
    }
    return finish(track, 0.3f);
}

Track thornsSound() {
    Track track = silence(1.0);
    // A woody creak: a low buzzy tone wavering in pitch, through a resonator.
    Resonator body(3.0);
    addVoice(track, 0.05, 0.7, [&](double t) {
        const double f = 70.0 + 18.0 * sine(6.0 * t);
        // fmod of f × t gives a sawtooth from -1 to 1, and the resonator at 420 Hz gives it a
        // hollow body.
        const double saw = 2.0 * std::fmod(f * t, 1.0) - 1.0;
        return static_cast<float>(0.9 * swell(t, 0.15, 0.7) * body.process(static_cast<float>(saw), 420.0));
    });
    crackles(track, 0.0, 0.9, 30, 0.4f, 1200.0, 101);
    swish(track, 0.0, 0.5, 1500.0, 800.0, 0.3f, 102);
    return finish(track, 0.3f);
}

Track shieldSound() {
    Track track = silence(1.3);
    metalRing(track, 0.0, 520.0, 0.18, 0.6f);
    thump(track, 0.0, 220.0, 90.0, 0.05, 0.6f);
    bell(track, {0.05, 0.3, 84.0, 0.35f, 0.0});
    return finish(track, 0.5f);
}

Track shieldBashSound() {
    Track track = silence(0.9);
    thump(track, 0.0, 160.0, 50.0, 0.1, 1.0f);
    metalRing(track, 0.0, 380.0, 0.1, 0.55f);
    crackles(track, 0.0, 0.06, 3, 0.6f, 1500.0, 111);
    return finish(track, 0.3f, 0.85f);
}

Track healSound() {
    Track track = silence(1.5);
    const double notes[] = {72.0, 76.0, 79.0, 84.0};
    for (int i = 0; i < 4; ++i) {
        // Four rising bells 90 ms apart, over a pad of two held tones.
        bell(track, {0.09 * i, 0.3, notes[i], 0.45f, 0.0});
    }
    for (int k = 0; k < 2; ++k) {
        addVoice(track, 0.0, 1.1, [k](double t) {
            const double f = midiToHz(k == 0 ? 60.0 : 67.0);
            return static_cast<float>(0.15 * swell(t, 0.3, 1.1) * (sine(f * t) + 0.3 * sine(2.0 * f * t)));
        });
    }
    return finish(track, 0.8f, 0.8f);
}

Track stoneSound() {
    Track track = silence(1.2);
    rumble(track, 0.0, 1.1, 250.0, 0.25, 1.1f, 121);
    crackles(track, 0.05, 1.0, 40, 0.35f, 600.0, 122);
    // The final thump lands at 0.75 s, near the end of the grinding.
    thump(track, 0.75, 110.0, 45.0, 0.1, 0.8f);
    return finish(track, 0.3f);
}

Track chainSound() {
    Track track = silence(0.9);
    swish(track, 0.0, 0.35, 800.0, 2500.0, 0.35f, 131);
    Noise pick(132);
    for (int i = 0; i < 9; ++i) {
        // Nine links 70 ms apart, each with a small random offset in time and pitch drawn from the
        // same pick stream.
        const double at = 0.05 + 0.07 * i + 0.02 * pick.next();
        metalRing(track, at, 1300.0 + 200.0 * pick.next(), 0.025, 0.35f);
    }
    return finish(track, 0.3f);
}

Track bladeSound() {
    Track track = silence(0.5);
    swish(track, 0.0, 0.3, 900.0, 4500.0, 1.0f, 141);
    metalRing(track, 0.02, 1900.0, 0.05, 0.12f);
    return finish(track, 0.2f);
}

Track hitBladeSound() {
    Track track = silence(0.6);
    crackles(track, 0.0, 0.02, 2, 0.8f, 1200.0, 151);
    thump(track, 0.0, 180.0, 60.0, 0.06, 0.9f);
    metalRing(track, 0.0, 900.0, 0.05, 0.3f);
    swish(track, 0.0, 0.15, 2500.0, 1200.0, 0.5f, 152);
    return finish(track, 0.25f, 0.85f);
}

Track chargeSound() {
    Track track = silence(1.0);
    for (int i = 0; i < 4; ++i) {
        // Four thumps 110 ms apart grow louder, from 0.5 to 0.86.
        thump(track, 0.11 * i, 140.0, 55.0, 0.05, 0.5f + 0.12f * i);
    }
    swish(track, 0.1, 0.6, 400.0, 1800.0, 0.6f, 161);
    rumble(track, 0.0, 0.8, 200.0, 0.3, 0.5f, 162);
    return finish(track, 0.3f);
}

Track earthSound() {
    Track track = silence(1.4);
    thump(track, 0.0, 90.0, 30.0, 0.25, 1.0f);
    rumble(track, 0.0, 1.3, 160.0, 0.1, 1.3f, 171);
    crackles(track, 0.15, 1.0, 45, 0.4f, 700.0, 172);
    return finish(track, 0.35f, 0.85f);
}

Track shoutSound() {
    Track track = silence(1.0);
    // A roar: a rough buzzing voice through two vowel formants.
    Resonator first(5.0), second(6.0);
    Noise rasp(181);
    addVoice(track, 0.0, 0.85, [&](double t) {
        // The pitch rises by up to 12 % toward the middle of the roar, with a 2 % tremble.
        const double f = 130.0 * (1.0 + 0.12 * std::sin(pi * t / 0.85)) * (1.0 + 0.02 * sine(7.0 * t));
        const double saw = 2.0 * std::fmod(f * t, 1.0) - 1.0 + 0.3 * rasp.next();
        const auto x = static_cast<float>(saw);
        // Two fixed resonators act as vowel formants at 720 and 1150 Hz, the second at 0.7 level.
        const double voice = first.process(x, 720.0) + 0.7 * second.process(x, 1150.0);
        return static_cast<float>(1.4 * swell(t, 0.08, 0.85) * voice);
    });
    return finish(track, 0.4f);
}

// Pairs a file name with the function that builds its track.
struct SpellSound {
    const char* name;
    Track (*make)();
};

// Built once, on the first call. Each name is also the file name of its sound.
const std::vector<SpellSound>& spellSounds() {
    static const std::vector<SpellSound> sounds = {
        {"arcane", arcaneSound},       {"arrows", arrowsSound},        {"blade", bladeSound},
        {"bow", bowSound},             {"chain", chainSound},          {"charge", chargeSound},
        {"earth", earthSound},         {"explosion", explosionSound},  {"fire", fireSound},
        {"frost", frostSound},         {"heal", healSound},            {"hit_blade", hitBladeSound},
        {"lightning", lightningSound}, {"shield", shieldSound},        {"shield_bash", shieldBashSound},
        {"shout", shoutSound},         {"stone", stoneSound},          {"teleport", teleportSound},
        {"thorns", thornsSound},       {"wind", windSound},
    };
    return sounds;
}

} // namespace

void registerSpellSounds(AssetRegistry& registry) {
    for (const auto& sound : spellSounds()) {
        // Each entry becomes sound/spells/<name>.ogg; for example, "fire" becomes
        // sound/spells/fire.ogg. The make function is handed to trackWriter, not called here.
        registry.add(std::string("sound/spells/") + sound.name + ".ogg", audio::trackWriter(sound.make, 1));
    }
}

} // namespace assetgen
