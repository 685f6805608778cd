"""Levels the pack's sounds where they are made. Every tune is brought to one
loudness, so that no scene of the game is heard louder than another, and
nothing in the pack peaks near the level where the game's mixer starts
turning its sum down (about -3 dBFS): a tune alone passes it untouched, and
only sounds played over the music are ever limited."""
import numpy as np

from .synth import RATE

# Loudness of every tune: the mean power of its audible 400 ms blocks.
TUNE_LOUDNESS_DB = -18.5
# No sound of the pack peaks above this.
CEILING_DB = -4.5
BLOCK_SECONDS = 0.4
# Blocks quieter than this are the silence around a tune, not the tune.
GATE_DB = -50.0


def loudness_db(samples):
    n = int(BLOCK_SECONDS * RATE)
    blocks = samples[:len(samples) // n * n].reshape(-1, n)
    power = np.mean(blocks * blocks, axis=1)
    audible = power[power > 10 ** (GATE_DB / 10)]
    if len(audible) == 0:
        raise ValueError("a silent tune cannot be levelled")
    return 10 * np.log10(np.mean(audible))


def peak_db(samples):
    return 20 * np.log10(np.max(np.abs(samples)))


def level_tune(name, samples):
    out = samples * 10 ** ((TUNE_LOUDNESS_DB - loudness_db(samples)) / 20)
    if peak_db(out) > CEILING_DB:
        raise SystemExit(f"{name} peaks at {peak_db(out):.1f} dBFS at its loudness, "
                         f"above the pack's ceiling of {CEILING_DB} dBFS: soften its loudest hits")
    return out


def level_effect(samples, peak):
    """`peak` in dBFS, at most the ceiling."""
    return samples * 10 ** ((min(peak, CEILING_DB) - peak_db(samples)) / 20)
