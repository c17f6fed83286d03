#!/usr/bin/python3
"""Size and speed of the web edition: the gzipped size of every file of the site and of the play
page's part of it (what a first visit transfers: every file but the Studio's own and the engine
with storycheck, which come only when asked for), the time from navigation to the first game text
in headless Chromium with the cache disabled and on a warm cache (median of several loads each,
with the machine's load average beside), and the time the page takes to answer a command, from Enter to the answer in the
transcript (median over the commands of the shipped walkthroughs), and whether that time stays
flat in the length of the transcript (the median over the first 20 commands of a game of 2,000
commands against the median over its commands 1,980 to 2,000). The service worker is bypassed, so
every load is a first visit.

For the Story Studio: the gzipped size of the files only the Studio loads (the service worker's
list of them), beside those of the play page; the time from a keystroke in the form to the
findings that need no search on the page and to the search's findings, for the shipped story;
and, while a pathological story is searched (--hard-story FILE, one that
build-bench/bench/hard_story_files writes), the longest time a keystroke's handlers took in the
file view, in a room's description in the form and in a number of that room's form (the Event
Timing API's processing time of every key and input event over 16 ms), and the time the page's
thread itself ran them (Chromium's trace), which the machine's load does not stretch.

Usage: /usr/bin/python3 bench/web_bench.py [BUILD-WEB/site] [--loads N] [--hard-story FILE]
Needs chromium, chromium-driver and python3-selenium; prints a table in Markdown.
"""

import argparse
import gzip
import json
import os
import re
import shutil
import statistics
import sys
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.keys import Keys

# Types each line of arguments[0] into the page and returns the milliseconds from Enter to its
# answer laid out in the transcript.
TYPE_AND_TIME = """const lines = arguments[0];
    const form = document.getElementById('command-form');
    const input = document.getElementById('command');
    const log = document.getElementById('transcript');
    const times = [];
    for (const line of lines) {
      const start = performance.now();
      input.value = line;
      form.requestSubmit();
      void log.getBoundingClientRect();
      times.push(performance.now() - start);
    }
    return times;"""
# The time from navigation to the page's mark of its first game text, in milliseconds.
FIRST_TEXT = """return new Promise((done) => { const look = () => {
    const m = performance.getEntriesByName('derelict-first-text');
    if (m.length) done(m[0].startTime); else setTimeout(look, 5); }; look(); })"""
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, 'tests', 'web'))
from headless import CHROMEDRIVER, chromium_options, serve  # noqa: E402


def load():
    """The machine's load average over the last minute, five and fifteen minutes."""
    return ' / '.join(f'{figure:.1f}' for figure in os.getloadavg())


