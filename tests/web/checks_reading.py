"""The page for every reader: the game's prose flowing in a reading column, the terminal's layout
on request, play by touch, and what a screen reader is given after each command."""

from checking import Checks

# Every line of each prose paragraph as laid out: for each line its text and the room left at its
# end, and the width of the first word of the line after it, so that a break where that word would
# have fitted shows. Also the transcript's own box, to tell a line cut at its edge.
PARAGRAPH_LINES = """const log = document.getElementById('transcript');
    const box = log.getBoundingClientRect();
    const style = getComputedStyle(log);
    const right = box.left + log.clientWidth - parseFloat(style.paddingRight);
    const space = (() => { const t = document.createElement('span');
      t.textContent = '\u00a0';
      const p = log.querySelector('.prose');
      p.insertBefore(t, p.firstChild);
      const w = t.getBoundingClientRect().width; t.remove(); return w; })();
    return [...log.querySelectorAll('.prose')].map((p) => {
      // A paragraph may be narrower than the transcript: its lines fill its own width.
      const edge = Math.min(right, p.getBoundingClientRect().right);
      const words = [];
      const walker = document.createTreeWalker(p, NodeFilter.SHOW_TEXT);
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        if (node.parentElement.closest('.joint')) continue;
        // Words, and the parts of a hyphenated word, where a line may break.
        for (const m of node.data.matchAll(/[^\\s-]+-?|-/g)) {
          const r = document.createRange();
          r.setStart(node, m.index);
          r.setEnd(node, m.index + m[0].length);
          const rects = [...r.getClientRects()];
          words.push({text: m[0], top: rects[0].top, left: rects[0].left,
                      right: rects[rects.length - 1].right, pieces: rects.length});
        }
      }
      const lines = [];
      for (const w of words) {
        const line = lines[lines.length - 1];
        if (line && Math.abs(line.top - w.top) < 2) line.words.push(w);
        else lines.push({top: w.top, words: [w]});
      }
      return lines.map((line, i) => ({
        text: line.words.map((w) => w.text).join(' ').replace(/- /g, '-'),
        room: edge - line.words[line.words.length - 1].right,
        cut: line.words.some((w) => w.right > right + 1 || w.pieces > 1),
        next: i + 1 < lines.length ? lines[i + 1].words[0].right - lines[i + 1].words[0].left
                                   + space : null}));
    });"""

WIDTHS = [(1440, 900), (1000, 800), (390, 844)]


