// The site's font is cut down to what the game draws: every character of
// every text in the game's and the kit's sources, and of the numbers and key
// names they format, must still have its glyph.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { gunzipSync } from 'node:zlib';
import { repository, siteFolder } from './support.mjs';

const index = JSON.parse(
  /<script type="application\/json" id="ostravik-index">(.*?)<\/script>/s.exec(
    readFileSync(join(siteFolder, 'index.html'), 'utf8'),
  )[1],
);

function sources(folder) {
  return readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
    const path = join(folder, entry.name);
    if (entry.isDirectory()) return sources(path);
    return /\.(cpp|h)$/.test(entry.name) ? [path] : [];
  });
}

// The characters of every string literal, escapes as written: a text is
// drawn from these and from ASCII (numbers, key names).
function drawnCharacters() {
  const characters = new Set();
  for (let code = 0x20; code < 0x7f; code += 1) characters.add(String.fromCodePoint(code));
  for (const file of sources(join(repository, 'src'))) {
    for (const [, text] of readFileSync(file, 'utf8').matchAll(/"((?:[^"\\\n]|\\.)*)"/g)) {
      for (const character of text) characters.add(character);
    }
  }
  return characters;
}

// The code points the font has glyphs for, as fontTools reads its tables.
function fontCharacters(bytes) {
  const script = [
    'import sys, io',
    'from fontTools.ttLib import TTFont',
    'font = TTFont(io.BytesIO(sys.stdin.buffer.read()))',
    'print(" ".join(str(code) for code in font.getBestCmap()))',
  ].join('\n');
  const out = execFileSync('/usr/bin/python3', ['-c', script], { input: bytes, encoding: 'utf8' });
  return new Set(
    out
      .trim()
      .split(' ')
      .map((code) => String.fromCodePoint(Number(code))),
  );
}

test('the cut font has a glyph for every character the game can draw', () => {
  const font = index.files.find((file) => file.path.endsWith('.ttf'));
  assert.ok(font, 'the site delivers no font');
  const bytes = gunzipSync(readFileSync(join(siteFolder, font.url)));
  assert.ok(bytes.length < 200000, `the font is ${bytes.length} bytes: not cut down`);
  const glyphs = fontCharacters(bytes);
  const missing = [...drawnCharacters()].filter((character) => !glyphs.has(character));
  assert.deepEqual(missing, []);
});
