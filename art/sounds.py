"""The pack's music and sound effects.

Tunes are composed here as scores (seeded, so every run writes the same notes), written as MIDI and
played by FluidSynth through the General MIDI sound font Debian ships (fluid-soundfont-gm). Some
effects are scores too (bells, marimba, music box); the noisy ones (a cast, a splash, a knock, a
rumble) are synthesised here. Everything is encoded by lame: stereo, 44.1 kHz, 160 kbit/s.

Loops. A tune's score is played twice over; the second pass is the loop, so the notes that ring
past the end and the reverb's tail are already in its first seconds, exactly as they are when the
loop comes round. Its cut is put where the level changes least, just before the first downbeat.
MP3 frames cannot start or end a stream cleanly (the encoder sees silence beyond the ends), so the
encoder gets a second of the loop's tail before it and a frame of its head after it, and the LAME tag
(the encoder delay and padding a gapless decoder drops) is widened to cover both: a decoder that
honours the tag plays exactly the loop, and the game trims the same span itself when its decoder
does not (see MixerAudio).

Loudness. Music is set to LOUDNESS_LUFS integrated (EBU R128 / ITU-R BS.1770), effects to the same
value as their loudest momentary (400 ms) loudness, so a coin heard over the pier music stands just
above it and no effect jumps out.
"""

import math
import os
import random
import struct
import subprocess
import tempfile
import wave

import numpy as np

RATE = 44100
BITRATE_KBPS = 160
SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
LOUDNESS_LUFS = -18.0
PEAK_CEILING = 10 ** (-1.0 / 20)  # -1 dBFS: room for the encoder's overshoot
# Effects end with a fade this long (at most half the effect) so none stops at full level.
EFFECT_FADE_S = 0.06
# A tune repeats no sooner than this.
LOOP_AT_LEAST_S = 46.0

# FluidSynth starts notes on 64-sample blocks; with 441 ticks a quarter note at 640000 us a quarter,
# one MIDI tick is exactly one block, so every pass of a loop lands on the same samples.
TICK_SAMPLES = 64
PPQ = 441
USPQ = 640000
LAME_DECODER_DELAY = 529  # samples every MP3 decoder lags behind the encoder's input
PREROLL = 2 * 1152  # samples of the loop's tail the encoder sees first
POSTROLL = 1152


# ---- MIDI ------------------------------------------------------------------------------------------

def _tick(seconds):
    return int(round(seconds * RATE / TICK_SAMPLES))


def _varlen(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


class Score:
    """Notes in seconds on 16 MIDI channels (channel 9 is the drum kit)."""

    def __init__(self):
        self.events = []  # (tick, order, bytes): at the same tick note-offs go before note-ons

    def voice(self, ch, program, volume=100, pan=64, reverb=40, chorus=0):
        for cc, v in ((7, volume), (10, pan), (91, reverb), (93, chorus), (11, 127)):
            self.events.append((0, 0, bytes([0xB0 | ch, cc, v])))
        if ch != 9:
            self.events.append((0, 1, bytes([0xC0 | ch, program])))

    def note(self, ch, pitch, start, dur, vel):
        if not 0 <= pitch <= 127 or dur <= 0:
            return
        on, off = _tick(start), max(_tick(start) + 1, _tick(start + dur))
        vel = max(1, min(127, int(vel)))
        self.events.append((on, 3, bytes([0x90 | ch, pitch, vel])))
        self.events.append((off, 2, bytes([0x80 | ch, pitch, 0])))

    def write(self, path, end):
        events = sorted(self.events, key=lambda e: (e[0], e[1]))
        track, now = bytearray(), 0
        track += _varlen(0) + b"\xff\x51\x03" + USPQ.to_bytes(3, "big")
        for tick, _, data in events:
            track += _varlen(tick - now) + data
            now = tick
        track += _varlen(max(0, _tick(end) - now)) + b"\xff\x2f\x00"
        with open(path, "wb") as f:
            f.write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, PPQ))
            f.write(b"MTrk" + struct.pack(">I", len(track)) + bytes(track))


