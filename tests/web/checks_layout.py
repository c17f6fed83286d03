"""The page's layout and what a screen reader finds on it."""

import os

from checking import Checks


class LayoutChecks(Checks):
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
                measure = """const t = document.getElementById('transcript');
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
                            columns};"""
                sizes = page.js(measure)
                if sizes['page'] > sizes['window'] or sizes['log'] > sizes['logView']:
                    raise AssertionError(f'{width} px: the page scrolls sideways: {sizes}')
                if width >= 1280:
                    # The terminal's layout holds its 80 columns in a wide window; the prose
                    # flows to a reading column instead (checks_reading).
                    page.click('terminal-layout')
                    sizes = page.js(measure)
                    page.click('terminal-layout')
                    if sizes['room'] < sizes['columns']:
                        raise AssertionError(f'{width} px: 80 columns do not fit: {sizes}')
                self.equal(page.text(), self.expect(self.shipped, lines), f'{width} px')
        finally:
            driver.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})

    def check_status_line_notices_and_links_stand_in_view(self):
        page = self.page
        lines = self.walkthrough('win_look')[:14]
        story = self.variant(b'A story to share from a small window.')
        path = self.story_file('small window.txt', story)
        try:
            for width, height in [(1000, 800), (390, 844)]:
                self.window(width, height)
                page.open()
                page.type(*lines)
                for element in ['status', 'command', 'transcript']:
                    if not page.in_view(element):
                        raise AssertionError(f'{width} px: #{element} is not in view')
                place = page.js("""const box = (id) => document.getElementById(id)
                                       .getBoundingClientRect();
                    return {status: box('status'), log: box('transcript'),
                            form: box('command-form'), map: box('map')}""")
                if width >= 900:
                    # Beside the transcript: the status line and the map.
                    for element in ['status', 'map']:
                        if place[element]['left'] < place['log']['right'] or \
                                not page.in_view(element):
                            raise AssertionError(f'{width} px: #{element} is not beside the '
                                                 f'transcript: {place}')
                elif place['status']['bottom'] > place['form']['top']:
                    raise AssertionError(f'{width} px: the status line is not above the command '
                                         f'line: {place}')
                page.open(page.url + 'index.html#story=!*')
                if 'damaged' not in page.notice() or not page.in_view('notice'):
                    raise AssertionError(f'{width} px: the notice is not in view')
                page.open_file(path)
                page.click('share-story')
                page.wait_for(lambda: page.shown('share'), 'no link to share')
                if not page.in_view('share'):
                    raise AssertionError(f'{width} px: the shared link is not in view')
        finally:
            self.default_window()

    def check_map_says_what_it_is_before_the_first_room(self):
        page = self.page
        page.open()
        page.open_file(self.story_file('refused.txt', b'Nothing more than one line.\n'))
        shown = page.js("""const figure = document.getElementById('map-figure');
            return figure.getClientRects().length ? figure.innerText : ''""")
        if 'Map of the rooms visited' not in shown:
            raise AssertionError('the empty map does not say what it is: ' + repr(shown))

    def check_author_map_is_legible_in_dark_mode_and_enlarges(self):
        page = self.page
        path = self.story_file('legible.txt', self.variant(b'A story with a map to read.'))
        try:
            for dark in [False, True]:
                self.window(1000, 800, dark)
                page.open()
                page.open_file(path)
                page.show_author()
                sizes = page.js("""return [...document.querySelectorAll('#story-map text')]
                    .map((t) => t.getBoundingClientRect().height)""")
                if not sizes or min(sizes) < 12:
                    raise AssertionError(f'labels under 12 px: {sorted(sizes)[:5]}')
                background = page.js("""const svg = document.querySelector('#story-map svg');
                    return getComputedStyle(svg).filter""")
                if dark != (background != 'none'):
                    raise AssertionError(f'dark {dark}: the map is drawn with {background}')
                page.click('story-map')
                page.wait_for(lambda: page.js(
                    "return document.getElementById('map-dialog').open"), 'no larger map')
                large = page.js("""return document.querySelector('#large-map svg')
                    .getBoundingClientRect().width""")
                small = page.js("""return document.querySelector('#story-map')
                    .getBoundingClientRect().width""")
                if large <= small:
                    raise AssertionError(f'the larger map is not larger: {large} {small}')
                page.click('close-map')
        finally:
            self.default_window()

    def check_axe_finds_no_violation(self):
        page = self.page
        path = self.story_file('audited.txt', self.variant(b'A story for the audit.'))
        try:
            for width, height in [(1440, 900), (1000, 800), (390, 844)]:
                for dark in [False, True]:
                    self.window(width, height, dark)
                    page.open()
                    page.open_file(path)
                    page.show_author()
                    page.type('', 'north')
                    if width >= 600:
                        page.click('show-buttons')
                    found = self.axe_violations()
                    if found:
                        raise AssertionError(f'{width} px, dark {dark}: {found}')
        finally:
            self.default_window()
