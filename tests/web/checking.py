"""What every group of browser checks shares: the page, the native game and storycheck to hold it
against, and the helpers that build stories and compare what is shown."""

import contextlib
import json
import os
import subprocess

from headless import serve
from page import Page
from terminal import as_shown, terminal_segments


class Checks:
    def __init__(self, page, game, storycheck, tests, downloads, scratch, site=None):
        self.page = page
        self.site = site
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

    def rooms(self, story):
        """The rooms of `story` (bytes, a story the game loads) as the native storycheck lists
        them, by (x, y) in file order: each field's value by its name, and in `lines` the index
        of each field's line in story.split(b'\\n'). The one place that reads storycheck's
        JSON."""
        path = self.story_file('listed.txt', story)
        err, out, status = self.storycheck_says(path, '--json')
        if status not in (0, 2):
            raise AssertionError(f'storycheck lists no rooms: {status} {err!r}')
        rooms = {}
        for room in json.loads(out)['rooms']:
            lines = {field: line - 1 for field, line in room['lines'].items()}
            rooms[(room['x'], room['y'])] = dict(room, lines=lines)
        return rooms

    def field_line(self, story, x, y, field):
        """The index of the line of `field` of room [x][y] in story.split(b'\\n')."""
        return self.rooms(story)[(x, y)]['lines'][field]

    def storycheck_says(self, path, *options):
        """What the native storycheck prints of the file at `path`, named by its file name, as
        (standard error, standard output, exit status)."""
        done = subprocess.run([self.storycheck, *options, os.path.basename(path)],
                              cwd=os.path.dirname(path), capture_output=True, timeout=60)
        return done.stderr.decode('utf-8'), done.stdout.decode('utf-8'), done.returncode

    def take_download(self, click):
        """Clicks through `click()` and returns (name, bytes) of the file downloaded."""
        for name in os.listdir(self.downloads):
            os.remove(os.path.join(self.downloads, name))
        click()
        # The browser writes a download under a name of its own and renames it once whole.
        done = lambda: os.listdir(self.downloads) and not any(
            n.endswith('.crdownload') for n in os.listdir(self.downloads))
        self.page.wait_for(done, 'nothing was downloaded')
        name = os.listdir(self.downloads)[0]
        with open(os.path.join(self.downloads, name), 'rb') as f:
            return name, f.read()

    def downloaded(self):
        """The bytes of the transcript that Save transcript downloads."""
        return self.take_download(lambda: self.page.click('save-transcript'))[1]

    @contextlib.contextmanager
    def own_site(self, site=None, held=None):
        """The page of `site` (the site under test unless given) on a server of its own, a new
        origin with nothing in its storage and no service worker yet; `held` as for serve(), every
        gate set once the check is done with the site."""
        server = serve(site or self.site, held)
        try:
            yield Page(self.page.driver, f'http://127.0.0.1:{server.server_port}/'), server
        finally:
            for gate in (held or {}).values():
                gate.set()
            server.shutdown()
            server.server_close()

    def window(self, width, height, dark=False):
        """Sets the window's size, as a phone when narrow, and the colour scheme asked for."""
        driver = self.page.driver
        driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
            'width': width, 'height': height, 'deviceScaleFactor': 1, 'mobile': width < 600})
        driver.execute_cdp_cmd('Emulation.setEmulatedMedia', {'features': [
            {'name': 'prefers-color-scheme', 'value': 'dark' if dark else 'light'}]})

    def axe_violations(self):
        """What axe-core (npm, the tests' own copy) finds wrong on the page as it stands now."""
        axe = os.path.join(self.site, '..', 'npm', 'node_modules', 'axe-core', 'axe.min.js')
        if not os.path.isfile(axe):
            raise AssertionError(axe + ' is missing: the web build installs it (npm ci)')
        with open(axe, encoding='utf-8') as f:
            self.page.js(f.read())
        return self.page.driver.execute_async_script(
            """const done = arguments[arguments.length - 1];
               axe.run(document, {resultTypes: ['violations']}).then((r) => done(
                 r.violations.map((v) => v.id + ': ' + v.nodes.map(
                   (n) => n.target.join(' ')).join(', '))));""")

    def default_window(self):
        driver = self.page.driver
        driver.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})
        driver.execute_cdp_cmd('Emulation.setEmulatedMedia', {'features': []})

    def walkthrough(self, name):
        with open(os.path.join(self.tests, 'walkthroughs', name + '.in'), encoding='utf-8') as f:
            return f.read().split('\n')[:-1]
