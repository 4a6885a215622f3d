#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
"""Renders "Vorlando One" and writes data/Sound/Vorlando_One_0.mp3.

    /usr/bin/python3 datasrc/music/build_music.py [--wav loop.wav] [--out file.mp3]

Steps: the score (score.py) is arranged into notes (arrange.py) and each note
is synthesised (synth.py) into an instrument bus. Everything is rendered as one
period of an endless loop: a note that rings past the end wraps round to the
start, and the reverb and filters are circular, so the last sample leads into
the first as smoothly as any two neighbours do. The mix is brought to -16 LUFS
with its true peak below -1 dBTP and encoded with lame at 192 kbit/s.

Encoders put a little silence before and after the music; the file's LAME tag
records how much, and gapless players remove it. To give the encoder the
music's own sound on both sides of the seam, the loop is encoded with its last
EXTRA samples in front and its first EXTRA samples behind, and the tag's
delay and padding are raised by EXTRA each: a gapless decoder then returns
exactly one period. The script decodes the result with mpg123 and checks
length, level and the seam.

Deterministic: a fixed seed, no clock; the same lame gives the same file.
Needs python3-numpy, lame and mpg123.
"""
import argparse
import os
import struct
import subprocess
import sys
import tempfile
import wave

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import arrange  # noqa: E402
import loudness  # noqa: E402
import score  # noqa: E402
import synth  # noqa: E402

RATE = synth.RATE
SEED = 20261217
TARGET_LUFS = -16.0
PEAK_CEILING_DB = -1.2
EXTRA = 2304  # samples of context on each side of the seam for the encoder
BITRATE = 192
# Instruments whose notes are costly to make and sound alike at each pitch:
# each (pitch, length) is synthesised once and reused.
CACHED = {"pluck", "pad"}

LEVELS = {  # gain, reverb send
    "flute": (0.26, 0.30),
    "marimba": (0.30, 0.24),
    "bell": (0.11, 0.45),
    "pluck": (0.15, 0.22),
    "bass": (0.30, 0.03),
    "pad": (0.045, 0.45),
    "kick": (0.30, 0.02),
    "shaker": (0.14, 0.18),
    "snap": (0.20, 0.28),
}


def loop_length():
    seconds = score.total_beats() * 60.0 / score.BPM
    n = int(round(seconds * RATE))
    assert abs(n - seconds * RATE) < 1e-6, "the loop must be a whole number of samples"
    return n


def add_wrapped(bus, start, mono, pan):
    """Adds a mono note at `start` (samples) to a stereo bus, wrapping at the end."""
    n = bus.shape[1]
    angle = (pan + 1) * np.pi / 4
    gains = (np.cos(angle), np.sin(angle))
    pos = start % n
    offset = 0
    while offset < len(mono):
        take = min(len(mono) - offset, n - pos)
        for ch in range(2):
            bus[ch, pos:pos + take] += gains[ch] * mono[offset:offset + take]
        offset += take
        pos = 0


def render_buses(events, n, rng):
    buses = {name: np.zeros((2, n)) for name in LEVELS}
    samples_per_beat = 60.0 / score.BPM * RATE
    cache = {}
    for ev in events:
        name = ev["instrument"]
        if ev["midi"] is None:
            mono = synth.DRUMS[name](ev["vel"], rng)
        elif name in CACHED:
            seconds = ev["beats"] * 60.0 / score.BPM
            key = (name, ev["midi"], round(seconds, 6))
            if key not in cache:
                cache[key] = synth.INSTRUMENTS[name](ev["midi"], seconds, 1.0, rng)
            mono = ev["vel"] * cache[key]
        else:
            seconds = ev["beats"] * 60.0 / score.BPM
            mono = synth.INSTRUMENTS[name](ev["midi"], seconds, ev["vel"], rng)
        start = int(round(ev["beat"] * samples_per_beat + ev["jitter_s"] * RATE))
        add_wrapped(buses[name], start, mono, ev["pan"])
    return buses


def reverb_ir(rng, seconds=2.6):
    """A stereo hall: decaying noise, darker as it fades, after a short pre-delay."""
    m = int(seconds * RATE)
    t = np.arange(m) / RATE
    bands = ((0, 400, 1.9), (400, 2000, 1.6), (2000, 6000, 1.1), (6000, 20000, 0.6))
    ir = np.zeros((2, m))
    freqs = np.fft.rfftfreq(m, 1 / RATE)
    for ch in range(2):
        spectrum = np.fft.rfft(rng.standard_normal(m))
        for low, high, rt60 in bands:
            band = np.fft.irfft(spectrum * ((freqs >= low) & (freqs < high)), m)
            ir[ch] += band * np.exp(-6.9 * t / rt60)
    predelay = int(0.018 * RATE)
    ir = np.concatenate((np.zeros((2, predelay)), ir[:, :m - predelay]), axis=1)
    ir[:, predelay:predelay + 220] *= np.linspace(0, 1, 220)
    ir /= np.sqrt(np.sum(ir ** 2) / 2)
    return ir


