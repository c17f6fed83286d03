"""The page's layout and what a screen reader finds on it."""

import os

from checking import Checks


class LayoutChecks(Checks):
    def check_accessibility_tree_shows_the_log_and_the_command_line(self):
        page = self.page
        page.open()
        page.type('')
        logs = page.js("return document.querySelectorAll('[role=log]').length")
        if logs != 1 or page.js("return document.getElementById('transcript')"
                                ".getAttribute('aria-live')") != 'polite':
            raise AssertionError(f'{logs} elements with role log, or not polite')
        tree = page.driver.execute_cdp_cmd('Accessibility.getFullAXTree', {})['nodes']
        roles = [(n.get('role', {}).get('value'), n.get('name', {}).get('value'))
                 for n in tree if not n.get('ignored')]
        if not any(role == 'log' for role, _ in roles):
            raise AssertionError('no log in the accessibility tree')
        if ('textbox', 'Command') not in roles:
            raise AssertionError('no text box named Command in the accessibility tree: '
                                 + repr([r for r in roles if r[0] == 'textbox']))
        if page.js('return document.activeElement.id') != 'command':
            raise AssertionError('the command line has no focus on load')

    def check_wide_and_narrow_windows(self):
        page = self.page
        driver = page.driver
        with open(os.path.join(self.tests, 'walkthroughs', 'win_look.in'), encoding='utf-8') as f:
            lines = f.read().split('\n')[:-1]
        try:
            for width, height, mobile in [(1280, 900, False), (390, 844, True)]:
                driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
                    'width': width, 'height': height, 'deviceScaleFactor': 1, 'mobile': mobile})
                page.open()
                page.type(*lines)
                sizes = page.js("""const t = document.getElementById('transcript');
                    const probe = document.createElement('span');
                    probe.style.font = getComputedStyle(t).font;
                    probe.style.whiteSpace = 'pre';
                    probe.textContent = 'M'.repeat(80);
                    document.body.appendChild(probe);
                    const columns = probe.getBoundingClientRect().width;
                    probe.remove();
                    const style = getComputedStyle(t);
                    return {page: document.documentElement.scrollWidth,
                            window: document.documentElement.clientWidth,
                            log: t.scrollWidth, logView: t.clientWidth,
                            room: t.clientWidth - parseFloat(style.paddingLeft)
                                  - parseFloat(style.paddingRight),
                            columns};""")
                if sizes['page'] > sizes['window'] or sizes['log'] > sizes['logView']:
                    raise AssertionError(f'{width} px: the page scrolls sideways: {sizes}')
                if width >= 1280 and sizes['room'] < sizes['columns']:
                    raise AssertionError(f'{width} px: 80 columns do not fit: {sizes}')
                self.equal(page.text(), self.expect(self.shipped, lines), f'{width} px')
        finally:
            driver.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})
