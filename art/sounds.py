"""Synthesised sound effects and looping tunes, encoded to MP3 with lame (mono, 56 kbit/s)."""

import os
import subprocess
import tempfile
import wave

import numpy as np

RATE = 22050
# The lowest constant rate whose 22.05 kHz frames are big enough for LAME's "Info" tag. The tag
# records the encoder delay and the padding of the last frame, so the decoder (mpg123 under SDL_mixer,
# the browsers) drops them: without it every tune starts with ~14 ms of fade-in and ends with
# 40-80 ms of silence, a dip at every turn of the loop.
BITRATE_KBPS = 56
# Effects end with a fade this long (at most half the effect) so none stops at full level with a click.
EFFECT_FADE_S = 0.06


def t_axis(dur):
    return np.arange(int(dur * RATE)) / RATE


def midi_hz(m):
    return 440.0 * 2 ** ((m - 69) / 12.0)


def env(n, attack=0.005, release=0.05):
    e = np.ones(n)
    a, r = max(1, int(attack * RATE)), max(1, int(release * RATE))
    e[:a] = np.linspace(0, 1, a)
    e[-r:] *= np.linspace(1, 0, r)
    return e


def pluck(freq, dur, bright=1.0, decay=3.0):
    """A plucked string: harmonics that die away faster the higher they are."""
    t = t_axis(dur)
    out = np.zeros_like(t)
    for k in range(1, 7):
        out += np.sin(2 * np.pi * freq * k * t) * np.exp(-t * decay * (1 + (k - 1) * 0.8)) * (bright ** (k - 1)) / k
    return out * env(len(t), 0.003, 0.03)


def bell(freq, dur, decay=2.5):
    t = t_axis(dur)
    out = np.sin(2 * np.pi * freq * t) + 0.45 * np.sin(2 * np.pi * freq * 2.76 * t) * np.exp(-t * 4) + \
        0.25 * np.sin(2 * np.pi * freq * 5.4 * t) * np.exp(-t * 8)
    return out * np.exp(-t * decay) * env(len(t), 0.002, 0.03)


def soft(freq, dur, shape="tri"):
    t = t_axis(dur)
    phase = (freq * t) % 1.0
    if shape == "tri":
        w = 4 * np.abs(phase - 0.5) - 1
    elif shape == "square":
        w = np.where(phase < 0.5, 0.6, -0.6)
    else:
        w = np.sin(2 * np.pi * phase)
    return w * env(len(t), 0.01, min(0.08, dur / 3))


def noise(dur, seed):
    return np.random.default_rng(seed).uniform(-1, 1, int(dur * RATE))


def lowpass(x, k):
    """One-pole low-pass; k in (0, 1], smaller is darker."""
    y = np.empty_like(x)
    acc = 0.0
    for i, v in enumerate(x):
        acc += k * (v - acc)
        y[i] = acc
    return y


def sweep(f0, f1, dur, shape="sine"):
    t = t_axis(dur)
    f = np.linspace(f0, f1, len(t))
    phase = np.cumsum(f) / RATE
    w = np.sin(2 * np.pi * phase) if shape == "sine" else 4 * np.abs(phase % 1 - 0.5) - 1
    return w * env(len(t), 0.004, 0.03)


def place(buf, sig, at, wrap=False):
    i = int(at * RATE)
    n = len(sig)
    if wrap:
        idx = (np.arange(n) + i) % len(buf)
        np.add.at(buf, idx, sig)
        return
    end = min(len(buf), i + n)
    if end > i:
        buf[i:end] += sig[:end - i]


# ---- effects --------------------------------------------------------------------------------------

def fx_click():
    return pluck(1320, 0.07, 0.4, 40) * 0.8


def fx_cast():
    swish = lowpass(noise(0.35, 1), 0.25) * np.sin(np.linspace(0, np.pi, int(0.35 * RATE)))
    buf = np.zeros(int(0.7 * RATE))
    place(buf, swish * 1.2, 0)
    place(buf, sweep(600, 180, 0.12) * 0.6, 0.38)
    place(buf, lowpass(noise(0.25, 2), 0.15) * np.exp(-t_axis(0.25) * 12) * 1.5, 0.40)
    return buf


def fx_catch():
    buf = np.zeros(int(0.35 * RATE))
    for i, m in enumerate((76, 81, 88)):
        place(buf, pluck(midi_hz(m), 0.2, 0.6, 10) * 0.6, i * 0.05)
    return buf


def fx_coin():
    buf = np.zeros(int(0.5 * RATE))
    place(buf, bell(midi_hz(83), 0.15, 12) * 0.5, 0)
    place(buf, bell(midi_hz(88), 0.4, 6) * 0.6, 0.07)
    return buf


def fx_ending():
    buf = np.zeros(int(3.0 * RATE))
    for i, m in enumerate((60, 64, 67, 72, 76, 79, 84)):
        place(buf, bell(midi_hz(m), 1.6, 2.2) * 0.35, i * 0.12)
    for m in (60, 64, 67):
        place(buf, soft(midi_hz(m), 2.2, "sine") * np.exp(-t_axis(2.2) * 1.2) * 0.25, 0.9)
    return buf


