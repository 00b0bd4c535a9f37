#!/usr/bin/env python3
"""Synthesises the seven sound effects of the room games as WAV files.

Usage:
    python3 tools/make_sounds.py [OUTDIR]      (default: assets/sounds next to tools/)

Writes button.wav, click.wav, collect.wav, catch.wav, drop.wav, dropfail.wav and
drag.wav: 22050 Hz, mono, 16-bit PCM, each well under half a second. Only the
Python standard library is used and the noise generator is seeded, so running the
tool again gives byte-identical files.

What each effect is, so they are told apart by ear:
    button    two quick rising beeps (880 Hz then 1320 Hz), a soft UI press
    click     a very short bright tick (2.4 kHz, fast decay)
    collect   a rising three-note chime (C6, E6, G6), something picked up
    catch     an upward chirp sweep (500 Hz -> 1400 Hz), something caught hold of
    drop      a low falling thud with a little noise, something set down
    dropfail  a two-step falling buzz (square 220 Hz, 165 Hz), a refused drop
    drag      a soft noise swoosh that swells and fades, something lifted
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def env(i, n, attack=0.005, release=0.05):
    """Linear attack, exponential-ish release envelope for sample i of n."""
    t = i / RATE
    total = n / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, (total - t) / release) if release > 0 else 1.0
    return max(0.0, a * r)


def tone(freq, ms, shape="sine", vol=0.6, attack=0.004, release=0.04, sweep_to=None):
    n = int(RATE * ms / 1000)
    out = []
    phase = 0.0
    for i in range(n):
        f = freq if sweep_to is None else freq + (sweep_to - freq) * i / n
        phase += 2 * math.pi * f / RATE
        if shape == "sine":
            v = math.sin(phase)
        elif shape == "square":
            v = 1.0 if math.sin(phase) >= 0 else -1.0
            v *= 0.5
        else:
            raise ValueError(shape)
        out.append(v * vol * env(i, n, attack, release))
    return out


def decay(samples, rate_per_s):
    return [v * math.exp(-rate_per_s * i / RATE) for i, v in enumerate(samples)]


def silence(ms):
    return [0.0] * int(RATE * ms / 1000)


def mix(a, b):
    n = max(len(a), len(b))
    return [(a[i] if i < len(a) else 0.0) + (b[i] if i < len(b) else 0.0) for i in range(n)]


def noise(ms, seed, vol=0.4, smooth=0.0):
    rnd = random.Random(seed)
    n = int(RATE * ms / 1000)
    out, last = [], 0.0
    for _ in range(n):
        v = rnd.uniform(-1, 1)
        last = smooth * last + (1 - smooth) * v  # one-pole low-pass
        out.append(last * vol)
    return out


def button():
    return tone(880, 45, vol=0.5) + silence(10) + tone(1320, 55, vol=0.5)


def click():
    return decay(tone(2400, 35, vol=0.7, attack=0.001, release=0.01), 120)


def collect():
    notes = [1047, 1319, 1568]
    out = []
    for k, f in enumerate(notes):
        last = k == len(notes) - 1
        out += decay(tone(f, 160 if last else 70, vol=0.45, release=0.1 if last else 0.02), 12)
    return out


def catch():
    return tone(500, 150, vol=0.55, sweep_to=1400, release=0.03)


def drop():
    body = decay(tone(180, 160, vol=0.8, attack=0.002, release=0.05, sweep_to=70), 18)
    thump = decay(noise(60, seed=7, vol=0.35, smooth=0.6), 60)
    return mix(body, thump)


def dropfail():
    return tone(220, 120, "square", vol=0.5) + silence(20) + tone(165, 170, "square", vol=0.5, release=0.08)


def drag():
    n = int(RATE * 0.22)
    raw = noise(220, seed=11, vol=0.5, smooth=0.85)
    return [v * math.sin(math.pi * i / n) for i, v in enumerate(raw)]


EFFECTS = {
    "button": button,
    "click": click,
    "collect": collect,
    "catch": catch,
    "drop": drop,
    "dropfail": dropfail,
    "drag": drag,
}


def write_wav(path, samples):
    peak = max(1e-9, max(abs(v) for v in samples))
    scale = min(1.0, 0.9 / peak)
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v * scale)) * 32767)) for v in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    outdir = argv[1] if len(argv) > 1 else os.path.join(here, "..", "assets", "sounds")
    os.makedirs(outdir, exist_ok=True)
    for name, make in EFFECTS.items():
        samples = make()
        path = os.path.join(outdir, name + ".wav")
        write_wav(path, samples)
        print("%-9s %4d ms  %s" % (name, len(samples) * 1000 // RATE, os.path.normpath(path)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
