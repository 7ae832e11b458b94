// The program's one generator of random series colours. It starts from the
// same state at every program start and nothing reseeds it, so the charts
// drawn after a start get the same colours in the same order every time;
// every chart that draws colours moves it on for the next.
#pragma once

#include <QColor>
#include <cstdint>

namespace tarvo {

class ProgramRandom {
public:
    // A uniform number in [0, 1) (SplitMix64, 53 bits of the next output).
    double Rnd() {
        state_ += 0x9E3779B97F4A7C15ULL;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) * 0x1.0p-53;
    }

private:
    std::uint64_t state_ = 0;
};

// Three draws in the order red, green, blue, each ⌊255·r⌋, so every
// channel lies in 0 .. 254.
inline QColor RandomColour(ProgramRandom& random) {
    const auto channel = [&random] { return static_cast<int>(255.0 * random.Rnd()); };
    const int red = channel();
    const int green = channel();
    const int blue = channel();
    return QColor(red, green, blue);
}

}  // namespace tarvo
