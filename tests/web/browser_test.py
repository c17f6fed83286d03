#!/usr/bin/python3
"""The web page played in headless Chromium as a player plays it: type a line, press Enter, read
what is shown. What a terminal would show is taken from the native game itself, typed at one line
a time, each line once the game waits for it: the expected text of every check.

The Author panel of a story the player opens is held against the native storycheck's findings
and map of the same file.

Usage: browser_test.py --site BUILD-WEB/site --game BUILD/derelict --storycheck BUILD/storycheck
                       --tests TESTS-FOLDER
Exits 0 when every check passes, 1 when one fails, 77 (skipped) when a tool is missing.
"""

import argparse
import array
import base64
import fcntl
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import termios
import time
import traceback
import xml.etree.ElementTree as ElementTree

SKIP = 77
from headless import CHROMEDRIVER, CHROMIUM, chromium_options, serve
WALKTHROUGHS = ['death', 'win_look', 'win_shoot']
SVG = '{http://www.w3.org/2000/svg}'


def skip(reason):
    print('SKIPPED: ' + reason)
    sys.exit(SKIP)


# What a terminal shows --------------------------------------------------------------------------

def waiting_for_input(pid):
    """True while the process is blocked reading its standard input (Linux)."""
    try:
        with open(f'/proc/{pid}/syscall') as f:
            fields = f.read().split()
    except OSError:
        return False
    return len(fields) > 1 and fields[0] == '0' and fields[1] == '0x0'


def unread_bytes(fd):
    """How many bytes written to the pipe `fd` its reader has not taken yet (Linux)."""
    count = array.array('i', [0])
    fcntl.ioctl(fd, termios.FIONREAD, count, True)
    return count[0]


