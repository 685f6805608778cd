"""The game's pieces and effects, composed here from chord plans and a
seeded melody writer, then rendered by synth.py."""
import numpy as np

from .level import level_effect, level_tune
from .synth import RATE, Score, drum, voice

MAJOR = [0, 2, 4, 5, 7, 9, 11]
MINOR = [0, 2, 3, 5, 7, 8, 11]  # harmonic: the raised seventh gives the minor keys their pull


class Key:
    def __init__(self, root, scale):
        self.root, self.scale = root, scale

    def degree(self, d, octave=0):
        o, i = divmod(d, 7)
        return self.root + 12 * (o + octave) + self.scale[i]

    def chord(self, d, octave=0):
        return [self.degree(d + k, octave) for k in (0, 2, 4)]


RHYTHMS = {
    "steady": [[1, 1, 1, 1], [1, 0.5, 0.5, 1, 1], [2, 1, 1], [1.5, 0.5, 2]],
    "busy": [[0.5] * 8, [1, 0.5, 0.5, 0.5, 0.5, 1], [0.5, 0.5, 1, 0.5, 0.5, 1], [1, 1, 0.5, 0.5, 1]],
    "slow": [[2, 2], [3, 1], [4], [1, 1, 2]],
}


def write_phrase(key, chords, rng, rhythm, low, high):
    """One melody bar per chord: chord tones on the beat, steps between."""
    notes = []
    current = key.degree(chords[0] + 2, 1)
    for bar, degree in enumerate(chords):
        pattern = RHYTHMS[rhythm][rng.randint(len(RHYTHMS[rhythm]))]
        beat = 0.0
        tones = [n for o in (0, 1, 2) for n in key.chord(degree, o) if low <= n <= high]
        for length in pattern:
            if beat == int(beat):
                near = sorted((n for n in tones if n != current or rng.rand() < 0.15),
                              key=lambda n: abs(n - current))[:3]
                current = near[rng.randint(len(near))]
            else:
                step = rng.choice([-2, -1, 1, 2])
                scale_notes = [key.degree(d) for d in range(0, 28)]
                idx = min(range(len(scale_notes)), key=lambda i: abs(scale_notes[i] - current))
                current = scale_notes[max(0, min(len(scale_notes) - 1, idx + step))]
                current = max(low, min(high, current))
            notes.append((bar * 4 + beat, length, current))
            beat += length
    return notes


def melody(key, plan, rng, rhythm, low, high):
    """A A' B A: the phrase returns, so the tune can be remembered."""
    a = write_phrase(key, plan[0], rng, rhythm, low, high)
    b = write_phrase(key, plan[1], rng, rhythm, low, high)
    a2 = [n for n in a if n[0] < 12] + [n for n in write_phrase(key, plan[0], rng, rhythm, low, high)
                                        if n[0] >= 12]
    out = []
    for offset, phrase in ((0, a), (16, a2), (32, b), (48, a)):
        out += [(s + offset, l, n) for s, l, n in phrase]
    return out


def arrange(score, key, plan, tune, style, lead, repeats=1):
    bars = plan[0] + plan[0] + plan[1] + plan[0]
    for r in range(repeats):
        base = r * 64
        for start, length, note in tune:
            score.note(base + start, length * 0.95, note, lead, 0.22)
        for bar, degree in enumerate(bars):
            beat = base + bar * 4
            root = key.degree(degree, -2)
            chord = key.chord(degree, -1)
            style(score, beat, root, chord)


def march(score, beat, root, chord):
    for b in (0, 2):
        score.note(beat + b, 1.8, root, "bass", 0.3)
    for n in chord:  # held into the next bar, so no bar line falls silent
        score.note(beat, 4.1, n, "pad", 0.12)
    for b in range(4):
        score.hit(beat + b, "kick" if b % 2 == 0 else "snare", 0.25)
        score.hit(beat + b + 0.5, "hat", 0.2)


def drive(score, beat, root, chord):
    for e in range(8):
        score.note(beat + e * 0.5, 0.45, root + (12 if e % 2 else 0), "bass", 0.28)
        score.note(beat + e * 0.5, 0.4, chord[e % 3] + 12, "square", 0.05)
    for b in range(4):
        score.hit(beat + b, "kick", 0.3)
        if b % 2:
            score.hit(beat + b, "snare", 0.28)
        score.hit(beat + b + 0.5, "hat", 0.25)