def circular_convolve(signal, ir):
    n = signal.shape[1]
    padded = np.zeros((ir.shape[0], n))
    padded[:, :ir.shape[1]] = ir
    return np.fft.irfft(np.fft.rfft(signal, axis=1) * np.fft.rfft(padded, axis=1), n, axis=1)


def circular_filter(signal, response):
    n = signal.shape[1]
    freqs = np.fft.rfftfreq(n, 1 / RATE)
    return np.fft.irfft(np.fft.rfft(signal, axis=1) * response(freqs), n, axis=1)


def soft_limit(mix, ceiling_db):
    """Gain riding for the rare peaks above the ceiling, circular, 2 ms attack, 80 ms release."""
    ceiling = 10 ** (ceiling_db / 20)
    n = mix.shape[1]
    block = 64
    assert n % block == 0
    peaks = np.max(np.abs(mix), axis=0).reshape(-1, block).max(axis=1)
    gain = np.minimum(1.0, ceiling / np.maximum(peaks, 1e-12))
    # spread each reduction to the neighbouring blocks (look-ahead and release)
    ahead = int(0.002 * RATE / block) + 1
    release = int(0.08 * RATE / block) + 1
    spread = gain.copy()
    for k in range(1, ahead + 1):
        spread = np.minimum(spread, np.roll(gain, -k))
    for k in range(1, release + 1):
        spread = np.minimum(spread, 1.0 - (1.0 - np.roll(gain, k)) * (1.0 - k / (release + 1)))
    smooth = np.interp(np.arange(n) / block, np.arange(-1, len(spread) + 1),
                       np.concatenate(([spread[-1]], spread, [spread[0]])))
    return mix * smooth, int(np.sum(gain < 1.0))


def to_pcm16(stereo):
    return np.clip(np.round(stereo * 32767.0), -32768, 32767).astype("<i2")


def write_wav(path, pcm):
    with wave.open(path, "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(np.ascontiguousarray(pcm.T).tobytes())


def read_wav(path):
    with wave.open(path, "rb") as w:
        assert w.getnchannels() == 2 and w.getsampwidth() == 2
        rate = w.getframerate()
        data = np.frombuffer(w.readframes(w.getnframes()), "<i2").reshape(-1, 2).T
    return data, rate


def crc16(data):
    crc = 0
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


def lame_tag_offset(mp3):
    """Returns (offset of the first frame, offset of the LAME tag) or raises."""
    pos = 0
    if mp3[:3] == b"ID3":
        size = (mp3[6] << 21) | (mp3[7] << 14) | (mp3[8] << 7) | mp3[9]
        pos = 10 + size
    if not (mp3[pos] == 0xFF and (mp3[pos + 1] & 0xE0) == 0xE0):
        raise ValueError("no MPEG frame at the start")
    mpeg1 = (mp3[pos + 1] >> 3) & 3 == 3
    mono = (mp3[pos + 3] >> 6) == 3
    side = (17 if mono else 32) if mpeg1 else (9 if mono else 17)
    xing = pos + 4 + side
    if mp3[xing:xing + 4] not in (b"Info", b"Xing"):
        raise ValueError("no Info/Xing header")
    flags = struct.unpack(">I", mp3[xing + 4:xing + 8])[0]
    lame = xing + 8 + 4 * bool(flags & 1) + 4 * bool(flags & 2) + 100 * bool(flags & 4) + 4 * bool(flags & 8)
    if mp3[lame:lame + 4] != b"LAME":
        raise ValueError("no LAME tag")
    return pos, lame


def widen_gapless_trim(mp3, extra):
    """Raises the tag's encoder delay and padding by `extra` samples each."""
    mp3 = bytearray(mp3)
    frame, lame = lame_tag_offset(mp3)
    stored = struct.unpack(">H", mp3[lame + 34:lame + 36])[0]
    if crc16(mp3[frame:lame + 34]) != stored:
        raise ValueError("LAME tag checksum does not match before the change")
    b = mp3[lame + 21:lame + 24]
    delay = (b[0] << 4) | (b[1] >> 4)
    padding = ((b[1] & 0x0F) << 8) | b[2]
    delay += extra
    padding += extra
    if delay > 0xFFF or padding > 0xFFF:
        raise ValueError("delay or padding too large for the tag")
    mp3[lame + 21:lame + 24] = bytes([delay >> 4, ((delay & 0xF) << 4) | (padding >> 8), padding & 0xFF])
    mp3[lame + 34:lame + 36] = struct.pack(">H", crc16(mp3[frame:lame + 34]))
    return bytes(mp3), delay, padding


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[1])
    parser.add_argument("--out", default=os.path.join(HERE, "..", "..", "data", "Sound", "Vorlando_One_0.mp3"))
    parser.add_argument("--wav", help="also keep the rendered loop as a 16-bit WAV here")
    args = parser.parse_args()

    rng = np.random.default_rng(SEED)
    n = loop_length()
    events = arrange.arrange(rng)
    print(f"{len(events)} notes, {n} samples ({n / RATE:.1f} s)")

    buses = render_buses(events, n, rng)
    dry = np.zeros((2, n))
    send = np.zeros((2, n))
    for name, (gain, wet) in LEVELS.items():
        dry += gain * buses[name]
        send += gain * wet * buses[name]
    mix = dry + 0.35 * circular_convolve(send, reverb_ir(rng))
    mix = circular_filter(mix, synth.highpass_response(30.0, 2))
    mix -= mix.mean(axis=1, keepdims=True)

    mix *= 10 ** ((TARGET_LUFS - loudness.integrated_lufs(mix, RATE)) / 20)
    mix, limited_blocks = soft_limit(mix, PEAK_CEILING_DB)
    # the limiter took a little off the peaks: bring the level back to the target
    mix *= 10 ** ((TARGET_LUFS - loudness.integrated_lufs(mix, RATE)) / 20)
    mix, more = soft_limit(mix, PEAK_CEILING_DB)
    limited_blocks += more
    loop = to_pcm16(mix).astype(np.float64) / 32767.0
    print(f"mix: {loudness.integrated_lufs(loop, RATE):.2f} LUFS, sample peak {loudness.sample_peak_db(loop):.2f} dBFS, "
          f"true peak {loudness.true_peak_db(loop):.2f} dBTP, {limited_blocks} short blocks limited")

    with tempfile.TemporaryDirectory() as tmp:
        # The encoder's low-pass takes a little off the top: measure the decoded
        # file and encode once more with that made up.
        pcm = to_pcm16(mix)
        mp3, decoded = encode(pcm, tmp)
        shortfall = TARGET_LUFS - loudness.integrated_lufs(decoded, RATE)
        if abs(shortfall) > 0.05:
            pcm = to_pcm16(mix * 10 ** (shortfall / 20))
            mp3, decoded = encode(pcm, tmp)
        if args.wav:
            write_wav(args.wav, pcm)
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    with open(args.out, "wb") as f:
        f.write(mp3)
    print(f"wrote {args.out}: {len(mp3)} bytes")
    ok = check_decoded(decoded, pcm.astype(np.float64) / 32767.0)
    return 0 if ok else 1


