#!/usr/bin/env python3
"""Checks the pack's music and effects as the game plays them.

Looping tunes (bgm_*) are decoded by a build's own program (tests/art/loop_pcm.cpp: the build's
SDL_mixer decoder and the mixer backend's trim to the file's gapless span), so the join that is
judged is the one a player hears: mpg123 in the window program, dr_mp3 in the web edition. A tune
lasts 45 s or more before it repeats, is stereo at 44.1 kHz and 128 kbit/s or more, and its loop
joins without a dip or a jump: the level change from its last 20 ms to its first 20 ms is no larger
than its own changes between neighbouring 20 ms windows usually are (their 95th percentile, or 1 dB
when that is smaller), the step from its last sample to its first is no larger than the largest
step inside it, and neither end holds more than 5 ms of silence.

Effects (decoded with libmpg123) start and end on an envelope, and everything is loud alike, as an
EBU R128 meter (ffmpeg's ebur128) reads it: tunes by their integrated loudness, effects by their
loudest momentary (400 ms) loudness, each within 1 LU of the pack's target, so no two are more than
2 LU apart.

Usage: sound_checks.py PACK_ROOT --loop-pcm COMMAND...   (COMMAND IN.mp3 OUT.raw prints
"RATE CHANNELS FRAMES"); --loops-only checks the tunes alone.
"""
import argparse
import ctypes
import os
import re
import subprocess
import sys
import tempfile

LOUDNESS_TARGET_LUFS = -18.0
LOUDNESS_TOLERANCE_LU = 1.0
SHORTEST_LOOP_S = 45.0
LOWEST_BITRATE_KBPS = 128
WINDOW_S = 0.02
JOIN_FLOOR_DB = 1.0
SILENCE_DB = -60.0
LONGEST_END_SILENCE_S = 0.005
EFFECT_TAIL_S = 0.01      # an effect's last 10 ms must have faded
EFFECT_TAIL_DB = -20.0
EFFECT_HEAD_DB = -30.0    # and its first sample must start from (near) nothing


def np():
    import numpy
    return numpy


def mp3_header(path):
    """(kbit/s, sample rate, channels) of the first audio frame after the tag frame."""
    with open(path, "rb") as f:
        data = f.read(1 << 16)
    at = 0
    if data[:3] == b"ID3":
        at = 10 + ((data[6] & 0x7F) << 21 | (data[7] & 0x7F) << 14 | (data[8] & 0x7F) << 7 | (data[9] & 0x7F))
    frames = []
    while at + 4 <= len(data) and len(frames) < 2:
        if data[at] != 0xFF or data[at + 1] & 0xE0 != 0xE0:
            return None
        h = data[at:at + 4]
        if (h[1] >> 3) & 3 != 3 or (h[1] >> 1) & 3 != 1:
            return None  # MPEG-1 layer III is all the pack writes
        kbps = [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0][h[2] >> 4]
        rate = [44100, 48000, 32000, 0][(h[2] >> 2) & 3]
        if not kbps or not rate:
            return None
        channels = 1 if h[3] >> 6 == 3 else 2
        frames.append((kbps, rate, channels))
        at += 144000 * kbps // rate + ((h[2] >> 1) & 1)
    return frames[-1] if frames else None


def decode_mpg123(path):
    """Samples (frames x channels) in -1..1 and the rate, decoded by libmpg123 (gapless)."""
    lib = ctypes.CDLL("libmpg123.so.0")
    lib.mpg123_init()
    lib.mpg123_new.restype = ctypes.c_void_p
    handle = ctypes.c_void_p(lib.mpg123_new(None, None))
    if not handle.value or lib.mpg123_open(handle, path.encode()) != 0:
        raise OSError("libmpg123 cannot open %s" % path)
    rate, channels, encoding = ctypes.c_long(), ctypes.c_int(), ctypes.c_int()
    lib.mpg123_getformat(handle, ctypes.byref(rate), ctypes.byref(channels), ctypes.byref(encoding))
    chunk, done, parts = ctypes.create_string_buffer(1 << 16), ctypes.c_size_t(), []
    while True:
        code = lib.mpg123_read(handle, chunk, len(chunk), ctypes.byref(done))
        parts.append(chunk.raw[:done.value])
        if code not in (0, -11):  # MPG123_OK, MPG123_NEW_FORMAT
            break
    lib.mpg123_close(handle)
    lib.mpg123_delete(handle)
    if code != -12:  # MPG123_DONE
        raise OSError("libmpg123 failed on %s (code %d)" % (path, code))
    x = np().frombuffer(b"".join(parts), dtype="<i2").astype(float) / 32768.0
    return x.reshape(-1, max(1, channels.value)), rate.value


def decode_loop(command, path):
    """The loop as the game plays it, through a build's loop_pcm program."""
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, "loop.raw")
        run = subprocess.run(command + [path, raw], capture_output=True, text=True, timeout=300)
        if run.returncode != 0:
            raise OSError("%s failed on %s: %s" % (" ".join(command), path, run.stderr.strip()[-400:]))
        rate, channels, frames = (int(v) for v in run.stdout.split()[-3:])
        x = np().fromfile(raw, dtype="<i2").astype(float) / 32768.0
    if len(x) != frames * channels:
        raise OSError("%s wrote %d samples for %d frames" % (command[-1], len(x), frames))
    return x.reshape(frames, channels), rate


def window_levels_db(x, rate):
    n = int(WINDOW_S * rate)
    k = len(x) // n
    rms = np().sqrt(np().mean(np().square(x[:k * n]).reshape(k, -1), axis=1))
    return 20 * np().log10(rms + 1e-9)


