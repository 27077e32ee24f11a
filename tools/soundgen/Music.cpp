/*
 * Composes two loops entirely in code: a 16-bar tune and an outdoor ambience. MusicLoop renders
 * notes with the small instruments defined before it, mixes them by start time into buffers longer
 * than the loop, adds echo and reverb to the lead, then folds the overhang back onto the start.
 * AmbienceLoop layers wind, leaves and birds, and instead fades both ends so that successive
 * copies can overlap. All noise is seeded, so the same arguments give the same samples.
 */
#include <algorithm>

#include "tools/soundgen/Sounds.h"

namespace soundgen {

namespace {
// Must match the default rate of Sound::Mono and Sound::Stereo, which the instruments and
// MusicLoop rely on.
constexpr int kRate = 44100;
constexpr double kBpm = 110;
// About 0.545 s, which makes an eighth 0.273 s and the whole loop of 64 beats 34.9 s.
constexpr double kBeat = 60.0 / kBpm;
constexpr double kStep = kBeat / 2;  // an eighth note
constexpr int kBars = 16;

struct Note {
    int step;  // eighth within the bar
    int midi;
    int length;  // eighths
};

// I - vi - IV - V in C, as (root, third, fifth) MIDI notes around middle C.
const int kChords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};

// One row per bar, picked with the same bar % 4 as kChords, so each row has to fit the chord at
// its index. The lengths in each row add up to 8 eighths.
const std::vector<Note> kPhraseA[4] = {
    {{0, 76, 2}, {2, 79, 2}, {4, 81, 1}, {5, 79, 1}, {6, 76, 2}},
    {{0, 72, 2}, {2, 76, 2}, {4, 74, 2}, {6, 72, 2}},
    {{0, 81, 3}, {3, 79, 1}, {4, 77, 2}, {6, 76, 2}},
    {{0, 74, 2}, {2, 79, 2}, {4, 74, 1}, {5, 76, 1}, {6, 74, 2}},
};
const std::vector<Note> kPhraseB[4] = {
    {{0, 84, 2}, {2, 83, 1}, {3, 81, 1}, {4, 79, 2}, {6, 76, 2}},
    {{0, 76, 1}, {1, 79, 1}, {2, 81, 2}, {4, 84, 2}, {6, 81, 2}},
    {{0, 81, 2}, {2, 79, 2}, {4, 77, 1}, {5, 76, 1}, {6, 74, 2}},
    {{0, 71, 2}, {2, 74, 2}, {4, 79, 4}},
};

// The pitch falls from 158 Hz to nearly 48 Hz in 50 ms, which gives the hit its punch. No noise is
// used, so one rendering serves every kick in the loop.
Sound Kick() {
    Sound s = Sound::Mono(0.4);
    Sine osc;
    for (size_t i = 0; i < s.Frames(); ++i) {
        double t = double(i) / kRate;
        s.samples[i] = static_cast<float>(osc.Next(48 + 110 * Decay(t, 0.05), kRate) * Pluck(t, 0.001, 0.32));
    }
    return s;
}

// Band-passed noise makes the rattle, and a much shorter 190 Hz sine the body of the drum.
Sound Snare(uint32_t seed) {
    Sound s = Sound::Mono(0.3);
    Rng rng(seed);
    Svf band;
    Sine tone;
    for (size_t i = 0; i < s.Frames(); ++i) {
        double t = double(i) / kRate;
        double noise = band.Process(rng.White(), 2500, 0.9, kRate).band * Pluck(t, 0.001, 0.17);
        s.samples[i] = static_cast<float>(noise * 1.4 + tone.Next(190, kRate) * Pluck(t, 0.001, 0.07) * 0.5);
    }
    return s;
}

Sound Hat(uint32_t seed, double decay) {
    // The extra 0.02 s lets the envelope drop below -60 dB before the buffer ends, so no fade is
    // needed.
    Sound s = Sound::Mono(decay + 0.02);
    Rng rng(seed);
    Svf high;
    for (size_t i = 0; i < s.Frames(); ++i) {
        double t = double(i) / kRate;
        s.samples[i] =
            static_cast<float>(high.Process(rng.White(), 7500, 0.8, kRate).high * Pluck(t, 0.0005, decay));
    }
    return s;
}

Sound Bass(double hz, double seconds) {
    Sound s = Sound::Mono(seconds + 0.05);
    Saw saw;
    Sine sub;
    Svf filter;
    for (size_t i = 0; i < s.Frames(); ++i) {
        double t = double(i) / kRate;
        // After the note's length the release starts from Decay(seconds, 1.2), the level already
        // reached, so there is no step to click.
        double env = std::min(t / 0.004, 1.0) *
                     (t < seconds ? Decay(t, 1.2) : Decay(t - seconds, 0.03) * Decay(seconds, 1.2));
        double cutoff = 250 + 700 * Decay(t, 0.12);
        double v = filter.Process(saw.Next(hz, kRate), cutoff, 1.1, kRate).low + 0.5 * sub.Next(hz, kRate);
        s.samples[i] = static_cast<float>(v * env);
    }
    return s;
}

/// A soft pad chord for one bar: two detuned saws per note, left and right.
void PadChord(Sound& out, const int chord[3], double start, double seconds) {
    // The 0.6 s beyond the bar holds the release, which overlaps the slow 0.35 s attack of the
    // next chord and hides the change. The sides are tuned 0.3% down and up, so they drift against
    // each other and sound wide.
    Sound left = Sound::Mono(seconds + 0.6), right = Sound::Mono(seconds + 0.6);
    for (int n = 0; n < 3; ++n) {
        double hz = NoteHz(chord[n]);
        Saw a, b;
        Svf fa, fb;
        for (size_t i = 0; i < left.Frames(); ++i) {
            double t = double(i) / kRate;
            double env = std::min(t / 0.35, 1.0) * (t < seconds ? 1.0 : Decay(t - seconds, 0.5));
            left.samples[i] +=
                static_cast<float>(fa.Process(a.Next(hz * 0.997, kRate), 1200, 0.6, kRate).low * env);
            right.samples[i] +=
                static_cast<float>(fb.Process(b.Next(hz * 1.003, kRate), 1200, 0.6, kRate).low * env);
        }
    }
    out.Mix(left, start, 0.12, -0.7);
    out.Mix(right, start, 0.12, 0.7);
}
}  // namespace