def encode(pcm, tmp):
    """Encodes one period with seam context; returns the file and its gapless decoding."""
    n = pcm.shape[1]
    extended = np.concatenate((pcm[:, n - EXTRA:], pcm, pcm[:, :EXTRA]), axis=1)
    wav = os.path.join(tmp, "extended.wav")
    write_wav(wav, extended)
    raw = os.path.join(tmp, "raw.mp3")
    subprocess.run(["lame", "--quiet", "--noreplaygain", "-q", "2", "-b", str(BITRATE), "-m", "j", wav, raw], check=True)
    with open(raw, "rb") as f:
        mp3, delay, padding = widen_gapless_trim(f.read(), EXTRA)
    print(f"encoded {len(mp3)} bytes, tag delay {delay}, padding {padding}")
    path = os.path.join(tmp, "final.mp3")
    with open(path, "wb") as f:
        f.write(mp3)
    decoded_path = os.path.join(tmp, "decoded.wav")
    subprocess.run(["mpg123", "--quiet", "-w", decoded_path, path], check=True)
    decoded, rate = read_wav(decoded_path)
    if rate != RATE:
        raise ValueError(f"decoded at {rate} Hz")
    return mp3, decoded.astype(np.float64) / 32767.0


def check_decoded(decoded, loop):
    ok = True
    n = loop.shape[1]
    if decoded.shape[1] != n:
        print(f"FAIL: decoded {decoded.shape[1]} samples, expected {n}")
        return False
    error = decoded - loop
    snr = 10 * np.log10(np.sum(loop ** 2) / np.sum(error ** 2))
    steps = np.abs(np.diff(decoded, axis=1))
    seam = np.abs(decoded[:, 0] - decoded[:, -1])
    typical = np.percentile(steps, 99.9, axis=1)
    lufs = loudness.integrated_lufs(decoded, RATE)
    peak = loudness.sample_peak_db(decoded)
    clipped = int(np.sum(np.abs(decoded) >= 32767 / 32767.0))
    print(f"decoded: {n} samples, {lufs:.2f} LUFS, peak {peak:.2f} dBFS, {clipped} clipped samples, "
          f"SNR against the loop {snr:.1f} dB")
    print(f"seam step L/R {seam[0]:.5f}/{seam[1]:.5f}; 99.9th percentile of all steps {typical[0]:.5f}/{typical[1]:.5f}")
    # the error right at the seam must be no worse than anywhere else
    edge = np.sqrt(np.mean(error[:, list(range(0, 1152)) + list(range(n - 1152, n))] ** 2))
    overall = np.sqrt(np.mean(error ** 2))
    print(f"coding error at the seam {edge:.6f} rms, overall {overall:.6f} rms")
    if clipped or peak > -0.5:
        print("FAIL: peaks too high")
        ok = False
    if abs(lufs - TARGET_LUFS) > 0.5:
        print("FAIL: loudness off target")
        ok = False
    if np.any(seam > typical):
        print("FAIL: the seam jumps more than the music does")
        ok = False
    if edge > 2 * overall:
        print("FAIL: coding error at the seam")
        ok = False
    return ok


if __name__ == "__main__":
    sys.exit(main())
