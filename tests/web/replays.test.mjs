// The recorded games replay on the page to every check value, as they do on Linux.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readdir, readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { repository, serveSiteToBrowser, runOnPage } from './support.mjs';

const folder = join(repository, 'tests/replays');
const names = (await readdir(folder)).filter((name) => name.endsWith('.replay')).sort();
let context;
const web = serveSiteToBrowser({
  setUp: async ({ browser }) => {
    context = await browser.newContext();
  },
});

test('there are recorded games to replay', () => {
  assert.ok(names.length >= 3, `only ${names.length} in ${folder}`);
});

for (const name of names) {
  test(`replay ${name}`, async () => {
    const text = await readFile(join(folder, name), 'utf8');
    const checks = [...text.matchAll(/^check (\d+) /gm)].map((match) => Number(match[1]));
    assert.ok(checks.length > 0, 'the recording has no check values');
    const frames = checks[checks.length - 1];
    const file = `/replays/${name}`;
    const run = await runOnPage(context, web.site, {
      args: ['--headless', '--replay', file, '--frames', String(frames)],
      files: { [file]: text },
    });
    assert.deepEqual(run.errors, []);
    assert.equal(run.exitStatus, 0, run.errors.join('\n'));
    assert.deepEqual(run.strayRequests, []);
  });
}