class ReadingChecks(Checks):
    def check_prose_flows_in_a_reading_column_and_no_line_is_cut(self):
        page = self.page
        lines = self.walkthrough('win_look')
        try:
            for width, height in WIDTHS:
                self.window(width, height)
                page.open()
                page.type(*lines)
                self.equal(page.text(), self.expect(self.shipped, lines), f'{width} px')
                paragraphs = page.js('return ' + '(() => {' + PARAGRAPH_LINES + '})()')
                if len(paragraphs) < 20:
                    raise AssertionError(f'{width} px: {len(paragraphs)} prose paragraphs')
                for shown in paragraphs:
                    for line in shown:
                        if line['cut']:
                            raise AssertionError(f'{width} px: a line is cut: {line}')
                        if line['next'] is not None and line['room'] >= line['next']:
                            raise AssertionError(f'{width} px: a paragraph breaks where its next '
                                                 f'word would fit: {line}')
                full = [len(line['text']) for shown in paragraphs for line in shown[:-1]]
                longest, average = max(full), sum(full) / len(full)
                if longest > 80 or (width >= 1000 and not 60 <= average <= 80):
                    raise AssertionError(f'{width} px: lines of {average:.0f} characters on '
                                         f'average, at most {longest}')
                sizes = page.js("""const t = document.getElementById('transcript');
                    return {page: document.documentElement.scrollWidth,
                            window: document.documentElement.clientWidth,
                            log: t.scrollWidth, logView: t.clientWidth}""")
                if sizes['page'] > sizes['window'] or sizes['log'] > sizes['logView']:
                    raise AssertionError(f'{width} px: the page scrolls sideways: {sizes}')
                # The game's own messages keep their line breaks.
                help_shown = page.js("""return [...document.querySelectorAll(
                    '#transcript div > div')].map((b) => b.innerText)
                    .find((t) => t.includes('Commands:'))""")
                if not help_shown or 'take medpac  look\n' not in help_shown:
                    raise AssertionError(f'{width} px: the help lost its lines: {help_shown!r}')
            # At 1440 px the transcript, the status line and the map stand side by side, centred.
            self.window(1440, 900)
            page.open()
            page.type('', 'north')
            place = page.js("""const box = (id) => document.getElementById(id)
                                   .getBoundingClientRect().toJSON();
                return {log: box('transcript'), status: box('status'), map: box('map'),
                        app: document.querySelector('.app').getBoundingClientRect().toJSON(),
                        window: document.documentElement.clientWidth}""")
            for element in ['status', 'map']:
                if place[element]['left'] < place['log']['right']:
                    raise AssertionError(f'1440 px: #{element} is not beside the transcript: '
                                         f'{place}')
            left, right = place['app']['left'], place['window'] - place['app']['right']
            if abs(left - right) > 2 or max(left, right) > 0.15 * place['window']:
                raise AssertionError(f'1440 px: empty bands of {left} and {right} px')
        finally:
            self.default_window()

    def check_the_terminal_layout_is_kept_and_prints_79_columns(self):
        page = self.page
        lines = ['', 'look', 'use comm']
        try:
            self.window(1440, 900)
            page.open()
            page.type(*lines)
            page.click('terminal-layout')
            page.driver.refresh()
            page.wait_ready()
            if not page.js("return document.getElementById('terminal-layout').checked"):
                raise AssertionError('the terminal layout is not kept')
            self.equal(page.text(), self.expect(self.shipped, lines), 'the terminal layout')
            # Each prose paragraph stands as the terminal printed it: as many lines, each piece
            # followed by an empty one, as the text holds line ends.
            heights = page.js("""return [...document.querySelectorAll('#transcript .prose')]
                .map((p) => [p.getBoundingClientRect().height,
                             parseFloat(getComputedStyle(p).lineHeight),
                             p.textContent.split('\\n').length - 1])""")
            for height, line, breaks in heights:
                if abs(height - line * breaks) > 2:
                    raise AssertionError(f'a paragraph of {breaks} terminal lines is {height} px '
                                         f'tall at {line} px a line')
            page.click('terminal-layout')
        finally:
            self.default_window()

    def check_each_command_button_plays_its_command(self):
        page = self.page
        try:
            self.window(390, 844)
            page.open()
            page.type('')
            buttons = page.js("""return [...document.querySelectorAll('#command-buttons button')]
                .map((b) => { const r = b.getBoundingClientRect();
                  return [b.dataset.command, b.textContent, r.width, r.height]; })""")
            commands = [command for command, _, _, _ in buttons]
            self.equal(commands, ['look', 'north', 'south', 'east', 'west', 'take key',
                                  'take medpac', 'take rifle', 'use medpac', 'use comm', 'shoot',
                                  'inventory'], 'the command buttons')
            for command, label, w, h in buttons:
                if w < 44 or h < 44 or label != command:
                    raise AssertionError(f'the button {label!r} for {command} is {w} by {h} px')
            if page.shown('show-buttons'):
                raise AssertionError('a phone is offered to hide the command buttons')
            for command in commands:
                page.js("document.querySelector(`#command-buttons [data-command='${arguments[0]}']`)"
                        ".click()", command)
            self.equal(page.text(), self.expect(self.shipped, [''] + commands),
                       'the commands the buttons played')
            # The on-screen keyboard takes the lower half of the window: the last lines and the
            # command line stay in view.
            self.window(390, 420)
            page.wait_for(lambda: page.js("""const log = document.getElementById('transcript');
                const last = log.lastElementChild.lastElementChild.getBoundingClientRect();
                const box = log.getBoundingClientRect();
                return last.bottom <= box.bottom + 1 && box.bottom <= innerHeight"""),
                'the last lines are hidden once the window is half as tall')
            if not page.in_view('command'):
                raise AssertionError('the command line is hidden once the window is half as tall')
            # In a wide window the row is the player's choice, and the choice is kept.
            self.window(1000, 800)
            page.open()
            if page.shown('command-buttons') or not page.shown('show-buttons'):
                raise AssertionError('a wide window shows the command buttons unasked')
            page.click('show-buttons')
            page.driver.refresh()
            page.wait_ready()
            if not page.shown('command-buttons'):
                raise AssertionError('the choice to show the command buttons is not kept')
            page.type('')
            page.js("document.querySelector(\"#command-buttons [data-command='look']\").click()")
            self.equal(page.text(), self.expect(self.shipped, ['', 'look']), 'a click on look')
            page.click('show-buttons')
            if page.shown('command-buttons'):
                raise AssertionError('the command buttons stay once hidden')
        finally:
            self.default_window()

    def check_a_screen_reader_is_given_only_the_new_output(self):
        page = self.page
        page.open()
        page.type('')
        before = self.log_texts()
        lines = ['look', 'inventory', 'use comm']
        for n, line in enumerate(lines):
            previous = self.expect(self.shipped, [''] + lines[:n])
            now = self.expect(self.shipped, [''] + lines[:n + 1])
            page.type(line)
            after = self.log_texts()
            known = {node for node, _ in before}
            added = [text for node, text in after if node not in known]
            # The typed line was heard as it was typed: the log adds only the game's answer.
            answer = now[len(previous) + len(line) + 1:]
            self.equal(' '.join(' '.join(added).split()), ' '.join(answer.split()),
                       f'what the log adds after {line!r}')
            if [text for node, text in after if node in known] != [text for _, text in before]:
                raise AssertionError(f'the log changed what it held before {line!r}')
            before = after
        if page.js("return document.getElementById('status').closest('[aria-live], [role=status],"
                   " [role=log], [role=alert]') !== null"):
            raise AssertionError('the status line is read after every command')
        status = page.status()
        page.click('read-status')
        page.wait_for(lambda: page.js("return document.getElementById('status-said')"
                                      ".textContent") == status, 'Read status says nothing')
        page.js("document.getElementById('status-said').textContent = ''")
        from selenium.webdriver.common.keys import Keys
        page.command().send_keys(Keys.ALT + 's')
        page.wait_for(lambda: page.js("return document.getElementById('status-said')"
                                      ".textContent") == status, 'Alt+S says nothing')
        if page.command().get_property('value'):
            raise AssertionError('Alt+S typed into the command line')

    def log_texts(self):
        """The text nodes of the transcript's log in the accessibility tree, in order: (the DOM
        node, its text) each."""
        tree = self.page.driver.execute_cdp_cmd('Accessibility.getFullAXTree', {})['nodes']
        nodes = {n['nodeId']: n for n in tree}
        log = next(n for n in tree if n.get('role', {}).get('value') == 'log')
        found = []

        def walk(node):
            if node.get('role', {}).get('value') == 'StaticText':
                if not node.get('ignored'):
                    found.append((node.get('backendDOMNodeId'), node['name']['value']))
                return
            for child in node.get('childIds', []):
                if child in nodes:
                    walk(nodes[child])
        walk(log)
        return found