def terminal_segments(game, story, lines):
    """What a terminal shows when `lines` are typed into the native game playing `story`,
    each line once the game waits for it: output and error in the order written, each typed line
    echoed with its line end, as a list of (typed line or None, bytes shown). Lines typed after the
    game has ended show nothing; the game is left waiting at its last prompt, as a player leaves
    the page."""
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, 'Display.txt'), 'wb') as f:
            f.write(story)
        process = subprocess.Popen([game], cwd=folder, stdin=subprocess.PIPE,
                                   stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        os.set_blocking(process.stdout.fileno(), False)
        shown = []

        def drain():
            while True:
                chunk = process.stdout.read()
                if not chunk:
                    return
                shown.append((None, chunk))

        def wait():
            deadline = time.monotonic() + 10
            while time.monotonic() < deadline:
                if process.poll() is not None:
                    return False
                if waiting_for_input(process.pid):
                    return True
                drain()
                time.sleep(0.0005)
            raise RuntimeError('the native game neither waits nor ends')

        try:
            for line in lines:
                if not wait():
                    break
                drain()
                typed = line.encode('utf-8') + b'\n'
                shown.append((line, typed))
                process.stdin.write(typed)
                process.stdin.flush()
                # Until the game has taken the line, it still looks blocked in the read that
                # the line ends: wait for that, or the next line would be typed ahead.
                deadline = time.monotonic() + 10
                while unread_bytes(process.stdin.fileno()) and process.poll() is None:
                    if time.monotonic() > deadline:
                        raise RuntimeError('the native game does not read its input')
                    drain()
                    time.sleep(0.0005)
            if process.poll() is None:
                wait()
            drain()
        finally:
            process.kill()
            process.wait()
        drain()
        return shown


def terminal_bytes(game, story, lines):
    """The bytes a terminal shows when `lines` are typed into the native game playing `story`."""
    return b''.join(data for _, data in terminal_segments(game, story, lines))


def is_utf8(data):
    try:
        data.decode('utf-8')
        return True
    except UnicodeDecodeError:
        return False


def decode_cp1252(data):
    """Each byte as its windows-1252 character (the five bytes windows-1252 leaves undefined
    stand for the control characters of the same number, as browsers decode them)."""
    return ''.join(bytes([b]).decode('cp1252', errors='ignore') or chr(b) for b in data)


def as_shown(story, segments):
    """What a terminal showed, as the page shows it for `story`: the game's bytes in the story's
    encoding, each typed line as it was typed."""
    if is_utf8(story):
        decode = lambda data: data.decode('utf-8', errors='replace')
    else:
        decode = decode_cp1252
    return ''.join(decode(data) if typed is None else typed + '\n' for typed, data in segments)


# The page ---------------------------------------------------------------------------------------

class Page:
    def __init__(self, driver, url):
        self.driver = driver
        self.url = url

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def wait_ready(self):
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            if self.js("return document.documentElement.dataset.ready === 'true'"):
                return
            time.sleep(0.02)
        raise AssertionError('the page did not start: ' + self.notice())

    def open(self, url=None, fresh=True):
        """Loads the page anew; with `fresh`, nothing is left in the browser's storage."""
        self.driver.get('about:blank')
        if fresh:
            self.driver.get(self.url + 'index.html#blank')
            self.js('localStorage.clear()')
            self.driver.get('about:blank')
        self.driver.get(url or self.url + 'index.html')
        self.wait_ready()

    def command(self):
        from selenium.webdriver.common.by import By
        return self.driver.find_element(By.ID, 'command')

    def type(self, *lines):
        from selenium.webdriver.common.keys import Keys
        field = self.command()
        for line in lines:
            field.send_keys(line + Keys.ENTER)

    def text(self):
        return self.js("return document.getElementById('transcript').textContent")

    def status(self):
        return self.js("return document.getElementById('status').textContent")

    def notice(self):
        return self.js("const n = document.getElementById('notice'); "
                       "return n.hidden ? '' : n.textContent")

    def author(self):
        """The Author panel as shown: None when it is not on the page, else its heading, its
        findings and the <title> of every group of its map, in order."""
        return self.js("""const panel = document.getElementById('author');
            if (panel.hidden || panel.getClientRects().length === 0) return null;
            const svg = panel.querySelector('svg');
            return {heading: panel.querySelector('h2').textContent,
                    findings: document.getElementById('findings').textContent,
                    titles: svg ? [...svg.querySelectorAll('g > title')].map((t) => t.textContent)
                                : null};""")

    def wait_author(self):
        self.wait_for(lambda: self.author() is not None and self.author()['findings'],
                      'the Author panel did not show')
        return self.author()

    def click(self, element_id):
        from selenium.webdriver.common.by import By
        self.driver.find_element(By.ID, element_id).click()

    def open_file(self, path):
        from selenium.webdriver.common.by import By
        before = self.text()
        self.driver.find_element(By.ID, 'open-story').send_keys(path)
        self.wait_for(lambda: self.text() != before, 'the chosen story did not open')

    def drop_file(self, name, data):
        """Drops a file holding `data` on the page, as from a file manager."""
        before = self.text()
        self.js("""const file = new File([Uint8Array.from(arguments[1])], arguments[0]);
                   const transfer = new DataTransfer();
                   transfer.items.add(file);
                   document.getElementById('map').dispatchEvent(new DragEvent('drop',
                       {dataTransfer: transfer, bubbles: true, cancelable: true}));""",
                name, list(data))
        self.wait_for(lambda: self.text() != before, 'the dropped story did not open')

    def wait_for(self, condition, what, seconds=10):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if condition():
                return
            time.sleep(0.02)
        raise AssertionError(what)


# The checks -------------------------------------------------------------------------------------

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

    def check_walkthroughs_show_the_terminal_text_and_download_its_bytes(self):
        for name in WALKTHROUGHS:
            with open(os.path.join(self.tests, 'walkthroughs', name + '.in'), encoding='utf-8') as f:
                lines = f.read().split('\n')[:-1]
            # A line typed after the game has ended shows nothing.
            lines.append('look')
            expected = terminal_bytes(self.game, self.shipped, lines)
            self.page.open()
            self.page.type(*lines)
            self.equal(self.page.text(), expected.decode('ascii'), name)
            self.equal(self.downloaded(), expected, name + ', the saved transcript')

    def check_status_line_and_map_follow_the_game(self):
        page = self.page
        page.open()
        lines = ['', 'north', 'west', 'take key', 'inventory']
        page.type(*lines)
        self.equal(page.text(), self.expect(self.shipped, lines), 'a few moves')
        # The inventory report is the game's own account of what the status line shows.
        report = page.text().rsplit('Inventory:', 1)[1].split('\n\n')
        medpacs, key, weapon = report[1], report[2], report[3]
        self.equal(page.status(), f'Health 15 · Key level {key.split()[2]} · Weapon '
                   f'{weapon[2:]} · Medpacs {medpacs.split()[0]}', 'the status line')
        if key != 'a level 2 key':
            raise AssertionError('the key was not taken: ' + key)
        page.type('vorzk')
        self.equal(page.status(), 'Health 100 · Key level 3 · Weapon hyper-destroyer · Medpacs 10',
                   'the status line after full equipment')
        rooms = page.js("""return [...document.querySelectorAll('#map .room')].map(
            (r) => [+r.dataset.x, +r.dataset.y, r.classList.contains('visited'),
                    r.classList.contains('current'), r.dataset.exits || ''])""")
        visited = {(x, y): exits for x, y, seen, _, exits in rooms if seen}
        current = [(x, y) for x, y, _, here, _ in rooms if here]
        # The infirmary has doorways north, east and west; the junction north of it corridors east
        # and west and a bulkhead north; the room west of the junction, where the key lies, is
        # left through its east door.
        if len(rooms) != 20 or set(visited) != {(2, 3), (2, 2), (1, 2)}:
            raise AssertionError(f'the map shows {len(rooms)} rooms, visited {sorted(visited)}')
        if visited[(2, 3)] != 'new' or visited[(2, 2)] != 'nsew' or 'e' not in visited[(1, 2)]:
            raise AssertionError(f'the map shows the wrong exits: {visited}')
        if current != [(1, 2)]:
            raise AssertionError(f'the map shows the player in {current}')

    def check_history_walks_with_the_arrow_keys(self):
        from selenium.webdriver.common.keys import Keys
        page = self.page
        page.open()
        page.type('', 'help', 'look')
        field = page.command()
        field.send_keys('dra')
        walk = []
        for key in [Keys.ARROW_UP, Keys.ARROW_UP, Keys.ARROW_UP, Keys.ARROW_UP, Keys.ARROW_DOWN,
                    Keys.ARROW_DOWN, Keys.ARROW_DOWN, Keys.ARROW_DOWN]:
            field.send_keys(key)
            walk.append(field.get_property('value'))
        self.equal(walk, ['look', 'help', '', '', 'help', 'look', 'dra', 'dra'], 'the history')
        if page.js('return document.activeElement.id') != 'command':
            raise AssertionError('the command line lost the focus after Enter')

    def check_a_reload_resumes_and_new_game_starts_again(self):
        page = self.page
        page.open()
        page.type('', 'north', 'look')
        before, status = page.text(), page.status()
        page.driver.refresh()
        page.wait_ready()
        self.equal(page.text(), before, 'the transcript after a reload')
        self.equal(page.status(), status, 'the status line after a reload')
        page.type('south')
        self.equal(page.text(), self.expect(self.shipped, ['', 'north', 'look', 'south']),
                   'the game goes on after a reload')
        page.click('new-game')
        self.equal(page.text(), self.expect(self.shipped, []), 'a new game')
        if page.js('return document.activeElement.id') != 'command':
            raise AssertionError('the command line has no focus after New game')
        page.driver.refresh()
        page.wait_ready()
        self.equal(page.text(), self.expect(self.shipped, []), 'a reload after a new game')

    def check_chosen_stories_play_in_their_encoding(self):
        page = self.page
        cases = [
            # (file name, story, lines, dropped on the page rather than chosen)
            ('my story.txt', self.variant(b'A caf\xe9 \x80 aboard, in windows-1252 \x81.'),
             ['', 'take \u00e4', 'look'], False),
            ('utf8', self.variant('Ünïcode aboard ✓ and 日本.'.encode('utf-8')),
             ['', 'take \u00e4', 'north'], False),
            ('dropped.story', self.variant(b'A story dropped on the page.'), ['', 'west'], True),
        ]
        for name, story, lines, dropped in cases:
            page.open()
            if dropped:
                page.drop_file(name, story)
            else:
                page.open_file(self.story_file(name, story))
            page.type(*lines)
            self.equal(page.text(), self.expect(story, lines), name)
            self.equal(self.downloaded(), terminal_bytes(self.game, story, lines),
                       name + ', the saved transcript')
            # A reload goes on with the chosen story.
            page.driver.refresh()
            page.wait_ready()
            self.equal(page.text(), self.expect(story, lines), name + ', after a reload')

    def check_a_refused_story_shows_the_console_message(self):
        page = self.page
        cases = [('cut.txt', self.shipped[:len(self.shipped) // 2]),
                 ('one line', b'Nothing more than one line.\n')]
        for name, story in cases:
            page.open()
            page.open_file(self.story_file(name, story))
            expected = self.expect(story, ['look'])
            if not expected.startswith('Display.txt:') or not expected.endswith('\n'):
                raise AssertionError('the native game did not refuse ' + name + ': ' + expected)
            page.type('look')
            self.equal(page.text(), expected, name)
            page.click('new-game')
            page.type('')
            self.equal(page.text(), self.expect(self.shipped, ['']),
                       name + ', then New game plays the shipped story')

    def check_author_panel_shows_the_findings_and_map_of_storycheck(self):
        page = self.page
        page.open()
        if page.author() is not None:
            raise AssertionError('the shipped story shows an Author panel: ' + repr(page.author()))
        # A CommStation with nothing to say, and a text that does not end in a space.
        lines, start = self.record(self.variant(b'A story of my own, with warnings. '), 0, 0)
        comm = next(at for at in range(2, 102, 5) if lines[at + 2].split()[2] == b'1')
        lines[comm + 4] = b''
        lines[start] = lines[start].rstrip(b' ')
        warned = b'\n'.join(lines)
        cases = [('warned story.txt', warned, 2), ('clean.txt', self.variant(b'A story of my own, clean. '), 0)]
        for name, story, status in cases:
            path = self.story_file(name, story)
            err, out, code = self.storycheck_says(path)
            if code != status or (status == 2) != (err.count(': warning: ') >= 2):
                raise AssertionError(f'storycheck does not find what {name} was made for: '
                                     f'{code} {err!r} {out!r}')
            page.open()
            page.open_file(path)
            shown = page.wait_author()
            self.equal(shown['heading'], 'Author', name + ', the heading')
            self.equal(shown['findings'], err + out, name + ', the findings')
            svg = self.storycheck_says(path, '--svg')[1]
            titles = [g.find(SVG + 'title').text
                      for g in ElementTree.fromstring(svg).iter(SVG + 'g')]
            rooms = [t for t in (shown['titles'] or []) if t.startswith('room [')]
            self.equal(shown['titles'], titles, name + ', the titles of the map')
            self.equal(sorted(t.split(':')[0].split(',')[0] for t in rooms),
                       sorted(f'room [{x}][{y}]' for x in range(5) for y in range(4)),
                       name + ', the rooms of the map')
            # The map's room titles reach a screen reader.
            tree = page.driver.execute_cdp_cmd('Accessibility.getFullAXTree', {})['nodes']
            groups = {n.get('name', {}).get('value') for n in tree
                      if not n.get('ignored') and n.get('role', {}).get('value') == 'group'}
            if not all(t in groups for t in rooms):
                raise AssertionError(name + ': the rooms of the map are not in the accessibility '
                                     'tree')
            # The game itself is played as ever.
            page.type('', 'look')
            self.equal(page.text(), self.expect(story, ['', 'look']), name + ', the game')
        # A reload keeps the panel with the opened file's name; New game keeps it too.
        page.driver.refresh()
        page.wait_ready()
        self.equal(page.wait_author()['findings'], out, 'the Author panel after a reload')
        page.click('new-game')
        self.equal(page.wait_author()['findings'], out, 'the Author panel after New game')

    def check_author_panel_shows_the_refusal_and_its_note(self):
        page = self.page
        # The look text of room [1][0] left out: every later line one place too early.
        lines, start = self.record(self.shipped, 1, 0)
        del lines[start + 1]
        story = b'\n'.join(lines)
        path = self.story_file('shifted.txt', story)
        err, out, code = self.storycheck_says(path)
        refusal = err.split('\n')
        if code != 1 or out or len(refusal) != 3 or ': note: ' not in refusal[1]:
            raise AssertionError(f'storycheck gives no refusal with a note: {code} {err!r}')
        page.open()
        page.open_file(path)
        shown = page.wait_author()
        self.equal(shown['findings'], err, 'the refusal in the Author panel')
        if shown['titles'] is not None:
            raise AssertionError('a refused story shows a map: ' + repr(shown['titles']))
        page.type('look')
        self.equal(page.text(), self.expect(story, ['look']), 'the refusal in the transcript')
        page.click('new-game')
        page.type('')
        self.equal(page.text(), self.expect(self.shipped, ['']), 'New game after a refusal')
        if page.author() is not None:
            raise AssertionError('the shipped story shows an Author panel after a refusal')

    def check_shared_links_carry_their_story(self):
        page = self.page
        story = self.variant(b'A shared ship drifts past the ice moon.')
        page.open()
        page.open_file(self.story_file('shared.txt', story))
        page.click('share-story')
        page.wait_for(lambda: page.js("return !document.getElementById('share').hidden"),
                      'no link to share')
        link = page.js("return document.getElementById('share-link').href")
        fragment = link.split('#', 1)[1]
        if not fragment.startswith('story=') or b'shared ship' in link.encode():
            raise AssertionError('the link does not carry the story compressed: ' + link)
        page.open(link)
        page.type('', 'look')
        self.equal(page.text(), self.expect(story, ['', 'look']), 'the shared link')
        if page.notice():
            raise AssertionError('a good link is called damaged: ' + page.notice())
        base = link.split('#', 1)[0]
        payload = fragment[len('story='):]
        damaged = [base + '#story=' + payload[:len(payload) // 2],
                   base + '#story=' + payload[:10] + '!*' + payload[12:],
                   base + '#story=' + base64.urlsafe_b64encode(b'not deflated').decode()]
        for url in damaged:
            page.open(url)
            if 'damaged' not in page.notice():
                raise AssertionError('a damaged link is not refused: ' + url)
            self.equal(page.text(), self.expect(self.shipped, []), 'a damaged link')

    def check_accessibility_tree_shows_the_log_and_the_command_line(self):
        page = self.page
        page.open()
        page.type('')
        logs = page.js("return document.querySelectorAll('[role=log]').length")
        if logs != 1 or page.js("return document.getElementById('transcript')"
                                ".getAttribute('aria-live')") != 'polite':
            raise AssertionError(f'{logs} elements with role log, or not polite')
        tree = page.driver.execute_cdp_cmd('Accessibility.getFullAXTree', {})['nodes']
        roles = [(n.get('role', {}).get('value'), n.get('name', {}).get('value'))
                 for n in tree if not n.get('ignored')]
        if not any(role == 'log' for role, _ in roles):
            raise AssertionError('no log in the accessibility tree')
        if ('textbox', 'Command') not in roles:
            raise AssertionError('no text box named Command in the accessibility tree: '
                                 + repr([r for r in roles if r[0] == 'textbox']))
        if page.js('return document.activeElement.id') != 'command':
            raise AssertionError('the command line has no focus on load')

    def check_wide_and_narrow_windows(self):
        page = self.page
        driver = page.driver
        with open(os.path.join(self.tests, 'walkthroughs', 'win_look.in'), encoding='utf-8') as f:
            lines = f.read().split('\n')[:-1]
        try:
            for width, height, mobile in [(1280, 900, False), (390, 844, True)]:
                driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
                    'width': width, 'height': height, 'deviceScaleFactor': 1, 'mobile': mobile})
                page.open()
                page.type(*lines)
                sizes = page.js("""const t = document.getElementById('transcript');
                    const probe = document.createElement('span');
                    probe.style.font = getComputedStyle(t).font;
                    probe.style.whiteSpace = 'pre';
                    probe.textContent = 'M'.repeat(80);
                    document.body.appendChild(probe);
                    const columns = probe.getBoundingClientRect().width;
                    probe.remove();
                    const style = getComputedStyle(t);
                    return {page: document.documentElement.scrollWidth,
                            window: document.documentElement.clientWidth,
                            log: t.scrollWidth, logView: t.clientWidth,
                            room: t.clientWidth - parseFloat(style.paddingLeft)
                                  - parseFloat(style.paddingRight),
                            columns};""")
                if sizes['page'] > sizes['window'] or sizes['log'] > sizes['logView']:
                    raise AssertionError(f'{width} px: the page scrolls sideways: {sizes}')
                if width >= 1280 and sizes['room'] < sizes['columns']:
                    raise AssertionError(f'{width} px: 80 columns do not fit: {sizes}')
                self.equal(page.text(), self.expect(self.shipped, lines), f'{width} px')
        finally:
            driver.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--site', required=True)
    parser.add_argument('--game', required=True)
    parser.add_argument('--storycheck', required=True)
    parser.add_argument('--tests', required=True)
    parser.add_argument('checks', nargs='*', help='run only the checks whose names hold these')
    args = parser.parse_args()

    try:
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
    except ImportError as error:
        skip(f'selenium cannot be imported by {sys.executable} ({error}); '
             'install python3-selenium')
    for tool in (CHROMIUM, CHROMEDRIVER):
        if not os.access(tool, os.X_OK):
            skip(f'{tool} is missing; install chromium and chromium-driver')
    if not os.path.isfile(os.path.join(args.site, 'index.html')):
        skip(f'{args.site}/index.html is missing; build the web edition first: '
             'emcmake cmake -S . -B build-web && cmake --build build-web -j')
    if not os.path.isfile('/proc/self/syscall'):
        skip('/proc/PID/syscall is missing: the terminal cannot be followed here')
    try:
        socket.getaddrinfo('localhost', None)
    except OSError as error:
        skip(f'the name localhost does not resolve here ({error}), and chromedriver reaches '
             'Chromium by it; add "127.0.0.1 localhost" to /etc/hosts')

    server = serve(args.site)
    scratch = tempfile.mkdtemp(prefix='derelict-browser-')
    downloads = os.path.join(scratch, 'downloads')
    os.mkdir(downloads)
    options = chromium_options(webdriver, os.path.join(scratch, 'profile'))
    options.add_experimental_option('prefs', {'download.default_directory': downloads,
                                              'download.prompt_for_download': False})
    driver = None
    failures = 0
    try:
        driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        driver.execute_cdp_cmd('Browser.setDownloadBehavior',
                               {'behavior': 'allow', 'downloadPath': downloads})
        checks = Checks(Page(driver, f'http://127.0.0.1:{server.server_port}/'),
                        os.path.abspath(args.game), os.path.abspath(args.storycheck),
                        os.path.abspath(args.tests), downloads, scratch)
        names = [n for n in dir(Checks) if n.startswith('check_')
                 and (not args.checks or any(c in n for c in args.checks))]
        for name in names:
            started = time.monotonic()
            try:
                getattr(checks, name)()
                print(f'PASS {name} ({time.monotonic() - started:.1f} s)')
            except Exception:
                failures += 1
                print(f'FAIL {name}')
                traceback.print_exc(file=sys.stdout)
            sys.stdout.flush()
    finally:
        if driver is not None:
            driver.quit()
        server.shutdown()
        shutil.rmtree(scratch, ignore_errors=True)
    print(f'{failures} of the checks failed' if failures else 'All checks passed')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