def fx_story(n):
    if n == 1:  # surprise
        return sweep(400, 1200, 0.18, "tri") * 0.6
    if n == 2:  # sparkle / happy
        buf = np.zeros(int(0.8 * RATE))
        for i, m in enumerate((84, 88, 91, 96, 91, 96)):
            place(buf, bell(midi_hz(m), 0.3, 10) * 0.35, i * 0.06)
        return buf
    if n == 3:  # sad
        buf = np.zeros(int(1.0 * RATE))
        for i, m in enumerate((67, 63, 60)):
            place(buf, soft(midi_hz(m), 0.35, "tri") * 0.4, i * 0.25)
        return buf
    if n == 4:  # knock
        buf = np.zeros(int(0.5 * RATE))
        for i in range(2):
            place(buf, lowpass(noise(0.06, 10 + i), 0.3) * np.exp(-t_axis(0.06) * 60) * 2.5, i * 0.16)
            place(buf, sweep(180, 90, 0.06) * 0.8, i * 0.16)
        return buf
    if n == 5:  # splash / wave
        d = 1.2
        x = lowpass(noise(d, 5), 0.2) * np.sin(np.linspace(0, np.pi, int(d * RATE))) ** 2
        return x * 1.5
    if n == 6:  # pop
        return sweep(300, 900, 0.08) * np.exp(-t_axis(0.08) * 20) * 0.8
    if n == 7:  # bouncy laugh
        buf = np.zeros(int(0.7 * RATE))
        for i, m in enumerate((79, 76, 79, 76)):
            place(buf, sweep(midi_hz(m), midi_hz(m + 3), 0.1, "tri") * 0.4, i * 0.14)
        return buf
    if n == 8:  # chime
        return bell(midi_hz(86), 1.2, 2.5) * 0.5
    # rumble
    d = 1.4
    return lowpass(noise(d, 9), 0.04) * np.exp(-t_axis(d) * 2.0) * 5.0


# ---- tunes ----------------------------------------------------------------------------------------

# (tempo, key root, melody instrument, bass shape, chords as scale degrees per bar, melody)
# melody: list of (scale step or None, beats); steps index the major-pentatonic-friendly major scale.
MAJOR = [0, 2, 4, 5, 7, 9, 11]
MINOR = [0, 2, 3, 5, 7, 8, 10]
TUNES = {
    "top": dict(tempo=104, root=60, scale=MAJOR, lead="pluck", chords=[0, 5, 3, 4, 0, 5, 3, 4],
                melody=[(4, 1), (2, 0.5), (4, 0.5), (5, 1), (4, 1), (7, 1.5), (5, 0.5), (4, 1), (2, 1),
                        (3, 1), (5, 0.5), (3, 0.5), (2, 1), (1, 1), (2, 1.5), (4, 0.5), (1, 2),
                        (4, 1), (2, 0.5), (4, 0.5), (5, 1), (7, 1), (8, 1.5), (7, 0.5), (5, 1), (4, 1),
                        (3, 1), (2, 0.5), (3, 0.5), (4, 1), (1, 1), (0, 2), (1, 0.5), (2, 0.5), (3, 1)]),
    1: dict(tempo=88, root=65, scale=MAJOR, lead="bell", chords=[0, 3, 5, 4, 0, 3, 4, 0],
            melody=[(2, 1.5), (1, 0.5), (2, 1), (4, 1), (5, 2), (4, 2), (2, 1.5), (4, 0.5), (3, 1), (2, 1),
                    (1, 4), (2, 1.5), (1, 0.5), (2, 1), (4, 1), (5, 1), (7, 1), (5, 2), (4, 1), (3, 1),
                    (2, 1), (1, 1), (0, 2), (4, 1), (3, 1)]),
    2: dict(tempo=126, root=67, scale=MAJOR, lead="pluck", chords=[0, 4, 5, 3, 0, 4, 3, 4],
            melody=[(0, 0.5), (2, 0.5), (4, 1), (4, 0.5), (5, 0.5), (4, 1), (2, 1), (1, 0.5), (2, 0.5),
                    (4, 2), (5, 0.5), (4, 0.5), (2, 1), (0, 1), (1, 1), (2, 0.5), (1, 0.5), (0, 2),
                    (4, 0.5), (5, 0.5), (7, 1), (5, 1), (4, 1), (2, 1), (4, 1), (5, 1), (4, 2),
                    (2, 1), (1, 1), (0, 2), (1, 0.5), (2, 0.5), (4, 1), (2, 1), (1, 1)]),
    3: dict(tempo=80, root=63, scale=MAJOR, lead="soft", chords=[0, 5, 3, 4, 0, 5, 1, 4],
            melody=[(4, 2), (3, 1), (2, 1), (1, 2), (2, 2), (4, 1.5), (5, 0.5), (4, 1), (2, 1), (1, 4),
                    (2, 2), (3, 1), (4, 1), (5, 2), (4, 2), (2, 1), (1, 1), (2, 1), (1, 1), (0, 2), (2, 1), (3, 1)]),
    4: dict(tempo=112, root=62, scale=MINOR, lead="pluck", chords=[0, 6, 5, 4, 0, 6, 3, 4],
            melody=[(0, 0.5), (None, 0.5), (2, 0.5), (3, 0.5), (4, 1), (None, 1), (3, 0.5), (2, 0.5),
                    (1, 1), (0, 1), (None, 2), (4, 0.5), (5, 0.5), (6, 1), (4, 1), (3, 1), (2, 1),
                    (1, 1), (2, 1), (0, 0.5), (None, 0.5), (2, 0.5), (3, 0.5), (4, 1), (7, 1), (6, 0.5),
                    (5, 0.5), (4, 1), (3, 1), (1, 1), (0, 1.5), (2, 0.5), (4, 1), (3, 0.5),
                    (2, 0.5), (1, 1), (2, 1), (3, 0.5), (2, 0.5), (1, 1)]),
    5: dict(tempo=116, root=69, scale=MINOR, lead="square", chords=[0, 5, 2, 6, 0, 5, 3, 4],
            melody=[(0, 0.5), (4, 0.5), (7, 0.5), (4, 0.5), (2, 1), (4, 1), (3, 0.5), (2, 0.5), (0, 1),
                    (4, 2), (5, 0.5), (4, 0.5), (2, 0.5), (4, 0.5), (6, 1), (5, 1), (4, 2), (2, 2),
                    (0, 0.5), (4, 0.5), (7, 0.5), (4, 0.5), (2, 1), (4, 1), (5, 1), (4, 1), (2, 1),
                    (1, 1), (0, 1), (4, 1), (2, 1), (4, 1), (5, 1), (4, 1), (2, 1), (1, 1)]),
}


