/*
 * Synthesises the program's sound effects and title tune as float samples, with no recordings
 * involved. Each generator passes a per-sample function to make, which runs it in time order while
 * oscillator phases, filters and noise sources keep their state between samples. Sounds that
 * repeat are rendered with an extra tail and closed by loopClose, or, for the tune, mixed into a
 * buffer that wraps round. allSounds walks the kSounds table, runs each generator and scales the
 * result to that row's peak, so the levels inside a generator matter only relative to each other.
 */
#include "Sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>

namespace {

const double kTau = 2 * M_PI;

// A 32-bit xorshift generator giving values from -1 to 1. Fixed seeds make each rendering
// repeatable. The state must not be 0, since the shifts would keep it there and next() would
// return -1 for good; the constructor's arithmetic spreads small seeds over the whole range.
class Noise {
  public:
    explicit Noise(uint32_t seed) : s_(seed * 747796405u + 2891336453u) {}
    double next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return (s_ / 4294967295.0) * 2 - 1;
    }

  private:
    uint32_t s_;
};

// RBJ band-pass biquad (constant peak gain).
class BandPass {
  public:
    BandPass(double freq, double q) { set(freq, q); }
    // Replaces the coefficients but leaves the stored samples alone, so meow can retune a running
    // filter at every sample without a jump. The middle input coefficient is zero for this filter,
    // which is why there is no b1_. q must not be 0.
    void set(double freq, double q) {
        double w = kTau * freq / kSampleRate, alpha = std::sin(w) / (2 * q);
        double a0 = 1 + alpha;
        b0_ = alpha / a0;
        b2_ = -alpha / a0;
        a1_ = -2 * std::cos(w) / a0;
        a2_ = (1 - alpha) / a0;
    }
    double run(double x) {
        double y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        // The older value has to be moved on before it is overwritten; swapping these lines would
        // make both delays hold the same sample.
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

  private:
    double b0_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// One-pole filter: each step moves the output a fixed fraction a_ of the way towards the input,
// and a higher cut-off gives a larger fraction.
class LowPass {
  public:
    explicit LowPass(double freq) : a_(1 - std::exp(-kTau * freq / kSampleRate)) {}
    double run(double x) { return y_ += a_ * (x - y_); }

  private:
    double a_, y_ = 0;
};

// Calls f exactly once per sample and in order, which the generators rely on because their
// functions advance phases and filters. The length is cut down to whole samples.
std::vector<float> make(double seconds, const std::function<double(double t, int i)>& f) {
    std::vector<float> out(int(seconds * kSampleRate));
    for (size_t i = 0; i < out.size(); ++i) out[i] = float(f(double(i) / kSampleRate, int(i)));
    return out;
}

// Attack-decay envelope with a short fade at both ends so nothing clicks.
double env(double t, double attack, double length) {
    if (t < 0 || t > length) return 0;
    double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    double r = std::min(1.0, (length - t) / 0.01);
    return a * r;
}

// Scales by the largest magnitude, so peak is reached exactly and the waveform keeps its shape.
// Pure silence is left as it is, which avoids dividing by zero.
void normalise(std::vector<float>& s, double peak) {
    double m = 0;
    for (float v : s) m = std::max(m, double(std::fabs(v)));
    if (m > 0)
        for (float& v : s) v = float(v * peak / m);
}

// Closes a loop: the extra tail past `length` is cross-faded into the start.
std::vector<float> loopClose(const std::vector<float>& s, size_t length) {
    std::vector<float> out(s.begin(), s.begin() + length);
    const size_t fade = s.size() - length;
    for (size_t i = 0; i < fade; ++i) {
        double t = double(i) / fade;
        out[i] = float(out[i] * t + s[length + i] * (1 - t));
    }
    return out;
}

// A cartoon meow: a buzzy source with a rising-then-falling pitch through two formants.
std::vector<float> meow(double seconds, double f0, double fPeak, double fEnd, double vibrato,
                        uint32_t seed) {
    BandPass f1(800, 5), f2(2400, 6);
    double phase = 0;
    Noise n(seed);
    return make(seconds, [&](double t, int) {
        double u = t / seconds;
        // The pitch climbs for the first 35 percent and falls for the rest. normalMeow goes from
        // 520 Hz to 780 at about 0.25 s and down to 560 at 0.7 s.
        double pitch = u < 0.35 ? f0 + (fPeak - f0) * (u / 0.35)
                                : fPeak + (fEnd - fPeak) * ((u - 0.35) / 0.65);
        pitch *= 1 + vibrato * std::sin(kTau * 6 * t);
        // Adding up the phase keeps the wave continuous while the pitch moves; computing it as
        // pitch times t would distort the glide.
        phase += pitch / kSampleRate;
        double saw = 2 * (phase - std::floor(phase)) - 1;
        // Both formants open and close once over the sound, the first from 600 Hz to 1300 and
        // back, the second from 1800 to 2700 and back. This runs before the filters are used, so
        // the constructor's frequencies never sound.
        f1.set(600 + 700 * std::sin(M_PI * u), 5);
        f2.set(1800 + 900 * std::sin(M_PI * u), 6);
        double v = f1.run(saw) * 1.2 + f2.run(saw) * 0.8 + 0.02 * n.next();
        return v * env(t, 0.04, seconds) * (1 - 0.5 * u);
    });
}

// A sine gliding from f0 to f1 while it dies away. After 0.14 s the decay alone leaves about 2
// percent.
std::vector<float> click(double f0, double f1, double seconds) {
    double phase = 0;
    return make(seconds, [&](double t, int) {
        double f = f0 + (f1 - f0) * (t / seconds);
        phase += f / kSampleRate;
        return std::sin(kTau * phase) * std::exp(-t * 28) * env(t, 0.002, seconds);
    });
}

std::vector<float> buttonPress() {
    return click(1100, 480, 0.14);
}

// Two clicks placed end to end, 0.09 s and then 0.12 s. Each fades out at its own end, so the join
// is silent.
std::vector<float> otherButton() {
    auto a = click(660, 640, 0.09), b = click(990, 960, 0.12);
    std::vector<float> out(a.size() + b.size(), 0.f);
    std::copy(a.begin(), a.end(), out.begin());
    std::copy(b.begin(), b.end(), out.begin() + a.size());
    return out;
}

double bell(double t, double f) {
    // Lets callers pass a time shifted by the note's start. Before the start, the exponential
    // would otherwise be greater than 1 and the note would sound early.
    if (t < 0) return 0;
    return (std::sin(kTau * f * t) + 0.4 * std::sin(kTau * f * 2.76 * t)) * std::exp(-t * 7);
}

std::vector<float> sparkle() {
    const double notes[] = {1046.5, 1318.5, 1568.0, 2093.0};
    return make(0.7, [&](double t, int) {
        double v = 0;
        // The notes start 0.07 s apart and ring over each other, the last one entering at 0.21 s.
        for (int k = 0; k < 4; ++k) v += bell(t - k * 0.07, notes[k]);
        return v * env(t, 0.002, 0.7);
    });
}

std::vector<float> shower() {
    Noise n(11);
    LowPass lp(5000);
    BandPass hiss(2600, 0.7);
    Noise drops(12);
    std::vector<double> dropAt;
    const double length = 3.0, tail = 0.4;
    // The drop times are worked out beforehand, in rising order with gaps of 0.035 to 0.095 s, and
    // cover the tail as well. The sample function then needs just one index to follow them.
    for (double t = 0.02; t < length + tail; t += 0.035 + 0.06 * (drops.next() + 1) / 2)
        dropAt.push_back(t);
    size_t next = 0;
    double ring = 0, ringF = 0, ringPhase = 0;
    auto s = make(length + tail, [&](double t, int) {
        if (next < dropAt.size() && t >= dropAt[next]) {
            ring = 0.5 + 0.3 * drops.next();
            ringF = 1400 + 900 * drops.next();
            ++next;
        }
        // This decay is per sample, so a different kSampleRate would change how long a drop rings.
        ring *= 0.9985;
        ringPhase += ringF / kSampleRate;
        double water = hiss.run(lp.run(n.next())) * 1.4;
        return water + 0.25 * ring * std::sin(kTau * ringPhase);
    });
    return loopClose(s, size_t(length * kSampleRate));
}

std::vector<float> dryer() {
    Noise n(21);
    BandPass air(3000, 0.6);
    LowPass motor(900);
    double phase = 0;
    const double length = 2.0, tail = 0.3;
    auto s = make(length + tail, [&](double t, int) {
        // In the 2 s loop, the 118 Hz hum makes 236 whole cycles and its 3 Hz wobble makes 6. The
        // tail therefore lines up with the start in loopClose instead of partly cancelling it;
        // other frequencies should keep that property.
        phase += 118.0 / kSampleRate * (1 + 0.004 * std::sin(kTau * 3 * t));
        double saw = 2 * (phase - std::floor(phase)) - 1;
        return 0.5 * motor.run(saw) + 0.8 * air.run(n.next());
    });
    return loopClose(s, size_t(length * kSampleRate));
}

std::vector<float> scissors() {
    Noise n(31);
    BandPass metal(5200, 3);
    return make(0.36, [&](double t, int) {
        double v = 0;
        // Two snips. The first ends at 0.16 s, before the second starts at 0.17, so the shared
        // filter advances at most once per sample.
        for (double start : {0.0, 0.17}) {
            double u = t - start;
            if (u >= 0 && u < 0.16)
                v += std::min(1.0, u / 0.002) * metal.run(n.next()) * std::exp(-u * 45) * 2.2 +
                     std::sin(kTau * 3300 * u) * std::exp(-u * 60) * 0.5;
        }
        return v;
    });
}

// The camera: a quick double click of a shutter, a whirr of the film between.
std::vector<float> shutter() {
    Noise n(57);
    BandPass snap(3800, 2.5);
    BandPass whirr(1600, 4);
    return make(0.32, [&](double t, int) {
        double v = 0;
        for (double start : {0.0, 0.2}) {
            const double u = t - start;
            if (u >= 0 && u < 0.08)
                v += std::min(1.0, u / 0.001) * snap.run(n.next()) * std::exp(-u * 70) * 2.4;
        }
        // The whirr has its own filter, so it can overlap the end of the first click without
        // disturbing that one. The 40 Hz factor makes it rattle.
        if (t > 0.04 && t < 0.19) v += whirr.run(n.next()) * 0.35 * std::sin(kTau * 40 * t);
        return v * env(t, 0.001, 0.32);
    });
}

// The camera could not keep the photo: two soft notes falling, a kind "oh no".
std::vector<float> sadShutter() {
    return make(0.8, [&](double t, int) {
        const double f = t < 0.35 ? 523.3 : 392.0 - 60 * (t - 0.35);
        // u restarts for the second note and gives it a fresh attack. The first note has faded to
        // nothing at 0.35 s, so the jump in pitch is not heard as a click.
        const double u = t < 0.35 ? t : t - 0.35;
        const double note = std::sin(kTau * f * t) + 0.3 * std::sin(kTau * f * 2 * t);
        return note * std::exp(-u * 4) * env(u, 0.02, t < 0.35 ? 0.35 : 0.45);
    });
}

std::vector<float> spray() {
    Noise n(41);
    BandPass hiss(6000, 0.8);
    return make(
        0.5, [&](double t, int) { return hiss.run(n.next()) * env(t, 0.03, 0.5) * (1 - 0.5 * t); });
}

std::vector<float> curler() {
    Noise n(51), crackle(52);
    BandPass sizzle(4200, 1.2);
    return make(0.6, [&](double t, int) {
        // About 3.5 percent of the values exceed 0.93, and those samples pass the sizzle at four
        // times the usual level, which makes the crackle.
        double pop = crackle.next() > 0.93 ? 1.0 : 0.25;
        // Because t is also inside the bracket, the pitch rises twice as fast as 600 suggests:
        // from 900 Hz to 1620 at 0.6 s.
        double squeak = 0.25 * std::sin(kTau * (900 + 600 * t) * t);
        return (sizzle.run(n.next()) * pop + squeak) * env(t, 0.02, 0.6);
    });
}

std::vector<float> blow() {
    Noise n(61);
    BandPass breath(1600, 1.0);
    return make(0.7, [&](double t, int) {
        double flutter = 0.6 + 0.4 * std::sin(kTau * 28 * t);
        return breath.run(n.next()) * flutter * env(t, 0.05, 0.7) * (1 - 0.6 * t);
    });
}

std::vector<float> happyVoice() {
    auto a = meow(0.26, 700, 1050, 950, 0.02, 71), b = meow(0.3, 760, 1150, 1000, 0.02, 72);
    // The pause between the two meows is counted in samples, 1500 of them, so its duration depends
    // on kSampleRate. The same number is used again in the second copy.
    std::vector<float> out(a.size() + 1500 + b.size(), 0.f);
    std::copy(a.begin(), a.end(), out.begin());
    std::copy(b.begin(), b.end(), out.begin() + a.size() + 1500);
    return out;
}

std::vector<float> weirdVoice() {
    double phase = 0;
    return make(0.9, [&](double t, int) {
        double f = 320 + 180 * std::sin(kTau * 1.2 * t) + 60 * std::sin(kTau * 9 * t);
        phase += f / kSampleRate;
        double tone = std::sin(kTau * phase) + 0.3 * std::sin(2 * kTau * phase);
        return tone * env(t, 0.02, 0.9) * (1 - 0.4 * t);
    });
}

// The title tune: 16 bars of C, G, Am, F at 120 beats a minute, 32 seconds. Every note is
// written modulo the length, so the tails of the last bar ring on into the first and the loop
// has no seam.
std::vector<float> titleMusic() {
    const double beat = 0.5;
    const int bars = 16;
    const size_t n = size_t(bars * 4 * beat * kSampleRate);
    std::vector<double> mix(n, 0.0);
    // Adds one note to the mix, with voice choosing the waveform and the decay. The last chord
    // note starts at 31.75 s and lasts 0.5 s with its release, so its final quarter second lands
    // at the start of the buffer.
    auto note = [&](double start, double length, double freq, double level, int voice) {
        const size_t from = size_t(start * kSampleRate);
        const size_t count = size_t((length + 0.3) * kSampleRate);
        double phase = 0;
        for (size_t i = 0; i < count; ++i) {
            double t = double(i) / kSampleRate;
            phase += freq / kSampleRate;
            double p = phase - std::floor(phase);
            double v;
            if (voice == 0)
                v = 1 - 4 * std::fabs(p - 0.5);  // triangle bass
            else if (voice == 1)
                v = (p < 0.25 ? 1.0 : -0.33) * 0.7 + 0.3 * std::sin(kTau * phase);  // lead
            else
                v = std::sin(kTau * phase) + 0.25 * std::sin(2 * kTau * phase);  // chord bells
            double a = std::min(1.0, t / 0.01);
            // After length, the level reached so far falls in a straight line to zero over 0.3 s.
            // Starting from that same level avoids a step at the changeover.
            double d = t < length ? std::exp(-t * (voice == 2 ? 3.0 : 1.5))
                                  : std::exp(-length * (voice == 2 ? 3.0 : 1.5)) *
                                        std::max(0.0, 1 - (t - length) / 0.3);
            mix[(from + i) % n] += v * a * d * level;
        }
    };
    auto hz = [](int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); };
    const int roots[4] = {48, 43, 45, 41};  // C G A F
    const int chords[4][3] = {{60, 64, 67}, {59, 62, 67}, {60, 64, 69}, {60, 65, 69}};
    // Two four-bar melodies in C major pentatonic, eighth-note grid, 0 = rest.
    const int melodyA[32] = {72, 0,  76, 79, 81, 79, 76, 0,  74, 0, 79, 0,  76, 74, 72, 0,
                             72, 74, 76, 0,  81, 0,  79, 76, 77, 0, 76, 74, 72, 0,  0,  0};
    const int melodyB[32] = {79, 0, 81, 79, 76, 0,  72, 74, 74, 76, 79, 0, 74, 0, 71, 0,
                             76, 0, 72, 76, 81, 79, 76, 0,  77, 76, 74, 0, 72, 0, 0,  0};
    for (int bar = 0; bar < bars; ++bar) {
        const int c = bar % 4;
        const double t0 = bar * 4 * beat;
        note(t0, 0.9, hz(roots[c]), 0.55, 0);
        note(t0 + 2 * beat, 0.9, hz(roots[c] + 7), 0.45, 0);
        // Eight notes step through a chord of three, in the order 0, 1, 2, 0, 1, 2, 0, 1.
        for (int e = 0; e < 8; ++e) note(t0 + e * beat / 2, 0.2, hz(chords[c][e % 3]), 0.12, 2);
        // Bars 0 to 3 have no melody, bars 4 to 7 and 12 to 15 play melodyB, and bars 8 to 11 play
        // melodyA.
        const int* melody = (bar / 4) % 2 ? melodyB : melodyA;
        if (bar >= 4)
            for (int e = 0; e < 8; ++e) {
                int m = melody[(bar % 4) * 8 + e];
                if (m) note(t0 + e * beat / 2, 0.22, hz(m), 0.22, 1);
            }
    }
    // Drums: kick on 1 and 3, a soft snare on 2 and 4, hi-hat on the eighths.
    Noise noise(81);
    for (int b = 0; b < bars * 4; ++b) {
        const size_t from = size_t(b * beat * kSampleRate);
        for (size_t i = 0; i < size_t(0.2 * kSampleRate); ++i) {
            double t = double(i) / kSampleRate;
            double v = 0;
            if (b % 2 == 0)
                v += std::sin(kTau * (55 + 90 * std::exp(-t * 30)) * t) * std::exp(-t * 18) * 0.6;
            else
                v += noise.next() * std::exp(-t * 25) * 0.18;
            mix[(from + i) % n] += v;
        }
        for (int h = 0; h < 2; ++h) {
            // hFrom plus i may pass the end of the buffer; the remainder when mixing brings it
            // back.
            const size_t hFrom = from + size_t(h * beat / 2 * kSampleRate);
            for (size_t i = 0; i < size_t(0.04 * kSampleRate); ++i)
                mix[(hFrom + i) % n] +=
                    noise.next() * std::exp(-double(i) / kSampleRate * 90) * 0.05;
        }
    }
    std::vector<float> out(n);
    // tanh rounds off the loudest moments and keeps every sample within -1 and 1, however many
    // voices coincide.
    for (size_t i = 0; i < n; ++i) out[i] = float(std::tanh(mix[i] * 0.9));
    return out;
}

// make points to a generator without parameters, which is why the meows with fixed settings have
// small wrapper functions.
struct SoundRow {
    const char* requested;
    const char* source;
    bool loops;
    std::vector<float> (*make)();
    double peakDb;  // the sound's peak in dBFS (0 is full scale)
};

std::vector<float> normalMeow() {
    return meow(0.7, 520, 780, 560, 0.015, 91);
}
std::vector<float> sadMeow() {
    return meow(1.1, 620, 640, 330, 0.03, 92);
}

// The mixer adds whatever plays at once and clips at full scale: the music (-12.5 dBFS) and two
// effects at their loudest (-10.5 dBFS) come to 0.24 + 2 x 0.30 = 0.83 of it together: room for
// the peaks that the Ogg encoding adds (about a quarter of a decibel) and for those between
// samples that resampling to the device brings out (up to half a decibel here). The effects keep
// their balance: clicks half a decibel under the voices, the loops and hisses three.
// clang-format off
const SoundRow kSounds[] = {
    {"BtnpressSound.mp3", "click", false, buttonPress, -11},
    {"other button.mp3", "click", false, otherButton, -11},
    {"DressUpBtn.mp3", "sparkle", false, sparkle, -11},
    {"Camera Shutter.mp3", "shutter", false, shutter, -11},
    {"Camera Sad.mp3", "sad_notes", false, sadShutter, -11},
    {"Shower.m4a", "shower_water", true, shower, -13.5},
    {"HairDryer.m4a", "dryer", true, dryer, -13.5},
    {"Scissor.m4a", "scissors", false, scissors, -11},
    {"sprey.m4a", "spray", false, spray, -13.5},
    {"CSC.m4a", "curler", false, curler, -13.5},
    {"Normal_cat.mp3", "voice_meow", false, normalMeow, -10.5},
    {"Happy_cat.mp3", "voice_meow", false, happyVoice, -10.5},
    {"Sad_cat.mp3", "voice_meow", false, sadMeow, -10.5},
    {"Blow_cat.mp3", "voice_blow", false, blow, -11},
    {"Wierd_cat.mp3", "voice_warble", false, weirdVoice, -13.5},
    {"MainScreen Sound.mp3", "title_music", true, titleMusic, -12.5},
};
// clang-format on

std::string stemOf(const std::string& name) {
    // Searches from the end, so only the last extension goes: "Camera Shutter.mp3" becomes "Camera
    // Shutter".
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

std::vector<Sound> allSounds() {
    std::vector<Sound> out;
    for (const SoundRow& row : kSounds) {
        Sound s;
        s.requested = row.requested;
        // The output name depends on the stem alone, so two rows that differ only in extension
        // would claim the same file.
        s.file = stemOf(row.requested) + ".ogg";
        s.source = row.source;
        s.loops = row.loops;
        s.samples = row.make();
        // Turns decibels into a linear peak: -11 gives about 0.28. It runs on the finished
        // samples, after any loop has been closed, since cross-fading can change the peak.
        normalise(s.samples, std::pow(10.0, row.peakDb / 20));
        out.push_back(std::move(s));
    }
    return out;
}