def sizes(site):
    rows = []
    for folder, _, names in sorted(os.walk(site)):
        for name in sorted(names):
            path = os.path.join(folder, name)
            with open(path, 'rb') as f:
                data = f.read()
            rows.append((os.path.relpath(path, site), len(data), len(gzip.compress(data, 9))))
    return rows


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('site', nargs='?', default=os.path.join(ROOT, 'build-web', 'site'))
    parser.add_argument('--loads', type=int, default=15)
    parser.add_argument('--hard-story')
    args = parser.parse_args()

    rows = sizes(args.site)
    with open(os.path.join(args.site, 'sw.js'), encoding='utf-8') as f:
        worker = f.read()
    # The service worker's three lists, told apart by a file of each: the site's files, the
    # Studio's own, and the engine with storycheck.
    lists = [json.loads(found) for found in re.findall(r'=(\["[^\]]*\])', worker)]
    studio = set(next(files for files in lists if 'studio.html' in files))
    author = set(next(files for files in lists if 'derelict-engine.wasm' in files)) - studio
    print('| file | bytes | gzipped |\n|---|---:|---:|')
    for name, raw, packed in rows:
        print(f'| {name} | {raw} | {packed} |')
    for what, part in [('the play page', [r for r in rows if r[0] not in studio | author]),
                       ('the author\'s view\'s engine, on request', [r for r in rows
                                                                   if r[0] in author]),
                       ('the Studio\'s own', [r for r in rows if r[0] in studio])]:
        print(f'| **{what}** | {sum(r[1] for r in part)} | **{sum(r[2] for r in part)}** '
              f'({sum(r[2] for r in part) / 1024:.1f} KiB) |')
    print()

    server = serve(args.site)
    url = f'http://127.0.0.1:{server.server_port}/index.html'
    profile = tempfile.mkdtemp(prefix='derelict-bench-')
    options = chromium_options(webdriver, profile)
    driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
    try:
        # A busy machine may take minutes over the game of 2,000 commands.
        driver.set_script_timeout(600)
        driver.execute_cdp_cmd('Network.enable', {})
        driver.execute_cdp_cmd('Network.setCacheDisabled', {'cacheDisabled': True})
        driver.execute_cdp_cmd('Network.setBypassServiceWorker', {'bypass': True})
        first = []
        for _ in range(args.loads):
            driver.get('about:blank')
            driver.get(url)
            driver.execute_script('localStorage.clear()')
            first.append(driver.execute_script(FIRST_TEXT))
        first.sort()
        print(f'First game text after navigation, {args.loads} loads, cache disabled: '
              f'median {statistics.median(first):.1f} ms (fastest {first[0]:.1f}, '
              f'slowest {first[-1]:.1f}); load average {load()}\n')
        # A return visit: the browser's cache holds the site (the service worker still bypassed).
        driver.execute_cdp_cmd('Network.setCacheDisabled', {'cacheDisabled': False})
        driver.get(url)
        warm = []
        for _ in range(args.loads):
            driver.get('about:blank')
            driver.get(url)
            warm.append(driver.execute_script(FIRST_TEXT))
            driver.execute_script('localStorage.clear()')
        warm.sort()
        print(f'First game text after navigation, {args.loads} loads, warm cache: '
              f'median {statistics.median(warm):.1f} ms (fastest {warm[0]:.1f}, '
              f'slowest {warm[-1]:.1f}); load average {load()}\n')
        driver.execute_cdp_cmd('Network.setCacheDisabled', {'cacheDisabled': True})

        answers = []
        for name in ['death', 'win_look', 'win_shoot']:
            with open(os.path.join(ROOT, 'tests', 'walkthroughs', name + '.in')) as f:
                lines = f.read().split('\n')[:-1]
            driver.get('about:blank')
            driver.get(url)
            driver.execute_script('localStorage.clear()')
            driver.execute_script(
                "document.getElementById('new-game').click()")
            answers += driver.execute_script(
                TYPE_AND_TIME, lines)
        answers.sort()
        print(f'Command answered, Enter to the answer laid out in the transcript, '
              f'{len(answers)} commands: median {statistics.median(answers):.3f} ms, '
              f'90th percentile {answers[int(len(answers) * 0.9)]:.3f} ms, '
              f'slowest {answers[-1]:.3f} ms\n')

        # A long game: commands that never end it, 2,000 of them.
        driver.get('about:blank')
        driver.get(url)
        driver.execute_script('localStorage.clear()')
        driver.execute_script("document.getElementById('new-game').click()")
        long_game = (['look', 'inventory', 'help', 'take rifle'] * 500)[:2000]
        times = driver.execute_script(
            TYPE_AND_TIME, long_game)
        first = statistics.median(times[:20])
        last = statistics.median(times[1980:2000])
        length = driver.execute_script(
            "return document.getElementById('transcript').textContent.length")
        print(f'A game of 2,000 commands: median of the first 20 {first:.3f} ms, of commands '
              f'1,980 to 2,000 {last:.3f} ms ({(last / first - 1) * 100:+.0f}%); the transcript '
              f'then holds {length} characters\n')
        studio_figures(driver, url.replace('index.html', 'studio.html'))
        if args.hard_story:
            typing_figures(url.replace('index.html', 'studio.html'), args.hard_story)
        else:
            print('Studio, keystrokes during a long search: give --hard-story FILE to measure\n')
    finally:
        driver.quit()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)