def battle(score, beat, root, chord):
    for n in chord:
        score.note(beat, 4.1, n, "pad", 0.05)
    for e in range(8):
        score.note(beat + e * 0.5, 0.45, root + (12 if e in (2, 5) else 0), "bass", 0.3)
    for b in (0, 1.5, 3):
        for n in chord:
            score.note(beat + b, 0.4, n + 12, "brass", 0.06)
    for b in range(4):
        score.hit(beat + b, "kick", 0.3)
        if b % 2:
            score.hit(beat + b, "snare", 0.3)
        score.hit(beat + b + 0.5, "hat", 0.2)
        score.hit(beat + b + 0.75, "hat", 0.12)


def epic(score, beat, root, chord):
    for n in chord:
        score.note(beat, 4.1, n, "pad", 0.05)
    for e in range(8):
        score.note(beat + e * 0.5, 0.45, root + (0, 12, 7, 12)[e % 4], "bass", 0.32)
    for n in chord:
        score.note(beat, 1.9, n + 12, "brass", 0.08)
        score.note(beat + 2, 1.9, n + 12, "brass", 0.08)
    for e in range(8):
        score.hit(beat + e * 0.5, "kick" if e % 2 == 0 else "hat", 0.3 if e % 2 == 0 else 0.2)
    score.hit(beat + 1, "snare", 0.3)
    score.hit(beat + 3, "snare", 0.3)
    score.hit(beat + 3.5, "snare", 0.15)


def bouncy(score, beat, root, chord):
    score.note(beat, 0.9, root, "bass", 0.32)
    score.note(beat + 2, 1.95, root + 7, "bass", 0.3)
    for b in (0.5, 1.5, 2.5, 3.5):
        for n in chord:
            score.note(beat + b, 0.3, n + 12, "pluck", 0.09)
    score.hit(beat + 1, "clap", 0.3)
    score.hit(beat + 3, "clap", 0.3)
    score.hit(beat, "kick", 0.25)
    score.hit(beat + 2, "kick", 0.25)


def sad(score, beat, root, chord):
    score.note(beat, 3.9, root, "bass", 0.25)
    for n in chord:
        score.note(beat, 3.9, n, "pad", 0.14)


def warm(score, beat, root, chord):
    score.note(beat, 1.9, root, "bass", 0.28)
    score.note(beat + 2, 1.9, root + 7, "bass", 0.26)
    for n in chord:
        score.note(beat, 3.9, n, "pad", 0.08)
    for e in range(8):
        score.note(beat + e * 0.5, 0.45, chord[(0, 1, 2, 1)[e % 4]] + 12, "pluck", 0.08)
    score.hit(beat, "kick", 0.18)
    score.hit(beat + 2, "snare", 0.12)
    for e in range(8):
        score.hit(beat + e * 0.5, "hat", 0.08)


# Every piece but the ending runs round: the game starts the title's, the
# run's and the event's again as soon as they end and loops the fight's and
# the awakening's, so each ends where its start carries on, with no silence.
# name: (bpm, key root, scale, (phrase A chords, phrase B chords), style, lead, rhythm, seed)
PIECES = {
    "title": (112, 62, MAJOR, ([0, 4, 5, 3], [3, 4, 2, 5]), march, "brass", "steady", 11),
    "run": (160, 57, MAJOR, ([0, 6, 3, 4], [5, 3, 0, 4]), drive, "lead", "busy", 23),
    "fight": (150, 62, MINOR, ([0, 5, 3, 4], [0, 3, 5, 4]), battle, "square", "busy", 37),
    "awakening": (172, 64, MINOR, ([0, 0, 5, 4], [3, 4, 0, 4]), epic, "brass", "busy", 41),
    "event": (126, 65, MAJOR, ([0, 3, 4, 0], [5, 1, 4, 4]), bouncy, "bell", "steady", 53),
    "ending": (114, 55, MAJOR, ([0, 5, 3, 4], [3, 4, 5, 0]), warm, "lead", "steady", 79),
}
# How many times each piece plays its 16 bars, so that each lasts 30 to 90 seconds.
REPEATS = {"title": 1, "run": 2, "fight": 2, "awakening": 2, "event": 1, "ending": 1}
# The tunes a scene plays once for its whole length: the scene's length in
# seconds (2201 and 601 frames), which the tune must not outlast, or the scene
# would start it again in its last moments.
SCENE_SECONDS = {"ending": 2201 / 60, "gameover": 601 / 60}
LEAD_IN = 0.15  # seconds of quiet before the first note, so a late restart is not heard
ENDS_BEFORE_SCENE = 0.12  # seconds


