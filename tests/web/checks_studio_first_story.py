"""An author's first story, written in the Studio from its template at 1440 by 900 as an author
writes it, by clicks on the map and keys typed in the form: seven rooms on the way from the start
to the final room, with a door locked at key level 2 behind the key that opens it, an alien and
a rifle. The window never scrolls: the map, the file and the findings stay in view at every step.
Then the final room's only door is locked at a level no key reaches, and the findings name that
door, the level it needs and the highest level a game can hold before it."""

from checks_studio import StudioPage
from checks_studio_seen import RECTS

from selenium.webdriver.common.keys import Keys

# The seven rooms of the way, in the order walked, with the description the author writes and
# what the form makes each hold beyond its text: two keys (the player starts at level 1), the
# rifle's closet, which opens at level 3 and holds a medpac, an alien and the door of level 2.
ROOMS = [
    ((2, 3), 'A cold cargo bay, lit red by the emergency lamps. A key card lies here. ',
     {'hasKey': 1}),
    ((1, 3), 'A crew cabin. A second key card glints under the bunk. ', {'hasKey': 1}),
    ((1, 2), 'An armoury. Its closet opens for a level 3 key. ',
     {'hasRifle': 1, 'hasMedpac': 1}),
    ((2, 2), 'The galley, where the alien lies dead among the ovens. ',
     {'hasAlien': 1, 'alienHealth': 8,
      'lookText': 'Doors lead north, south, east and west, past the ovens. '}),
    ((3, 2), 'A long corridor ends at a door marked COMMAND, level 2 only. ',
     {'keyEast': 2}),
    ((4, 2), 'A lift lobby. The lift still runs north, to the bridge. ', {}),
    ((4, 1), 'The bridge. A last look to fly home, or shoot the console. ', {}),
]
FINAL = (4, 1)
DOOR = ((4, 2), 'keyNorth')
# The final room's other passages, taken away both ways on the map, so that the lift is its only
# door.
OTHER_WAYS = [((3, 1), 'east'), ((4, 1), 'west'), ((4, 0), 'south'), ((4, 1), 'north')]


class StudioFirstStoryChecks(StudioPage):
    def stays_in_view(self, step):
        """Fails unless the page has not scrolled and the map, the file and the findings stand
        whole in the window."""
        rects = self.page.js(RECTS)
        scrolled = self.page.js('return [window.scrollX, window.scrollY]')
        if scrolled != [0, 0] or rects['pageScroll'] > 0:
            raise AssertionError(f'{step}: the page scrolled to {scrolled}, '
                                 f'{rects["pageScroll"]} px to scroll')
        for part in ['map', 'file', 'findings']:
            r = rects[part]
            if r is None or r['top'] < 0 or r['left'] < 0 or r['bottom'] > rects['height'] + 1 \
                    or r['right'] > rects['width'] + 1:
                raise AssertionError(f'{step}: the {part} is not in the window: {r}')

    def type_over(self, what, text):
        """Types `text` over the form's field `what`, a key at a time."""
        field = self.field(what)
        field.send_keys(Keys.CONTROL, 'a')
        field.send_keys(text)

    def wait_value(self, x, y, field, value):
        self.page.wait_for(
            lambda: self.rooms(self.file_text().encode())[(x, y)][field] == value,
            f'room [{x}][{y}]\'s {field} in the file is not {value!r}')

    def check_studio_first_story_from_the_template_without_scrolling(self):
        page = self.page
        try:
            self.window(1440, 900)
            self.open_studio()
            self.wait_text(self.template().decode(), 'the template')
            self.stays_in_view('the template')
            for (x, y), description, holds in ROOMS:
                self.room(x, y)
                self.stays_in_view(f'room [{x}][{y}] chosen')
                self.type_over('description', description)
                self.wait_value(x, y, 'description', description)
                for field, value in holds.items():
                    if value == 1 and field.startswith('has'):
                        self.field(field).click()
                    else:
                        self.type_over(field, str(value))
                    self.wait_value(x, y, field, value)
                self.stays_in_view(f'room [{x}][{y}] written')
            for (x, y), word in OTHER_WAYS:
                self.way(x, y, word).click()
                page.wait_for(lambda: self.way(x, y, word).get_attribute('aria-pressed') ==
                              'false', f'the way {word} from [{x}][{y}] is not taken away')
                self.stays_in_view(f'the way {word} from [{x}][{y}] taken away')
            self.wait_searched()
            story = self.file_text().encode()
            for (x, y), description, holds in ROOMS:
                room = self.rooms(story)[(x, y)]
                self.equal({f: room[f] for f in ['description', *holds]},
                           {'description': description, **holds}, f'room [{x}][{y}] as written')
            said = self.storycheck_says(self.story_file('first.txt', story))[1]
            if '; winnable in ' not in said or \
                    not self.summary().endswith(said.split(': ', 1)[1].strip()) or \
                    self.findings():
                raise AssertionError(f'the story as written: {self.summary()!r} '
                                     f'{self.findings()!r}, storycheck: {said!r}')
            self.stays_in_view('the story written')

            # The final room's only door locked at level 4: two keys give at most level 3.
            (x, y), field = DOOR
            self.room(x, y)
            self.type_over(field, '4')
            self.wait_value(x, y, field, 4)
            self.wait_searched()
            self.stays_in_view('the final door locked too high')
            why = (f'note: the exit north from room [{x}][{y}] needs a level 4 key, but no game '
                   f'holds more than level 3 before it; it shuts off room '
                   f'[{FINAL[0]}][{FINAL[1]}]')
            line = self.field_line(self.file_text().encode(), x, y, field) + 1
            if f'Line {line}: {why}' not in self.findings():
                raise AssertionError(f'no finding names the door: {self.findings()!r}')
            # Every word drawn in a room stands inside the room (FINAL and NO GAME together).
            cut = page.js("""return [...document.querySelectorAll('#ship svg .room')]
              .flatMap((g) => {
                const room = g.querySelector('rect').getBBox();
                return [...g.querySelectorAll('text')].filter((t) => {
                  const b = t.getBBox();
                  return b.x < room.x || b.y < room.y || b.x + b.width > room.x + room.width ||
                    b.y + b.height > room.y + room.height; }).map((t) => t.textContent); });""")
            if cut:
                raise AssertionError(f'words cut off at the edge of their room: {cut!r}')
            if 'not winnable' not in self.summary():
                raise AssertionError('the summary: ' + self.summary())
        finally:
            self.default_window()
