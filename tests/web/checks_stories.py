"""Stories the player opens or drops on the page: played in their own encoding, and refused with
the console's message."""

from checking import Checks
from terminal import terminal_bytes


class StoryChecks(Checks):
    def check_chosen_stories_play_in_their_encoding(self):
        page = self.page
        cases = [
            # (file name, story, lines, dropped on the page rather than chosen)
            ('my story.txt', self.variant(b'A caf\xe9 \x80 aboard, in windows-1252 \x81.'),
             ['', 'take \u00e4', 'look'], False),
            ('utf8', self.variant('Ünïcode aboard ✓ and 日本.'.encode('utf-8')),
             ['', 'take \u00e4', 'north'], False),
            ('dropped.story', self.variant(b'A story dropped on the page.'), ['', 'west'], True),
        ]
        for name, story, lines, dropped in cases:
            page.open()
            if dropped:
                page.drop_file(name, story)
            else:
                page.open_file(self.story_file(name, story))
            page.type(*lines)
            self.equal(page.text(), self.expect(story, lines), name)
            self.equal(self.downloaded(), terminal_bytes(self.game, story, lines),
                       name + ', the saved transcript')
            # A reload goes on with the chosen story.
            page.driver.refresh()
            page.wait_ready()
            self.equal(page.text(), self.expect(story, lines), name + ', after a reload')

    def check_a_refused_story_shows_the_console_message(self):
        page = self.page
        cases = [('cut.txt', self.shipped[:len(self.shipped) // 2]),
                 ('one line', b'Nothing more than one line.\n')]
        for name, story in cases:
            page.open()
            page.open_file(self.story_file(name, story))
            expected = self.expect(story, ['look'])
            if not expected.startswith('Display.txt:') or not expected.endswith('\n'):
                raise AssertionError('the native game did not refuse ' + name + ': ' + expected)
            page.type('look')
            self.equal(page.text(), expected, name)
            page.click('new-game')
            page.type('')
            self.equal(page.text(), self.expect(self.shipped, ['']),
                       name + ', then New game plays the shipped story')
