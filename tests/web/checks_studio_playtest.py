"""The Studio's play-test from any room, used as an author uses it: the final room played with a
full pack and won, the walkthrough's state as the room's default, the map of the rooms visited,
a line of the transcript that leads back to what printed it, and Replay after an edit showing the
first line that changed. Every transcript is held against the native game's."""

import os

from checks_studio import StudioPage
from terminal import as_shown, terminal_segments

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.select import Select

# What walks take the player where, on the map.
STEPS = {'north': (0, -1), 'south': (0, 1), 'east': (1, 0), 'west': (-1, 0)}


class StudioPlayTestChecks(StudioPage):
    def script(self, story):
        """storycheck's walkthrough of `story`, as typed: the introduction's line first."""
        return self.storycheck_says(self.story_file('Display.txt', story),
                                    '--walkthrough')[1].split('\n')[:-1]

    def from_arrival(self, story, script, more):
        """What the native game shows from the arrival text of the room where the walkthrough
        `script` ends, up to and with the lines `more` typed there."""
        segments = terminal_segments(self.game, story, script + more)
        typed = [i for i, (line, _) in enumerate(segments) if line is not None]
        shown = as_shown(story, segments[typed[len(script) - 1] + 1:])
        # Every answer to a command starts with a line end, the move's before its arrival text.
        if not shown.startswith('\n'):
            raise AssertionError('the last move\'s answer: ' + repr(shown[:80]))
        return shown[1:]

    def open_story(self, which):
        """The shipped story ('new-shipped') or the template ('new-story'), searched."""
        self.open_studio()
        self.page.click(which)
        story = self.shipped if which == 'new-shipped' else self.template()
        self.wait_text(story.decode(), 'the story opened')
        self.wait_searched()
        return story

    def set_number(self, element_id, value):
        box = self.page.driver.find_element(By.ID, element_id)
        box.send_keys(Keys.CONTROL, 'a')
        box.send_keys(str(value))

    def play_from_room(self):
        self.page.click('play-room')
        self.page.wait_for(lambda: self.page.shown('play-note').startswith('Started in room'),
                           'the play-test does not start in the room')

    def current_room(self):
        return self.page.js("const c = document.querySelector('#play-map .room.current');"
                            "return c ? [+c.dataset.x, +c.dataset.y] : null")

    def selected_line(self):
        """The line (from 1) of the file view's selection, and the field marked in the form."""
        return self.page.js(
            "const view = document.querySelector('.cm-content').cmTile.root.view;"
            "const box = document.querySelector('#room-fields .field.selected label code');"
            "return [view.state.doc.lineAt(view.state.selection.main.from).number,"
            "        box ? box.textContent : null]")

    def check_studio_playtest_from_the_final_room_with_a_full_pack_wins(self):
        page = self.page
        story = self.open_story('new-shipped')
        script = self.script(story)
        self.room(4, 1)
        page.js("document.getElementById('start-state').open = true")
        self.set_number('start-health', 15)
        self.set_number('start-medpacs', 20)
        self.set_number('start-key', 3)
        Select(page.driver.find_element(By.ID, 'start-weapon')).select_by_visible_text(
            'hyper-destroyer')
        for box in page.driver.find_elements(By.CSS_SELECTOR, '#start-state-fields '
                                             'input[type=checkbox]'):
            if not box.is_selected():
                box.click()
        self.play_from_room()
        self.equal(page.status(), 'Health 15 · Key level 3 · Weapon hyper-destroyer · '
                   'Medpacs 20', 'the status line of a full pack')
        if not page.shown('play-note').startswith(
                'Started in room [4][1] with health 15, 20 medpacs, key level 3 and the '
                'hyper-destroyer; '):
            raise AssertionError('the start is not said: ' + page.shown('play-note'))
        if self.current_room() != [4, 1] or page.js(
                "return document.querySelectorAll('#play-map .room.visited').length") != 1:
            raise AssertionError('the map does not show the final room alone')
        page.type('look', '')
        self.equal(page.text(), self.from_arrival(story, script, ['look', '']),
                   'the final room, from its arrival text to the win')
        if 'The game has ended.' not in page.shown('ended'):
            raise AssertionError('the game is not won: ' + repr(page.shown('ended')))

        # An edit of the final room, then one click, and the author reads it played.
        page.click('back')
        description = self.field('description')
        description.send_keys(Keys.CONTROL, 'a')
        description.send_keys('The bridge, rewritten. ')
        page.wait_for(lambda: 'The bridge, rewritten. ' in self.file_text(),
                      'the edit is not in the file')
        self.play_from_room()
        self.equal(page.text(), 'The bridge, rewritten.\n\n', 'the final room after an edit')
        # Or a double click on the room in the ship.
        page.click('back')
        ActionChains(page.driver).double_click(page.driver.find_element(
            By.XPATH, "//button[starts-with(@aria-label, 'Room [4][1]')]")).perform()
        page.wait_for(lambda: page.shown('play-view'), 'a double click does not play the room')
        self.equal(page.text(), 'The bridge, rewritten.\n\n', 'the room double-clicked')

    def check_studio_playtest_defaults_to_the_walkthroughs_state(self):
        page = self.page
        story = self.open_story('new-shipped')
        script = self.script(story)
        self.room(4, 1)
        page.js("document.getElementById('start-state').open = true")
        if page.shown('start-state-fields').find('As the shortest walkthrough first comes') < 0:
            raise AssertionError('the default is not said to be the walkthrough\'s')
        before = self.expect(story, script)
        healths = [line for line in before.split('\n') if line.startswith('Health: ')]
        health = int(healths[-1].split()[1]) if healths else 15
        self.equal(page.js("return document.getElementById('start-health').value"), str(health),
                   'the health of the walkthrough\'s arrival')
        self.play_from_room()
        if not page.status().startswith(f'Health {health} · '):
            raise AssertionError('the status line: ' + page.status())
        page.type('inventory')
        self.equal(page.text(), self.from_arrival(story, script, ['inventory']),
                   'the pack of the walkthrough\'s arrival')

        # A room the walkthrough never comes to starts with the pack of every game.
        x, y = 2, 3
        seen = {(x, y)}
        for line in script:
            if line in STEPS:
                x, y = x + STEPS[line][0], y + STEPS[line][1]
                seen.add((x, y))
        away = next((x, y) for y in range(4) for x in range(5) if (x, y) not in seen)
        page.click('back')
        self.room(*away)
        page.js("document.getElementById('start-state').open = true")
        if page.shown('start-state-fields').find('The walkthrough never comes') < 0:
            raise AssertionError(f'room {away}: ' + page.shown('start-state-fields'))
        values = page.js("return ['health', 'medpacs', 'key', 'weapon'].map((n) => "
                         "document.getElementById('start-' + n).value)")
        self.equal(values, ['15', '0', '1', '2'], 'the pack of every game')

    def check_studio_playtest_transcript_line_and_map_lead_to_the_room(self):
        page = self.page
        story = self.open_story('new-story')
        page.click('play')
        page.type('', 'east')
        self.equal(page.text(), self.expect(story, ['', 'east']), 'the play-test')
        if self.current_room() != [3, 3]:
            raise AssertionError('the map does not mark room [3][3]: ' + repr(self.current_room()))
        page.js("[...document.querySelectorAll('#transcript .prose')].pop().click()")
        page.wait_for(lambda: page.shown('editor-view'), 'the editor is not shown')
        self.equal(self.heading(), 'Room [3][3]', 'the room of the line clicked')
        self.equal(self.selected_line(),
                   [self.field_line(story, 3, 3, 'description') + 1, 'description'],
                   'the line and field that printed it')

        # The second introduction line, and a room of the map.
        page.click('play')
        page.type('', 'east')
        page.js("document.querySelectorAll('#transcript .prose')[1].click()")
        self.equal(self.heading(), 'Introduction and endings', 'the introduction\'s form')
        self.equal(self.selected_line()[0], 2, 'the second introduction line')
        page.click('play')
        page.type('', 'east')
        page.driver.find_element(
            By.CSS_SELECTOR, '#play-map .room.visited[data-x="2"][data-y="3"]').click()
        self.equal(self.heading(), 'Room [2][3]', 'the room clicked on the map')
        page.click('play')
        page.type('', 'east')
        page.driver.find_element(By.XPATH, "//ul[@id='play-visited']//button[text()='[2][3]']"
                                 ).click()
        self.equal(self.heading(), 'Room [2][3]', 'the room of the list of rooms visited')

    def check_studio_playtest_replay_after_an_edit_shows_the_first_changed_line(self):
        page = self.page
        story = self.open_story('new-story')
        lines = ['', 'east', 'look', 'west']
        page.click('play')
        page.type(*lines)
        old = self.expect(story, lines)
        self.equal(page.text(), old, 'the first run')
        page.click('back')
        self.room(3, 3)
        description = self.field('description')
        description.send_keys(Keys.CONTROL, 'a')
        description.send_keys('A room changed by the author. ')
        page.wait_for(lambda: 'A room changed by the author. ' in self.file_text(),
                      'the edit is not in the file')
        edited = self.file_text().encode()
        page.click('replay')
        new = self.expect(edited, lines)
        self.equal(page.text(), new, 'the replay on the edited story')
        old_lines, new_lines = old.split('\n'), new.split('\n')
        at = next(i for i, (a, b) in enumerate(zip(old_lines, new_lines)) if a != b)
        note = page.shown('replay-note')
        if (f'line {at + 1} of the transcript is the first that differs' not in note or
                '“A room changed by the author.”' not in note):
            raise AssertionError(f'the first changed line, {at + 1}, is not said: {note}')
        changed = page.js("return [...document.querySelectorAll('#transcript .changed')]"
                          ".map((e) => e.textContent)")
        if len(changed) != 1 or 'A room changed by the author.' not in changed[0]:
            raise AssertionError('the changed line is not marked: ' + repr(changed))

        # Replayed again with no edit, nothing differs.
        page.click('replay')
        if 'the transcript is the same as the last run' not in page.shown('replay-note'):
            raise AssertionError('a replay without an edit: ' + page.shown('replay-note'))

    def check_studio_playtest_from_a_room_is_the_studios_alone(self):
        """The game's page plays every story from its start: its engine cannot start elsewhere."""
        for name, offered in [('derelict-game.js', False), ('derelict-engine.js', True)]:
            with open(os.path.join(self.site, name), encoding='utf-8') as f:
                if ('_derelict_load_at' in f.read()) != offered:
                    raise AssertionError(f'{name} {"lacks" if offered else "offers"} the start '
                                         'from a room')

    def check_studio_playtest_axe_finds_no_violation(self):
        page = self.page
        try:
            for dark in [False, True]:
                self.window(1000, 800, dark)
                self.open_story('new-story')
                self.room(4, 1)
                page.js("document.getElementById('start-state').open = true")
                found = self.axe_violations()
                if found:
                    raise AssertionError(f'dark {dark}, the start state: {found}')
                self.room(3, 3)
                self.play_from_room()
                page.type('west')
                page.click('replay')
                found = self.axe_violations()
                if found:
                    raise AssertionError(f'dark {dark}, the play-test from a room: {found}')
        finally:
            self.default_window()

    def check_studio_playtest_walkthrough_asked_for_before_the_search_answers(self):
        page = self.page
        template = self.open_story('new-story')
        self.room(2, 3)
        text = 'A cold cargo bay, where it all starts. '
        description = self.field('description')
        # The edit and the click in one go: the search of the edited story has not answered.
        searched = page.js("""const field = arguments[0];
            field.value = arguments[1];
            field.dispatchEvent(new Event('input', {bubbles: true}));
            document.getElementById('play-walkthrough').click();
            return document.getElementById('summary').dataset.searched""", description, text)
        self.equal(searched, 'false', 'the search\'s answer at the click')
        lines = template.split(b'\n')
        lines[self.field_line(template, 2, 3, 'description')] = text.encode()
        story = b'\n'.join(lines)
        script = self.script(story)
        page.wait_for(lambda: page.js("return document.querySelectorAll('#transcript .echo')"
                                      ".length") == len(script), 'the walkthrough is not typed')
        self.equal(page.text(), self.expect(story, script), 'the walkthrough of the edited story')

    def check_studio_playtest_start_state_set_for_a_room_comes_back_with_it(self):
        page = self.page
        self.open_story('new-shipped')
        form = "return ['health', 'medpacs', 'key', 'weapon'].map((n) => " \
               "document.getElementById('start-' + n).value).concat([" \
               "[...document.querySelectorAll('#start-state-fields input[type=checkbox]')]" \
               ".filter((b) => b.checked).map((b) => b.id).join(' ')])"
        self.room(4, 1)
        page.js("document.getElementById('start-state').open = true")
        defaults = page.js(form)
        self.set_number('start-health', 7)
        self.set_number('start-medpacs', 3)
        # The first box of another room turned over.
        box = page.driver.find_element(By.CSS_SELECTOR,
                                       '#start-state-fields input[type=checkbox]')
        box.click()
        page.wait_for(lambda: box.is_selected() != (box.get_attribute('id') in defaults[4]),
                      'the box is not turned over')
        chosen = page.js(form)
        if chosen[:2] != ['7', '3'] or chosen == defaults:
            raise AssertionError(f'the form as set: {chosen}, its defaults {defaults}')
        # Another room shows its own defaults; back in the first, the form is as it was set, and
        # it plays so.
        self.room(1, 1)
        if page.js(form)[:2] == ['7', '3']:
            raise AssertionError('room [1][1] shows what was set for room [4][1]')
        self.room(4, 1)
        self.equal(page.js(form), chosen, 'the form back in room [4][1]')
        if 'As you set it for this room.' not in page.shown('start-state-fields'):
            raise AssertionError('the form does not say it is as set: ' +
                                 page.shown('start-state-fields'))
        self.play_from_room()
        if not page.status().startswith('Health 7 · '):
            raise AssertionError('the status line: ' + page.status())
        page.click('back')
        # Back to the defaults, on the author's word.
        page.click('start-reset')
        page.wait_for(lambda: page.js(form) == defaults, 'the defaults do not come back')

    def check_studio_playtest_transcript_lines_work_from_the_keyboard(self):
        page = self.page
        story = self.open_story('new-story')
        page.click('play')
        page.type('', 'east', 'look')
        active = "const e = document.activeElement; return [e.id, e.getAttribute('role'), " \
                 "e.textContent.split('\\n')[0]]"
        # From the command line back to the transcript, with the keyboard alone.
        for _ in range(40):
            if page.js(active)[0] == 'transcript':
                break
            page.driver.switch_to.active_element.send_keys(Keys.SHIFT, Keys.TAB)
        self.equal(page.js(active)[0], 'transcript', 'Shift+Tab from the command line')
        lines = page.js("return [...document.querySelectorAll('#transcript .line')].map((l) => "
                        "[l.getAttribute('role'), l.tabIndex, l.textContent.trim() !== ''])")
        if len(lines) < 4 or any(line != ['button', -1, True] for line in lines):
            raise AssertionError('the transcript\'s lines: ' + repr(lines))
        # Up from the last line to room [3][3]'s description, and Enter.
        description = story.decode().split('\n')[self.field_line(story, 3, 3, 'description')]
        for _ in range(len(lines)):
            page.driver.switch_to.active_element.send_keys(Keys.ARROW_UP)
            if page.js(active)[2] == description.strip():
                break
        self.equal(page.js(active)[1:], ['button', description.strip()],
                   'the line reached with the arrow keys')
        page.driver.switch_to.active_element.send_keys(Keys.ENTER)
        page.wait_for(lambda: page.shown('editor-view'), 'Enter does not lead to the editor')
        self.equal(self.heading(), 'Room [3][3]', 'the room of the line chosen')
        self.equal(self.selected_line(),
                   [self.field_line(story, 3, 3, 'description') + 1, 'description'],
                   'the line and field that printed it')
        # Home: the first introduction line, chosen with Space.
        page.click('play')
        page.type('', 'east')
        page.driver.find_element(By.ID, 'transcript').send_keys(Keys.HOME)
        self.equal(page.js(active)[2], story.decode().split('\n')[0].strip(), 'Home')
        found = self.axe_violations()
        if found:
            raise AssertionError(f'axe, a line of the transcript focused: {found}')
        page.driver.switch_to.active_element.send_keys(Keys.SPACE)
        page.wait_for(lambda: page.shown('editor-view'), 'Space does not lead to the editor')
        self.equal(self.heading(), 'Introduction and endings', 'the introduction\'s form')
        self.equal(self.selected_line()[0], 1, 'the first introduction line')
