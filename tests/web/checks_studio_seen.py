"""The Studio as an author sees it: the map shows an exit's way and its lock, choosing a room
brings its lines into the file's view and the cursor in the file chooses the room, the views fit
the window at a desktop's, a laptop's and a phone's width, and axe-core finds no WCAG 2.2 AA
violation in light or dark."""

import os

from checks_studio import StudioPage

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

# The lines of the file marked as chosen, as {first, text, shown}: the text of the first, and
# whether all of them stand inside the file's scrolled view.
CHOSEN = """const lines = [...document.querySelectorAll('#file .cm-line.cm-chosen')];
    if (!lines.length) return null;
    const view = document.querySelector('#file .cm-scroller').getBoundingClientRect();
    return {first: lines[0].textContent, count: lines.length, shown: lines.every((l) => {
      const r = l.getBoundingClientRect();
      return r.top >= view.top - 1 && r.bottom <= view.bottom + 1; })};"""

# Where each part of the editor stands in the window, and how far the page itself scrolls.
RECTS = """const of = (e) => { if (!e || !e.getClientRects().length) return null;
      const r = e.getBoundingClientRect();
      return {top: r.top, bottom: r.bottom, left: r.left, right: r.right}; };
    return {map: of(document.getElementById('ship')),
            form: of(document.getElementById('room-heading')),
            fields: of(document.getElementById('room-fields')),
            file: of(document.querySelector('#file .cm-editor')),
            findings: of(document.getElementById('summary')),
            tabs: of(document.getElementById('views')),
            pageScroll: document.scrollingElement.scrollHeight - innerHeight,
            sideways: document.scrollingElement.scrollWidth - innerWidth,
            width: innerWidth, height: innerHeight,
            wide: [...document.querySelectorAll('.preview')].filter((p) =>
              p.getClientRects().length && p.scrollWidth > p.clientWidth + 1).length,
            previewFonts: [...document.querySelectorAll('.preview')]
              .filter((p) => p.getClientRects().length)
              .map((p) => parseFloat(getComputedStyle(p).fontSize)),
            small: [...document.querySelectorAll('#ship > button')].filter((b) => {
              const r = b.getBoundingClientRect(); return r.width < 24 || r.height < 24; })
              .length};"""


