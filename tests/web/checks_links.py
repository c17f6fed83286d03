"""Links that carry a story: shared, opened, and damaged."""

import base64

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
