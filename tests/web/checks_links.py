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
