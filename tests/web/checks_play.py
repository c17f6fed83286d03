"""Playing the shipped story: the transcript and the saved transcript against the terminal, the
status line and the map, the history of typed lines, a reload and New game."""

import os

from checking import Checks
from terminal import terminal_bytes

WALKTHROUGHS = ['death', 'win_look', 'win_shoot']


class PlayChecks(Checks):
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

    def check_a_line_typed_after_the_end_is_answered_and_new_game_offered(self):
        page = self.page
        lines = self.walkthrough('death')
        page.open()
        if page.shown('ended'):
            raise AssertionError('a game that goes on is said to have ended')
        page.type(*lines)
        if 'The game has ended.' not in page.shown('ended'):
            raise AssertionError('the end of the game is not said: ' + repr(page.shown('ended')))
        page.type('look')
        # The transcript shows what the terminal shows: nothing more.
        self.equal(page.text(), self.expect(self.shipped, lines + ['look']), 'after the end')
        if '“look” was not played' not in page.shown('ended'):
            raise AssertionError('a line typed after the end is swallowed: '
                                 + repr(page.shown('ended')))
        if not page.in_view('ended-new-game'):
            raise AssertionError('New game is not offered where the player looks')
        page.click('ended-new-game')
        page.wait_for(lambda: not page.shown('ended'), 'New game did not start a game')
        page.type('')
        self.equal(page.text(), self.expect(self.shipped, ['']), 'New game after the end')
