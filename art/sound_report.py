#!/usr/bin/env python3
"""Writes a spectrogram of every sound of the pack and a loudness report, with ffmpeg.

    python3 art/sound_report.py SOUND_DIR OUT_DIR

OUT_DIR/<name>.png: the spectrogram (0-22 kHz, log colour over 90 dB, effects padded to a second);
OUT_DIR/loudness.txt: for each file its length (as ffmpeg estimates it from the stream), EBU R128
integrated loudness, loudest momentary loudness, loudness range and true peak.
"""
import concurrent.futures
import os
import re
import subprocess
import sys


def measure(path):
    run = subprocess.run(["ffmpeg", "-nostats", "-hide_banner", "-i", path, "-af",
                          "apad=pad_dur=0.5,ebur128=peak=true", "-f", "null", "-"],
                         capture_output=True, text=True, check=True)
    err = run.stderr
    summary = err[err.rfind("Summary:"):]

    def num(pattern, text=summary):
        m = re.search(pattern, text)
        return float(m.group(1)) if m else float("nan")
    momentary = [float(v) for v in re.findall(r"\bM:\s*(-?[\d.]+)", err)]
    length = num(r"Duration: (\d+):", err) * 3600 + num(r"Duration: \d+:(\d+):", err) * 60 + \
        num(r"Duration: \d+:\d+:([\d.]+)", err)
    return (length, num(r"I:\s*(-?[\d.]+) LUFS"), max(momentary) if momentary else float("nan"),
            num(r"LRA:\s*(-?[\d.]+) LU"), num(r"Peak:\s*(-?[\d.]+) dBFS"))


def spectrogram(path, png):
    # A short effect is padded to a second: the filter leaves out its last, partial stretch of
    # samples, which is all of a click.
    subprocess.run(["ffmpeg", "-nostats", "-hide_banner", "-loglevel", "error", "-y", "-i", path, "-lavfi",
                    "apad=whole_dur=1,showspectrumpic=s=1024x512:mode=combined:scale=log:legend=1:drange=90", png],
                   check=True)


def main(sound_dir, out_dir):
    os.makedirs(out_dir, exist_ok=True)
    names = sorted(f for f in os.listdir(sound_dir) if f.endswith(".mp3"))
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 2)) as pool:
        figures = list(pool.map(lambda n: measure(os.path.join(sound_dir, n)), names))
        list(pool.map(lambda n: spectrogram(os.path.join(sound_dir, n),
                                            os.path.join(out_dir, n[:-4] + ".png")), names))
    lines = ["%-18s %8s %10s %10s %7s %9s" % ("file", "length s", "I LUFS", "M max", "LRA LU", "peak dBTP")]
    for name, (length, integrated, momentary, lra, peak) in zip(names, figures):
        lines.append("%-18s %8.2f %10.1f %10.1f %7.1f %9.1f" % (name, length, integrated, momentary, lra, peak))
    tmp = os.path.join(out_dir, "loudness.txt.tmp")
    with open(tmp, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    os.replace(tmp, os.path.join(out_dir, "loudness.txt"))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