def studio_figures(driver, url):
    """The Studio's speed: findings after a keystroke."""
    driver.execute_cdp_cmd('Network.setCacheDisabled', {'cacheDisabled': False})
    driver.get('about:blank')
    driver.get(url)
    driver.execute_script('localStorage.clear()')
    driver.get(url)
    wait = """const done = arguments[arguments.length - 1]; const look = () => {
        if (document.documentElement.dataset.ready === 'true' &&
            document.getElementById('summary').dataset.searched === 'true') done(true);
        else setTimeout(look, 5); }; look();"""
    driver.execute_async_script(wait)
    driver.execute_script("document.getElementById('new-shipped').click()")
    driver.execute_async_script(wait)
    driver.execute_script("""[...document.querySelectorAll('#ship .room-button')]
        .find((b) => b.getAttribute('aria-label').startsWith('Room [2][3]')).click()""")
    quick, full = [], []
    for n in range(40):
        times = driver.execute_async_script(
            """const done = arguments[arguments.length - 1];
               const box = [...document.querySelectorAll('#room-fields .field')]
                 .find((f) => f.querySelector('label code').textContent === 'description');
               const input = box.querySelector('textarea');
               performance.clearMarks();
               const start = performance.now();
               input.value = input.value + (arguments[0] % 2 ? 'a' : ' ');
               input.dispatchEvent(new InputEvent('input', {bubbles: true}));
               const look = () => {
                 const at = (name) => performance.getEntriesByName(name)
                   .map((m) => m.startTime).find((t) => t >= start);
                 const searched = at('studio-searched');
                 if (searched !== undefined) done([at('studio-findings') - start, searched - start]);
                 else setTimeout(look, 1);
               };
               look();""", n)
        quick.append(times[0])
        full.append(times[1])
    quick.sort()
    full.sort()
    print(f'Studio, the shipped story, a keystroke in the form to its findings on the page, 40 '
          f'keystrokes: those that need no search median {statistics.median(quick):.1f} ms '
          f'(slowest {quick[-1]:.1f}); the search\'s median {statistics.median(full):.1f} ms '
          f'(slowest {full[-1]:.1f})\n')


def typing_figures(url, hard_story):
    """The Studio's keystrokes while the story `hard_story` is searched, in a browser of their own
    that traces its page's events: the Event Timing API gives each key's handlers' time from
    start to end, the trace the time the page's thread ran them (the rest it waited for a core)."""
    profile = tempfile.mkdtemp(prefix='derelict-bench-')
    options = chromium_options(webdriver, profile)
    options.set_capability('goog:loggingPrefs', {'performance': 'ALL'})
    options.add_experimental_option('perfLoggingPrefs', {'enableNetwork': False,
                                                         'enablePage': False,
                                                         'traceCategories': 'devtools.timeline'})
    driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
    try:
        driver.set_script_timeout(600)
        driver.get(url)
        driver.execute_async_script("""const done = arguments[arguments.length - 1];
            const look = () => document.getElementById('summary').dataset.searched === 'true'
              ? done(true) : setTimeout(look, 5); look();""")
        type_during_search(driver, hard_story)
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)


def type_during_search(driver, hard_story):
    """Types in the file view, then in a room's form, while `hard_story` is searched."""
    path = os.path.abspath(hard_story)
    name = os.path.basename(os.path.dirname(path))
    driver.execute_script(WATCH_SLOW_EVENTS)
    driver.execute_script(WATCH_SUMMARY)
    driver.find_element('id', 'open-story').send_keys(path)
    if not wait_searching(driver):
        print(f'Studio, keystrokes during a long search: the search of {name} answered before '
              'the first key; give a story it stops on\n')
        return
    # Typed at the end of the first line, a text: the story stays one the game accepts.
    content = driver.find_element('css selector', '.cm-content')
    driver.find_element('css selector', '.cm-line').click()
    content.send_keys(Keys.END)
    forget_keys(driver)
    print(typed_during_search(driver, f'100 keystrokes in the file view while {name} is searched',
                              lambda: [content.send_keys('x' * 10) for _ in range(10)]))

    # The form: a room's description, then a number of the same room.
    driver.execute_script(
        "document.querySelector('#views button[data-view=room]').click()")
    driver.find_element('xpath', "//button[starts-with(@aria-label, 'Room [2][1]')]").click()
    text = driver.execute_script(FORM_FIELD, 'text')
    number = driver.execute_script(FORM_FIELD, 'number')
    text.click()
    text.send_keys(Keys.END)
    forget_keys(driver)
    print(typed_during_search(
        driver, f'50 keystrokes in the form\'s description while {name} is searched',
        lambda: [text.send_keys('y' * 10) for _ in range(5)]))
    number.click()
    number.send_keys(Keys.END)
    last = number.get_attribute('value')[-1:] or '1'
    forget_keys(driver)
    print(typed_during_search(
        driver, f'50 keystrokes in the form\'s number "{driver.execute_script(FIELD_NAME, number)}"'
        f' (Backspace, then {last}) while {name} is searched',
        lambda: [number.send_keys(Keys.BACKSPACE + last) for _ in range(25)]))


# Watches for key and input events whose handlers and drawing took 16 ms or more (the Event
# Timing API's threshold): their name, the processing time of their handlers and their duration.
WATCH_SLOW_EVENTS = """window.slowEvents = [];
    window.slowWatch = new PerformanceObserver(
      (list) => window.slowEvents.push(...list.getEntries()));
    window.slowWatch.observe({type: 'event', durationThreshold: 16, buffered: false});"""
