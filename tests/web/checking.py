"""What every group of browser checks shares: the page, the native game and storycheck to hold it
against, and the helpers that build stories and compare what is shown."""

import os
import subprocess
import time

from terminal import as_shown, terminal_segments


class Checks:
    def __init__(self, page, game, storycheck, tests, downloads, scratch):
        self.page = page
        self.game = game
        self.storycheck = storycheck
        self.tests = tests
        self.downloads = downloads
        self.scratch = scratch
        with open(os.path.join(tests, '..', 'data', 'Display.txt'), 'rb') as f:
            self.shipped = f.read()

    def expect(self, story, lines):
        return as_shown(story, terminal_segments(self.game, story, lines))

    def equal(self, actual, expected, what):
        if actual != expected:
            at = next((i for i, (a, b) in enumerate(zip(actual, expected)) if a != b),
                      min(len(actual), len(expected)))
            raise AssertionError(f'{what}: differs at character {at}:\n'
                                 f'  page:     {actual[max(0, at - 80):at + 80]!r}\n'
                                 f'  terminal: {expected[max(0, at - 80):at + 80]!r}')

    def story_file(self, name, data):
        path = os.path.join(self.scratch, name)
        with open(path, 'wb') as f:
            f.write(data)
        return path

    def variant(self, introduction):
        """The shipped story with another first introduction line."""
        rest = self.shipped.split(b'\n', 1)[1]
        return introduction + b'\n' + rest

    def record(self, story, x, y):
        """The lines of room [x][y]'s record in `story`, and where the record starts."""
        lines = story.split(b'\n')
        start = 2 + 5 * (4 * x + y)
        return lines, start

    def storycheck_says(self, path, *options):
        """What the native storycheck prints of the file at `path`, named by its file name, as
        (standard error, standard output, exit status)."""
        done = subprocess.run([self.storycheck, *options, os.path.basename(path)],
                              cwd=os.path.dirname(path), capture_output=True, timeout=60)
        return done.stderr.decode('utf-8'), done.stdout.decode('utf-8'), done.returncode

    def downloaded(self):
        for name in os.listdir(self.downloads):
            os.remove(os.path.join(self.downloads, name))
        self.page.click('save-transcript')
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            names = [n for n in os.listdir(self.downloads) if not n.endswith('.crdownload')]
            if names:
                time.sleep(0.1)
                with open(os.path.join(self.downloads, names[0]), 'rb') as f:
                    return f.read()
            time.sleep(0.05)
        raise AssertionError('no transcript was downloaded')
