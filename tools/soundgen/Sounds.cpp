/*
 * Builds the game's short effects by summing oscillators and filtered noise, each shaped by its
 * own envelope. Most functions fill one buffer sample by sample and then finish it: fade the ends,
 * sometimes soft-clip, and set the peak last, since the earlier steps change it. Those with reverb
 * get stereo back and average it to mono, so every effect returned is mono. variant shifts the
 * pitch, length or random seed, and the same variant always gives the same sound.
 */
#include "tools/soundgen/Sounds.h"

#include <algorithm>

namespace soundgen {

namespace {
// Must match the default rate of Sound::Mono, which the buffers in this namespace use.
constexpr int kRate = 44100;

/// A bell-like FM tone: bright strike that mellows as it decays.
Sound Bell(double hz, double seconds, double ratio, double index, double decay) {
    // The modulator swings the carrier by up to index * hz. That swing decays in 0.4 of the bell's
    // own time, so the overtones fade first and leave nearly a pure sine. A ratio such as 3.5 puts
    // the overtones off the harmonic series, which sounds metallic.
    Sound s = Sound::Mono(seconds);
    Sine carrier, modulator;
    for (size_t i = 0; i < s.Frames(); ++i) {
        double t = double(i) / kRate;
        double env = Pluck(t, 0.002, decay);
        double mod = modulator.Next(hz * ratio, kRate) * index * hz * Decay(t, decay * 0.4);
        s.samples[i] = static_cast<float>(carrier.Next(hz + mod, kRate) * env);
    }
    return s;
}

/// A soft brass-like note: a saw through a low-pass that opens with the attack.
Sound BrassNote(double hz, double seconds, double brightness) {
    // The extra 0.3 s holds the release.
    Sound s = Sound::Mono(seconds + 0.3);
    Saw a, b;
    Svf filter;
    for (size_t i = 0; i < s.Frames(); ++i) {
        double t = double(i) / kRate;
        // The level sinks to 0.75 by the end of the note and the release starts from 0.75, so the
        // two parts join without a step.
        double env = std::min(t / 0.03, 1.0) *
                     (t < seconds ? 1.0 - 0.25 * t / seconds : 0.75 * Decay(t - seconds, 0.25));
        // Vibrato takes 0.3 s to reach full depth, so the 0.12 s notes of a run stay nearly
        // straight.
        double vibrato = 1 + 0.004 * std::sin(kTwoPi * 5.5 * t) * std::min(t / 0.3, 1.0);
        double raw = 0.5 * (a.Next(hz * vibrato, kRate) + b.Next(hz * vibrato * 1.004, kRate));
        // Tied to the pitch so that high and low notes have the same colour. With brightness 0.8
        // it opens from 1.5 times hz to about 4.9 times in 50 ms, then slowly closes.
        double cutoff = hz * (1.5 + brightness * 5 * std::min(t / 0.05, 1.0) * (0.6 + 0.4 * Decay(t, 0.8)));
        s.samples[i] = static_cast<float>(filter.Process(raw, cutoff, 0.8, kRate).low * env);
    }
    return s;
}
}  // namespace

Sound ThrowWhoosh(int variant) {
    Rng rng(100 + variant);
    // Each step of variant adds 60 ms, so variant 2 lasts 0.44 s.
    double length = 0.32 + 0.06 * variant;
    double low = rng.Range(350, 500), high = rng.Range(1800, 2600);
    Sound s = Sound::Mono(length);
    Svf band, body;
    for (size_t i = 0; i < s.Frames(); ++i) {
        double t = double(i) / kRate, x = t / length;
        // The power of 0.8 moves the top of the sweep to about 42% of the length, close to the
        // loudest point at 45%.
        double sweep = low + (high - low) * std::sin(std::numbers::pi * std::pow(x, 0.8));
        // One noise sample feeds both filters, so the hiss and the rumble move as one sound.
        double n = rng.White();
        double air = band.Process(n, sweep, 1.6, kRate).band;
        double rumble = body.Process(n, sweep * 0.35, 0.9, kRate).low;
        s.samples[i] = static_cast<float>((air + 0.6 * rumble) * Hump(t, length, 0.45));
    }
    Fade(s, 0.005, 0.02);
    Normalize(s, -3);
    return s;
}

Sound SoftImpact(int variant) {
    Rng rng(200 + variant);
    double base = 70 + 12 * variant;
    Sound s = Sound::Mono(0.32);
    Sine thump, knock;
    Svf grit;
    for (size_t i = 0; i < s.Frames(); ++i) {
        double t = double(i) / kRate;
        double hz = base + 120 * Decay(t, 0.06);
        double body = thump.Next(hz, kRate) * Pluck(t, 0.002, 0.22);
        // 3.1 times the base is off the harmonic series, so it reads as a knock rather than part
        // of the note.
        double wood = knock.Next(base * 3.1, kRate) * Pluck(t, 0.001, 0.05) * 0.25;
        double texture = grit.Process(rng.White(), 1400, 0.7, kRate).low * Pluck(t, 0.0005, 0.03) * 0.8;
        s.samples[i] = static_cast<float>(body + wood + texture);
    }
    Fade(s, 0.0, 0.03);
    // Clipped at its raw level, before Normalize, so changing the weight of any layer also changes
    // how much it saturates.
    SoftClip(s, 1.5);
    Normalize(s, -2);
    return s;
}

Sound SquishyImpact(int variant) {
    Rng rng(300 + variant);
    double length = 0.42;
    Sound s = Sound::Mono(length);
    Sine blob;
    Svf wah, low;
    // One wobble rate drives both the pitch of the blob and the filter below, so the two quiver
    // together.
    double wobble = rng.Range(18, 26);
    for (size_t i = 0; i < s.Frames(); ++i) {
        double t = double(i) / kRate;
        double drop = 140 + 300 * Decay(t, 0.12 + 0.03 * variant);
        double tone =
            blob.Next(drop * (1 + 0.05 * std::sin(kTwoPi * wobble * t)), kRate) * Pluck(t, 0.004, 0.25);
        double cutoff = 350 + 1500 * Decay(t, 0.18) * (0.7 + 0.3 * std::sin(kTwoPi * wobble * t));
        // The q of 4 makes the band narrow and loud, which gives the noise a wet, vowel-like tone
        // as the cutoff falls.
        double wet = wah.Process(rng.White(), cutoff, 4.0, kRate).band * Pluck(t, 0.003, 0.3);
        double thud = low.Process(rng.White(), 220, 0.7, kRate).low * Pluck(t, 0.001, 0.08) * 2;
        s.samples[i] = static_cast<float>(0.8 * tone + 0.5 * wet + thud);
    }
    Fade(s, 0.0, 0.05);
    Normalize(s, -2);
    return s;
}

Sound Splat(int variant) {
    Rng rng(400 + variant);
    Sound s = Sound::Mono(0.7);
    Svf burst, thump;
    Sine body;
    for (size_t i = 0; i < s.Frames(); ++i) {
        double t = double(i) / kRate;
        double n = rng.White();
        double spray = burst.Process(n, 700 + 5500 * Decay(t, 0.09), 1.2, kRate).low * Pluck(t, 0.002, 0.16);
        double plop = body.Next(85 + 160 * Decay(t, 0.05), kRate) * Pluck(t, 0.002, 0.18);
        double mud = thump.Process(n, 400, 2.5, kRate).band * Pluck(t, 0.004, 0.2);
        s.samples[i] = static_cast<float>(0.9 * spray + 0.9 * plop + 0.6 * mud);
    }
    // Droplets landing after the hit: tiny rising chirps.
    int drops = 5 + variant;
    for (int d = 0; d < drops; ++d) {
        // These draws follow the noise loop on the same generator, so changing the length of the
        // sound also changes the droplets. The latest possible drop ends at 0.5 s, inside the 0.7
        // s buffer.
        double start = rng.Range(0.06, 0.45), hz = rng.Range(700, 1400), len = rng.Range(0.02, 0.04);
        Sound drop = Sound::Mono(len + 0.01);
        Sine osc;
        for (size_t i = 0; i < drop.Frames(); ++i) {
            double t = double(i) / kRate;
            // The pitch climbs to 2.2 times hz by the end of the drop. Hump is 0 after len, so the
            // spare 0.01 s is silent.
            drop.samples[i] =
                static_cast<float>(osc.Next(hz * (1 + 1.2 * t / len), kRate) * Hump(t, len, 0.2));
        }
        // Later drops are quieter: one at 0.45 s gets 0.088, against 0.15 at 0.06 s.
        s.Mix(drop, start, 0.16 * (1 - start));
    }
    Fade(s, 0.0, 0.05);
    Normalize(s, -2);
    return s;
}

Sound ScreenClean(int variant) {
    Rng rng(500 + variant);
    double wipe = 0.45;
    Sound s = Sound::Mono(0.9);
    Svf band;
    for (size_t i = 0; i < s.Frames(); ++i) {
        double t = double(i) / kRate;
        double sweep = 1200 + 4200 * std::min(t / wipe, 1.0);
        s.samples[i] =
            static_cast<float>(band.Process(rng.White(), sweep, 2.0, kRate).band * Hump(t, wipe, 0.6) * 0.9);
    }
    // A little sparkle as the glass comes clean: rising notes of a major pentatonic.
    const double notes[] = {84, 88, 91, 96};
    // The notes start at 0.3 s, before the wipe ends at 0.45 s, so the two parts overlap.
    for (int k = 0; k < 4; ++k) s.Mix(Bell(NoteHz(notes[k]), 0.45, 3.5, 1.2, 0.35), 0.3 + 0.06 * k, 0.22);
    Sound wet = Reverb(s, 0.5, 0.4, 0.35);
    // The length is taken from the reverb result, so its tail is kept and the loop below stays
    // inside both buffers. Averaging the sides keeps the dry part, equal on both, at its level.
    Sound mono = Sound::Mono(wet.Seconds());
    for (size_t i = 0; i < mono.Frames(); ++i)
        mono.samples[i] = 0.5f * (wet.samples[2 * i] + wet.samples[2 * i + 1]);
    Fade(mono, 0.005, 0.15);
    Normalize(mono, -3);
    return mono;
}

Sound Grab(int variant) {
    Sound s = Sound::Mono(0.16);
    Sine pop, air;
    double base = 320 + 30 * variant;
    for (size_t i = 0; i < s.Frames(); ++i) {
        double t = double(i) / kRate;
        // Rises from base towards 1.9 times base, so variant 0 goes from 320 to 608 Hz in about 50
        // ms.
        double hz = base * (1 + 0.9 * (1 - Decay(t, 0.05)));
        s.samples[i] = static_cast<float>(pop.Next(hz, kRate) * Pluck(t, 0.003, 0.1) +
                                          0.3 * air.Next(hz * 2, kRate) * Pluck(t, 0.002, 0.04));
    }
    Fade(s, 0.0, 0.02);
    Normalize(s, -4);
    return s;
}

Sound Miss(int variant) {
    Rng rng(700 + variant);
    double length = 0.55;
    Sound s = Sound::Mono(length);
    Svf soften, air;
    Sine lfo;
    double phase = 0;
    for (size_t i = 0; i < s.Frames(); ++i) {
        double t = double(i) / kRate;
        // Glides down one octave, from 520 to 260 Hz, with a slight 6 Hz vibrato.
        double hz = 520 * std::pow(0.5, t / length) * (1 + 0.02 * lfo.Next(6, kRate));
        // The phase is summed step by step because the pitch keeps changing; computing it as hz *
        // t would bend the glide.
        phase += hz / kRate;
        // A triangle wave: phase 0 gives -1 and phase 0.5 gives 1.
        double tri = 4 * std::fabs(phase - std::floor(phase + 0.5)) - 1;
        double tone = soften.Process(tri, 1800, 0.7, kRate).low * Hump(t, length, 0.12);
        double whiff =
            air.Process(rng.White(), 900 + 600 * (1 - t / length), 1.2, kRate).band * Hump(t, 0.25, 0.4);
        s.samples[i] = static_cast<float>(0.8 * tone + 0.5 * whiff);
    }
    // No Fade is needed, as both layers are shaped by Hump and end at 0.
    Normalize(s, -4);
    return s;
}

Sound UiClick(int variant) {
    Rng rng(800 + variant);
    Sound s = Sound::Mono(0.07);
    Sine tick;
    Svf crisp;
    for (size_t i = 0; i < s.Frames(); ++i) {
        double t = double(i) / kRate;
        // Drops from 1750 to 1250 Hz within 10 ms, too fast to hear as a slide.
        double tone = tick.Next(1750 - 500 * (1 - Decay(t, 0.01)), kRate) * Pluck(t, 0.0005, 0.03);
        double click = crisp.Process(rng.White(), 4000, 0.8, kRate).high * Pluck(t, 0.0002, 0.006);
        s.samples[i] = static_cast<float>(0.8 * tone + 0.4 * click);
    }
    Fade(s, 0.0, 0.01);
    Normalize(s, -6);
    return s;
}

Sound Coin(int variant) {
    double first = NoteHz(83 + variant), second = NoteHz(88 + variant);  // B5 then E6
    Sound s = Sound::Mono(0.6);
    Sine a, a3, b, b3;
    for (size_t i = 0; i < s.Frames(); ++i) {
        double t = double(i) / kRate;
        double one =
            t < 0.075 ? (a.Next(first, kRate) + 0.25 * a3.Next(first * 3, kRate)) * Pluck(t, 0.002, 0.5) : 0;
        // Time since the second note began. Its oscillators are first advanced at 0.075 s, so they
        // start at phase 0 just as the first note is cut.
        double u = t - 0.075;
        double two =
            u >= 0 ? (b.Next(second, kRate) + 0.2 * b3.Next(second * 3, kRate)) * Pluck(u, 0.002, 0.42) : 0;
        s.samples[i] = static_cast<float>(one + two);
    }
    // A faint bell an octave above the second note, struck together with it.
    s.Mix(Bell(second * 2, 0.3, 2.0, 0.6, 0.2), 0.075, 0.15);
    Fade(s, 0.0, 0.05);
    Normalize(s, -5);
    return s;
}

Sound SuccessFanfare(int variant) {
    const double root = 72 + variant;  // C5
    Sound s = Sound::Mono(2.4);
    const double run[] = {0, 4, 7};
    // Three quick notes of a major triad, 0.13 s apart, each doubled by a bell an octave higher.
    // The chord comes at 0.39 s, exactly where a fourth note would.
    for (int k = 0; k < 3; ++k) {
        s.Mix(BrassNote(NoteHz(root + run[k]), 0.12, 0.8), 0.13 * k, 0.5);
        s.Mix(Bell(NoteHz(root + 12 + run[k]), 0.5, 2.0, 0.8, 0.5), 0.13 * k, 0.18);
    }
    // The held chord.
    for (double n : {0.0, 4.0, 7.0, 12.0}) s.Mix(BrassNote(NoteHz(root + n), 1.0, 0.6), 0.39, 0.33);
    s.Mix(BrassNote(NoteHz(root - 12), 1.0, 0.4), 0.39, 0.35);
    // The small offset strums the bells from low to high: 12 semitones waits 0.02 s, 24 waits 0.04
    // s.
    for (double n : {12.0, 16.0, 19.0, 24.0})
        s.Mix(Bell(NoteHz(root + n), 1.4, 3.0, 0.9, 1.0), 0.39 + 0.02 * n / 12, 0.1);
    Sound wet = Reverb(s, 0.7, 0.35, 0.3);
    Sound mono = Sound::Mono(wet.Seconds());
    for (size_t i = 0; i < mono.Frames(); ++i)
        mono.samples[i] = 0.5f * (wet.samples[2 * i] + wet.samples[2 * i + 1]);
    Fade(mono, 0.002, 0.4);
    // Placed after the reverb so that the dense chord and its tail are saturated together.
    SoftClip(mono, 1.2);
    Normalize(mono, -2);
    return mono;
}

Sound Defeat(int variant) {
    const double start = 67 - variant;  // G4, then down by semitones
    Sound s = Sound::Mono(2.0);
    // Each note lasts 0.58 s with its release but the next comes after 0.32 s, so they run into
    // each other.
    for (int k = 0; k < 3; ++k) s.Mix(BrassNote(NoteHz(start - k), 0.28, 0.5), 0.32 * k, 0.6);
    Sound last = BrassNote(NoteHz(start - 3), 0.7, 0.45);
    // The last note sags, like a sad trombone.
    Sound bent = Sound::Mono(last.Seconds());
    // Position in the recorded note, in fractional frames. Moving by less than 1 per output frame
    // plays it slower and so lower: the step falls to 0.96, about 0.7 of a semitone down, with a 5
    // Hz vibrato around it.
    double read = 0;
    for (size_t i = 0; i < bent.Frames(); ++i) {
        double t = double(i) / kRate;
        read += 1 - 0.04 * std::min(t / 0.6, 1.0) + 0.012 * std::sin(kTwoPi * 5 * t) * std::min(t / 0.2, 1.0);
        size_t j = static_cast<size_t>(read);
        // Interpolation needs the next sample too; if the recording runs out, the rest of bent
        // stays silent.
        if (j + 1 >= last.Frames()) break;
        double f = read - j;
        bent.samples[i] = static_cast<float>(last.samples[j] * (1 - f) + last.samples[j + 1] * f);
    }
    s.Mix(bent, 0.96, 0.6);
    Sound wet = Reverb(s, 0.5, 0.5, 0.25);
    Sound mono = Sound::Mono(wet.Seconds());
    for (size_t i = 0; i < mono.Frames(); ++i)
        mono.samples[i] = 0.5f * (wet.samples[2 * i] + wet.samples[2 * i + 1]);
    Fade(mono, 0.002, 0.3);
    Normalize(mono, -3);
    return mono;
}

Sound Reward(int variant) {
    const double root = 72 + variant;
    const double scale[] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21, 24};
    Sound s = Sound::Mono(2.0);
    // Eleven bells climb two octaves of a major pentatonic scale. They start 0.055 s apart but
    // ring for 0.9 s, so they pile up into a chord.
    for (int k = 0; k < 11; ++k) s.Mix(Bell(NoteHz(root + scale[k]), 0.9, 3.0, 1.0, 0.6), 0.055 * k, 0.22);
    // A warm swell under the sparkle.
    Sound pad = Sound::Mono(1.4);
    Saw p1, p2, p3;
    Svf warm;
    for (size_t i = 0; i < pad.Frames(); ++i) {
        double t = double(i) / kRate;
        // Root, fifth and third of the major chord, an octave below the first bell. The third is
        // tuned 0.3% sharp, so the pad shimmers slightly.
        double v = p1.Next(NoteHz(root - 12), kRate) + p2.Next(NoteHz(root - 5), kRate) +
                   p3.Next(NoteHz(root - 8) * 1.003, kRate);
        pad.samples[i] = static_cast<float>(warm.Process(v, 900, 0.7, kRate).low * Hump(t, 1.4, 0.5) * 0.3);
    }
    s.Mix(pad, 0.05, 0.6);
    Sound wet = Reverb(s, 0.8, 0.3, 0.4);
    Sound mono = Sound::Mono(wet.Seconds());
    for (size_t i = 0; i < mono.Frames(); ++i)
        mono.samples[i] = 0.5f * (wet.samples[2 * i] + wet.samples[2 * i + 1]);
    // The long fade-out covers the cut end of the reverb tail.
    Fade(mono, 0.002, 0.5);
    Normalize(mono, -3);
    return mono;
}

}  // namespace soundgen
