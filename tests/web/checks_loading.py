"""The page before its engine has arrived: a loading note, and every action the player takes
meanwhile (a typed line, Open, a dropped file, New game, a link) done once the engine is ready,
in order, without an error and without the chosen story being replaced."""

import base64
import os
import shutil
import threading
import zlib

from checking import Checks
from headless import CHROMEDRIVER, chromium_options
from page import Page


def link_fragment(story):
    deflate = zlib.compressobj(9, zlib.DEFLATED, -15)
    packed = deflate.compress(story) + deflate.flush()
    return 'story=' + base64.urlsafe_b64encode(packed).decode().rstrip('=')


class LoadingChecks(Checks):
    def check_actions_before_the_engine_has_loaded_wait_for_it(self):
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
        opened = self.variant(b'A story opened while the engine was on its way.')
        path = self.story_file('early.txt', opened)
        linked = self.variant(b'A story carried by a link, opened while the engine loads.')
        cases = [
            # (what the player does, the lines then typed, the story then played)
            ('types', ['', 'north'], self.shipped),
            ('new game', [], self.shipped),
            ('open', [], opened),
            ('drop', [], opened),
            ('link', [], linked),
        ]
        # A browser of its own that does not wait for the page to load, so that the test can act
        # while the engine is held back.
        profile = os.path.join(self.scratch, 'loading-profile')
        options = chromium_options(webdriver, profile)
        options.page_load_strategy = 'none'
        options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
        driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        try:
            for action, lines, story in cases:
                gate = threading.Event()
                with self.own_site(held={'/derelict-game.wasm': gate}) as (own, _):
                    page = Page(driver, own.url)
                    fragment = '#' + link_fragment(linked) if action == 'link' else ''
                    driver.get(page.url + 'index.html' + fragment)
                    page.wait_for(lambda: 'Loading' in page.shown('loading'),
                                  action + ': no loading note while the engine loads')
                    page.wait_for(lambda: page.js("return document.getElementById('command')"
                                                  " === document.activeElement"),
                                  action + ': the command line has no focus')
                    if action == 'types':
                        page.type(*lines)
                    elif action == 'new game':
                        page.click('new-game')
                    elif action == 'open':
                        from selenium.webdriver.common.by import By
                        driver.find_element(By.ID, 'open-story').send_keys(path)
                    elif action == 'drop':
                        page.js("""const transfer = new DataTransfer();
                            transfer.items.add(new File([Uint8Array.from(arguments[0])],
                                                        'early.txt'));
                            document.body.dispatchEvent(new DragEvent('drop',
                                {dataTransfer: transfer, bubbles: true, cancelable: true}));""",
                                list(opened))
                    if page.text():
                        raise AssertionError(action + ': the game shows before its engine')
                    gate.set()
                    page.wait_ready()
                    page.wait_for(lambda: page.text() == self.expect(story, lines),
                                  f'{action}: the wrong story or lines: {page.text()[:200]!r}')
                    if page.shown('loading'):
                        raise AssertionError(action + ': the loading note stays')
                    errors = page.errors()
                    if errors:
                        raise AssertionError(f'{action}: errors: {errors}')
                    if action in ('open', 'drop'):
                        self.equal(page.show_author()['heading'], 'Author',
                                   action + ': the Author panel')
                    # The service worker installs from this case's site, which goes with the
                    # case: once it is active, and the page gone, nothing of this case can fail
                    # in the next one's log.
                    page.wait_for(page.worker_activated,
                                  action + ': the service worker is never activated')
                    driver.get('about:blank')
                    page.errors()
        finally:
            driver.quit()
            shutil.rmtree(profile, ignore_errors=True)

    def check_only_the_game_engine_is_fetched_until_the_authors_view_opens(self):
        with self.own_site() as (page, server):
            page.driver.get('about:blank')
            page.driver.get(page.url + 'index.html')
            page.wait_ready()
            page.type('', 'look')
            page.open_file(self.story_file('fetched.txt', self.variant(b'What does it fetch?')))
            page.wait_for(lambda: page.author_offered() is not None, 'no author\'s view offered')
            engines = lambda: sorted({p for p in server.requests if p.startswith('/derelict-')})
            self.equal(engines(), ['/derelict-game.js', '/derelict-game.wasm'],
                       'what the page fetched before the author\'s view')
            page.show_author()
            if '/derelict-engine.wasm' not in engines():
                raise AssertionError('the author\'s view came without the checker\'s engine: '
                                     + repr(engines()))
