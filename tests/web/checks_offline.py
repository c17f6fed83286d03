"""The site kept by its service worker: after the first visit it loads and plays with no server
at all, the shipped story and an opened one with its author's view, and it can be installed; a new version of the site
replaces the old one whole on the next visit."""

import os
import re
import shutil

from checking import Checks


class OfflineChecks(Checks):
    def check_the_site_plays_offline_after_the_first_visit(self):
        story = self.variant(b'A ship far from any network.')
        path = self.story_file('offline.txt', story)
        with self.own_site() as (page, server):
            page.open()
            page.wait_offline_ready()
            manifest = page.driver.execute_cdp_cmd('Page.getAppManifest', {})
            if manifest.get('errors') or '"display": "standalone"' not in manifest.get('data', ''):
                raise AssertionError('the site cannot be installed: ' + repr(manifest))
            # The engine with storycheck is kept once the author's view has been opened.
            page.open_file(path)
            page.show_author()
            page.wait_for(lambda: page.js(
                "return caches.keys().then((k) => Promise.all(k.map((n) => caches.open(n)"
                ".then((c) => c.match('derelict-engine.wasm'))))).then((m) => m.some(Boolean))"),
                'the engine with storycheck is not kept for offline use')
            server.shutdown()
            server.server_close()
            page.open()
            page.type('', 'north')
            self.equal(page.text(), self.expect(self.shipped, ['', 'north']), 'offline')
            page.open_file(path)
            page.show_author()
            page.type('', 'look')
            page.driver.refresh()
            page.wait_ready()
            self.equal(page.text(), self.expect(story, ['', 'look']),
                       'an opened story, offline, after a reload')

    def check_a_new_version_of_the_site_replaces_the_old_one(self):
        site = os.path.join(self.scratch, 'site-update')
        shutil.copytree(self.site, site)
        with self.own_site(site) as (page, _):
            page.open()
            page.wait_offline_ready()
            old = page.caches()
            # The site is published again, changed.
            with open(os.path.join(site, 'index.html'), encoding='utf-8') as f:
                html = f.read()
            with open(os.path.join(site, 'index.html'), 'w', encoding='utf-8') as f:
                f.write(html.replace('<head>', '<head>\n<meta name="site-version" content="2">'))
            with open(os.path.join(site, 'app.js'), 'a', encoding='utf-8') as f:
                f.write(';document.documentElement.dataset.siteVersion="2";\n')
            with open(os.path.join(site, 'sw.js'), encoding='utf-8') as f:
                worker = f.read()
            worker, count = re.subn(r'derelict-[0-9a-f]{16}', 'derelict-' + '2' * 16, worker)
            if count != 1:
                raise AssertionError('the service worker names no version: ' + worker[:200])
            with open(os.path.join(site, 'sw.js'), 'w', encoding='utf-8') as f:
                f.write(worker)
            page.open(fresh=False)
            page.wait_for(lambda: page.js(
                "return document.documentElement.dataset.siteVersion === '2' && "
                "document.querySelector('meta[name=site-version]') !== null"),
                'the next visit does not bring the new version whole')
            page.wait_ready()
            if len(old) != 1 or page.caches() != ['derelict-' + '2' * 16]:
                raise AssertionError(f'the old version is kept: {old} then {page.caches()}')
            page.type('')
            self.equal(page.text(), self.expect(self.shipped, ['']), 'the new version plays')