def level_db(x):
    return 20 * np().log10(float(np().sqrt(np().mean(np().square(x)))) + 1e-9)


def join_problems(name, x, rate):
    """The issue's join measures on one turn of a loop (frames x channels)."""
    n = np()
    problems = []
    if len(x) < SHORTEST_LOOP_S * rate:
        problems.append("%s repeats after %.1f s (want %g s or more)" % (name, len(x) / rate, SHORTEST_LOOP_S))
    loud = n.nonzero(n.max(n.abs(x), axis=1) > 10 ** (SILENCE_DB / 20))[0]
    if len(loud) == 0:
        return problems + ["%s is silent" % name]
    for end, run in (("start", loud[0]), ("end", len(x) - 1 - loud[-1])):
        if run > LONGEST_END_SILENCE_S * rate:
            problems.append("%s: %.1f ms of silence at its %s" % (name, 1000.0 * run / rate, end))
    w = int(WINDOW_S * rate)
    usual = float(n.percentile(n.abs(n.diff(window_levels_db(x, rate))), 95))
    join = level_db(x[-w:]) - level_db(x[:w])
    if abs(join) > max(usual, JOIN_FLOOR_DB):
        problems.append("%s: its level changes %+.2f dB at the loop (inside it: %.2f dB at the 95th "
                        "percentile)" % (name, join, usual))
    step = float(n.max(n.abs(x[0] - x[-1])))
    largest = float(n.max(n.abs(n.diff(x, axis=0))))
    if step > largest:
        problems.append("%s jumps %.4f at the loop (largest step inside: %.4f)" % (name, step, largest))
    return problems


def effect_problems(name, x):
    n = np()
    mono = n.max(n.abs(x), axis=1)
    peak = float(mono.max())
    if peak == 0:
        return ["%s is silent" % name]
    problems = []
    tail = 20 * n.log10(float(mono[-max(1, int(EFFECT_TAIL_S * 44100)):].max()) / peak + 1e-12)
    if tail > EFFECT_TAIL_DB:
        problems.append("%s ends at %.1f dB of its peak (a click)" % (name, tail))
    head = 20 * n.log10(float(mono[0]) / peak + 1e-12)
    if head > EFFECT_HEAD_DB:
        problems.append("%s starts at %.1f dB of its peak (a click)" % (name, head))
    return problems


def r128(path):
    """(integrated loudness, loudest momentary loudness) by ffmpeg's EBU R128 meter. Half a second
    of silence is added so that the momentary window passes over the whole of a short effect."""
    run = subprocess.run(["ffmpeg", "-nostats", "-hide_banner", "-i", path, "-af",
                          "apad=pad_dur=0.5,ebur128", "-f", "null", "-"],
                         capture_output=True, text=True, timeout=300)
    if run.returncode != 0:
        raise OSError("ffmpeg cannot measure %s: %s" % (path, run.stderr[-300:]))
    momentary = [float(v) for v in re.findall(r"\bM:\s*(-?[\d.]+)", run.stderr)]
    summary = run.stderr[run.stderr.rfind("Summary:"):]
    integrated = float(re.search(r"I:\s*(-?[\d.]+) LUFS", summary).group(1))
    return integrated, max(momentary)


def loop_problems(root, command):
    problems = []
    folder = os.path.join(root, "sound")
    for fn in sorted(f for f in os.listdir(folder) if f.startswith("bgm_") and f.endswith(".mp3")):
        path, name = os.path.join(folder, fn), "sound/" + fn
        header = mp3_header(path)
        if header is None:
            problems.append("%s is not MPEG-1 layer III (the 32-48 kHz rates)" % name)
        elif header[0] < LOWEST_BITRATE_KBPS or header[1] != 44100 or header[2] != 2:
            problems.append("%s is %d kbit/s, %d Hz, %d channel(s) (want stereo 44.1 kHz, %d kbit/s or more)"
                            % ((name,) + header + (LOWEST_BITRATE_KBPS,)))
        try:
            x, rate = decode_loop(command, path)
        except (OSError, ValueError, subprocess.TimeoutExpired) as err:
            problems.append(str(err))
            continue
        problems += join_problems(name, x, rate)
    return problems


def loudness_and_effect_problems(root):
    problems = []
    folder = os.path.join(root, "sound")
    for fn in sorted(f for f in os.listdir(folder) if f.endswith(".mp3")):
        path, name = os.path.join(folder, fn), "sound/" + fn
        tune = fn.startswith("bgm_")
        if not tune:
            try:
                x, _ = decode_mpg123(path)
            except OSError as err:
                problems.append(str(err))
                continue
            problems += effect_problems(name, x)
        integrated, momentary = r128(path)
        level, what = (integrated, "integrated") if tune else (momentary, "loudest momentary")
        if abs(level - LOUDNESS_TARGET_LUFS) > LOUDNESS_TOLERANCE_LU:
            problems.append("%s: %s loudness %.1f LUFS (want %g +- %g)" %
                            (name, what, level, LOUDNESS_TARGET_LUFS, LOUDNESS_TOLERANCE_LU))
    return problems


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("root")
    ap.add_argument("--loops-only", action="store_true")
    ap.add_argument("--loop-pcm", nargs=argparse.REMAINDER, required=True)
    args = ap.parse_args()
    problems = loop_problems(args.root, args.loop_pcm)
    if not args.loops_only:
        problems += loudness_and_effect_problems(args.root)
    for p in problems:
        print(p)
    print("sounds checked, %d problems" % len(problems))
    return 1 if problems else 0


if __name__ == "__main__":
    if os.path.exists("/usr/bin/python3") and sys.executable != "/usr/bin/python3":
        try:
            import numpy  # noqa: F401
        except ImportError:
            os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    sys.exit(main())
