"""What the browser's storage keeps: a game is never resumed older than it was without the page
saying so, a full storage is said plainly while the game goes on, one huge line does not evict the
games of other stories, and only the games of the most recent stories are kept."""

from checking import Checks

GAMES = """return Object.keys(localStorage).filter((key) => key.startsWith('derelict.game.')
                                                      && key.split('.').length === 4).length"""


class StorageChecks(Checks):
    def check_a_full_storage_is_said_and_a_reload_says_what_it_resumes(self):
        page = self.page
        page.open()
        page.type('', 'north')
        # Everything the storage holds is taken by another page of the same site.
        page.js("""let size = 1 << 20;
            for (let n = 0; size >= 1; n++) {
              try { localStorage.setItem('filler.' + n, 'x'.repeat(size)); }
              catch (e) { size = Math.floor(size / 2); }
            }""")
        lines = ['', 'north', 'look', 'west', 'inventory']
        page.type(*lines[2:])
        self.equal(page.text(), self.expect(self.shipped, lines), 'the game goes on')
        if 'storage is full' not in page.notice():
            raise AssertionError('a full storage is not said: ' + repr(page.notice()))
        page.driver.refresh()
        page.wait_ready()
        text = page.text()
        if text != self.expect(self.shipped, lines):
            if 'could not be kept whole' not in page.notice():
                raise AssertionError('an older game is resumed silently: ' + repr(page.notice()))
            kept = page.notice().split('move ')[1].split(',')[0]
            self.equal(text, self.expect(self.shipped, lines[:int(kept)]),
                       'the game resumed from the move the notice names')

    def check_a_huge_line_does_not_evict_other_stories(self):
        page = self.page
        page.open()
        page.type('', 'north')
        story = self.variant(b'A story where someone pastes a whole book.')
        page.open_file(self.story_file('pasted.txt', story))
        page.type('')
        page.submit('x' * 1100000)
        page.wait_for(lambda: 'too large' in page.notice(), 'a game too large is not said')
        if page.js(GAMES) != 2:
            raise AssertionError(f'the huge line evicted other games: {page.js(GAMES)} kept')
        page.type('look')
        page.driver.refresh()
        page.wait_ready()
        if 'could not be kept whole' not in page.notice():
            raise AssertionError('an older game is resumed silently: ' + repr(page.notice()))
        self.equal(page.text(), self.expect(story, ['']), 'the game as kept')
        page.open(page.url + 'index.html', fresh=False)
        self.equal(page.text(), self.expect(self.shipped, ['', 'north']), 'the other game')

    def check_only_the_games_of_the_most_recent_stories_are_kept(self):
        page = self.page
        page.open()
        page.js("localStorage.setItem('derelict.lines.0123abcd.99', '[\"look\"]');"
                "localStorage.setItem('derelict.name.0123abcd.99', 'old.txt')")
        stories = [self.variant(f'Story number {n} of many.'.encode()) for n in range(10)]
        for n, story in enumerate(stories):
            page.drop_file(f'story{n}.txt', story)
            page.type('')
        if page.js(GAMES) != 8:
            raise AssertionError(f'{page.js(GAMES)} games are kept, not the 8 most recent')
        if page.js("return Object.keys(localStorage).some((k) => k.startsWith('derelict.lines.'))"):
            raise AssertionError('what an older page kept is not cleaned up')
        for n in [2, 9, 0, 1]:
            page.drop_file(f'story{n}.txt', stories[n])
            expected = self.expect(stories[n], [''] if n >= 2 else [])
            self.equal(page.text(), expected, f'story {n} resumed')
