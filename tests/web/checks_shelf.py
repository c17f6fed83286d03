"""The shelf: every story of data/shelf.txt stands on it with its title and blurb, each is won on
the page by the walkthrough kept for it under tests/shelf/, exactly as the terminal shows it, and
each story keeps its own game, across a reload too. The shelf is read by the page's own reader;
a faulty one is said in the launcher's words, and the shipped story is played."""

import json
import os
import pathlib
import shutil
import subprocess

from checking import Checks

SHOWN = """return [...document.querySelectorAll('#shelf button')].map((b) => ({
    name: b.dataset.story, title: b.querySelector('.title').textContent,
    blurb: b.querySelector('.blurb').textContent, pressed: b.getAttribute('aria-pressed')}))"""


class ShelfChecks(Checks):
    def read_shelf(self, text):
        """{stories, error} as the page's own reader (web/js/shelf.js, run by node) reads the
        shelf `text`."""
        node = shutil.which('node')
        if node is None:
            raise AssertionError('node is missing: the web build needs it too')
        reader = os.path.join(self.tests, '..', 'web', 'js', 'shelf.js')
        script = ("import { parseShelf } from " + json.dumps(pathlib.Path(reader).resolve().as_uri())
                  + "; let text = ''; process.stdin.setEncoding('utf8');"
                  " for await (const part of process.stdin) text += part;"
                  " process.stdout.write(JSON.stringify(parseShelf(text)));")
        done = subprocess.run([node, '--input-type=module', '-e', script], input=text.encode(),
                              capture_output=True, timeout=60, check=True)
        return json.loads(done.stdout)

    def shelf(self):
        """The stories of data/shelf.txt as {name, file, title, blurb}, in order."""
        with open(os.path.join(self.tests, '..', 'data', 'shelf.txt'), encoding='utf-8') as f:
            read = self.read_shelf(f.read())
        if read['error'] is not None:
            raise AssertionError('data/shelf.txt is refused: ' + read['error'])
        return read['stories']

    def story_bytes(self, entry):
        with open(os.path.join(self.tests, '..', 'data', entry['file']), 'rb') as f:
            return f.read()

    def shelf_walkthrough(self, name):
        with open(os.path.join(self.tests, 'shelf', name + '.in'), encoding='utf-8') as f:
            return f.read().split('\n')[:-1]

    def choose(self, name):
        from selenium.webdriver.common.by import By
        page = self.page
        page.driver.find_element(By.CSS_SELECTOR, f'#shelf button[data-story="{name}"]').click()
        # The story chosen is played when the shelf marks it: choose another one than the one
        # played, so that the mark says the choice has been played.
        page.wait_for(lambda: self.pressed() == name, f'{name} was not chosen')

    def pressed(self):
        return next((s['name'] for s in self.page.js(SHOWN) if s['pressed'] == 'true'), None)

    def check_the_shelf_shows_every_story_and_each_is_won_on_the_page(self):
        page = self.page
        page.open()
        shelf = self.shelf()
        if len(shelf) < 3:
            raise AssertionError(f'the shelf holds {len(shelf)} stories')
        shown = [(s['name'], s['title'], s['blurb']) for s in page.js(SHOWN)]
        expected = [(s['name'], s['title'], s['blurb']) for s in shelf]
        if shown != expected:
            raise AssertionError(f'the shelf shows {shown!r}, not {expected!r}')
        if self.pressed() != shelf[0]['name']:
            raise AssertionError(f'the first visit plays {self.pressed()!r}')
        self.equal(page.text(), self.expect(self.shipped, []), 'the first visit')
        for entry in shelf:
            if entry is not shelf[0]:
                self.choose(entry['name'])
            # The walkthrough, look in the final room and enter at the farewell's pause.
            lines = self.shelf_walkthrough(entry['name']) + ['look', '']
            page.type(*lines)
            story = self.story_bytes(entry)
            self.equal(page.text(), self.expect(story, lines), entry['name'] + ' won on the page')
            if 'The game has ended.' not in page.shown('ended'):
                raise AssertionError(entry['name'] + ': the end is not said: ' +
                                     repr(page.shown('ended')))

    def check_each_story_keeps_its_own_game(self):
        page = self.page
        page.open()
        shelf = self.shelf()
        first, second, third = (self.story_bytes(entry) for entry in shelf[:3])
        page.type('', 'north')
        self.choose(shelf[1]['name'])
        page.type('', 'look')
        self.choose(shelf[2]['name'])
        page.type('')
        self.choose(shelf[1]['name'])
        self.equal(page.text(), self.expect(second, ['', 'look']), 'the second story again')
        page.driver.refresh()
        page.wait_ready()
        if self.pressed() != shelf[1]['name']:
            raise AssertionError(f'a reload plays {self.pressed()!r}, not the story chosen')
        self.equal(page.text(), self.expect(second, ['', 'look']), 'a reload')
        self.choose(shelf[2]['name'])
        self.equal(page.text(), self.expect(third, ['']), 'the third story again')
        self.choose(shelf[0]['name'])
        self.equal(page.text(), self.expect(first, ['', 'north']), 'the first story again')
        page.click('new-game')
        page.wait_for(lambda: page.text() == self.expect(first, []), 'New game did not start')
        self.choose(shelf[1]['name'])
        self.equal(page.text(), self.expect(second, ['', 'look']), 'the second story after a new '
                   'game of the first')

    def check_a_faulty_shelf_is_said_in_the_notice_and_the_shipped_story_played(self):
        site = os.path.join(self.scratch, 'site-faulty-shelf')
        shutil.copytree(self.site, site)
        faulty = 'name: derelict\nfile: Display.txt\ntitle: Derelict\n'
        with open(os.path.join(site, 'shelf.txt'), 'w', encoding='utf-8') as f:
            f.write(faulty)
        error = self.read_shelf(faulty)['error']
        if error != '1: the story has no blurb line':
            raise AssertionError(f'the shelf reader lets the faulty shelf pass: {error!r}')
        with self.own_site(site) as (page, _):
            page.open()
            self.equal(page.notice(), 'shelf.txt:' + error, 'the notice')
            if page.js(SHOWN) or not page.js("return document.getElementById('shelf').hidden"):
                raise AssertionError('a faulty shelf is shown: ' + repr(page.js(SHOWN)))
            page.type('')
            self.equal(page.text(), self.expect(self.shipped, ['']), 'the shipped story')
