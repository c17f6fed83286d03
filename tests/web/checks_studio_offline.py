"""The Studio kept by the site's service worker: after its first visit, with the server gone, a
reload of the Studio still edits, checks and plays."""

from checking import Checks

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys


class StudioOfflineChecks(Checks):
    def check_studio_edits_checks_and_plays_offline(self):
        with self.own_site() as (page, server):
            page.open(page.url + 'studio.html')
            page.wait_offline_ready()
            page.wait_for(lambda: page.js(
                "return caches.keys().then((names) => Promise.all(names.map((n) => caches.open(n)"
                ".then((c) => c.match('studio-check.js'))))).then((m) => m.some(Boolean))"),
                'the Studio\'s files are not kept')
            server.shutdown()
            server.server_close()
            page.open(page.url + 'studio.html', fresh=False)
            intro = page.driver.find_element(
                By.XPATH, "//div[@id='room-fields']//div[label/code[text()='introduction line 1']]"
                          "//textarea")
            intro.send_keys(Keys.CONTROL, 'a')
            intro.send_keys('Offline')
            finding = ('Line 1: introduction line 1 does not end in a space, so its last line '
                       'will not print as written')
            page.wait_for(lambda: page.js(
                "return document.getElementById('summary').dataset.searched === 'true' && "
                "[...document.querySelectorAll('#findings button')].map((b) => b.textContent)"
                f".includes({finding!r})"), 'offline, the findings do not come')
            page.click('play')
            page.wait_for(lambda: page.text().startswith('Offline'), 'offline, Play does not '
                          'play: ' + repr(page.text()[:100]))
