"""The Author panel of an opened story, held against the native storycheck's findings and map of
the same file."""

import xml.etree.ElementTree as ElementTree

from checking import Checks

SVG = '{http://www.w3.org/2000/svg}'


class AuthorChecks(Checks):
    def check_author_panel_shows_the_findings_and_map_of_storycheck(self):
        page = self.page
        page.open()
        if page.author() is not None:
            raise AssertionError('the shipped story shows an Author panel: ' + repr(page.author()))
        # A CommStation with nothing to say, and a text that does not end in a space.
        warned = self.variant(b'A story of my own, with warnings. ')
        rooms = self.rooms(warned)
        comm = next(room for room in rooms.values() if room['hasCommStation'])
        lines = warned.split(b'\n')
        lines[comm['lines']['commText']] = b''
        first = rooms[(0, 0)]['lines']['description']
        lines[first] = lines[first].rstrip(b' ')
        warned = b'\n'.join(lines)
        cases = [('warned story.txt', warned, 2), ('clean.txt', self.variant(b'A story of my own, clean. '), 0)]
        for name, story, status in cases:
            path = self.story_file(name, story)
            err, out, code = self.storycheck_says(path)
            if code != status or (status == 2) != (err.count(': warning: ') >= 2):
                raise AssertionError(f'storycheck does not find what {name} was made for: '
                                     f'{code} {err!r} {out!r}')
            page.open()
            page.open_file(path)
            if page.author() is not None:
                raise AssertionError(name + ': the author\'s view opens before it is asked for')
            shown = page.show_author()
            self.equal(shown['heading'], 'Author', name + ', the heading')
            self.equal(shown['findings'], err + out, name + ', the findings')
            svg = self.storycheck_says(path, '--svg')[1]
            titles = [g.find(SVG + 'title').text
                      for g in ElementTree.fromstring(svg).iter(SVG + 'g')]
            rooms = [t for t in (shown['titles'] or []) if t.startswith('room [')]
            self.equal(shown['titles'], titles, name + ', the titles of the map')
            self.equal(sorted(t.split(':')[0].split(',')[0] for t in rooms),
                       sorted(f'room [{x}][{y}]' for x in range(5) for y in range(4)),
                       name + ', the rooms of the map')
            # The map's room titles reach a screen reader.
            tree = page.driver.execute_cdp_cmd('Accessibility.getFullAXTree', {})['nodes']
            groups = {n.get('name', {}).get('value') for n in tree
                      if not n.get('ignored') and n.get('role', {}).get('value') == 'group'}
            if not all(t in groups for t in rooms):
                raise AssertionError(name + ': the rooms of the map are not in the accessibility '
                                     'tree')
            # The game itself is played as ever.
            page.type('', 'look')
            self.equal(page.text(), self.expect(story, ['', 'look']), name + ', the game')
        # A reload keeps the panel open, with the opened file's name; New game keeps it too.
        page.driver.refresh()
        page.wait_ready()
        self.equal(page.wait_author()['findings'], out, 'the Author panel after a reload')
        page.click('new-game')
        self.equal(page.wait_author()['findings'], out, 'the Author panel after New game')

    def check_author_panel_shows_the_refusal_and_its_note(self):
        page = self.page
        # The look text of room [1][0] left out: every later line one place too early.
        lines = self.shipped.split(b'\n')
        del lines[self.field_line(self.shipped, 1, 0, 'lookText')]
        story = b'\n'.join(lines)
        path = self.story_file('shifted.txt', story)
        err, out, code = self.storycheck_says(path)
        refusal = err.split('\n')
        if code != 1 or out or len(refusal) != 3 or ': note: ' not in refusal[1]:
            raise AssertionError(f'storycheck gives no refusal with a note: {code} {err!r}')
        page.open()
        page.open_file(path)
        shown = page.show_author()
        self.equal(shown['findings'], err, 'the refusal in the Author panel')
        if shown['titles'] is not None:
            raise AssertionError('a refused story shows a map: ' + repr(shown['titles']))
        page.type('look')
        self.equal(page.text(), self.expect(story, ['look']), 'the refusal in the transcript')
        page.click('new-game')
        page.type('')
        self.equal(page.text(), self.expect(self.shipped, ['']), 'New game after a refusal')
        if page.author() is not None:
            raise AssertionError('the shipped story shows an Author panel after a refusal')
