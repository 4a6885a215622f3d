# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
"""Loudness and peak measurements for a looping stereo signal.

Integrated loudness follows the usual broadcast method: K-weighting (a high
shelf of +4 dB above about 1.5 kHz and a high-pass at 38 Hz), 400 ms blocks
every 100 ms, an absolute gate at -70 LUFS and a relative gate 10 LU below the
ungated level. Because the music loops, filters and blocks wrap around the end
of the signal (the signal is treated as one period of an endless repetition).

Run this file to check the meter on sine tones of known loudness.
"""
import numpy as np


def _biquad_response(b, a, freqs, rate):
    z = np.exp(-1j * 2 * np.pi * freqs / rate)
    return (b[0] + b[1] * z + b[2] * z * z) / (a[0] + a[1] * z + a[2] * z * z)


def _k_weighting(freqs, rate):
    # high shelf
    gain_db, q, fc = 4.0, 1 / np.sqrt(2), 1500.0
    big_a = 10 ** (gain_db / 40)
    w0 = 2 * np.pi * fc / rate
    alpha = np.sin(w0) / (2 * q)
    c = np.cos(w0)
    s = 2 * np.sqrt(big_a) * alpha
    b = [big_a * ((big_a + 1) + (big_a - 1) * c + s), -2 * big_a * ((big_a - 1) + (big_a + 1) * c),
         big_a * ((big_a + 1) + (big_a - 1) * c - s)]
    a = [(big_a + 1) - (big_a - 1) * c + s, 2 * ((big_a - 1) - (big_a + 1) * c), (big_a + 1) - (big_a - 1) * c - s]
    shelf = _biquad_response(b, a, freqs, rate)
    # high-pass
    q, fc = 0.5, 38.0
    w0 = 2 * np.pi * fc / rate
    alpha = np.sin(w0) / (2 * q)
    c = np.cos(w0)
    b = [(1 + c) / 2, -(1 + c), (1 + c) / 2]
    a = [1 + alpha, -2 * c, 1 - alpha]
    return shelf * _biquad_response(b, a, freqs, rate)


def integrated_lufs(stereo, rate):
    """stereo: array (2, n), float, full scale 1.0."""
    n = stereo.shape[1]
    spectrum = np.fft.rfft(stereo, axis=1)
    weighted = np.fft.irfft(spectrum * _k_weighting(np.fft.rfftfreq(n, 1 / rate), rate), n, axis=1)
    power = np.sum(weighted ** 2, axis=0)
    cumulative = np.concatenate(([0.0], np.cumsum(np.concatenate((power, power)))))
    block, step = int(0.4 * rate), int(0.1 * rate)
    starts = np.arange(0, n, step)
    block_power = (cumulative[starts + block] - cumulative[starts]) / block
    block_power = np.maximum(block_power, 1e-20)
    loud = -0.691 + 10 * np.log10(block_power)
    kept = block_power[loud > -70.0]
    if kept.size == 0:
        return -np.inf
    relative = -0.691 + 10 * np.log10(kept.mean()) - 10.0
    kept = block_power[(loud > -70.0) & (loud > relative)]
    return float(-0.691 + 10 * np.log10(kept.mean()))


def true_peak_db(stereo, oversample=4):
    """Peak of the 4x band-limited interpolation, in dB of full scale."""
    n = stereo.shape[1]
    peak = 0.0
    for channel in stereo:
        spectrum = np.fft.rfft(channel)
        up = np.fft.irfft(spectrum, n * oversample) * oversample
        peak = max(peak, float(np.max(np.abs(up))))
    return 20 * np.log10(max(peak, 1e-12))


def sample_peak_db(stereo):
    return 20 * np.log10(max(float(np.max(np.abs(stereo))), 1e-12))


if __name__ == "__main__":
    rate = 44100
    t = np.arange(rate * 10) / rate
    tone = np.sin(2 * np.pi * 1000 * t)
    both = np.stack([tone, tone])
    one = np.stack([tone, np.zeros_like(tone)])
    print(f"1 kHz full-scale sine, both channels: {integrated_lufs(both, rate):+.2f} LUFS (expect about 0)")
    print(f"1 kHz full-scale sine, one channel:   {integrated_lufs(one, rate):+.2f} LUFS (expect about -3)")
    print(f"same at -20 dB, both channels:        {integrated_lufs(both * 0.1, rate):+.2f} LUFS (expect about -20)")
