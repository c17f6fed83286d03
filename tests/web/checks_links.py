"""Links that carry a story: shared, opened, and damaged."""

import base64
import random

from checking import Checks


class LinkChecks(Checks):
    def check_shared_links_carry_their_story(self):
        page = self.page
        story = self.variant(b'A shared ship drifts past the ice moon.')
        page.open()
        page.open_file(self.story_file('shared.txt', story))
        page.click('share-story')
        page.wait_for(lambda: page.js("return !document.getElementById('share').hidden"),
                      'no link to share')
        link = page.js("return document.getElementById('share-link').href")
        fragment = link.split('#', 1)[1]
        if not fragment.startswith('story=') or b'shared ship' in link.encode():
            raise AssertionError('the link does not carry the story compressed: ' + link)
        page.open(link)
        page.type('', 'look')
        self.equal(page.text(), self.expect(story, ['', 'look']), 'the shared link')
        if page.notice():
            raise AssertionError('a good link is called damaged: ' + page.notice())
        base = link.split('#', 1)[0]
        payload = fragment[len('story='):]
        damaged = [base + '#story=' + payload[:len(payload) // 2],
                   base + '#story=' + payload[:10] + '!*' + payload[12:],
                   base + '#story=' + base64.urlsafe_b64encode(b'not deflated').decode()]
        for url in damaged:
            page.open(url)
            if 'damaged' not in page.notice():
                raise AssertionError('a damaged link is not refused: ' + url)
            self.equal(page.text(), self.expect(self.shipped, []), 'a damaged link')

    def check_links_are_offered_only_within_their_limit(self):
        page = self.page
        # A story refused by the game gets no link.
        page.open()
        page.open_file(self.story_file('refused.txt', b'Nothing more than one line.\n'))
        if page.js("return !document.getElementById('share-story').hidden"):
            raise AssertionError('Share is offered for a story the game refuses')
        # A story the game accepts whose link would pass the limit: random letters compress
        # badly, so 2.7 million of them in a look text make a link of about 2.7 MB.
        story = self.variant(b'A story too large for any link.')
        lines = story.split(b'\n')
        lines[self.field_line(story, 4, 3, 'lookText')] = base64.b64encode(
            random.Random(7).randbytes(2000000))
        story = b'\n'.join(lines)
        expected = self.expect(story, [])
        if expected.startswith('Display.txt:'):
            raise AssertionError('the native game refuses the large story: ' + expected)
        page.open_file(self.story_file('large.txt', story))
        self.equal(page.text(), expected, 'the large story')
        page.click('share-story')
        page.wait_for(lambda: 'too large for a link' in page.shown('share'),
                      'a story too large for a link is not said to be')
        if not page.in_view('share'):
            raise AssertionError('the answer of Share is not in view')
        if page.js('return location.hash'):
            raise AssertionError('the address carries a link past the limit')
        page.driver.refresh()
        page.wait_ready()
        if 'too large for a link' not in page.notice() or not page.in_view('notice'):
            raise AssertionError('a reload that cannot bring the story back does not say so: '
                                 + repr(page.notice()))
        self.equal(page.text(), self.expect(self.shipped, []), 'the shipped story instead')

    def check_a_shared_link_opens_for_a_player_with_the_authors_view_closed(self):
        page = self.page
        story = self.variant(b'A derelict tug drifts past the ice moon, lights dark. Nobody answers.')
        page.open()
        page.open_file(self.story_file('tug.txt', story))
        link = page.js("return location.href")
        # Shared with no name: the story is named by its first words, not by a file.
        untitled = link.split('&title=')[0]
        for url, title in [(untitled, 'A derelict tug drifts past the ice moon…'),
                           (untitled + '&title=The%20Tug', 'The Tug')]:
            page.open(url)
            self.equal(page.text(), self.expect(story, []), 'the shared story')
            if page.author() is not None or page.js(
                    "return document.querySelector('#author svg, #findings:not(:empty)') !== null"):
                raise AssertionError('a shared link shows the author\'s view unasked')
            self.equal(page.js("return document.getElementById('story-title').textContent"),
                       title, 'the shared story\'s title')
            if 'Display.txt' in page.js('return document.title'):
                raise AssertionError('the shared story is named Display.txt')
        # One click shows the author's view, and the choice is kept for this story only.
        page.show_author()
        page.driver.refresh()
        page.wait_ready()
        page.wait_author()
        other = self.variant(b'Another shared ship.')
        page.open_file(self.story_file('other.txt', other))
        offered = page.author_offered()
        if page.author() is not None or not offered or offered['expanded']:
            raise AssertionError('the choice for one story opens the author\'s view of another')

    def check_a_link_pasted_into_an_open_page_plays_its_story(self):
        page = self.page
        first = self.variant(b'The first pasted story.')
        second = self.variant(b'The second pasted story.')
        links = []
        for name, story in [('first.txt', first), ('second.txt', second)]:
            page.open()
            page.open_file(self.story_file(name, story))
            links.append(page.js("return location.href"))
        page.open()
        # No game in progress: the story plays at once.
        page.js("location.hash = arguments[0]", links[0].split('#', 1)[1])
        page.wait_for(lambda: page.text() == self.expect(first, []), 'a pasted link does not load')
        page.type('', 'north')
        # A game in progress: the page asks first.
        page.js("location.hash = arguments[0]", links[1].split('#', 1)[1])
        page.wait_for(lambda: page.js("return document.getElementById('link-dialog').open"),
                      'the page does not ask before leaving a game in progress')
        page.click('link-keep')
        page.wait_for(lambda: page.js("return location.href") == links[0],
                      'the address is not given back after Keep playing')
        self.equal(page.text(), self.expect(first, ['', 'north']), 'after Keep playing')
        page.js("location.hash = arguments[0]", links[1].split('#', 1)[1])
        page.wait_for(lambda: page.js("return document.getElementById('link-dialog').open"),
                      'the page does not ask a second time')
        page.click('link-play')
        page.wait_for(lambda: page.text() == self.expect(second, []),
                      'the pasted link does not load after Play the new story')
        if page.errors():
            raise AssertionError(f'errors: {page.errors()}')
