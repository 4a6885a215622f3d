# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
"""Instruments for the background music, built from sines, noise and plucked strings.

Every instrument returns a mono float64 note (numpy array) at RATE samples per
second. Randomness comes only from the generator passed in, so a fixed seed
gives the same notes every time.
"""
import numpy as np

RATE = 44100


def midi_hz(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def _env_adsr(n, attack, decay, sustain, release, hold):
    """Attack, decay to sustain level, hold for `hold` seconds from the start,
    then release. Returns n samples."""
    t = np.arange(n) / RATE
    env = np.empty(n)
    a = np.clip(t / max(attack, 1e-4), 0.0, 1.0)
    # smooth attack (raised cosine) avoids clicks
    a = 0.5 - 0.5 * np.cos(np.pi * a)
    d = sustain + (1.0 - sustain) * np.exp(-np.maximum(t - attack, 0.0) / max(decay, 1e-4))
    env[:] = np.where(t < attack, a, d)
    rel = np.clip((t - hold) / max(release, 1e-4), 0.0, 1.0)
    env *= np.where(t < hold, 1.0, np.cos(0.5 * np.pi * rel))
    return env


def _fft_filter(x, response):
    """Filters x by a zero-phase magnitude response given as a function of Hz."""
    n = len(x)
    size = 1 << int(np.ceil(np.log2(max(n, 2))))
    spectrum = np.fft.rfft(x, size)
    freqs = np.fft.rfftfreq(size, 1.0 / RATE)
    return np.fft.irfft(spectrum * response(freqs), size)[:n]


def lowpass_response(cutoff, order=2):
    return lambda f: 1.0 / np.sqrt(1.0 + (f / cutoff) ** (2 * order))


def highpass_response(cutoff, order=2):
    return lambda f: 1.0 / np.sqrt(1.0 + (cutoff / np.maximum(f, 1e-3)) ** (2 * order))


def bandpass_response(low, high, order=2):
    lp, hp = lowpass_response(high, order), highpass_response(low, order)
    return lambda f: lp(f) * hp(f)


def flute(midi, dur, vel, rng):
    """A soft wooden flute: a few harmonics, breath noise, delayed vibrato."""
    f0 = midi_hz(midi)
    release = 0.16
    n = int((dur + release) * RATE)
    t = np.arange(n) / RATE
    vib_depth = 0.0035 * np.clip((t - 0.25) / 0.4, 0.0, 1.0)
    vib = 1.0 + vib_depth * np.sin(2 * np.pi * 5.1 * t + rng.uniform(0, 2 * np.pi))
    phase = 2 * np.pi * np.cumsum(f0 * vib) / RATE
    tone = (np.sin(phase) + 0.22 * np.sin(2 * phase + 0.3) + 0.08 * np.sin(3 * phase + 1.1)
            + 0.03 * np.sin(4 * phase))
    breath = _fft_filter(rng.standard_normal(n), bandpass_response(f0 * 0.8, f0 * 3.0, 2))
    breath *= 0.05 / (np.std(breath) + 1e-12)
    chiff = np.exp(-t / 0.03) * 0.6
    env = _env_adsr(n, 0.06, 0.3, 0.85, release, dur)
    return vel * env * (tone + breath * (1.0 + chiff))


def marimba(midi, dur, vel, rng):
    """A wooden bar struck by a soft mallet: tuned partials 1 : 4 : 10."""
    f0 = midi_hz(midi)
    length = min(max(dur, 0.5) + 0.9, 2.2)
    n = int(length * RATE)
    t = np.arange(n) / RATE
    tau = 0.55 * (261.6 / f0) ** 0.45
    x = (np.sin(2 * np.pi * f0 * t) * np.exp(-t / tau)
         + 0.18 * np.sin(2 * np.pi * 3.93 * f0 * t) * np.exp(-t / (tau * 0.25))
         + 0.05 * np.sin(2 * np.pi * 9.8 * f0 * t) * np.exp(-t / (tau * 0.08)))
    knock = _fft_filter(rng.standard_normal(min(n, 600)), bandpass_response(f0, f0 * 6, 2))
    knock *= 0.08 / (np.std(knock) + 1e-12) * np.exp(-np.arange(len(knock)) / 80.0)
    x[:len(knock)] += knock
    fade = np.clip((length - t) / 0.05, 0.0, 1.0)
    attack = np.clip(t / 0.002, 0.0, 1.0)
    return vel * x * fade * attack


def bell(midi, dur, vel, rng):
    """A small glockenspiel bar: inharmonic partials with long decay."""
    del dur, rng
    f0 = midi_hz(midi)
    length = 2.4
    n = int(length * RATE)
    t = np.arange(n) / RATE
    x = np.zeros(n)
    for ratio, amp, tau in ((1.0, 1.0, 1.1), (2.756, 0.25, 0.35), (5.404, 0.08, 0.12), (8.933, 0.03, 0.05)):
        if f0 * ratio < 16000:
            x += amp * np.sin(2 * np.pi * f0 * ratio * t) * np.exp(-t / tau)
    fade = np.clip((length - t) / 0.1, 0.0, 1.0)
    attack = np.clip(t / 0.001, 0.0, 1.0)
    return vel * x * fade * attack


def pluck(midi, dur, vel, rng, brightness=0.5):
    """A nylon string, plucked: harmonics whose higher members fade sooner."""
    f0 = midi_hz(midi)
    length = min(dur + 0.5, 3.0)
    n = int(length * RATE)
    t = np.arange(n) / RATE
    x = np.zeros(n)
    where = 0.18 + 0.04 * rng.uniform()  # pluck position along the string
    tau0 = 1.6 * (196.0 / f0) ** 0.5
    k_max = int(min(7000.0 / f0, 40))
    for k in range(1, k_max + 1):
        amp = abs(np.sin(np.pi * k * where)) / (k ** (2.0 - brightness))
        tau = tau0 / (1.0 + 0.04 * k * k)
        x += amp * np.sin(2 * np.pi * k * f0 * t) * np.exp(-t / tau)
    x *= np.clip(t / 0.0015, 0, 1)
    damp = np.where(t < dur, 1.0, np.exp(-(t - dur) / 0.1))
    fade = np.clip((length - t) / 0.05, 0.0, 1.0)
    return vel * x * damp * fade / 0.6


def bass(midi, dur, vel, rng):
    """A round finger-played bass."""
    del rng
    f0 = midi_hz(midi)
    release = 0.08
    n = int((dur + release) * RATE)
    t = np.arange(n) / RATE
    phase = 2 * np.pi * f0 * t
    tone = np.sin(phase) + 0.35 * np.sin(2 * phase) * np.exp(-t / 0.25) + 0.1 * np.sin(3 * phase) * np.exp(-t / 0.12)
    tone = np.tanh(1.3 * tone) / np.tanh(1.3)
    env = _env_adsr(n, 0.008, 0.7, 0.45, release, dur)
    return vel * env * tone


def pad(midi, dur, vel, rng):
    """Warm strings: three detuned band-limited saws, slow attack, lowpassed."""
    f0 = midi_hz(midi)
    release = 0.9
    n = int((dur + release) * RATE)
    t = np.arange(n) / RATE
    x = np.zeros(n)
    for detune in (-0.004, 0.0, 0.0045):
        f = f0 * (1 + detune)
        ph = rng.uniform(0, 2 * np.pi)
        k_max = int(min(3500.0 / f, 30))
        for k in range(1, k_max + 1):
            x += np.sin(2 * np.pi * k * f * t + ph * k) / (k ** 1.6)
    x /= 3.0
    trem = 1.0 + 0.04 * np.sin(2 * np.pi * 0.3 * t + rng.uniform(0, 2 * np.pi))
    env = _env_adsr(n, 0.6, 1.0, 0.9, release, dur)
    return vel * env * trem * x


def kick(vel, rng):
    del rng
    n = int(0.35 * RATE)
    t = np.arange(n) / RATE
    freq = 48 + 70 * np.exp(-t / 0.03)
    phase = 2 * np.pi * np.cumsum(freq) / RATE
    x = np.sin(phase) * np.exp(-t / 0.12)
    x *= np.clip(t / 0.002, 0, 1)
    return vel * x


def shaker(vel, rng):
    n = int(0.09 * RATE)
    t = np.arange(n) / RATE
    noise = _fft_filter(rng.standard_normal(n), bandpass_response(4500, 11000, 2))
    noise /= np.std(noise) + 1e-12
    env = np.clip(t / 0.012, 0, 1) * np.exp(-t / 0.025)
    return vel * 0.3 * noise * env


def snap(vel, rng):
    """A soft finger snap / rim click for the back beats."""
    n = int(0.12 * RATE)
    t = np.arange(n) / RATE
    noise = _fft_filter(rng.standard_normal(n), bandpass_response(1400, 5000, 2))
    noise /= np.std(noise) + 1e-12
    x = 0.5 * noise * np.exp(-t / 0.018) + 0.4 * np.sin(2 * np.pi * 1900 * t) * np.exp(-t / 0.01)
    x *= np.clip(t / 0.0008, 0, 1)
    return vel * x


INSTRUMENTS = {
    "flute": flute,
    "marimba": marimba,
    "bell": bell,
    "pluck": pluck,
    "bass": bass,
    "pad": pad,
}

DRUMS = {
    "kick": kick,
    "shaker": shaker,
    "snap": snap,
}