def render(score, seconds, gain=0.5):
    """The score played by FluidSynth: float samples, shape (n, 2), n = seconds at RATE."""
    with tempfile.TemporaryDirectory() as tmp:
        mid, wav = os.path.join(tmp, "score.mid"), os.path.join(tmp, "out.wav")
        score.write(mid, seconds)
        subprocess.run(["fluidsynth", "-n", "-i", "-q", "-g", str(gain), "-r", str(RATE), "-O", "float",
                        "-T", "wav", "-F", wav, SOUNDFONT, mid], check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        from scipy.io import wavfile
        import warnings
        with warnings.catch_warnings():
            warnings.simplefilter("ignore")  # FluidSynth adds a chunk scipy does not read
            _, data = wavfile.read(wav)
    x = np.asarray(data, dtype=np.float64).reshape(len(data), -1)
    if x.shape[1] == 1:
        x = np.repeat(x, 2, axis=1)
    n = int(round(seconds * RATE))
    if len(x) < n:
        x = np.vstack([x, np.zeros((n - len(x), 2))])
    return x[:n]


# ---- loudness (ITU-R BS.1770) -------------------------------------------------------------------

def _biquad_k_weighting():
    """The two K-weighting filters for RATE: a high shelf (+4 dB above ~1.7 kHz) and a high pass."""
    out = []
    for kind, fc, q, gain in (("shelf", 1681.974450955533, 0.7071752369554196, 3.999843853973347),
                              ("high", 38.13547087602444, 0.5003270373238773, 0.0)):
        w0 = 2 * math.pi * fc / RATE
        alpha, cw = math.sin(w0) / (2 * q), math.cos(w0)
        if kind == "shelf":
            a = 10 ** (gain / 40)
            sa = 2 * math.sqrt(a) * alpha
            b = [a * ((a + 1) + (a - 1) * cw + sa), -2 * a * ((a - 1) + (a + 1) * cw),
                 a * ((a + 1) + (a - 1) * cw - sa)]
            den = [(a + 1) - (a - 1) * cw + sa, 2 * ((a - 1) - (a + 1) * cw), (a + 1) - (a - 1) * cw - sa]
        else:
            b = [(1 + cw) / 2, -(1 + cw), (1 + cw) / 2]
            den = [1 + alpha, -2 * cw, 1 - alpha]
        out.append((np.array(b) / den[0], np.array(den) / den[0]))
    return out


def _block_powers(x, block_s=0.4, step_s=0.1):
    from scipy.signal import lfilter
    y = x
    for b, a in _biquad_k_weighting():
        y = lfilter(b, a, y, axis=0)
    n, step = int(block_s * RATE), int(step_s * RATE)
    if len(y) < n:
        y = np.vstack([y, np.zeros((n - len(y), y.shape[1]))])
    sq = np.concatenate([np.zeros((1, y.shape[1])), np.cumsum(y * y, axis=0)])
    starts = np.arange(0, len(y) - n + 1, step)
    return ((sq[starts + n] - sq[starts]) / n).sum(axis=1)


def _lufs(power):
    return -0.691 + 10 * np.log10(np.maximum(power, 1e-20))


def integrated_loudness(x):
    p = _block_powers(x)
    p = p[_lufs(p) > -70]
    if len(p) == 0:
        return -70.0
    rel = _lufs(p.mean()) - 10
    p = p[_lufs(p) > rel]
    return float(_lufs(p.mean()))


def max_momentary_loudness(x):
    return float(_lufs(_block_powers(x)).max())


# ---- harmony and melody ----------------------------------------------------------------------------

MAJOR = [0, 2, 4, 5, 7, 9, 11]
MINOR = [0, 2, 3, 5, 7, 8, 10]
DORIAN = [0, 2, 3, 5, 7, 9, 10]


class Key:
    def __init__(self, root, mode):
        self.root, self.mode = root, mode

    def pitch(self, step):
        """MIDI pitch of a scale step (0 = the root at `root`, 7 = an octave up)."""
        octave, i = divmod(step, 7)
        return self.root + 12 * octave + self.mode[i]

    def chord_steps(self, degree, seventh=False):
        return [degree, degree + 2, degree + 4] + ([degree + 6] if seventh else [])


def bar_rhythms(meter):
    if meter == 3:
        return [[1, 1, 1], [2, 1], [1.5, 0.5, 1], [1, 0.5, 0.5, 1], [0.5, 0.5, 1, 1], [2, 0.5, 0.5]]
    return [[1, 1, 1, 1], [1.5, 0.5, 1, 1], [0.5, 0.5, 1, 2], [2, 1, 1], [1, 0.5, 0.5, 2], [1, 1, 2],
            [0.5, 0.5, 0.5, 0.5, 1, 1], [1.5, 0.5, 2], [1, 1, 0.5, 0.5, 1]]


def phrase_end_rhythms(meter):
    return [[3]] if meter == 3 else [[2, 2], [3, 1], [1, 3], [4]]


def nearest(steps, target):
    return min(steps, key=lambda s: (abs(s - target), s))


def compose_phrase(rng, key, chords, meter, lo, hi, start_step, end_on, pickup=True):
    """One phrase (len(chords) bars): [(step, start beat, beats)]. Strong beats take chord tones
    near the line, the others move by step; the contour climbs to the middle and settles on end_on."""
    notes, step = [], start_step
    bars = len(chords)
    for b, degree in enumerate(chords):
        last = b == bars - 1
        rhythm = rng.choice(phrase_end_rhythms(meter) if last else bar_rhythms(meter))
        beat = 0.0
        tones = [s + 7 * o for s in key.chord_steps(degree) for o in (-1, 0, 1, 2)]
        tones = [t for t in tones if lo <= t <= hi]
        arc = (b + 0.5) / bars
        aim = lo + (hi - lo) * (0.45 + 0.35 * math.sin(math.pi * arc))
        for i, dur in enumerate(rhythm):
            strong = beat == 0 or (meter == 4 and beat == 2)
            if last and i == len(rhythm) - 1:
                step = nearest([t for t in tones if t % 7 == end_on % 7] or tones, step)
            elif strong:
                pull = step + (1 if aim > step else -1) * rng.choice([0, 1, 2])
                step = nearest(tones, pull)
            else:
                move = rng.choice([-2, -1, -1, 1, 1, 2]) if aim == step else \
                    (1 if aim > step else -1) * rng.choice([1, 1, 2, -1])
                step = max(lo, min(hi, step + move))
            notes.append((step, b * meter + beat, dur))
            beat += dur
    return notes


class Tune:
    """A looping tune: its key, tempo, meter, chord plan (one degree a bar), instruments and style."""

    def __init__(self, seed, tempo, meter, key, chords, form, lead, accomp, bass, pad=None,
                 drums=None, counter=None, lead_range=(7, 15), swing=0.0, accomp_style="arp"):
        self.seed, self.tempo, self.meter, self.key = seed, tempo, meter, key
        self.chords, self.form = chords, form
        self.lead, self.accomp, self.bass, self.pad = lead, accomp, bass, pad
        self.drums, self.counter, self.lead_range = drums, counter, lead_range
        self.swing, self.accomp_style = swing, accomp_style

    @property
    def beat_s(self):
        return 60.0 / self.tempo

    @property
    def bars(self):
        return len(self.chords)

    @property
    def seconds(self):
        return self.bars * self.meter * self.beat_s


def melody(tune):
    """The whole melody from the form (one letter a four-bar phrase; a repeated letter repeats the
    phrase with a new answer in its second half)."""
    rng = random.Random(tune.seed)
    lo, hi = tune.lead_range
    made, notes, step = {}, [], (lo + hi) // 2
    for p, label in enumerate(tune.form):
        chords = tune.chords[4 * p: 4 * p + 4]
        last = p == len(tune.form) - 1
        end_on = 1 if last or p % 2 == 0 else 0  # open phrases end on the second, closed on the root
        if label in made:
            first = [n for n in made[label] if n[1] < 2 * tune.meter]
            tail = compose_phrase(rng, tune.key, chords[2:], tune.meter, lo, hi, first[-1][0], end_on)
            phrase = first + [(s, b + 2 * tune.meter, d) for s, b, d in tail]
        else:
            phrase = compose_phrase(rng, tune.key, chords, tune.meter, lo, hi, step, end_on)
            made[label] = phrase
        step = phrase[-1][0]
        notes += [(s, b + 4 * p * tune.meter, d, p) for s, b, d in phrase]
    return notes


def score_pass(score, tune, at, channels):
    """One pass of the tune into score, starting at `at` seconds."""
    spb, m, key = tune.beat_s, tune.meter, tune.key
    rng = random.Random(tune.seed * 31 + 7)

    def t(beat):
        whole, frac = divmod(beat, 1.0)
        if tune.swing and abs(frac - 0.5) < 1e-6:
            frac += tune.swing
        return at + (whole + frac) * spb

    cycle_end = at + tune.seconds
    # lead (its answer phrases an octave lower on the counter voice when there is one)
    for step, beat, dur, phrase in melody(tune):
        ch = channels["lead"] if tune.counter is None or phrase % 4 != 2 else channels["counter"]
        shift = 0 if ch == channels["lead"] else -12
        accent = 96 if beat % m == 0 else 84
        start = t(beat)
        end = min(cycle_end, start + dur * spb * 0.95)
        score.note(ch, key.pitch(step) + shift, start, end - start, accent + rng.randint(-6, 6))
    for b, degree in enumerate(tune.chords):
        bar = b * m
        root = key.pitch(degree) - 12
        while root > key.root - 5:
            root -= 12
        tones = [key.pitch(s) for s in key.chord_steps(degree, seventh=(b % 4 == 3))]
        # bass
        if m == 3:
            score.note(channels["bass"], root, t(bar), 2.6 * spb, 88)
        else:
            score.note(channels["bass"], root, t(bar), 1.8 * spb, 90)
            fifth = root + 7 if b % 2 == 0 else root + 12
            score.note(channels["bass"], fifth, t(bar + 2), 1.4 * spb, 78)
            if b % 4 == 3:
                score.note(channels["bass"], root + (5 if degree != 4 else 4), t(bar + 3.5), 0.45 * spb, 70)
        # accompaniment
        if tune.accomp_style == "arp":
            order = [0, 1, 2, 1] if m == 4 else [0, 1, 2]
            per_beat = 2
            for i in range(m * per_beat):
                tone = tones[order[i % len(order)]] + (12 if i >= m else 0) - 12
                score.note(channels["accomp"], tone, t(bar + i / per_beat), 1.6 * spb, 62 + (8 if i == 0 else 0))
        elif tune.accomp_style == "waltz":
            for beat in (1, 2):
                for k, tone in enumerate(tones[:3]):
                    score.note(channels["accomp"], tone - 12, t(bar + beat) + k * 0.008, 0.7 * spb, 56)
        elif tune.accomp_style == "stab":
            for beat in ((0.5, 1.5, 2.5, 3.5) if m == 4 else (1, 2)):
                for k, tone in enumerate(tones[:3]):
                    score.note(channels["accomp"], tone - 12, t(bar + beat), 0.35 * spb, 60)
        else:  # strum: chords on 1 and 3, spread like a hand across strings
            for beat in ((0, 2) if m == 4 else (0,)):
                for k, tone in enumerate(sorted(tones[:3] + [tones[0] + 12])):
                    score.note(channels["accomp"], tone - 12, t(bar + beat) + k * 0.018, 1.8 * spb, 58)
        if tune.pad is not None:
            for tone in tones[:3]:
                score.note(channels["pad"], tone - 12, t(bar), m * spb * 0.98, 46)
        # light percussion on the drum channel
        if tune.drums:
            kick, tick, tick_vel = tune.drums
            for i in range(m * 2):
                score.note(9, tick, t(bar + i / 2), 0.1, tick_vel + (10 if i % 2 == 0 else 0) + rng.randint(-4, 4))
            if kick:
                score.note(9, kick, t(bar), 0.2, 70)
                if m == 4:
                    score.note(9, kick, t(bar + 2), 0.2, 58)


def tune_score(tune, passes):
    score = Score()
    channels = {"lead": 0, "accomp": 1, "bass": 2, "pad": 3, "counter": 4}
    for name, ch in channels.items():
        spec = getattr(tune, name)
        if spec is not None:
            program, volume, pan = spec
            score.voice(ch, program, volume, pan, reverb=56, chorus=16 if name == "pad" else 0)
    if tune.drums:
        score.voice(9, 0, 70, 64, reverb=30)
    for k in range(passes):
        score_pass(score, tune, k * tune.seconds, channels)
    return score


def bars_for(tempo, meter, phrase_bars=4):
    bar_s = meter * 60.0 / tempo
    bars = int(math.ceil(LOOP_AT_LEAST_S / bar_s))
    return int(math.ceil(bars / phrase_bars) * phrase_bars)


def plan(pattern, bars):
    return (pattern * (bars // len(pattern) + 1))[:bars - 1] + [4]


# GM programs (0-based): 0 piano, 8 celesta, 10 music box, 11 vibraphone, 12 marimba, 24 nylon
# guitar, 25 steel guitar, 32 acoustic bass, 33 finger bass, 42 cello, 45 pizzicato, 46 harp,
# 48 strings, 68 oboe, 70 bassoon, 71 clarinet, 73 flute, 75 pan flute, 89 warm pad.
def _tunes():
    tunes = {}
    # the pier by day: an easy breeze, nylon guitar under a flute
    b = bars_for(96, 4)
    tunes["top"] = Tune(11, 96, 4, Key(62, MAJOR), plan([0, 5, 3, 4, 0, 2, 3, 4, 5, 3, 0, 4, 3, 4, 0, 0], b),
                        "AABA" * (b // 16) + "A" * (b % 16 // 4),
                        lead=(73, 92, 70), accomp=(24, 90, 52), bass=(32, 96, 64), pad=(48, 40, 80),
                        drums=(0, 70, 34), counter=(75, 80, 76))
    # the first character, also the story top: a storybook waltz on celesta over pizzicato
    b = bars_for(120, 3)
    tunes[1] = Tune(23, 120, 3, Key(65, MAJOR), plan([0, 3, 4, 0, 5, 1, 4, 0], b), "ABAC" * (b // 16),
                    lead=(8, 104, 60), accomp=(45, 86, 72), bass=(42, 80, 58), pad=(48, 44, 64),
                    counter=(71, 78, 70), accomp_style="waltz", lead_range=(7, 16))
    # the second: bright and bouncy marimba with a light swing
    b = bars_for(118, 4)
    tunes[2] = Tune(37, 118, 4, Key(67, MAJOR), plan([0, 4, 5, 3, 0, 4, 3, 4], b), "AABA" * (b // 16) + "C" * (b % 16 // 4),
                    lead=(12, 106, 58), accomp=(25, 76, 74), bass=(33, 92, 64), drums=(36, 42, 30),
                    counter=(11, 90, 66), swing=0.08, accomp_style="strum")
    # the third: tender, piano and cello
    b = bars_for(76, 4)
    tunes[3] = Tune(41, 76, 4, Key(63, MAJOR), plan([0, 5, 3, 4, 0, 2, 5, 4, 3, 4, 0, 5, 1, 4, 0, 4], b),
                    "ABAC" * (b // 16) + "A" * (b % 16 // 4),
                    lead=(0, 100, 60), accomp=(0, 78, 68), bass=(42, 76, 56), pad=(48, 38, 64),
                    counter=(42, 84, 52), lead_range=(7, 14))
    # the fourth: a mysterious one, harp and oboe in dorian
    b = bars_for(92, 4)
    tunes[4] = Tune(53, 92, 4, Key(62, DORIAN), plan([0, 6, 3, 0, 0, 6, 2, 4], b), "ABAB" * (b // 16) + "C" * (b % 16 // 4),
                    lead=(68, 96, 60), accomp=(46, 92, 70), bass=(32, 90, 64), pad=(89, 48, 64),
                    counter=(73, 78, 72))
    # the fifth: mischievous clarinet and bassoon over pizzicato stabs
    b = bars_for(112, 4)
    tunes[5] = Tune(67, 112, 4, Key(69, MINOR), plan([0, 3, 6, 2, 0, 5, 3, 4], b), "AABA" * (b // 16) + "C" * (b % 16 // 4),
                    lead=(71, 100, 56), accomp=(45, 88, 76), bass=(70, 92, 60), drums=(0, 76, 40),
                    counter=(70, 84, 64), accomp_style="stab", swing=0.12)
    return tunes


TUNES = _tunes()


def level_changes_db(x, window_s=0.02):
    """Level (dB RMS over both channels) of consecutive windows."""
    n = int(window_s * RATE)
    frames = len(x) // n
    rms = np.sqrt(np.mean(np.square(x[:frames * n]).reshape(frames, -1), axis=1)) + 1e-9
    return 20 * np.log10(rms)


def best_cut(loop, before_s=0.3):
    """Where to start the loop: the point in the last before_s seconds of the loop (just before the
    first downbeat) across which the 20 ms level changes least."""
    n = int(0.02 * RATE)
    best, where = None, 0
    for back in range(0, int(before_s * RATE), 32):
        cut = (len(loop) - back) % len(loop)
        turned = np.roll(loop, -cut, axis=0)
        a = 20 * np.log10(np.sqrt(np.mean(np.square(turned[-n:]))) + 1e-9)
        b = 20 * np.log10(np.sqrt(np.mean(np.square(turned[:n]))) + 1e-9)
        score = abs(a - b) + 10 * np.max(np.abs(turned[0] - turned[-1]))
        if best is None or score < best:
            best, where = score, cut
    return where


def tune_signal(name):
    tune = TUNES[name]
    n = int(round(tune.seconds * RATE / TICK_SAMPLES)) * TICK_SAMPLES
    tune_seconds = n / RATE
    # The second pass is the loop: the first pass's ringing notes and reverb are in its first
    # seconds, as the loop's own are when it comes round.
    whole = render(tune_score(tune, 2), 2 * tune_seconds)
    loop = whole[n:2 * n]
    return np.roll(loop, -best_cut(loop), axis=0)


# ---- effects --------------------------------------------------------------------------------------

def t_axis(dur):
    return np.arange(int(dur * RATE)) / RATE


def env(n, attack=0.004, release=0.04):
    """A raised-cosine attack and release: no note starts or stops with a step."""
    e = np.ones(n)
    a, r = max(2, min(n // 2, int(attack * RATE))), max(2, min(n // 2, int(release * RATE)))
    e[:a] = 0.5 - 0.5 * np.cos(np.linspace(0, np.pi, a))
    e[-r:] *= 0.5 + 0.5 * np.cos(np.linspace(0, np.pi, r))
    return e


def noise(dur, seed):
    return np.random.default_rng(seed).uniform(-1, 1, int(dur * RATE))


def lowpass(x, hz):
    from scipy.signal import butter, lfilter
    b, a = butter(2, hz / (RATE / 2))
    return lfilter(b, a, x)


def bandpass(x, lo, hi):
    from scipy.signal import butter, lfilter
    b, a = butter(2, [lo / (RATE / 2), hi / (RATE / 2)], btype="band")
    return lfilter(b, a, x)


def sweep(f0, f1, dur):
    t = t_axis(dur)
    f = np.geomspace(f0, f1, len(t))
    return np.sin(2 * np.pi * np.cumsum(f) / RATE) * env(len(t), 0.004, 0.03)


def place(buf, sig, at):
    i = int(at * RATE)
    end = min(len(buf), i + len(sig))
    if end > i:
        buf[i:end] += sig[:end - i]


def stereo(x, width=0.0):
    """Mono to stereo; width > 0 delays the right side a little for a sense of room."""
    d = int(width * RATE)
    right = np.concatenate([np.zeros(d), x[:len(x) - d]]) if d else x
    return np.stack([x, right], axis=1)


def played(notes, seconds, programs, gain=0.6):
    """A short score: notes (channel, pitch, start, length, velocity), programs {channel: program}."""
    score = Score()
    for ch, program in programs.items():
        score.voice(ch, program, 110, 64, reverb=36)
    for ch, pitch, start, dur, vel in notes:
        score.note(ch, pitch, start, dur, vel)
    return render(score, seconds, gain)


def fx_click():
    # a small wooden tap: the woodblock with the body of a marimba note under it
    return played([(9, 76, 0.0, 0.05, 90), (0, 96, 0.0, 0.05, 60)], 0.16, {0: 12, 9: 0})


def fx_cast():
    swish = bandpass(noise(0.36, 1), 500, 3500) * np.sin(np.linspace(0, np.pi, int(0.36 * RATE))) ** 2
    buf = np.zeros(int(0.8 * RATE))
    place(buf, swish * 1.1, 0)
    plop = lowpass(noise(0.3, 2), 900) * np.exp(-t_axis(0.3) * 14) * env(int(0.3 * RATE), 0.003, 0.05)
    place(buf, sweep(520, 170, 0.12) * 0.5, 0.38)
    place(buf, plop * 1.6, 0.40)
    return stereo(buf, 0.004)


def fx_catch():
    return played([(0, p, i * 0.06, 0.25, 100 - 6 * i) for i, p in enumerate((76, 81, 88))], 0.7, {0: 12})


def fx_coin():
    return played([(0, 83, 0.0, 0.1, 100), (0, 88, 0.07, 0.4, 110)], 0.8, {0: 9})


def fx_ending():
    notes = [(0, p, i * 0.14, 1.6, 96) for i, p in enumerate((72, 76, 79, 84, 88, 91, 96))]
    notes += [(1, p, 0.9, 2.2, 70) for p in (60, 64, 67, 72)]
    return played(notes, 3.6, {0: 10, 1: 48})


def fx_story(n):
    if n == 1:  # surprise: a quick rising whistle
        return played([(0, 84, 0.0, 0.09, 100), (0, 91, 0.08, 0.2, 110)], 0.6, {0: 73})
    if n == 2:  # sparkle
        return played([(0, p, i * 0.06, 0.3, 96) for i, p in enumerate((84, 88, 91, 96, 91, 96))], 1.0, {0: 8})
    if n == 3:  # sad: a falling oboe
        return played([(0, p, i * 0.28, 0.3, 86) for i, p in enumerate((67, 63, 60))], 1.3, {0: 68})
    if n == 4:  # knock
        buf = np.zeros(int(0.5 * RATE))
        for i in range(2):
            rap = lowpass(noise(0.08, 10 + i), 1200) * np.exp(-t_axis(0.08) * 55) * env(int(0.08 * RATE), 0.002, 0.03)
            place(buf, rap * 2.0 + sweep(170, 90, 0.08) * 0.7, i * 0.17)
        return stereo(buf)
    if n == 5:  # a wave
        d = 1.3
        x = lowpass(noise(d, 5), 1400) * np.sin(np.linspace(0, np.pi, int(d * RATE))) ** 2
        return stereo(x, 0.006)
    if n == 6:  # pop
        return stereo(sweep(300, 900, 0.09) * np.exp(-t_axis(0.09) * 18))
    if n == 7:  # a bouncy laugh on a xylophone
        return played([(0, p, i * 0.13, 0.12, 100) for i, p in enumerate((79, 76, 79, 76, 81))], 0.9, {0: 13})
    if n == 8:  # chime
        return played([(0, 86, 0.0, 1.2, 100), (0, 93, 0.01, 1.2, 70)], 1.6, {0: 14})
    d = 1.5  # rumble
    return stereo(lowpass(noise(d, 9), 120) * np.exp(-t_axis(d) * 1.8) * env(int(d * RATE), 0.03, 0.2) * 4)


def effect_signal(kind, params):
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
    return fx_story(((params["number"] - 1) % 9) + 1)


def trim_silence(x, floor_db=-70.0):
    """Drops the quiet tail a rendered effect carries past its sound."""
    loud = np.nonzero(np.max(np.abs(x), axis=1) > 10 ** (floor_db / 20))[0]
    return x[:loud[-1] + 1] if len(loud) else x


def fade_out(x, seconds=EFFECT_FADE_S):
    """A smooth fade (flat start, steep middle, long quiet tail) over the end of x."""
    n = min(len(x) // 2, int(seconds * RATE))
    if n:
        x = x.copy()
        x[-n:] *= (np.cos(np.linspace(0, np.pi / 2, n)) ** 4)[:, None]
    return x


def fade_in(x, seconds=0.002):
    n = min(len(x) // 2, int(seconds * RATE))
    x = x.copy()
    x[:n] *= (0.5 - 0.5 * np.cos(np.linspace(0, np.pi, n)))[:, None]
    return x


def to_level(x, loudness, target=LOUDNESS_LUFS):
    gain = 10 ** ((target - loudness) / 20)
    peak = float(np.max(np.abs(x))) * gain
    if peak > PEAK_CEILING:
        gain *= PEAK_CEILING / peak
    return x * gain


# ---- encoding -----------------------------------------------------------------------------------

def _crc16(data):
    crc = 0
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


def widen_gapless_tag(path, extra_delay, extra_padding):
    """Adds to the encoder delay and padding the LAME tag of the first frame records (and fixes the
    tag's checksum), so gapless decoders drop the encoder's pre- and post-roll as well."""
    with open(path, "rb") as f:
        data = bytearray(f.read())
    start = 0
    if data[:3] == b"ID3":
        start = 10 + ((data[6] << 21) | (data[7] << 14) | (data[8] << 7) | data[9])
    lame = data.find(b"LAME", start, start + 400)
    if lame < 0 or data.find(b"Info", start, lame) < 0 and data.find(b"Xing", start, lame) < 0:
        raise RuntimeError("%s has no LAME tag" % path)
    at = lame + 21
    delay = (data[at] << 4) | (data[at + 1] >> 4)
    padding = ((data[at + 1] & 0x0F) << 8) | data[at + 2]
    delay, padding = delay + extra_delay, padding + extra_padding
    if delay > 0xFFF or padding > 0xFFF:
        raise RuntimeError("the gapless tag of %s cannot hold %d + %d samples" % (path, delay, padding))
    data[at:at + 3] = bytes([delay >> 4, ((delay & 0x0F) << 4) | (padding >> 8), padding & 0xFF])
    crc = _crc16(data[start:lame + 34])
    data[lame + 34:lame + 36] = bytes([crc >> 8, crc & 0xFF])
    with open(path, "wb") as f:
        f.write(data)


def encode(x, path, preroll=0, postroll=0):
    pcm = (np.clip(x, -1, 1) * 32767).round().astype("<i2")
    fd, wav = tempfile.mkstemp(suffix=".wav", dir=os.path.dirname(path))
    os.close(fd)
    tmp = path + ".tmp"
    try:
        with wave.open(wav, "wb") as w:
            w.setnchannels(2)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(pcm.tobytes())
        subprocess.run(["lame", "--quiet", "-m", "j", "-b", str(BITRATE_KBPS), "--cbr", "-q", "2",
                        "--noreplaygain", wav, tmp], check=True)
        if preroll or postroll:
            widen_gapless_tag(tmp, preroll, postroll)
        os.replace(tmp, path)
    finally:
        os.remove(wav)
        if os.path.exists(tmp):
            os.remove(tmp)


def write_mp3(kind, params, path):
    if kind == "tune":
        tune = params["tune"]
        if tune != "top":
            tune = ((int(tune) - 1) % 5) + 1
        loop = tune_signal(tune)
        loop = to_level(loop, integrated_loudness(loop))
        padded = np.vstack([loop[-PREROLL:], loop, loop[:POSTROLL]])
        encode(padded, path, PREROLL, POSTROLL)
        return
    x = fade_in(fade_out(trim_silence(effect_signal(kind, params))))
    encode(to_level(x, max_momentary_loudness(x)), path)
