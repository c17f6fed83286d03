"""The Story Studio, used as an author uses it: the room's form, the ship's exits and the file
view kept in step, the findings and their clicks, fast typing, drafts across a reload, undo and
redo across both views, the play-test and its walkthrough, and a shared link. The drafts, the
file's bytes, two windows and the full store are checks_studio_drafts.py's."""

import os

from checking import Checks

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys


class StudioPage(Checks):
    """The Studio's page as the checks read and drive it (no check of its own)."""

    def template(self):
        with open(os.path.join(self.tests, '..', 'data', 'Template.txt'), 'rb') as f:
            return f.read()

    def open_studio(self, fresh=True):
        self.page.open(self.page.url + 'studio.html', fresh)
        self.wait_searched()

    def drafts(self):
        """Every draft on the Studio's shelf (IndexedDB), the most recently changed first, as
        {id, name, bytes, changed}; the draft this tab shows is marked 'shown'."""
        found = self.page.driver.execute_async_script(
            """const done = arguments[arguments.length - 1];
               const asked = indexedDB.open('derelict-studio');
               asked.onsuccess = () => {
                 const db = asked.result;
                 const all = db.transaction('drafts').objectStore('drafts').getAll();
                 all.onsuccess = () => {
                   db.close();
                   const shown = sessionStorage.getItem('derelict.studio.draft');
                   done(all.result.sort((a, b) => b.changed - a.changed).map((d) => ({
                     id: d.id, name: d.name, bytes: Array.from(d.bytes), changed: d.changed,
                     handle: d.handle ? d.handle.name : null, shown: d.id === shown})));
                 };
               };""")
        for draft in found:
            draft['bytes'] = bytes(draft['bytes'])
        return found

    def draft(self):
        """The story as the Studio keeps it (its draft, written after every change)."""
        shown = [d for d in self.drafts() if d['shown']]
        return shown[0]['bytes'].decode('utf-8') if shown else None

    def file_text(self):
        """The story in the file view, as the code editor holds it."""
        return self.page.js("return document.querySelector('.cm-content').cmTile.root.view"
                            ".state.doc.toString()")

    def wait_text(self, expected, what):
        self.page.wait_for(lambda: self.file_text() == expected and self.draft() == expected,
                           what + ': the file view or the draft is not ' + repr(expected[:80]))

    def wait_searched(self):
        self.page.wait_for(lambda: self.page.js(
            "return document.getElementById('summary').dataset.searched === 'true' || "
            "document.getElementById('summary').textContent.startsWith('The game refuses')"),
            'the search did not answer')

    def summary(self):
        return self.page.shown('summary')

    def findings(self):
        return self.page.js("return [...document.querySelectorAll('#findings button')]"
                            ".map((b) => b.textContent)")

    def heading(self):
        return self.page.shown('room-heading')

    def field(self, what):
        """The input of the form's field that the file names `what`."""
        return self.page.driver.find_element(
            By.XPATH, f"//div[@id='room-fields']//div[label/code[text()='{what}']]"
                      "//*[self::input or self::textarea]")

    def room(self, x, y):
        self.page.driver.find_element(
            By.XPATH, f"//button[starts-with(@aria-label, 'Room [{x}][{y}]')]").click()
        self.page.wait_for(lambda: self.heading() == f'Room [{x}][{y}]', 'the room is not chosen')

    def way(self, x, y, word):
        return self.page.driver.find_element(
            By.XPATH, f"//button[starts-with(@aria-label, 'Exit {word} from room [{x}][{y}]')]")