def scale_midi(tune, step):
    sc = tune["scale"]
    octave, i = divmod(step, len(sc))
    return tune["root"] + 12 * octave + sc[i]


def lead_voice(tune, freq, dur):
    kind = tune["lead"]
    if kind == "pluck":
        return pluck(freq, dur + 0.25, 0.7, 3.5) * 0.5
    if kind == "bell":
        return bell(freq, dur + 0.4, 2.0) * 0.4
    if kind == "square":
        return soft(freq, dur * 0.8 + 0.05, "square") * 0.22
    return soft(freq, dur + 0.05, "tri") * 0.35


def tune_signal(tune):
    spb = 60.0 / tune["tempo"]
    bars = len(tune["chords"])
    total = bars * 4 * spb
    buf = np.zeros(int(total * RATE))
    at = 0.0
    for step, beats in tune["melody"]:
        if step is not None and at < total:
            place(buf, lead_voice(tune, midi_hz(scale_midi(tune, step) + 12), beats * spb), at, wrap=True)
        at += beats * spb
    for b, degree in enumerate(tune["chords"]):
        root = scale_midi(tune, degree) - 12
        start = b * 4 * spb
        for beat in range(4):
            bass_note = root - 12 if beat % 2 == 0 else root - 5
            place(buf, soft(midi_hz(bass_note), spb + 0.05, "sine") * 0.35, start + beat * spb, wrap=True)
        for k, off in enumerate((0, 2, 4)):
            m = scale_midi(tune, degree + off)
            for beat in (1, 3):
                place(buf, pluck(midi_hz(m), spb * 0.8, 0.5, 6) * 0.12, start + beat * spb + k * 0.012,
                      wrap=True)
        for beat in range(8):
            tick = noise(0.03, b * 8 + beat) * np.exp(-t_axis(0.03) * 150) * (0.12 if beat % 2 else 0.06)
            place(buf, tick, start + beat * spb / 2, wrap=True)
    return buf


def signal(kind, params):
    if kind == "click":
        return fx_click()
    if kind == "cast":
        return fx_cast()
    if kind == "catch":
        return fx_catch()
    if kind == "coin":
        return fx_coin()
    if kind == "ending":
        return fx_ending()
    if kind == "story_se":
        return fx_story(((params["number"] - 1) % 9) + 1)
    tune = params["tune"]
    if tune != "top":
        tune = ((int(tune) - 1) % 5) + 1
    return tune_signal(TUNES[tune])


def fade_out(x, seconds=EFFECT_FADE_S):
    """A smooth fade (flat start, steep middle, long quiet tail) over the end of x."""
    n = min(len(x) // 2, int(seconds * RATE))
    if n:
        x = x.copy()
        x[-n:] *= np.cos(np.linspace(0, np.pi / 2, n)) ** 4
    return x


def write_mp3(kind, params, path):
    x = signal(kind, params)
    if kind != "tune":
        x = fade_out(x)
    peak = float(np.max(np.abs(x))) or 1.0
    pcm = (x / peak * 0.8 * 32767).astype("<i2")
    fd, wav = tempfile.mkstemp(suffix=".wav", dir=os.path.dirname(path))
    os.close(fd)
    try:
        with wave.open(wav, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(pcm.tobytes())
        tmp = path + ".tmp"
        subprocess.run(["lame", "--quiet", "-m", "m", "-b", str(BITRATE_KBPS), "--noreplaygain", wav, tmp], check=True)
        os.replace(tmp, path)
    finally:
        os.remove(wav)