class StudioSeenChecks(StudioPage):
    def chosen(self):
        return self.page.js(CHOSEN)

    def rects(self):
        return self.page.js(RECTS)

    def inside(self, rects, *names):
        """Fails unless each part `names` stands whole inside the window."""
        for name in names:
            r = rects[name]
            if r is None or r['top'] < 0 or r['left'] < 0 or r['bottom'] > rects['height'] + 1 \
                    or r['right'] > rects['width'] + 1:
                raise AssertionError(f'{rects["width"]}x{rects["height"]}: {name} is not in the '
                                     f'window: {r}')

    def check_studio_map_shows_a_locked_one_way_exit_as_such(self):
        page = self.page
        self.open_studio()
        # The passage between [0][0] and [1][0]: the way east taken away, the way west locked
        # at level 3.
        self.way(0, 0, 'east').click()
        page.wait_for(lambda: self.way(0, 0, 'east').get_attribute('aria-pressed') == 'false',
                      'the way east is not taken away')
        self.way(1, 0, 'west').click()
        page.wait_for(lambda: self.way(1, 0, 'west').get_attribute('aria-pressed') == 'false',
                      'the way west is not taken away')
        page.js("document.getElementById('new-key').value = '3'")
        self.way(1, 0, 'west').click()
        page.wait_for(lambda: self.way(1, 0, 'west').get_attribute('aria-pressed') == 'true',
                      'the way west is not added')
        self.equal(self.way(1, 0, 'west').get_attribute('aria-label'),
                   'Exit west from room [1][0]: open, key level 3', 'the way west\'s name')
        drawn = page.js("""const of = (way) => document.querySelector(
              `#ship svg [data-way="${way}"]`);
            const west = of('1,0,3'), east = of('0,0,2'), both = of('2,0,2'), back = of('3,0,3');
            const line = west.querySelector('line'), head = west.querySelector('polygon');
            const tip = head.points[0].x;
            return {westClass: west.getAttribute('class'),
                    lock: west.querySelector('.padlock text').textContent,
                    pointsWest: tip < Math.min(line.x1.baseVal.value, line.x2.baseVal.value),
                    eastClass: east.getAttribute('class'),
                    bothWays: [both.getAttribute('class'), back.getAttribute('class')],
                    bothLocked: both.querySelector('.padlock') !== null};""")
        self.equal(drawn, {'westClass': 'exit locked', 'lock': '3', 'pointsWest': True,
                           'eastClass': 'no-exit', 'bothWays': ['exit', 'exit'],
                           'bothLocked': False},
                   'the one-way locked exit, the missing way, and a passage both ways')
        # With the way north from [0][1] taken away too, only the locked door leads into [0][0],
        # and no key of the story opens it: the search's answer marks the room.
        self.way(0, 1, 'north').click()
        self.wait_searched()
        page.wait_for(lambda: page.js(
            "return document.querySelector('#ship .room-button[data-x=\"0\"][data-y=\"0\"]')"
            ".getAttribute('aria-label').endsWith('no game reaches it') && document"
            ".querySelectorAll('#ship svg .room.unreached').length === 1"),
            'room [0][0] is not marked as reached by no game')
        # The walkthrough's path, from the start room to the final room.
        page.click('show-path')
        path = page.js("""const line = document.querySelector('#ship svg .path');
            return line ? line.getAttribute('points').split(' ').length : 0""")
        if path < 2:
            raise AssertionError('no walkthrough path on the map')

    def check_studio_choosing_a_room_scrolls_the_file_and_the_cursor_chooses_the_room(self):
        page = self.page
        self.open_studio()
        page.click('new-shipped')
        self.wait_text(self.shipped.decode(), 'the shipped story')
        lines = self.shipped.decode().split('\n')
        for x, y in [(4, 3), (0, 0), (3, 2)]:
            self.room(x, y)
            first = lines[self.field_line(self.shipped, x, y, 'description')]
            page.wait_for(lambda: (self.chosen() or {}).get('first') == first and
                          self.chosen()['shown'],
                          f'the file does not show room [{x}][{y}]\'s lines: {self.chosen()}')
        # A field of the form chosen: its own line.
        self.field('keyEast').click()
        numbers = lines[self.field_line(self.shipped, 3, 2, 'keyEast')]
        page.wait_for(lambda: (self.chosen() or {}).get('first') == numbers and
                      self.chosen()['count'] == 1, 'the field\'s line is not chosen')
        # The cursor moved in the file chooses the room and field it stands in.
        line = self.field_line(self.shipped, 1, 3, 'lookText') + 1
        page.js("""const view = document.querySelector('.cm-content').cmTile.root.view;
            view.focus();
            view.dispatch({selection: {anchor: view.state.doc.line(arguments[0]).from + 2},
                           scrollIntoView: true, userEvent: 'select.pointer'});""", line)
        page.wait_for(lambda: self.heading() == 'Room [1][3]', 'the cursor\'s room is not chosen')
        chosen = page.js("""return [document.querySelector('#room-fields .field.selected label code')
                .textContent, document.querySelector('#ship .room-button[aria-pressed=true]')
                .getAttribute('aria-label').split(':')[0]]""")
        self.equal(chosen, ['lookText', 'Room [1][3]'], 'the field and the room chosen')
        # The story's texts have their place on the map.
        page.driver.find_element(By.CSS_SELECTOR, '#ship .map-texts').click()
        page.wait_for(lambda: self.heading() == 'Introduction and endings',
                      'the story\'s texts are not chosen')
        page.wait_for(lambda: (self.chosen() or {}).get('first') == lines[0],
                      'the file does not show the introduction')

    def check_studio_layout_keeps_the_views_in_the_window(self):
        page = self.page
        try:
            self.window(1440, 900)
            self.open_studio()
            page.click('new-shipped')
            self.wait_searched()
            self.room(2, 1)
            rects = self.rects()
            self.inside(rects, 'map', 'form', 'file', 'findings')
            if rects['pageScroll'] > 0 or rects['sideways'] > 0 or rects['wide'] or \
                    rects['small']:
                raise AssertionError(f'1440: the page scrolls {rects["pageScroll"]} px, '
                                     f'{rects["wide"]} previews scroll sideways, '
                                     f'{rects["small"]} map buttons under 24 px')
            fields = rects['fields']
            if fields['top'] > rects['height'] - 200:
                raise AssertionError(f'1440: the form\'s fields start below the fold: {fields}')

            self.window(1000, 800)
            page.driver.refresh()
            page.wait_ready()
            self.wait_searched()
            self.room(2, 1)
            rects = self.rects()
            self.inside(rects, 'map', 'findings', 'form', 'tabs')
            if rects['pageScroll'] > 0 or rects['sideways'] > 0 or rects['wide']:
                raise AssertionError(f'1000: the page scrolls {rects["pageScroll"]} px, '
                                     f'{rects["wide"]} previews scroll sideways')
            page.driver.find_element(By.CSS_SELECTOR, '#views button[data-view=file]').click()
            self.inside(self.rects(), 'file', 'map', 'findings')
            # The file, hidden when the room was chosen, shows the room's lines once it is shown.
            page.wait_for(lambda: (self.chosen() or {}).get('shown'),
                          f'1000: the file does not show the room\'s lines: {self.chosen()}')
            page.driver.find_element(By.CSS_SELECTOR, '#views button[data-view=room]').click()
            self.inside(self.rects(), 'form')

            self.window(390, 844)
            page.driver.refresh()
            page.wait_ready()
            self.wait_searched()
            rects = self.rects()
            self.inside(rects, 'tabs', 'map')
            if rects['small']:
                raise AssertionError(f'390: {rects["small"]} map buttons under 24 px')
            for view, part in [('room', 'form'), ('file', 'file'), ('findings', 'findings'),
                               ('map', 'map')]:
                page.driver.find_element(By.CSS_SELECTOR,
                                         f'#views button[data-view={view}]').click()
                rects = self.rects()
                r = rects[part]
                if r is None or r['top'] < 0 or r['top'] > rects['height'] - 100 or \
                        r['right'] > rects['width'] + 1 or rects['sideways'] > 0:
                    raise AssertionError(f'390: one tap on {view} does not show it: {rects}')
                if view == 'room':
                    self.previews_read_on_a_phone(rects)
                # Scrolled down the view, the tabs stay at hand.
                page.js('scrollTo(0, document.scrollingElement.scrollHeight)')
                self.inside(self.rects(), 'tabs')
                page.js('scrollTo(0, 0)')
        finally:
            self.default_window()

    def previews_read_on_a_phone(self, rects):
        """Fails unless the form's previews are printed at 12 px or more, and the lines wider than
        the phone scroll sideways inside their preview, from the keyboard too, while the page
        stays where it is."""
        page = self.page
        fonts = rects['previewFonts']
        if not fonts or min(fonts) < 12:
            raise AssertionError(f'390: the previews\' fonts are {fonts} px, not 12 px or more')
        wide = page.driver.find_elements(By.CSS_SELECTOR, '.preview')
        wide = [p for p in wide if p.is_displayed() and
                page.js('return arguments[0].scrollWidth > arguments[0].clientWidth + 1', p)]
        if not wide:
            raise AssertionError('390: no preview holds a line wider than the phone: '
                                 'the game\'s 79 columns are not kept')
        wide[0].send_keys(Keys.END + Keys.ARROW_RIGHT * 6)
        page.wait_for(lambda: page.js('return arguments[0].scrollLeft', wide[0]) > 0,
                      '390: the arrow keys do not scroll the preview sideways')
        where = page.js('''const r = arguments[0].getBoundingClientRect();
            return {page: scrollX, sideways: document.scrollingElement.scrollWidth - innerWidth,
                    left: r.left, right: r.right, width: innerWidth};''', wide[0])
        if where['page'] or where['sideways'] > 0 or where['left'] < 0 or \
                where['right'] > where['width'] + 1:
            raise AssertionError(f'390: the page moved with its preview: {where}')

    def check_studio_axe_finds_no_wcag22_violation_and_takes_the_docs_pictures(self):
        page = self.page
        axe = os.path.join(self.site, '..', 'npm', 'node_modules', 'axe-core', 'axe.min.js')
        with open(axe, encoding='utf-8') as f:
            source = f.read()
        docs = os.path.join(self.tests, '..', 'docs')
        try:
            for width, height in [(1440, 900), (390, 844)]:
                for dark in [False, True]:
                    self.window(width, height, dark)
                    self.open_studio()
                    page.click('new-shipped')
                    self.wait_searched()
                    page.click('show-path')
                    self.room(2, 1)
                    page.js(source)
                    # On a phone, the room's form with its previews, then the map, each alone.
                    for view in ['room', 'map'] if width < 600 else ['all']:
                        if view != 'all':
                            page.driver.find_element(
                                By.CSS_SELECTOR, f'#views button[data-view={view}]').click()
                        found = page.driver.execute_async_script(
                            """const done = arguments[arguments.length - 1];
                               axe.run(document, {runOnly: {type: 'tag', values: ['wcag2a',
                                 'wcag2aa', 'wcag21aa', 'wcag22aa']}, resultTypes: ['violations']})
                               .then((r) => done(r.violations.map((v) => v.id + ': ' + v.nodes
                                 .map((n) => n.target.join(' ')).join(', '))));""")
                        if found:
                            raise AssertionError(f'{width} px, dark {dark}, {view}: {found}')
                    if not dark and os.environ.get('DERELICT_DOCS_PICTURES'):
                        page.driver.save_screenshot(
                            os.path.join(docs, f'studio-{width}.png'))
        finally:
            self.default_window()

    def check_studio_file_line_numbers_follow_the_colour_scheme(self):
        page = self.page
        # For the gutter and the line of the cursor's number: the contrast of the numbers on
        # their background, and the relative luminance of the background and of the file's page.
        # A colour computed from color-mix() reads as color(srgb R G B), each from 0 to 1.
        colours = """const luminance = (colour) => {
              const scale = colour.startsWith('color(srgb') ? 1 : 255;
              const [r, g, b] = colour.match(/[\\d.]+/g).slice(0, 3).map((c) => {
                const s = c / scale;
                return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4; });
              return 0.2126 * r + 0.7152 * g + 0.0722 * b; };
            const contrast = (a, b) => (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
            const of = (selector) => {
              const style = getComputedStyle(document.querySelector(selector));
              const back = luminance(style.backgroundColor);
              return {contrast: contrast(luminance(style.color), back), background: back}; };
            return {gutter: of('#file .cm-gutters'),
                    cursor: of('#file .cm-activeLineGutter'),
                    file: luminance(getComputedStyle(document.querySelector('#file .cm-content'))
                      .color)};"""
        try:
            for dark in [False, True]:
                self.window(1440, 900, dark)
                self.open_studio()
                page.driver.find_element(By.CSS_SELECTOR, '.cm-content').click()
                shown = page.js(colours)
                for part in ['gutter', 'cursor']:
                    if shown[part]['contrast'] < 4.5:
                        raise AssertionError(f'dark {dark}: the {part}\'s numbers have a '
                                             f'contrast of {shown[part]["contrast"]:.2f}')
                    # The background is as dark as the file's text is light, or the other way.
                    if (shown[part]['background'] > 0.4) != (shown['file'] < 0.4):
                        raise AssertionError(f'dark {dark}: the {part} is not in the file\'s '
                                             f'colours: {shown}')
                found = self.axe_violations()
                if found:
                    raise AssertionError(f'dark {dark}: axe: {found}')
        finally:
            self.default_window()
