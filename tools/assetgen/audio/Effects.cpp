/*
 * Builds reverb and echo effects, each returning a new Track with the input's length and looping
 * flag. reverb sends a mono mix through two ReverbChannels; each channel sums six damped comb
 * filters and then runs the sum through three all-pass stages in series. The right channel's
 * delays are 23 samples longer, which separates the two sides. pingPongDelay crosses two delay
 * lines, and mixDown sums stems into a dry mix and a reverb send.
 */
#include "Effects.h"

#include <array>
#include <vector>

namespace assetgen::audio {

namespace {

// Feedback delay whose output returns the sample written length calls earlier, with a one-pole
// lowpass inside the loop.
class Comb {
public:
    Comb(std::size_t length, float feedback, float damping)
        : buffer_(length, 0.0f), feedback_(feedback), damping_(damping) {}

    float process(float x) {
        const float out = buffer_[index_];
        // Damping 0 feeds the output straight back; higher damping averages it with the previous
        // value, dulling each repeat.
        filtered_ = out * (1.0f - damping_) + filtered_ * damping_;
        buffer_[index_] = x + filtered_ * feedback_;
        index_ = (index_ + 1) % buffer_.size();
        return out;
    }

private:
    std::vector<float> buffer_;
    float feedback_;
    float damping_;
    float filtered_ = 0.0f;
    std::size_t index_ = 0;
};

// All-pass stage with a fixed 0.5 feedback, used to smear the summed comb output.
class AllPass {
public:
    explicit AllPass(std::size_t length) : buffer_(length, 0.0f) {}

    float process(float x) {
        const float delayed = buffer_[index_];
        const float out = delayed - x;
        buffer_[index_] = x + delayed * 0.5f;
        index_ = (index_ + 1) % buffer_.size();
        return out;
    }

private:
    std::vector<float> buffer_;
    std::size_t index_ = 0;
};

struct ReverbChannel {
    std::vector<Comb> combs;
    std::vector<AllPass> allPasses;

    ReverbChannel(std::size_t offset, float feedback, float damping) {
        for (std::size_t length : {1116u, 1188u, 1277u, 1356u, 1422u, 1491u}) {
            combs.emplace_back(length + offset, feedback, damping);
        }
        for (std::size_t length : {556u, 441u, 341u}) {
            allPasses.emplace_back(length + offset);
        }
    }

    float process(float x) {
        float sum = 0.0f;
        for (auto& comb : combs) {
            sum += comb.process(x);
        }
        for (auto& allPass : allPasses) {
            sum = allPass.process(sum);
        }
        return sum;
    }
};

// A looping track is fed round twice: the first pass fills the effect with
// the loop's own end, the second is kept. Loops here last far longer than any
// tail, so the second pass is already periodic.
int passesFor(const Track& input) {
    return input.looping() ? 2 : 1;
}

} // namespace

Track reverb(const Track& input, float roomSize, float damping) {
    // roomSize 0.35 gives feedback 0.7 + 0.098 = 0.798.
    const float feedback = 0.7f + 0.28f * roomSize;
    ReverbChannel left(0, feedback, damping);
    ReverbChannel right(23, feedback, damping);
    Track out(input.frames(), input.looping());
    const int passes = passesFor(input);
    for (int pass = 0; pass < passes; ++pass) {
        const bool keep = pass == passes - 1;
        for (std::size_t i = 0; i < input.frames(); ++i) {
            // The input is scaled down before the six comb outputs are added together.
            const float mono = (input.left(i) + input.right(i)) * 0.5f * 0.12f;
            const float l = left.process(mono);
            const float r = right.process(mono);
            if (keep) {
                out.add(static_cast<std::int64_t>(i), l, r);
            }
        }
    }
    return out;
}

Track pingPongDelay(const Track& input, double seconds, float feedback) {
    // Delay time rounded to the nearest whole sample.
    const auto length = static_cast<std::size_t>(seconds * sampleRate + 0.5);
    std::vector<float> toLeft(length, 0.0f);
    std::vector<float> toRight(length, 0.0f);
    std::size_t index = 0;
    Track out(input.frames(), input.looping());
    const int passes = passesFor(input);
    for (int pass = 0; pass < passes; ++pass) {
        const bool keep = pass == passes - 1;
        for (std::size_t i = 0; i < input.frames(); ++i) {
            const float echoLeft = toLeft[index];
            const float echoRight = toRight[index];
            // Each echo feeds the other side, so the repeats bounce left and right.
            toLeft[index] = (input.left(i) + input.right(i)) * 0.5f + echoRight * feedback;
            // Dry input enters only the left line, so the first echo comes out on the right, then
            // on the left, and so on.
            toRight[index] = echoLeft * feedback;
            index = (index + 1) % length;
            if (keep) {
                out.add(static_cast<std::int64_t>(i), echoLeft, echoRight);
            }
        }
    }
    return out;
}

Track mixDown(const std::vector<Stem>& stems, const Room& room, float peak) {
    // The first stem sets length and looping; an empty list yields a zero-length track.
    const std::size_t frames = stems.empty() ? 0 : stems.front().track->frames();
    const bool looping = !stems.empty() && stems.front().track->looping();
    Track send(frames, looping);
    Track mix(frames, looping);
    for (const Stem& stem : stems) {
        send.mix(*stem.track, stem.reverbSend);
        mix.mix(*stem.track, stem.level);
    }
    // Reverb runs once on the summed send rather than once per stem.
    mix.mix(reverb(send, room.size, room.damping), room.level);
    mix.normalize(peak);
    return mix;
}

} // namespace assetgen::audio
