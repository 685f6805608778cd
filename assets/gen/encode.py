"""Encodes rendered sounds to MP3 with LAME, several at a time."""
import subprocess
import tempfile
import wave
from pathlib import Path

import numpy as np

from .synth import RATE

LAME = "/usr/bin/lame"


def write_wav(path, samples):
    data = (np.clip(samples, -1, 1) * 32767).astype("<i2").tobytes()
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)


def encode_all(root, sounds, jobs=2):
    root = Path(root)
    with tempfile.TemporaryDirectory() as tmp:
        pending = []
        for name, samples in sounds.items():
            wav = Path(tmp) / (Path(name).stem + ".wav")
            write_wav(wav, samples)
            out = root / name
            out.parent.mkdir(parents=True, exist_ok=True)
            pending.append([LAME, "--quiet", "--noreplaygain", "-m", "m", "-b", "64", str(wav), str(out)])
        running = []
        for cmd in pending:
            if len(running) >= jobs:
                _wait(running.pop(0))
            running.append(subprocess.Popen(cmd))
        for proc in running:
            _wait(proc)


def _wait(proc):
    if proc.wait() != 0:
        raise RuntimeError(f"lame failed: {' '.join(proc.args)}")
