"""A small additive synthesiser: a few voices, drums, and a sequencer that
renders notes given in beats into a mono buffer."""
import numpy as np

RATE = 22050


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def envelope(n, attack, decay, sustain, release):
    """Attack, decay to a sustain level, then release over the last `release` seconds."""
    t = np.arange(n) / RATE
    env = np.where(t < attack, t / max(attack, 1e-4),
                   sustain + (1 - sustain) * np.exp(-(t - attack) / max(decay, 1e-4)))
    rel = int(release * RATE)
    if rel and n > rel:
        env[-rel:] *= np.linspace(1.0, 0.0, rel)
    return env


def additive(freq, n, weights, vibrato=0.0):
    t = np.arange(n) / RATE
    phase = 2 * np.pi * freq * t
    if vibrato:
        phase += vibrato * np.sin(2 * np.pi * 5.5 * t) * np.clip(t / 0.3, 0, 1)
    out = np.zeros(n)
    for h, w in weights:
        if freq * h < RATE / 2 - 500:
            out += w * np.sin(h * phase)
    return out


SQUARE = [(h, 1.0 / h) for h in range(1, 16, 2)]
SOFT_SQUARE = [(h, 1.0 / h ** 1.6) for h in range(1, 12, 2)]
TRIANGLE = [(h, (1.0 if (h // 2) % 2 == 0 else -1.0) / h ** 2) for h in range(1, 10, 2)]
SAW = [(h, 1.0 / h) for h in range(1, 14)]
ORGAN = [(1, 1.0), (2, 0.5), (3, 0.25), (4, 0.12)]


def voice(kind, note, seconds):
    n = max(1, int(seconds * RATE))
    f = midi_hz(note)
    if kind == "lead":
        return additive(f, n, SOFT_SQUARE, vibrato=0.08) * envelope(n, 0.01, 0.25, 0.6, 0.05)
    if kind == "square":
        return additive(f, n, SQUARE) * envelope(n, 0.005, 0.1, 0.5, 0.03) * 0.7
    if kind == "bass":
        return additive(f, n, TRIANGLE) * envelope(n, 0.005, 0.2, 0.7, 0.03) * 1.4
    if kind == "pluck":
        t = np.arange(n) / RATE
        return additive(f, n, [(1, 1.0), (2, 0.4), (3, 0.15)]) * np.exp(-t * 6) * envelope(n, 0.003, 1, 1, 0.02)
    if kind == "bell":
        t = np.arange(n) / RATE
        return (additive(f, n, [(1, 1.0), (2.76, 0.3), (5.4, 0.1)]) * np.exp(-t * 3)
                * envelope(n, 0.002, 1, 1, 0.05))
    if kind == "pad":
        detuned = additive(f, n, ORGAN) + additive(f * 1.004, n, ORGAN)
        return detuned * 0.35 * envelope(n, 0.25, 0.5, 0.8, 0.3)
    if kind == "brass":
        return additive(f, n, SAW, vibrato=0.05) * envelope(n, 0.04, 0.3, 0.7, 0.08) * 0.6
    raise ValueError(kind)


_noise = np.random.RandomState(1234).uniform(-1, 1, RATE * 2)


def drum(kind):
    if kind == "kick":
        n = int(0.25 * RATE)
        t = np.arange(n) / RATE
        freq = 45 + 110 * np.exp(-t * 30)
        return np.sin(2 * np.pi * np.cumsum(freq) / RATE) * np.exp(-t * 14) * 1.6
    if kind == "snare":
        n = int(0.2 * RATE)
        t = np.arange(n) / RATE
        tone = np.sin(2 * np.pi * 190 * t) * np.exp(-t * 30)
        return (_noise[:n] * np.exp(-t * 18) * 0.8 + tone * 0.6)
    if kind == "hat":
        n = int(0.05 * RATE)
        t = np.arange(n) / RATE
        return np.diff(_noise[:n + 1]) * np.exp(-t * 80) * 0.35
    if kind == "clap":
        n = int(0.15 * RATE)
        t = np.arange(n) / RATE
        bursts = sum(np.exp(-np.clip(t - d, 0, None) * 60) * (t >= d) for d in (0, 0.01, 0.02))
        return _noise[500:500 + n] * bursts * 0.5
    raise ValueError(kind)


class Score:
    """Notes in beats, rendered at a tempo. A looping score folds the tails that
    run past its end back onto its start, so the loop joins without a gap."""

    def __init__(self, bpm, beats, loop=False):
        self.bpm, self.beats, self.loop = bpm, beats, loop
        self.spb = 60.0 / bpm
        self.length = int(round(beats * self.spb * RATE))
        self.buffer = np.zeros(self.length + 3 * RATE)

    def _add(self, start_beat, samples, gain):
        i = int(round(start_beat * self.spb * RATE))
        self.buffer[i:i + len(samples)] += samples * gain

    def note(self, beat, beats, note, kind, gain=0.2):
        self._add(beat, voice(kind, note, beats * self.spb), gain)

    def hit(self, beat, kind, gain=0.3):
        self._add(beat, drum(kind), gain)

    def render(self, tail=1.5):
        if self.loop:
            out = self.buffer[:self.length].copy()
            over = self.buffer[self.length:]
            out[:len(over)] += over
        else:
            out = self.buffer[:self.length + int(tail * RATE)].copy()
            fade = int(0.5 * RATE)
            out[-fade:] *= np.linspace(1, 0, fade)
        peak = np.max(np.abs(out)) or 1.0
        return out * (0.85 / peak)
