"""The Studio never loses an author's work, used as an author uses it: three drafts found again
after a reload and listed to open, rename, duplicate, download and delete; the drafts of the
Studio's earlier version moved in once; two windows on one draft; the file's own bytes through
Open, an edit and Download; files that are not stories refused; Save into the file itself or a
download; the share link out of date after a change; a full store said at once; and every draft
in one file that Open reads back."""

import io
import zipfile

import checks_studio

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

INTRO = 'introduction line 1'


class DraftChecks(checks_studio.StudioPage):
    def with_line(self, story, index, line):
        """`story` (bytes) with its line `index` (from 0) holding `line`, its line end kept."""
        lines = story.split(b'\n')
        end = b'\r' if lines[index].endswith(b'\r') else b''
        lines[index] = line + end
        return b'\n'.join(lines)

    def type_in(self, what, text, replace=True):
        field = self.field(what)
        if replace:
            field.send_keys(Keys.CONTROL, 'a')
        else:
            field.send_keys(Keys.END)
        field.send_keys(text)

    def wait_kept(self, story, what):
        """Waits until the draft shown, as kept, holds the bytes `story`."""
        self.page.wait_for(lambda: [d['bytes'] for d in self.drafts() if d['shown']] == [story],
                           what + ': the draft kept is not ' + repr(story[:80]))

    def open_file(self, name, data):
        self.page.driver.find_element(By.ID, 'open-story').send_keys(self.story_file(name, data))

    def show_drafts(self):
        if not self.page.js("return document.getElementById('drafts').open"):
            self.page.driver.find_element(By.CSS_SELECTOR, '#drafts summary').click()

    def row_action(self, draft_id, text):
        self.show_drafts()
        self.page.driver.find_element(
            By.XPATH, f"//li[@data-id='{draft_id}']//button[text()='{text}']").click()

    def listed(self):
        """The names in the Drafts list, in order."""
        return self.page.js("return [...document.querySelectorAll('#drafts-list .draft-name')]"
                            ".map((i) => i.value)")

    def check_drafts_three_found_after_reload_opened_renamed_duplicated_deleted(self):
        page = self.page
        template = self.template()
        self.open_studio()
        self.type_in(INTRO, 'one ')
        first = self.with_line(template, 0, b'one ')
        self.wait_kept(first, 'the first draft')
        page.click('new-story')
        page.wait_for(lambda: len(self.drafts()) == 2, 'New story made no second draft')
        self.wait_text(template.decode(), 'New story')
        self.type_in(INTRO, 'two ')
        second = self.with_line(template, 0, b'two ')
        self.wait_kept(second, 'the second draft')
        page.click('new-shipped')
        page.wait_for(lambda: len(self.drafts()) == 3, 'no third draft')
        self.wait_text(self.shipped.decode(), 'New from the shipped story')
        page.driver.refresh()
        page.wait_ready()
        self.wait_text(self.shipped.decode(), 'this tab\'s draft after a reload')
        drafts = self.drafts()
        self.equal([d['bytes'] for d in drafts], [self.shipped, second, first], 'the drafts kept')
        self.show_drafts()
        page.wait_for(lambda: self.listed() == ['Display.txt'] * 3, 'the Drafts list: ' +
                      repr(self.listed()))
        # The browser was asked to keep them for good, and the page says what it answered.
        persisted = page.js("return navigator.storage.persisted()")
        note = page.shown('storage-note')
        if ('persistent storage granted' in note) != persisted:
            raise AssertionError(f'persisted {persisted}, but the page says {note!r}')
        # Open the first one, rename it, duplicate it, download it.
        first_id = drafts[2]['id']
        self.row_action(first_id, 'Open')
        self.wait_text(first.decode(), 'the first draft opened from the list')
        name = page.driver.find_element(By.XPATH, f"//li[@data-id='{first_id}']//input")
        name.send_keys(Keys.CONTROL, 'a')
        name.send_keys('Wreck.txt', Keys.TAB)
        page.wait_for(lambda: page.shown('file-name') == 'Wreck.txt', 'the rename is not shown')
        page.wait_for(lambda: [d['name'] for d in self.drafts() if d['id'] == first_id] ==
                      ['Wreck.txt'], 'the rename is not kept')
        self.row_action(first_id, 'Duplicate')
        page.wait_for(lambda: 'Wreck copy.txt' in self.listed(), 'no duplicate listed')
        copy = [d for d in self.drafts() if d['name'] == 'Wreck copy.txt']
        self.equal(copy[0]['bytes'], first, 'the duplicate')
        self.equal(self.take_download(lambda: self.row_action(first_id, 'Download')),
                   ('Wreck.txt', first), 'the draft downloaded from the list')
        # Delete one, undo it, delete it for good: the others stay.
        shipped_id = drafts[0]['id']
        self.row_action(shipped_id, 'Delete')
        page.wait_for(lambda: len(self.drafts()) == 3, 'the delete did not delete')
        self.equal(page.shown('drafts-undo'), 'Deleted “Display.txt”. Undo', 'the undo offered')
        page.driver.find_element(By.XPATH, "//p[@id='drafts-undo']/button").click()
        page.wait_for(lambda: len(self.drafts()) == 4, 'Undo did not bring the draft back')
        self.equal([d['bytes'] for d in self.drafts() if d['id'] == shipped_id], [self.shipped],
                   'the draft brought back')
        self.row_action(shipped_id, 'Delete')
        page.wait_for(lambda: len(self.drafts()) == 3, 'the second delete did not delete')
        page.driver.refresh()
        page.wait_ready()
        self.wait_text(first.decode(), 'the draft of this tab after deletes and a reload')
        self.equal(sorted(d['name'] for d in self.drafts()),
                   ['Display.txt', 'Wreck copy.txt', 'Wreck.txt'], 'the drafts at the end')

    def check_drafts_of_the_earlier_studio_move_in_once_losslessly(self):
        template = self.template().decode()
        old = {
            'a1': {'used': 1000, 'name': 'Older.txt', 'text': 'Caf\u00e9 \u2603 ' +
                   template.split('\n', 1)[1]},
            'b2': {'used': 2000, 'name': None, 'text': template + '\n'},
            'c3': {'used': 3000, 'name': 'Last.txt', 'text': template.replace('\n', '\r\n')},
        }
        with self.own_site() as (page, server):
            page.open(page.url + 'index.html')
            page.js("""for (const [id, kept] of Object.entries(arguments[0])) {
                         localStorage.setItem('derelict.draft.' + id, JSON.stringify(kept));
                       }
                       localStorage.setItem('derelict.draft', 'a1');
                       localStorage.setItem('derelict.shelf.chosen', 'salvage');""", old)
            for visit in ['the first visit', 'a reload']:
                page.open(page.url + 'studio.html', fresh=False)
                drafts = sorted(self.drafts(), key=lambda d: d['id'])
                self.equal([(d['id'], d['name'], d['bytes'], d['changed']) for d in drafts],
                           [('kept-' + id, kept['name'] or 'Display.txt',
                             kept['text'].encode('utf-8'), kept['used'])
                            for id, kept in sorted(old.items())], visit)
                self.wait_text(old['a1']['text'], visit + ': the draft written last is shown')
                left = page.js("return Object.keys(localStorage).filter((k) => "
                               "k.startsWith('derelict.draft') || k === 'derelict.shelf.chosen')")
                self.equal(left, ['derelict.shelf.chosen'], visit + ': what localStorage keeps')

    def check_two_windows_on_one_draft_lose_no_edit(self):
        page = self.page
        driver = page.driver
        template = self.template()
        self.open_studio()
        first = driver.current_window_handle
        driver.switch_to.new_window('window')
        second = driver.current_window_handle
        try:
            driver.get(page.url + 'studio.html')
            page.wait_ready()
            windows = {'A': first, 'B': second}
            edits = [('B', 'ending line 1', 103), ('A', 'introduction line 2', 2),
                     ('B', 'ending line 2', 104)]
            expected = template
            note = 'Another tab edits this draft'
            page.wait_for(lambda: page.shown('tab-note').startswith(note),
                          'the second window does not show the draft read-only')
            if not self.field('ending line 1').get_attribute('disabled'):
                raise AssertionError('the read-only window\'s form can be edited')
            for window, what, line in edits:
                driver.switch_to.window(windows[window])
                page.wait_for(lambda: self.file_text() == expected.decode(),
                              f'window {window} does not show the other\'s edit')
                page.wait_for(lambda: page.shown('tab-note').startswith(note),
                              f'window {window} is not read-only while the other edits')
                page.click('take-over')
                page.wait_for(lambda: not page.shown('tab-note'), 'the take-over did not take')
                self.type_in(what, f'{window} was here. ', replace=False)
                lines = expected.split(b'\n')
                expected = self.with_line(expected, line - 1, lines[line - 1] +
                                          f'{window} was here. '.encode())
                self.wait_kept(expected, f'the edit of window {window}')
            driver.close()
        finally:
            driver.switch_to.window(first)
        driver.refresh()
        page.wait_ready()
        self.wait_text(expected.decode(), 'all three edits after both windows')
        self.equal(len(self.drafts()), 1, 'the number of drafts')

    def check_file_bytes_kept_through_open_form_edit_and_download(self):
        page = self.page
        template = self.template()
        crlf = template.replace(b'\n', b'\r\n')
        stories = {
            'lf.txt': template,
            'crlf.txt': crlf,
            'no-final-line-end.txt': template.rstrip(b'\n'),
            'windows-1252.txt': self.with_line(crlf, 1, b'Caf\xe9 au lait: a byte of its own. '),
            'utf-8.txt': self.with_line(template, 1, 'Caf\u00e9 \u2603 '.encode()),
        }
        self.open_studio()
        for name, story in stories.items():
            self.open_file(name, story)
            page.wait_for(lambda: page.shown('file-name') == name, name + ' did not open')
            self.wait_kept(story, name)
            self.equal(self.take_download(lambda: page.click('download')), (name, story),
                       name + ' downloaded unchanged')
            if not page.shown('report').startswith(f'Downloaded “{name}” ({len(story):,} bytes) '
                                                   f'as {name} '):
                raise AssertionError('the download is not reported: ' + page.shown('report'))
            self.type_in(INTRO, 'Edited. ')
            edited = self.with_line(story, 0, b'Edited. ')
            self.wait_kept(edited, name + ' edited in the form')
            self.equal(self.take_download(lambda: page.click('download'))[1], edited,
                       name + ' downloaded after an edit in the form')
        # Typed in the file view, a CR LF file keeps CR LF line ends.
        self.open_file('typed.txt', crlf)
        page.wait_for(lambda: page.shown('file-name') == 'typed.txt', 'typed.txt did not open')
        page.driver.find_element(
            By.XPATH, "//div[contains(@class, 'cm-line')][starts-with(., 'Write the second')]"
        ).click()
        # End goes to the next wrap point of a line wrapped in the view, then to the line's end.
        page.driver.switch_to.active_element.send_keys(Keys.END, Keys.END, Keys.END, 'X',
                                                       Keys.ENTER, 'new line')
        lines = crlf.split(b'\r\n')
        lines[1:2] = [lines[1] + b'X', b'new line']
        self.wait_kept(b'\r\n'.join(lines), 'typed in the file view of a CR LF file')

    def check_files_that_are_not_stories_replace_nothing(self):
        page = self.page
        template = self.template()
        self.open_studio()
        self.wait_kept(template, 'the template')
        refused = {
            'binary.bin': (b'\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR' + bytes(range(256)),
                           'binary.bin is not a text file (byte 7 is 0x1a), so it is not a '
                           'story. Nothing was opened.'),
            'nul.txt': (template + b'\x00', f'nul.txt is not a text file (byte '
                        f'{len(template) + 1} is 0x00), so it is not a story. Nothing was opened.'),
            'control.txt': (template + b'\x01',
                            f'control.txt is not a text file (byte {len(template) + 1} is 0x01), '
                            'so it is not a story. Nothing was opened.'),
            'huge.txt': (b'A' * 2000001, 'huge.txt is 2.0 MB: the Studio holds story files of '
                         'at most 2.0 MB. Nothing was opened.'),
        }
        for name, (data, message) in refused.items():
            self.open_file(name, data)
            page.wait_for(lambda: page.notice() == message, f'{name} is not refused as it '
                          f'should be: {page.notice()!r}')
            self.equal(page.shown('file-name'), 'Display.txt', name + ': the name shown')
            self.equal(self.file_text(), template.decode(), name + ': the story shown')
            self.equal([(d['name'], d['bytes']) for d in self.drafts()],
                       [('Display.txt', template)], name + ': the drafts')
        self.equal(self.take_download(lambda: page.click('download')), ('Display.txt', template),
                   'Download after the refusals')

    def check_save_writes_the_file_opened_or_downloads(self):
        page = self.page
        template = self.template()
        self.open_studio()
        # No file on disk behind a new story: Save downloads it and says so.
        content = page.driver.find_element(By.CSS_SELECTOR, '.cm-content')
        self.equal(self.take_download(lambda: content.send_keys(Keys.CONTROL, 's')),
                   ('Display.txt', template), 'Ctrl+S of a new story')
        self.equal(page.shown('report'), f'Downloaded “Display.txt” ({len(template):,} bytes) as '
                   'Display.txt into the browser\'s downloads folder.', 'the report of Ctrl+S')
        # A file opened with a handle (a real file of the site's private file system, which the
        # picker stands in for) is written back by Save, after a reload too.
        page.driver.execute_async_script(
            """const done = arguments[arguments.length - 1];
               (async () => {
                 const root = await navigator.storage.getDirectory();
                 const handle = await root.getFileHandle('mine.txt', {create: true});
                 const writable = await handle.createWritable();
                 await writable.write(new Uint8Array(arguments[0]));
                 await writable.close();
                 window.showOpenFilePicker = async () => [handle];
               })().then(() => done(true));""", list(template))
        page.click('open-label')
        page.wait_for(lambda: page.shown('file-name') == 'mine.txt', 'the picked file did not open')
        on_disk = """const done = arguments[arguments.length - 1];
            navigator.storage.getDirectory().then((root) => root.getFileHandle('mine.txt'))
              .then((h) => h.getFile()).then((f) => f.arrayBuffer())
              .then((b) => done(Array.from(new Uint8Array(b))));"""
        story = template
        for round in ['first', 'after a reload']:
            self.type_in(INTRO, f'Saved {round}. ')
            story = self.with_line(story, 0, f'Saved {round}. '.encode())
            self.wait_kept(story, round)
            self.field(INTRO).send_keys(Keys.CONTROL, 's')
            page.wait_for(lambda: page.shown('report').startswith('Saved “mine.txt”'),
                          'Save did not write the file: ' + repr(page.shown('report')))
            self.equal(page.shown('report'), f'Saved “mine.txt” ({len(story):,} bytes) into its '
                       'file on disk, mine.txt.', 'the report of Save')
            self.equal(bytes(page.driver.execute_async_script(on_disk)), story,
                       'the file on disk after Save, ' + round)
            page.driver.refresh()
            page.wait_ready()

    def check_share_link_goes_out_of_date_and_renews(self):
        page = self.page
        template = self.template()
        self.open_studio()
        page.click('share-story')
        page.wait_for(lambda: page.shown('share'), 'no link to share')
        link = page.js("return document.getElementById('share-link').href")
        self.type_in(INTRO, 'A new start. ')
        page.wait_for(lambda: page.js("return document.getElementById('share').classList"
                                      ".contains('stale')"), 'the link is not out of date')
        if page.js("return document.getElementById('share-link').hasAttribute('href')"):
            raise AssertionError('the out-of-date link can still be followed')
        if 'Out of date' not in page.shown('share'):
            raise AssertionError('the link is not said out of date: ' + page.shown('share'))
        page.click('renew-link')
        page.wait_for(lambda: page.js("const a = document.getElementById('share-link');"
                                      "return a !== null && a.href !== arguments[0] && "
                                      "!document.getElementById('share').classList"
                                      ".contains('stale')", link), 'the link was not renewed')
        renewed = page.js("return document.getElementById('share-link').href")
        page.click('new-story')
        page.wait_for(lambda: not page.shown('share'), 'the link stays for another draft')
        self.wait_kept(template, 'New story')
        page.open(renewed, fresh=False)
        story = self.with_line(template, 0, b'A new start. ')
        page.type('')
        self.equal(page.text(), self.expect(story, ['']), 'the renewed link')

    def check_full_storage_said_at_once_and_nothing_kept_is_lost(self):
        page = self.page
        driver = page.driver
        template = self.template()
        self.open_studio()
        page.click('new-shipped')
        page.wait_for(lambda: len(self.drafts()) == 2, 'no second draft')
        self.wait_kept(self.shipped, 'the shipped story')
        origin = page.url.rstrip('/')
        usage = page.js("return navigator.storage.estimate().then((e) => e.usage)")
        driver.execute_cdp_cmd('Storage.overrideQuotaForOrigin',
                               {'origin': origin, 'quotaSize': usage + 2000000})
        try:
            # Another page of the site fills what is left.
            filled = driver.execute_async_script(
                """const done = arguments[arguments.length - 1];
                   const asked = indexedDB.open('filler');
                   asked.onupgradeneeded = () => asked.result.createObjectStore('f');
                   asked.onsuccess = async () => {
                     const db = asked.result;
                     let size = 1 << 19;
                     let n = 0;
                     while (size >= 1024) {
                       const ok = await new Promise((r) => {
                         const t = db.transaction('f', 'readwrite');
                         t.objectStore('f').put(new Blob(['x'.repeat(size)]), n);
                         t.oncomplete = () => r(true);
                         t.onabort = t.onerror = () => r(false);
                       });
                       if (ok) n++; else size = size >> 1;
                     }
                     window.filler = db;
                     done(n);
                   };""")
            if not filled:
                raise AssertionError('the test could not fill the storage')
            self.type_in(INTRO, 'Not kept. ')
            page.wait_for(lambda: 'storage for this site is full' in page.notice(),
                          'a full store is not said: ' + repr(page.notice()))
            if not page.notice().startswith('This change could not be stored'):
                raise AssertionError('the notice: ' + page.notice())
            warned = page.js("""const e = new Event('beforeunload', {cancelable: true});
                                dispatchEvent(e);
                                return e.defaultPrevented""")
            if not warned:
                raise AssertionError('closing the tab with a change not kept gives no warning')
            self.equal(sorted(d['bytes'] for d in self.drafts()), sorted([template, self.shipped]),
                       'the drafts kept before the store was full')
            # Room again: the next change is kept, and the warning goes.
            driver.execute_async_script(
                """const done = arguments[arguments.length - 1];
                   window.filler.close();
                   const gone = indexedDB.deleteDatabase('filler');
                   gone.onsuccess = gone.onerror = () => done(true);""")
            self.type_in(INTRO, 'Kept again. ')
            self.wait_kept(self.with_line(self.shipped, 0, b'Kept again. '), 'with room again')
            page.wait_for(lambda: not page.notice(), 'the notice stays once the change is kept')
            warned = page.js("""const e = new Event('beforeunload', {cancelable: true});
                                dispatchEvent(e);
                                return e.defaultPrevented""")
            if warned:
                raise AssertionError('closing the tab warns with every change kept')
        finally:
            driver.execute_cdp_cmd('Storage.overrideQuotaForOrigin', {'origin': origin})

    def check_all_drafts_in_one_file_that_open_reads_back(self):
        page = self.page
        template = self.template()
        self.open_studio()
        self.type_in(INTRO, 'First. ')
        first = self.with_line(template, 0, b'First. ')
        self.wait_kept(first, 'the first draft')
        page.click('new-shipped')
        self.wait_kept(self.shipped, 'the shipped story')
        mine = self.with_line(template.replace(b'\n', b'\r\n'), 1, b'Caf\xe9. ')
        self.open_file('Mine.txt', mine)
        self.wait_kept(mine, 'Mine.txt')
        kept = {(d['name'], d['bytes'], d['changed']) for d in self.drafts()}
        self.show_drafts()
        name, backup = self.take_download(lambda: page.click('download-all'))
        self.equal(name, 'derelict-drafts.zip', 'the backup\'s name')
        with zipfile.ZipFile(io.BytesIO(backup)) as z:
            files = {n: z.read(n) for n in z.namelist()}
        self.equal(sorted(files), ['Display (2).txt', 'Display.txt', 'Mine.txt', 'drafts.json'],
                   'the files of the backup')
        self.equal(sorted(files[n] for n in files if n != 'drafts.json'),
                   sorted(b for _, b, _ in kept), 'the stories in the backup')
        # In a browser that kept nothing, Open reads the backup back.
        self.open_studio()
        self.open_file('derelict-drafts.zip', backup)
        page.wait_for(lambda: page.shown('report') ==
                      'derelict-drafts.zip: 3 drafts added to Drafts.', 'the backup was not read: '
                      + repr(page.shown('report') or page.notice()))
        self.equal({(d['name'], d['bytes'], d['changed']) for d in self.drafts()
                    if not d['shown']}, kept, 'the drafts read back')
        self.equal([(d['name'], d['bytes']) for d in self.drafts() if d['shown']],
                   [('Display.txt', template)], 'the draft shown')
        self.open_file('derelict-drafts.zip', backup)
        page.wait_for(lambda: page.shown('report') ==
                      'derelict-drafts.zip: 0 drafts added to Drafts, 3 already there.',
                      'the backup read twice: ' + repr(page.shown('report')))
        self.equal(len(self.drafts()), 4, 'drafts after the backup was read twice')