Sound MusicLoop(int variant) {
    double loop = kBars * 4 * kBeat;
    // The 3 extra seconds catch notes and echoes that ring past the last bar; FoldLoop later moves
    // them to the start.
    Sound dry = Sound::Stereo(loop + 3.0);
    Sound lead = Sound::Stereo(loop + 3.0);
    Sound kick = Kick();
    for (int bar = 0; bar < kBars; ++bar) {
        double barStart = bar * 4 * kBeat;
        const int* chord = kChords[bar % 4];
        // The first four bars leave out the snare and the extra kick and play the lead more
        // softly.
        bool intro = bar < 4;
        PadChord(dry, chord, barStart, 4 * kBeat);

        // Drums: kick on 1 and 3 (and the "and" of 3), snare on 2 and 4, hats on every eighth.
        for (int beat = 0; beat < 4; ++beat) {
            double t = barStart + beat * kBeat;
            if (beat % 2 == 0) dry.Mix(kick, t, 0.9);
            if (beat == 2 && !intro) dry.Mix(kick, t + kStep, 0.55);
            // Each snare and hat in the loop gets its own seed, so repeated hits don't share the
            // same noise. The hats start at 1000 and the closing run at 5000 to stay clear of
            // these.
            if (beat % 2 == 1 && !intro) dry.Mix(Snare(uint32_t(bar * 4 + beat)), t, 0.4, 0.05);
        }
        for (int step = 0; step < 8; ++step) {
            // The off-beat eighths are the louder ones.
            double accent = step % 2 == 1 ? 1.0 : 0.6;
            // The last eighth of every fourth bar rings three times as long, like an open hat
            // marking the end of the phrase.
            dry.Mix(Hat(uint32_t(1000 + bar * 8 + step), step == 7 && bar % 4 == 3 ? 0.12 : 0.04),
                    barStart + step * kStep, 0.16 * accent, 0.35);
        }
        // A snare run into the top of the loop.
        if (bar == kBars - 1)
            for (int k = 0; k < 4; ++k)
                dry.Mix(Snare(uint32_t(5000 + k)), barStart + 3 * kBeat + k * kBeat / 4, 0.15 + 0.07 * k);

        // Bass: root on the beat, octave on the off-beat of 2 and 4.
        for (int step = 0; step < 8; ++step) {
            // Two octaves below the chord root: for C, 60 becomes 36, and 48 on steps 3 and 7.
            int midi = chord[0] - 24 + (step == 3 || step == 7 ? 12 : 0);
            dry.Mix(Bass(NoteHz(midi), kStep * 0.85), barStart + step * kStep, 0.42);
        }

        // Lead: a plucked melody, phrase A twice, then phrase B twice (the last time an octave of bells over
        // it).
        const std::vector<Note>* phrases = bar < 8 ? kPhraseA : kPhraseB;
        const std::vector<Note>& phrase = phrases[bar % 4];
        double leadGain = intro ? 0.22 : 0.34;
        for (const Note& n : phrase) {
            double t = barStart + n.step * kStep;
            // The extra half second lets the string ring into the next note. Multiplying by 31
            // leaves room for the 16 bar numbers, so a different pitch or bar always gives a
            // different seed.
            Sound pluck = PluckedString(NoteHz(n.midi + variant), n.length * kStep + 0.5, 0.55,
                                        uint32_t(n.midi * 31 + bar));
            // The string is still sounding where its buffer stops, so without the fade each note
            // would end in a click.
            Fade(pluck, 0.002, 0.1);
            lead.Mix(pluck, t, leadGain, -0.15);
            if (bar >= 12) {
                // The bell is a sine whose frequency is swung by a second one at 3.5 times its
                // pitch. The swing dies away within 0.2 s, so a bright strike turns into a plain
                // tone.
                Sound bell = Sound::Mono(0.6);
                Sine c, m;
                for (size_t i = 0; i < bell.Frames(); ++i) {
                    double u = double(i) / kRate, hz = NoteHz(n.midi + 12);
                    bell.samples[i] =
                        static_cast<float>(c.Next(hz + m.Next(hz * 3.5, kRate) * hz * Decay(u, 0.2), kRate) *
                                           Pluck(u, 0.002, 0.5));
                }
                lead.Mix(bell, t, 0.08, 0.5);
            }
        }
    }
    // A dotted-eighth echo on the lead, bouncing between the sides.
    Sound echoed = lead;
    // 18040 frames. Each side adds the other side's earlier output, which already contains echoes,
    // so repeats swap sides and fade as 0.3, 0.09 and so on.
    size_t delay = static_cast<size_t>(kStep * 1.5 * kRate);
    for (size_t i = delay; i < echoed.Frames(); ++i) {
        echoed.samples[i * 2] += 0.3f * echoed.samples[(i - delay) * 2 + 1];
        echoed.samples[i * 2 + 1] += 0.3f * echoed.samples[(i - delay) * 2];
    }
    Sound spaced = Reverb(echoed, 0.6, 0.4, 0.25);
    // The reverb's result is longer than dry, so the loop is bounded by dry; the rest of the tail
    // is dropped.
    for (size_t i = 0; i < dry.samples.size(); ++i) dry.samples[i] += spaced.samples[i];

    // Folding adds the tail to the opening bars and can raise the peak, so it has to come before
    // the levels are set.
    FoldLoop(dry, loop);
    // Only the drum hits reach the soft clipper; the rest of the mix stays clean.
    Normalize(dry, -3);
    SoftClip(dry, 1.2);
    // The clipper moves the peak, from 0.708 to about 0.83 here, so the final level is set
    // afterwards.
    Normalize(dry, -1.5);
    return dry;
}

