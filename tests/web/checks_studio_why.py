"""The Studio tells an author why: each cause of a room out of reach named in the findings as
storycheck names it, with its link to the place; the count of commands of a win; a refused file
with its note, the file view at the error and the form showing what was read; the form's fields in
plain words, and a visible answer to Enter in a text and to a number that is not whole; a long
search's progress against its limit."""

import json

from checks_studio import StudioPage

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

FLAGS = ['searched', 'hasAlien', 'hasCommStation', 'hasMedpac', 'hasRifle', 'hasKey', 'exitNorth',
         'exitSouth', 'exitEast', 'exitWest']
NUMBERS = ['alienHealth', 'keyNorth', 'keySouth', 'keyEast', 'keyWest']


class StudioWhyChecks(StudioPage):
    def changed(self, story, changes):
        """`story` (bytes) with the values `changes` ({(x, y): {field: value}}) written over the
        flags and numbers lines of those rooms."""
        rooms = self.rooms(story)
        lines = story.split(b'\n')
        for place, values in changes.items():
            room = dict(rooms[place], **values)
            for names in (FLAGS, NUMBERS):
                lines[room['lines'][names[0]]] = ' '.join(
                    str(int(room[n])) for n in names).encode()
        return b'\n'.join(lines)

    def open_story(self, name, data):
        self.page.driver.find_element(By.ID, 'open-story').send_keys(self.story_file(name, data))
        self.wait_text(data.decode(), name)
        self.wait_searched()

    def notes(self, name, data):
        """storycheck's notes of `data` as the Studio words its findings: 'Line N: note: ...'."""
        err = self.storycheck_says(self.story_file(name, data))[0]
        return [f'Line {line.split(":")[1]}: note: {line.split(": note: ", 1)[1]}'
                for line in err.split('\n') if ': note: ' in line]

    def check_studio_why_names_each_cause_as_storycheck_does(self):
        page = self.page
        template = self.template()
        shipped = self.shipped
        cases = [
            # The only door to the final room needs level 4; two keys give at most level 3.
            ('door.txt', self.changed(shipped, {(4, 2): {'keyNorth': 4}}),
             'the exit north from room [4][2] needs a level 4 key, but no game holds more than '
             'level 3 before it; it shuts off room [4][1]', 'Room [4][2]'),
            # Two aliens of strength 60 in a row before the final room, each within reach alone.
            ('aliens.txt', self.changed(shipped, {(3, 2): {'hasAlien': 1, 'alienHealth': 60},
                                                  (4, 2): {'alienHealth': 60}}),
             'the aliens in rooms [3][2] and [4][2], on every way to room [4][1], take at least '
             '107 health to get past, but a game has at most 65 (5 medpacs)', 'Room [3][2]'),
            # No exit into room [0][0]; its own lead away.
            ('closed.txt', self.changed(template, {(1, 0): {'exitWest': 0},
                                                   (0, 1): {'exitNorth': 0}}),
             'no exit leads into room [0][0] from the rest of the ship; only one-way exits lead '
             'away', 'Room [0][0]'),
        ]
        self.open_studio()
        for name, story, cause, room in cases:
            notes = [n for n in self.notes(name, story) if n.endswith(': note: ' + cause)]
            if len(notes) != 1:
                raise AssertionError(f'{name}: storycheck\'s notes are {self.notes(name, story)!r}')
            self.open_story(name, story)
            if notes[0] not in self.findings():
                raise AssertionError(f'{name}: the findings {self.findings()!r} do not say '
                                     f'{notes[0]!r}')
            page.driver.find_element(By.XPATH, f"//button[text()='{notes[0]}']").click()
            page.wait_for(lambda: self.heading() == room, f'{name}: the note leads to ' +
                          self.heading())
            line = int(notes[0].split(':')[0].split(' ')[1])
            at = page.js("const v = document.querySelector('.cm-content').cmTile.root.view;"
                         "return v.state.doc.lineAt(v.state.selection.main.head).number")
            self.equal(at, line, f'{name}: the line the note leads to')

    def check_studio_why_counts_every_command_of_the_win(self):
        page = self.page
        script = self.storycheck_says(self.story_file('Display.txt', self.shipped),
                                      '--walkthrough')[1].split('\n')[:-1]
        # The script's commands after the pause, and the look in the final room that wins.
        count = f'winnable in {len(script)} commands'
        self.open_studio()
        page.click('new-shipped')
        self.wait_text(self.shipped.decode(), 'the shipped story')
        self.wait_searched()
        if not self.summary().endswith('20 of 20 rooms reachable; ' + count):
            raise AssertionError('the Studio\'s summary: ' + self.summary())
        page.open()
        page.open_file(self.story_file('shipped copy.txt',
                                       self.variant(b'The shipped story, opened from a file. ')))
        shown = page.show_author()['findings']
        if not shown.endswith('20 of 20 rooms reachable; ' + count + '\n'):
            raise AssertionError('the Author panel: ' + shown)

    def check_studio_why_refused_file_keeps_its_note_line_and_form(self):
        page = self.page
        # The look text of room [1][0] left out: every later line one place too early.
        lines = self.shipped.split(b'\n')
        del lines[self.field_line(self.shipped, 1, 0, 'lookText')]
        story = b'\n'.join(lines)
        err, _, code = self.storycheck_says(self.story_file('shifted.txt', story))
        error, note = err.split('\n')[:2]
        if code != 1 or ': note: ' not in note:
            raise AssertionError(f'storycheck gives no refusal with a note: {code} {err!r}')
        self.open_studio()
        self.open_story('shifted.txt', story)
        # Each says its line once: the refusal without the file's name and line before it.
        said = [f'Line {error.split(":")[1]}: {error.split(": ", 1)[1]}',
                f'Line {note.split(":")[1]}: note: {note.split(": note: ", 1)[1]}']
        self.equal(self.findings(), said, 'the refusal and its note')
        # The file view shows the error's line, and the form the room the error is in.
        line = int(error.split(':')[1])
        shown = page.js("""const v = document.querySelector('.cm-content').cmTile.root.view;
            const block = v.lineBlockAt(v.state.doc.line(arguments[0]).from);
            const top = v.scrollDOM.scrollTop;
            return block.top >= top && block.bottom <= top + v.scrollDOM.clientHeight""", line)
        if not shown:
            raise AssertionError(f'the file view does not show line {line}')
        room = error.split(' of room ')[1].split(',')[0].split(' ')[0]
        self.equal(self.heading(), 'Room ' + room, 'the room of the error')
        if not page.js("return document.querySelectorAll('#room-fields .field').length"):
            raise AssertionError('the form shows nothing of the room of the error')
        # A room after the error says why its form is empty.
        self.room(4, 3)
        said = page.shown('room-fields')
        if f'stops reading the file at line {line}' not in said:
            raise AssertionError('a room never read: ' + repr(said))

    def check_studio_why_form_words_and_answers(self):
        page = self.page
        self.open_studio()
        self.room(1, 1)
        words = page.js("""return [...document.querySelectorAll('#room-fields .field')].map((f) =>
            [f.querySelector('label').textContent,
             document.getElementById(f.querySelector('input, textarea')
               .getAttribute('aria-describedby')).textContent])""")
        labels = [label for label, _ in words]
        for expected in ['An alien here hasAlien', 'Its strength alienHealth',
                         'What the player sees on arriving description']:
            if expected not in labels:
                raise AssertionError(f'no field {expected!r}: {labels!r}')
        if not all(hint for _, hint in words):
            raise AssertionError('a field without a hint: ' + repr(words))
        # Enter in a text: the file keeps one line, and the form says so.
        before = self.file_text()
        description = self.field('description')
        description.send_keys(Keys.END, Keys.ENTER)
        self.wait_why('description', 'description must be a text of one line')
        self.equal(self.file_text(), before, 'the file after Enter in a text')
        # A number that is not whole, and one too large: each refused in words, kept as typed,
        # and the file as it was before the author typed in the field, though typed a key at a
        # time it passes through 1 and 1234567890 on the way.
        strength = self.field('alienHealth')
        numbers = self.field_line(self.file_text().encode(), 1, 1, 'alienHealth')
        kept = self.file_text().split('\n')[numbers].split()[0]
        for typed in ['1.5', '12345678901']:
            strength.send_keys(Keys.CONTROL, 'a')
            strength.send_keys(typed)
            self.wait_why('alienHealth', 'alienHealth must be')
            self.wait_why('alienHealth', f'the file keeps {kept}.')
            self.wait_searched()
            self.equal(strength.get_attribute('value'), typed, 'the number as typed')
            self.equal(self.file_text(), before, f'the file after {typed} typed')
        # A whole number is written as typed, and the answer goes.
        strength.send_keys(Keys.CONTROL, 'a')
        strength.send_keys('12')
        page.wait_for(lambda: self.file_text().split('\n')[numbers].split()[0] == '12',
                      'the strength 12 is not written')
        self.equal(self.field('alienHealth').find_element(
            By.XPATH, "ancestor::div[contains(@class, 'field')]//p[@class='why']").text, '',
            'the answer to 12')
        found = self.axe_violations()
        if found:
            raise AssertionError(f'axe: {found}')

    def check_studio_why_long_search_counts_against_its_limit(self):
        page = self.page
        # Every room but the start with an alien, a medpac and a key, behind locks of level 1 to
        # 5, and a rifle: more game states than one step of the search's progress.
        rooms = self.rooms(self.template())
        changes = {}
        for n, (x, y) in enumerate(sorted(p for p in rooms if p != (2, 3))):
            changes[(x, y)] = {'hasAlien': 1, 'alienHealth': 3 + ((n + 1) * 7) % 17,
                               'hasMedpac': 1, 'hasKey': 1, 'hasRifle': int((x, y) == (0, 0))}
            for k, key in enumerate(['keyNorth', 'keySouth', 'keyEast', 'keyWest']):
                changes[(x, y)][key] = 1 + (x * 3 + y * 5 + k) % 5
        story = self.changed(self.template(), changes)
        path = self.story_file('locks.txt', story)
        searched = json.loads(self.storycheck_says(path, '--json')[1])['search']
        if searched['statesSeen'] < 16384:
            raise AssertionError(f'the search needs only {searched["statesSeen"]} states')
        self.open_studio()
        page.js("window.summaries = [];"
                "new MutationObserver(() => summaries.push("
                "  document.getElementById('summary').textContent))"
                ".observe(document.getElementById('summary'), {childList: true, subtree: true,"
                "  characterData: true});")
        self.open_story('locks.txt', story)
        said = [s for s in page.js('return summaries') if 'so far' in s]
        if not said or not all(s.startswith('Searching every game of the story: ') and
                               s.endswith(' game states so far, of at most 1,000,000…')
                               for s in said):
            raise AssertionError('the search\'s progress: ' + repr(page.js('return summaries')))

    def wait_why(self, what, words):
        self.page.wait_for(lambda: words in self.field(what).find_element(
            By.XPATH, "ancestor::div[contains(@class, 'field')]//p[@class='why']").text,
            f'{what}: no answer saying {words!r}')