# Keeps every text the summary shows from now on, in window.summaries.
WATCH_SUMMARY = """window.summaries = [];
    const summary = document.getElementById('summary');
    new MutationObserver(() => window.summaries.push(summary.textContent))
      .observe(summary, {childList: true, subtree: true, characterData: true});"""
# A field of the form of the kind arguments[0] (text or number): its textarea or input.
FORM_FIELD = """return [...document.querySelectorAll('#room-fields .field.' + arguments[0])]
    .map((f) => f.querySelector('textarea, input')).find((i) => i.value.length > 1) ||
    document.querySelector(`#room-fields .field.${arguments[0]} :is(textarea, input)`);"""
FIELD_NAME = "return arguments[0].closest('.field').querySelector('label code').textContent"
KEY_EVENTS = ('keydown', 'keypress', 'keyup', 'input', 'beforeinput')


def wait_searching(driver):
    """Waits until the Studio has started to search the story opened since WATCH_SUMMARY; true
    while it searches, false once it has answered."""
    return driver.execute_async_script("""const done = arguments[arguments.length - 1];
        const look = () => window.summaries.some((s) => s.startsWith('Searching'))
          ? done(document.getElementById('summary').dataset.searched !== 'true')
          : setTimeout(look, 5);
        look();""")


def forget_keys(driver):
    """Puts aside the key and input events watched and traced so far."""
    slow_keys(driver)
    traced_keys(driver)


def traced_keys(driver):
    """The key and input events the page's thread dispatched since the last call, from the trace:
    [name, ms from the start to the end of their handlers, ms the thread ran them] each."""
    found = []
    # chromedriver gathers the trace when asked for the log, and gives it at the next asking.
    for entry in driver.get_log('performance') + driver.get_log('performance'):
        message = json.loads(entry['message'])['message']
        event = message.get('params', {})
        if message['method'] != 'Tracing.dataCollected' or event.get('name') != 'EventDispatch' \
                or event.get('ph') != 'X':
            continue
        kind = event.get('args', {}).get('data', {}).get('type')
        if kind in KEY_EVENTS:
            found.append([kind, event.get('dur', 0) / 1000, event.get('tdur', 0) / 1000])
    return found


def slow_keys(driver):
    """The key and input events watched since the last call, once the frame after the last of
    them is drawn: [name, processing ms, duration ms] each."""
    slow = driver.execute_async_script("""const done = arguments[arguments.length - 1];
        requestAnimationFrame(() => setTimeout(() => {
          const seen = [...window.slowEvents, ...window.slowWatch.takeRecords()];
          window.slowEvents = [];
          done(seen.map((e) => [e.name, e.processingEnd - e.processingStart, e.duration]));
        }, 0));""")
    return [e for e in slow if e[0] in KEY_EVENTS]


def typed_during_search(driver, what, type_keys):
    """Types with `type_keys` and says how long the slowest key's handlers took."""
    started = driver.execute_script('return performance.now()')
    type_keys()
    ended = driver.execute_script('return performance.now()')
    summary = driver.execute_script("return document.getElementById('summary').textContent")
    keys = sorted(slow_keys(driver), key=lambda e: e[1])
    ran = sorted(traced_keys(driver), key=lambda e: e[2])
    thread = (f'; of the {len(ran)} traced, the page\'s thread ran a key\'s handlers for '
              f'{ran[-1][2]:.1f} ms at most ({ran[-1][0]}, {ran[-1][1]:.1f} ms from start to '
              f'end), {ran[int(len(ran) * 0.9)][2]:.1f} ms at the 90th percentile, while the '
              f'longest from start to end took {max(e[1] for e in ran):.1f} ms'
              if ran else '; no key traced')
    if not keys:
        return (f'Studio, {what}: no key or input event took 16 ms or more to its next '
                f'frame{thread}\n')
    return (f'Studio, {what}, in {ended - started:.0f} ms ("{summary[:90]}"): {len(keys)} key '
            f'or input events took 16 ms or more to their next frame; their handlers took '
            f'{keys[int(len(keys) * 0.9)][1]:.1f} ms at the 90th percentile, the longest '
            f'{keys[-1][1]:.1f} ms ({keys[-1][0]}){thread}; still searching at the last key: '
            f'{summary.startswith("Searching")}\n')

if __name__ == '__main__':
    main()