class StudioChecks(StudioPage):
    def check_studio_form_edit_changes_its_line_only_and_play_shows_it(self):
        page = self.page
        template = self.template().decode()
        self.open_studio()
        self.wait_text(template, 'the template')
        if not self.summary().endswith('20 of 20 rooms reachable; winnable in 5 commands'):
            raise AssertionError('the template is not clean and winnable: ' + self.summary())
        self.room(2, 3)
        description = self.field('description')
        description.send_keys(Keys.CONTROL, 'a')
        description.send_keys('The start room, dark and cold. ')
        lines = template.split('\n')
        lines[self.field_line(template.encode(), 2, 3, 'description')] = \
            'The start room, dark and cold. '
        expected = '\n'.join(lines)
        self.wait_text(expected, 'a description typed in the form')
        preview = page.js("return document.querySelector('#room-fields .preview').textContent")
        self.equal(preview, 'The start room, dark and cold.\n\n', 'the preview')
        page.click('play')
        page.type('')
        self.equal(page.text(), self.expect(expected.encode(), ['']), 'Play')
        page.click('back')
        if self.heading() != 'Room [2][3]' or page.js('return document.activeElement.id') != \
                'play':
            raise AssertionError('back in the editor, the author is not where they were')

    def check_studio_passage_added_on_the_map_shows_in_the_file_and_findings(self):
        page = self.page
        template = self.template().decode()
        self.open_studio()
        flags = self.field_line(template.encode(), 0, 0, 'exitEast')
        numbers = self.field_line(template.encode(), 0, 0, 'keyEast')
        self.way(0, 0, 'east').click()
        lines = template.split('\n')
        lines[flags] = '0 0 0 0 0 0 0 1 0 0'
        self.wait_text('\n'.join(lines), 'an exit taken away')
        self.wait_searched()
        one_way = ('Line 25: the passage west from room [1][0] to room [0][0] is one-way: '
                   'room [0][0] has no exit east')
        if one_way not in self.findings():
            raise AssertionError('no one-way passage found: ' + repr(self.findings()))
        page.js("document.getElementById('new-key').value = '2'")
        self.way(0, 0, 'east').click()
        lines[flags] = '0 0 0 0 0 0 0 1 1 0'
        lines[numbers] = '0 0 0 2 0   alienHealth keyNorth keySouth keyEast keyWest'
        self.wait_text('\n'.join(lines), 'an exit added with key level 2')
        self.wait_searched()
        if self.findings():
            raise AssertionError('findings remain: ' + repr(self.findings()))
        label = self.way(0, 0, 'east').get_attribute('aria-label')
        self.equal(label, 'Exit east from room [0][0]: open, key level 2', 'the exit')

    def check_studio_file_edit_selects_its_room_and_findings_lead_to_their_field(self):
        page = self.page
        self.open_studio()
        line = page.driver.find_element(
            By.XPATH, "//div[contains(@class, 'cm-line')][starts-with(., 'Room [0][2], a room.')]")
        line.click()
        page.driver.switch_to.active_element.send_keys(Keys.END, Keys.BACKSPACE)
        page.wait_for(lambda: self.heading() == 'Room [0][2]', 'the edited room is not chosen')
        self.wait_searched()
        finding = ('Line 13: the description of room [0][2] does not end in a space, so its last '
                   'line will not print as written')
        self.equal(self.findings(), [finding], 'the findings')
        self.room(3, 3)
        page.driver.find_element(By.XPATH, f"//button[text()='{finding}']").click()
        page.wait_for(lambda: self.heading() == 'Room [0][2]', 'the finding\'s room is not chosen')
        focused = page.js("""const e = document.activeElement;
            return [e.closest('.field').classList.contains('selected'),
                    e.closest('.field').querySelector('label code').textContent,
                    e.closest('.field').querySelector('.field-findings').textContent]""")
        self.equal(focused, [True, 'description', finding.split(': ', 1)[1]],
                   'the finding\'s field')

    def check_studio_shows_a_note_as_advice_beside_its_field(self):
        page = self.page
        self.open_studio()
        self.room(4, 1)
        description = self.field('description')
        description.send_keys(Keys.CONTROL, 'a')
        description.send_keys('The bridge, at last. ')
        page.wait_for(lambda: self.findings() != [], 'no finding for the final room')
        self.wait_searched()
        note = ('Line 88: note: the description of the final room, room [4][1], never says '
                '"look" or "shoot": tell the player that look and shoot end the story here')
        self.equal(self.findings(), [note], 'the findings')
        # A click on the note brings its line into the file's view, marked as information.
        page.driver.find_element(By.CSS_SELECTOR, '#findings button').click()
        page.wait_for(lambda: page.js("return document.querySelectorAll('.cm-lintRange-info')"
                                      ".length > 0"), 'the note is not marked in the file')
        shown = page.js("""const b = document.querySelector('#findings button');
            return [b.className, document.querySelector('#room-fields .field.text .field-findings')
                    .textContent, document.querySelectorAll('.cm-lintRange-info').length > 0]""")
        self.equal(shown, ['note', note.split(': ', 2)[2], True],
                   'the note\'s class, its field\'s findings and its mark in the file')
        description.send_keys(Keys.CONTROL, 'a')
        description.send_keys('The bridge: look to fly home, shoot to scuttle. ')
        page.wait_for(lambda: self.findings() == [], 'the note stays once the text says it')

    def check_studio_keeps_200_fast_edits_a_reload_and_undo_across_views(self):
        page = self.page
        template = self.template().decode()
        self.open_studio()
        typed = ''.join('abcdefghij'[i % 10] for i in range(199)) + ' '
        intro = self.field('introduction line 1')
        intro.send_keys(Keys.CONTROL, 'a')
        intro.send_keys(typed)
        lines = template.split('\n')
        lines[0] = typed
        after_form = '\n'.join(lines)
        self.wait_text(after_form, '200 keys typed in the form')
        # The file view: 200 more, at the end of the second line.
        page.driver.find_element(
            By.XPATH, "//div[contains(@class, 'cm-line')][starts-with(., 'Write the second')]"
        ).click()
        more = 'z' * 200
        # End goes to the next wrap point of a line wrapped in the view, then to the line's end.
        page.driver.switch_to.active_element.send_keys(Keys.END, Keys.END, Keys.END, more)
        lines[1] += more
        after_file = '\n'.join(lines)
        self.wait_text(after_file, '200 keys typed in the file')
        # Undo in the form takes back the file's edit; redo in the file brings it again.
        self.field('introduction line 1').send_keys(Keys.CONTROL, 'z')
        self.wait_text(after_form, 'Ctrl+Z in the form')
        page.driver.find_element(By.CSS_SELECTOR, '.cm-content').send_keys(
            Keys.CONTROL, Keys.SHIFT, 'z')
        self.wait_text(after_file, 'Ctrl+Shift+Z in the file')
        # Undo in the file takes back the form's edit too.
        content = page.driver.find_element(By.CSS_SELECTOR, '.cm-content')
        for _ in range(400):
            if self.file_text() == template:
                break
            content.send_keys(Keys.CONTROL, 'z')
        self.wait_text(template, 'Ctrl+Z in the file, back to the start')
        self.equal(self.field('introduction line 1').get_attribute('value'),
                   template.split('\n')[0], 'the form after undo')
        for _ in range(400):
            if self.file_text() == after_form:
                break
            content.send_keys(Keys.CONTROL, Keys.SHIFT, 'z')
        self.wait_text(after_form, 'Ctrl+Shift+Z in the file redoes the form\'s edit')
        self.equal(self.field('introduction line 1').get_attribute('value'), typed, 'the form')
        page.driver.refresh()
        page.wait_ready()
        self.wait_text(after_form, 'the draft after a reload')
        self.equal(self.field('introduction line 1').get_attribute('value'), typed,
                   'the form after a reload')

    def check_studio_file_keys_break_and_delete_one_character_at_a_time(self):
        page = self.page
        template = self.template().decode()
        first, second = template.split('\n')[:2]
        end = (Keys.END, Keys.END, Keys.END)
        # Keys typed at the start of the file, and the first lines of the file after them. Spaces
        # are the story's text: Enter carries none to the new line and Backspace takes one.
        cases = [
            (('    x', Keys.ENTER, 'y'), ['    x', 'y' + first, second]),
            (('    ', Keys.BACKSPACE), ['   ' + first, second]),
            (('ab', Keys.SHIFT, Keys.BACKSPACE), ['a' + first, second]),
            ((Keys.BACKSPACE,), [first, second]),
            (('a\u00e9\u2764\ufe0f', Keys.BACKSPACE, Keys.BACKSPACE), ['a' + first, second]),
            ((Keys.DELETE, Keys.DELETE), [first[2:], second]),
            ((*end, Keys.DELETE), [first + second]),
            ((*end, Keys.ARROW_RIGHT, Keys.BACKSPACE), [first + second]),
            (('abc def', Keys.CONTROL, Keys.BACKSPACE), ['abc ' + first, second]),
            (('ab', Keys.SHIFT, Keys.HOME, Keys.NULL, Keys.DELETE), [first, second]),
            (('ab', Keys.CONTROL, Keys.DELETE), ['ab ' + first.split(' ', 1)[1], second]),
        ]
        self.open_studio()
        self.wait_text(template, 'the template')
        rest = template.split('\n')[2:]
        for keys, lines in cases:
            content = page.driver.find_element(By.CSS_SELECTOR, '.cm-content')
            content.click()
            content.send_keys(Keys.CONTROL, Keys.HOME)
            content.send_keys(*keys)
            self.wait_text('\n'.join(lines + rest), 'keys ' + repr(keys))
            # Undo takes the keys back, one step at a time.
            for _ in range(20):
                if self.file_text() == template:
                    break
                content.send_keys(Keys.CONTROL, 'z')
            self.wait_text(template, 'undo after keys ' + repr(keys))

    def check_studio_walkthrough_wins_and_a_shared_link_plays_on_the_game_page(self):
        page = self.page
        self.open_studio()
        page.click('new-shipped')
        self.wait_text(self.shipped.decode(), 'the shipped story')
        self.wait_searched()
        script = self.storycheck_says(self.story_file('Display.txt', self.shipped),
                                      '--walkthrough')[1].split('\n')[:-1]
        # The script's commands after the pause, and the look that wins.
        if not self.summary().endswith(f'winnable in {len(script)} commands'):
            raise AssertionError('the shipped story\'s summary: ' + self.summary())
        page.click('play-walkthrough')
        page.wait_for(lambda: page.js("return document.querySelectorAll('#transcript .echo')"
                                      ".length") == len(script), 'the walkthrough is not typed')
        page.type('look', '')
        self.equal(page.text(), self.expect(self.shipped, script + ['look', '']),
                   'the walkthrough, then look')
        if 'The game has ended.' not in page.shown('ended'):
            raise AssertionError('the game is not won: ' + repr(page.shown('ended')))
        page.click('back')
        # The title given for players names the story on the game's page.
        page.driver.find_element('id', 'share-title').send_keys('The Bridge & Beyond')
        page.click('share-story')
        page.wait_for(lambda: page.shown('share'), 'no link to share')
        link = page.js("return document.getElementById('share-link').href")
        if '/studio.html' in link or '#story=' not in link:
            raise AssertionError('the link is not to the game\'s page: ' + link)
        page.open(link)
        page.type('', 'look')
        self.equal(page.text(), self.expect(self.shipped, ['', 'look']), 'the shared link')
        self.equal(page.js("return document.getElementById('story-title').textContent"),
                   'The Bridge & Beyond', 'the title given in the Studio\'s Share')

    def check_studio_axe_finds_no_violation(self):
        page = self.page
        try:
            for width, height in [(1000, 800), (390, 844)]:
                for dark in [False, True]:
                    self.window(width, height, dark)
                    self.open_studio()
                    self.room(1, 1)
                    page.js("document.getElementById('drafts').open = true")
                    for view in ['editor', 'play']:
                        if view == 'play':
                            page.click('play')
                            page.type('')
                        found = self.axe_violations()
                        if found:
                            raise AssertionError(f'{width} px, dark {dark}, {view}: {found}')
        finally:
            self.default_window()