def piece(name):
    bpm, root, scale, plan, style, lead, rhythm, seed = PIECES[name]
    key = Key(root, scale)
    rng = np.random.RandomState(seed)
    tune = melody(key, plan, rng, rhythm, root + 5, root + 24)
    repeats = REPEATS[name]
    once = name in SCENE_SECONDS
    score = Score(bpm, 64 * repeats, loop=not once)
    arrange(score, key, plan, tune, style, lead, repeats)
    if not once:
        return score.render()
    # the closing cadence: the tonic chord held under the last melody note
    for n in key.chord(0, -1) + [key.degree(0, -2)]:
        score.note(64 * repeats - 0.01, 3.0, n, "pad", 0.15)
    return fit_scene(score.render(tail=2.2), SCENE_SECONDS[name])


def fit_scene(samples, seconds):
    """A short quiet lead-in, then the piece, then silence up to just before
    the scene ends."""
    length = int((seconds - ENDS_BEFORE_SCENE) * RATE)
    out = np.zeros(length)
    body = samples[:length - int(LEAD_IN * RATE)]
    out[int(LEAD_IN * RATE):int(LEAD_IN * RATE) + len(body)] = body
    return out


# A complete little piece for the game over, in A minor: i, iv, V, i, the
# melody falling to the tonic over the last chord, which rings out.
GAME_OVER_BPM = 84
GAME_OVER_BARS = [  # (chord root, chord, melody notes as (beat in bar, beats, note))
    (45, [57, 60, 64], [(0, 1.5, 76), (1.5, 0.5, 74), (2, 1, 72)]),
    (50, [57, 62, 65], [(0, 1, 77), (1, 1, 76), (2, 1, 74)]),
    (52, [56, 59, 64], [(0, 1, 71), (1, 0.5, 72), (1.5, 0.5, 74), (2, 1, 68)]),
    (45, [57, 60, 64], [(0, 4, 69)]),
]


def game_over_piece():
    score = Score(GAME_OVER_BPM, 3 * len(GAME_OVER_BARS))
    for bar, (root, chord, notes) in enumerate(GAME_OVER_BARS):
        beat = bar * 3
        last = bar == len(GAME_OVER_BARS) - 1
        score.note(beat, 4.0 if last else 2.9, root, "bass", 0.25)
        for n in chord:
            score.note(beat, 4.0 if last else 2.95, n, "pad", 0.13)
        for start, length, note in notes:
            score.note(beat + start, length * 0.95, note, "bell", 0.3)
    return fit_scene(score.render(tail=2.0), SCENE_SECONDS["gameover"])


def hit_effect():
    n = int(0.22 * RATE)
    t = np.arange(n) / RATE
    thump = drum("kick")[:n] * 1.2
    crack = np.random.RandomState(5).uniform(-1, 1, n) * np.exp(-t * 40)
    out = thump + crack * 0.8
    return out * (0.9 / np.max(np.abs(out)))


def burst_effect():
    n = int(1.6 * RATE)
    t = np.arange(n) / RATE
    noise = np.random.RandomState(9).uniform(-1, 1, n)
    rumble = np.convolve(noise, np.ones(40) / 40, mode="same") * 6
    boom = np.sin(2 * np.pi * np.cumsum(30 + 90 * np.exp(-t * 6)) / RATE)
    shimmer = voice("bell", 88, 1.6) * 0.3
    out = (rumble + boom) * np.exp(-t * 2.5) + noise * np.exp(-t * 12) * 0.6 + shimmer
    return out * (0.9 / np.max(np.abs(out)))


# The battle's blows come thick, several in one frame on the same sound, so a
# single blow is kept well under the music or the battle would be heard far
# louder than every other scene; the awakening's burst comes once and may be big.
HIT_PEAK_DB = -10.5
BURST_PEAK_DB = -4.5


def sounds():
    tunes = {f"sound/{name}.mp3": piece(name) for name in PIECES}
    tunes["sound/gameover.mp3"] = game_over_piece()
    out = {name: level_tune(name, samples) for name, samples in tunes.items()}
    out["sound/hit01.mp3"] = level_effect(hit_effect(), HIT_PEAK_DB)
    out["sound/burst3.mp3"] = level_effect(burst_effect(), BURST_PEAK_DB)
    return out
