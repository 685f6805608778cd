"""Checks of the pack's music on the decoded sound, as the game will hear it.

Each tune is decoded with LAME (which drops the encoder's delay and padding,
as the game's decoder does) and measured:

- a tune that a scene starts again whenever it has ended (title, run, event)
  ends in at most 50 ms of silence, so the restart follows without a pause;
- a tune played in a loop (fight, awakening) has no silence at either end and
  no jump where its end meets its start, so the loop neither gaps nor clicks;
- a tune that a scene plays once for its whole length (ending, game over)
  fits that scene and ends by dying away to silence, not by being cut off;
- every tune is as loud as the title's (within 1 dB, over its audible 400 ms
  blocks), so no scene is heard louder than another, and no sound of the
  pack peaks above -4 dBFS: the game's mixer turns its sum down from about
  -3 dBFS, which a tune alone must never reach.

    check_music.py PACK_DIR
"""
import subprocess
import sys
import tempfile
import wave
from pathlib import Path

import numpy as np

LAME = "/usr/bin/lame"
SILENCE = 10 ** (-60 / 20)  # a sample below -60 dBFS is silent
FRAMES_PER_SECOND = 60

RESTARTED = ["sound/title.mp3", "sound/run.mp3", "sound/event.mp3"]
LOOPED = ["sound/fight.mp3", "sound/awakening.mp3"]
# Frames each scene lasts while its tune plays once.
PLAYED_ONCE = {"sound/ending.mp3": 2201, "sound/gameover.mp3": 601}
TUNES = RESTARTED + LOOPED + list(PLAYED_ONCE)
EFFECTS = ["sound/hit01.mp3", "sound/burst3.mp3"]
LOUDNESS_SPREAD_DB = 1.0
PEAK_CEILING_DB = -4.0


def decode(path):
    """Samples in -1..1 (the first channel) and the sample rate."""
    with tempfile.TemporaryDirectory() as tmp:
        wav = Path(tmp) / "decoded.wav"
        subprocess.run([LAME, "--quiet", "--decode", str(path), str(wav)], check=True)
        with wave.open(str(wav), "rb") as w:
            rate, channels = w.getframerate(), w.getnchannels()
            data = np.frombuffer(w.readframes(w.getnframes()), "<i2")
    return data[::channels].astype(float) / 32768.0, rate


def silent_run(samples):
    """How many samples lead the first and trail the last audible sample."""
    audible = np.flatnonzero(np.abs(samples) > SILENCE)
    if len(audible) == 0:
        return len(samples), len(samples)
    return int(audible[0]), int(len(samples) - 1 - audible[-1])


def seam_jump(samples, rate):
    """The step from the last sample to the first, against the largest step
    within 20 ms on either side of the seam: a click stands out of its
    neighbourhood."""
    n = rate // 50
    around = np.concatenate([samples[-n:], samples[:n]])
    steps = np.abs(np.diff(around))
    steps = np.delete(steps, n - 1)  # the seam's own step
    return abs(samples[0] - samples[-1]), float(steps.max())


def check_restarted(samples, rate):
    _, tail = silent_run(samples)
    ms = tail * 1000 / rate
    return [] if ms <= 50 else [f"ends in {ms:.0f} ms of silence"]


def check_looped(samples, rate):
    problems = []
    head, tail = silent_run(samples)
    gap_ms = (head + tail) * 1000 / rate
    if gap_ms > 5:
        problems.append(f"{gap_ms:.0f} ms of silence where the loop joins")
    jump, neighbourhood = seam_jump(samples, rate)
    if jump > neighbourhood:
        problems.append(f"the loop jumps by {jump:.3f} where nearby steps reach {neighbourhood:.3f}")
    return problems


def check_played_once(samples, rate, frames):
    problems = []
    seconds, limit = len(samples) / rate, frames / FRAMES_PER_SECOND
    if seconds > limit:
        problems.append(f"lasts {seconds:.2f} s, longer than its scene's {limit:.2f} s")
    peak = np.max(np.abs(samples))
    last = np.max(np.abs(samples[-rate // 10:]))
    if last > peak * 10 ** (-40 / 20):
        problems.append("its last 100 ms are not 40 dB below its peak: it is cut off")
    return problems


def loudness_db(samples, rate):
    """Mean power of the blocks above -50 dBFS: a tune's silent lead-in or
    tail does not make it count as quieter."""
    n = int(0.4 * rate)
    blocks = samples[:len(samples) // n * n].reshape(-1, n)
    power = np.mean(blocks * blocks, axis=1)
    return 10 * np.log10(np.mean(power[power > 1e-5]))


def check_levels(pack):
    problems = []
    decoded = {name: decode(pack / name) for name in TUNES + EFFECTS if (pack / name).is_file()}
    if "sound/title.mp3" not in decoded:
        return []  # reported as missing by the checks above
    reference = loudness_db(*decoded["sound/title.mp3"])
    for name, (samples, rate) in decoded.items():
        peak = 20 * np.log10(max(np.max(np.abs(samples)), 1e-9))
        if peak > PEAK_CEILING_DB:
            problems.append(f"{name}: peaks at {peak:.1f} dBFS, above {PEAK_CEILING_DB} dBFS")
        if name in TUNES:
            difference = loudness_db(samples, rate) - reference
            if abs(difference) > LOUDNESS_SPREAD_DB:
                problems.append(f"{name}: {difference:+.1f} dB against the title's tune")
    return problems


def main(pack):
    pack = Path(pack)
    failures = 0
    checks = [(name, check_restarted) for name in RESTARTED] + \
             [(name, check_looped) for name in LOOPED] + \
             [(name, lambda s, r, n=name: check_played_once(s, r, PLAYED_ONCE[n]))
              for name in PLAYED_ONCE]
    for name, check in checks:
        path = pack / name
        problems = check(*decode(path)) if path.is_file() else ["missing"]
        for problem in problems:
            print(f"{name}: {problem}")
        failures += len(problems)
    for problem in check_levels(pack):
        print(problem)
        failures += 1
    print(f"{failures} problem(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