Sound AmbienceLoop(int variant, double seconds, double overlapSeconds) {
    const int rate = 32000;
    Rng rng(900 + variant);
    Sound s = Sound::Stereo(seconds, rate);
    // Wind: pink noise through a slowly wandering low-pass, its own noise on each side for width.
    for (int c = 0; c < 2; ++c) {
        PinkNoise noise(uint32_t(950 + c));
        Svf filter;
        // Each side gets its own starting points, so gusts don't swell on both at once.
        double phaseA = rng.Range(0, 6.28), phaseB = rng.Range(0, 6.28);
        for (size_t i = 0; i < s.Frames(); ++i) {
            double t = double(i) / rate;
            // Stays within 0 to 1, so the cutoff moves between 260 and 680 Hz and the gain between
            // 0.55 and 1. The two periods, 9.7 s and 4.3 s, seldom line up, which hides the
            // repetition.
            double gust =
                0.5 + 0.3 * std::sin(kTwoPi * t / 9.7 + phaseA) + 0.2 * std::sin(kTwoPi * t / 4.3 + phaseB);
            double cutoff = 260 + 420 * gust;
            s.samples[i * 2 + c] = static_cast<float>(filter.Process(noise.Next(), cutoff, 0.7, rate).low *
                                                      (0.55 + 0.45 * gust));
        }
    }
    // Leaves stirring in the gusts.
    Svf leaves;
    for (size_t i = 0; i < s.Frames(); ++i) {
        double t = double(i) / rate;
        // Negative halves are cut to 0, so leaves are heard only while both waves are positive, in
        // separate rustles.
        double stir =
            std::max(0.0, std::sin(kTwoPi * t / 7.1 + 1.0)) * std::max(0.0, std::sin(kTwoPi * t / 2.3));
        double v = leaves.Process(rng.White(), 3200, 0.8, rate).band * stir * 0.12;
        s.Add(i, 0, v * 0.8);
        s.Add(i, 1, v);
    }
    // Distant birds: a few short phrases of quick chirps, here and there.
    Sound birds = Sound::Stereo(seconds, rate);
    // No phrase starts in the last 3 seconds, which leaves time for its chirps and some reverb. A
    // short sound may get no birds at all.
    for (double at = rng.Range(0.5, 2.5); at < seconds - 3; at += rng.Range(2.0, 4.5)) {
        double pan = rng.Range(-0.8, 0.8), base = rng.Range(2600, 4200), gain = rng.Range(0.04, 0.09);
        // Uniform never returns 1, so this gives 2 to 5 chirps.
        int chirps = 2 + int(rng.Range(0, 4));
        for (int k = 0; k < chirps; ++k) {
            double len = rng.Range(0.05, 0.09);
            Sound chirp = Sound::Mono(len, rate);
            Sine osc;
            for (size_t i = 0; i < chirp.Frames(); ++i) {
                double t = double(i) / rate, x = t / len;
                // The pitch arches up by 35% and back within the chirp, with a fast 60 Hz flutter
                // of 3% on top.
                double hz = base * (1 + 0.35 * std::sin(std::numbers::pi * x)) *
                            (1 + 0.03 * std::sin(kTwoPi * 60 * t));
                chirp.samples[i] = static_cast<float>(osc.Next(hz, rate) * Hump(t, len, 0.3));
            }
            birds.Mix(chirp, at + k * rng.Range(0.09, 0.14), gain, pan);
        }
    }
    Sound far = Reverb(birds, 0.7, 0.6, 0.6);
    for (size_t i = 0; i < s.samples.size(); ++i) s.samples[i] += far.samples[i];
    // The level is set before the fades, so they only lower it from here.
    Normalize(s, -8);
    EqualPowerFade(s, overlapSeconds, overlapSeconds);
    return s;
}

}  // namespace soundgen
