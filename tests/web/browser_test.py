#!/usr/bin/python3
"""The web page played in headless Chromium as a player plays it: type a line, press Enter, read
what is shown. What a terminal would show is taken from the native game itself (terminal.py),
typed at one line a time, each line once the game waits for it: the expected text of every check.
The page is driven through page.py; the checks stand in groups in the checks_*.py modules, each a
subclass of checking.Checks whose methods named check_* are run in turn.

Usage: browser_test.py --site BUILD-WEB/site --game BUILD/derelict --storycheck BUILD/storycheck
                       --tests TESTS-FOLDER [CHECK...]
Exits 0 when every check passes, 1 when one fails, 77 (skipped) when a tool is missing.
"""

import argparse
import os
import shutil
import socket
import sys
import tempfile
import time
import traceback

import checks_author
import checks_layout
import checks_links
import checks_loading
import checks_offline
import checks_play
import checks_reading
import checks_shelf
import checks_storage
import checks_stories
import checks_studio
import checks_studio_drafts
import checks_studio_first_story
import checks_studio_offline
import checks_studio_playtest
import checks_studio_seen
import checks_studio_why
from checking import Checks
from headless import CHROMEDRIVER, CHROMIUM, chromium_options, serve
from page import Page

SKIP = 77
GROUPS = [checks_play, checks_reading, checks_shelf, checks_stories, checks_author, checks_links,
          checks_layout, checks_loading, checks_storage, checks_offline, checks_studio,
          checks_studio_drafts, checks_studio_first_story, checks_studio_offline,
          checks_studio_playtest, checks_studio_seen, checks_studio_why]


def check_groups():
    """The class of checks of every group, in the order of GROUPS."""
    return [value for group in GROUPS for value in vars(group).values()
            if isinstance(value, type) and issubclass(value, Checks) and value is not Checks]


def skip(reason):
    print('SKIPPED: ' + reason)
    sys.exit(SKIP)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--site', required=True)
    parser.add_argument('--game', required=True)
    parser.add_argument('--storycheck', required=True)
    parser.add_argument('--tests', required=True)
    parser.add_argument('checks', nargs='*', help='run only the checks whose names hold these')
    args = parser.parse_args()

    try:
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
    except ImportError as error:
        skip(f'selenium cannot be imported by {sys.executable} ({error}); '
             'install python3-selenium')
    for tool in (CHROMIUM, CHROMEDRIVER):
        if not os.access(tool, os.X_OK):
            skip(f'{tool} is missing; install chromium and chromium-driver')
    if not os.path.isfile(os.path.join(args.site, 'index.html')):
        skip(f'{args.site}/index.html is missing; build the web edition first: '
             'emcmake cmake -S . -B build-web && cmake --build build-web -j')
    if not os.path.isfile('/proc/self/syscall'):
        skip('/proc/PID/syscall is missing: the terminal cannot be followed here')
    try:
        socket.getaddrinfo('localhost', None)
    except OSError as error:
        skip(f'the name localhost does not resolve here ({error}), and chromedriver reaches '
             'Chromium by it; add "127.0.0.1 localhost" to /etc/hosts')

    server = serve(args.site)
    scratch = tempfile.mkdtemp(prefix='derelict-browser-')
    downloads = os.path.join(scratch, 'downloads')
    os.mkdir(downloads)
    options = chromium_options(webdriver, os.path.join(scratch, 'profile'))
    options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
    options.add_experimental_option('prefs', {'download.default_directory': downloads,
                                              'download.prompt_for_download': False})
    driver = None
    failures = 0
    try:
        driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        driver.execute_cdp_cmd('Browser.setDownloadBehavior',
                               {'behavior': 'allow', 'downloadPath': downloads})
        page = Page(driver, f'http://127.0.0.1:{server.server_port}/')
        groups = [group_class(page, os.path.abspath(args.game), os.path.abspath(args.storycheck),
                              os.path.abspath(args.tests), downloads, scratch,
                              os.path.abspath(args.site))
                  for group_class in check_groups()]
        names = [(checks, n) for checks in groups for n in dir(type(checks))
                 if n.startswith('check_') and (not args.checks or any(c in n for c in args.checks))]
        for checks, name in names:
            started = time.monotonic()
            try:
                getattr(checks, name)()
                print(f'PASS {name} ({time.monotonic() - started:.1f} s)')
            except Exception:
                failures += 1
                print(f'FAIL {name}')
                traceback.print_exc(file=sys.stdout)
            sys.stdout.flush()
    finally:
        if driver is not None:
            driver.quit()
        server.shutdown()
        shutil.rmtree(scratch, ignore_errors=True)
    print(f'{failures} of the checks failed' if failures else 'All checks passed')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
