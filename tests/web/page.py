"""The page as a player uses it, driven through selenium: open it, type lines, click, open or drop
a story file, and read what it shows."""

import time

# How long a wait for a state of the page goes on before the check fails. Every check waits on a
# state, never for a time; this bound only ends a check whose state never comes, so it stands far
# beyond what the slowest state takes on a loaded machine.
PATIENCE = 180


class Page:
    def __init__(self, driver, url):
        self.driver = driver
        self.url = url
        # A script that waits on the page (filling its storage, say) ends with its state too:
        # chromedriver's own 30 seconds are no bound on a loaded machine.
        driver.set_script_timeout(PATIENCE)

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def wait_ready(self):
        try:
            self.wait_for(lambda: self.js("return document.documentElement.dataset.ready"
                                          " === 'true'"), 'the page did not start')
        except AssertionError as error:
            raise AssertionError(f'{error}: {self.notice()}') from None

    def open(self, url=None, fresh=True):
        """Loads the page anew; with `fresh`, nothing is left in the browser's storage (local,
        session and IndexedDB)."""
        self.driver.get('about:blank')
        if fresh:
            self.driver.get(self.url + 'index.html#blank')
            self.js('localStorage.clear(); sessionStorage.clear()')
            self.driver.execute_async_script(
                """const done = arguments[arguments.length - 1];
                   indexedDB.databases().then((all) => Promise.all(all.map((d) =>
                     new Promise((gone) => {
                       const asked = indexedDB.deleteDatabase(d.name);
                       asked.onsuccess = asked.onerror = () => gone();
                     })))).then(() => done(true));""")
            self.driver.get('about:blank')
        self.driver.get(url or self.url + 'index.html')
        self.wait_ready()

    def command(self):
        from selenium.webdriver.common.by import By
        return self.driver.find_element(By.ID, 'command')

    def type(self, *lines):
        from selenium.webdriver.common.keys import Keys
        field = self.command()
        for line in lines:
            field.send_keys(line + Keys.ENTER)

    def text(self):
        return self.js("return document.getElementById('transcript').textContent")

    def status(self):
        return self.js("return document.getElementById('status').textContent")

    def notice(self):
        return self.js("const n = document.getElementById('notice'); "
                       "return n.hidden ? '' : n.textContent")

    def author(self):
        """The author's view as shown: None when it is not on the page (no panel, or the panel
        closed, or storycheck's account not there yet), else its heading, its findings and the
        <title> of every group of its map, in order."""
        return self.js("""const panel = document.getElementById('author');
            const body = document.getElementById('author-body');
            if (panel.hidden || panel.getClientRects().length === 0 || body.hidden ||
                body.dataset.checked !== 'true') return null;
            const svg = panel.querySelector('svg');
            return {heading: panel.querySelector('h2').textContent,
                    findings: document.getElementById('findings').textContent,
                    titles: svg ? [...svg.querySelectorAll('g > title')].map((t) => t.textContent)
                                : null};""")

    def author_offered(self):
        """The button that opens the author's view, as {label, expanded}; None when the page
        offers none."""
        return self.js("""const panel = document.getElementById('author');
            const toggle = document.getElementById('author-toggle');
            if (panel.hidden || toggle.getClientRects().length === 0) return null;
            return {label: toggle.textContent,
                    expanded: toggle.getAttribute('aria-expanded') === 'true'};""")

    def wait_author(self):
        self.wait_for(lambda: self.author() is not None and self.author()['findings'],
                      'the Author panel did not show')
        return self.author()

    def show_author(self):
        """Opens the author's view with one click, as a player does, and waits for it."""
        self.wait_for(lambda: self.author_offered() is not None, 'no author\'s view is offered')
        offered = self.author_offered()
        if offered['expanded'] or offered['label'] != "Show the author's view":
            raise AssertionError('the author\'s view is not offered closed: ' + repr(offered))
        self.click('author-toggle')
        return self.wait_author()

    def click(self, element_id):
        from selenium.webdriver.common.by import By
        self.driver.find_element(By.ID, element_id).click()

    def open_file(self, path):
        from selenium.webdriver.common.by import By
        before = self.text()
        self.driver.find_element(By.ID, 'open-story').send_keys(path)
        self.wait_for(lambda: self.text() != before, 'the chosen story did not open')

    def drop_file(self, name, data):
        """Drops a file holding `data` on the page, as from a file manager."""
        before = self.text()
        self.js("""const file = new File([Uint8Array.from(arguments[1])], arguments[0]);
                   const transfer = new DataTransfer();
                   transfer.items.add(file);
                   document.getElementById('map').dispatchEvent(new DragEvent('drop',
                       {dataTransfer: transfer, bubbles: true, cancelable: true}));""",
                name, list(data))
        self.wait_for(lambda: self.text() != before, 'the dropped story did not open')

    def wait_for(self, condition, what):
        """Returns once `condition()` holds; fails with `what` if it never comes (PATIENCE)."""
        deadline = time.monotonic() + PATIENCE
        while time.monotonic() < deadline:
            if condition():
                return
            time.sleep(0.02)
        raise AssertionError(what)

    def submit(self, line):
        """Enters `line` at once, as pasted (typing a huge line key by key would take hours)."""
        self.js("const input = document.getElementById('command'); input.value = arguments[0];"
                "document.getElementById('command-form').requestSubmit();", line)

    def shown(self, element_id):
        """The text of the element `element_id` when it is shown on the page, else ''."""
        return self.js("const e = document.getElementById(arguments[0]);"
                       "return e && !e.hidden && e.getClientRects().length ? e.textContent : ''",
                       element_id)

    def in_view(self, element_id):
        """True when the element `element_id` stands whole inside the window."""
        return self.js("""const r = document.getElementById(arguments[0]).getBoundingClientRect();
            return r.height > 0 && r.top >= 0 && r.left >= 0 && r.bottom <= innerHeight
                && r.right <= innerWidth""", element_id)

    def errors(self):
        """The errors the page's scripts raised since the last call."""
        return [entry['message'] for entry in self.driver.get_log('browser')
                if entry['level'] == 'SEVERE' and 'favicon' not in entry['message']]

    def worker_activated(self):
        """True once the page's service worker is installed, every file of the site kept, and
        activated."""
        return self.js("""return navigator.serviceWorker.getRegistration().then((r) =>
            r !== undefined && r.active !== null && r.active.state === 'activated')""")

    def wait_offline_ready(self):
        """Waits until the service worker controls the page with every file of the site kept. A
        page that loaded while the worker was still activating stays uncontrolled until its next
        load, as a player's would: then it is loaded once more."""
        controlled = "return navigator.serviceWorker.controller !== null"
        self.wait_for(lambda: self.js(controlled) or self.worker_activated(),
                      'no service worker was activated')
        if not self.js(controlled):
            self.driver.refresh()
            self.wait_for(lambda: self.js(controlled), 'no service worker controls the page')
            self.wait_ready()
        self.js("return navigator.serviceWorker.ready.then(() => true)")

    def caches(self):
        return self.js("return caches.keys()")
