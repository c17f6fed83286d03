#!/usr/bin/python3
"""Size and speed of the web edition: the gzipped size of every file of the site, the time from
navigation to the first game text in headless Chromium with the cache disabled (median of several
loads), and the time the page takes to answer a command, from Enter to the answer in the
transcript (median over the commands of the shipped walkthroughs), and whether that time stays
flat in the length of the transcript (the median over the first 20 commands of a game of 2,000
commands against the median over its commands 1,980 to 2,000). The service worker is bypassed, so
every load is a first visit.

Usage: /usr/bin/python3 bench/web_bench.py [BUILD-WEB/site] [--loads N]
Needs chromium, chromium-driver and python3-selenium; prints a table in Markdown.
"""

import argparse
import gzip
import os
import shutil
import statistics
import sys
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, 'tests', 'web'))
from headless import CHROMEDRIVER, chromium_options, serve  # noqa: E402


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
    args = parser.parse_args()

    rows = sizes(args.site)
    print('| file | bytes | gzipped |\n|---|---:|---:|')
    for name, raw, packed in rows:
        print(f'| {name} | {raw} | {packed} |')
    print(f'| **all** | {sum(r[1] for r in rows)} | **{sum(r[2] for r in rows)}** '
          f'({sum(r[2] for r in rows) / 1024:.1f} KiB) |\n')

    server = serve(args.site)
    url = f'http://127.0.0.1:{server.server_port}/index.html'
    profile = tempfile.mkdtemp(prefix='derelict-bench-')
    options = chromium_options(webdriver, profile)
    driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
    try:
        driver.execute_cdp_cmd('Network.enable', {})
        driver.execute_cdp_cmd('Network.setCacheDisabled', {'cacheDisabled': True})
        driver.execute_cdp_cmd('Network.setBypassServiceWorker', {'bypass': True})
        first = []
        for _ in range(args.loads):
            driver.get('about:blank')
            driver.get(url)
            driver.execute_script('localStorage.clear()')
            first.append(driver.execute_script(
                """return new Promise((done) => { const look = () => {
                     const m = performance.getEntriesByName('derelict-first-text');
                     if (m.length) done(m[0].startTime); else setTimeout(look, 5); }; look(); })"""))
        first.sort()
        print(f'First game text after navigation, {args.loads} loads, cache disabled: '
              f'median {statistics.median(first):.1f} ms (fastest {first[0]:.1f}, '
              f'slowest {first[-1]:.1f})\n')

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
                """const lines = arguments[0];
                   const form = document.getElementById('command-form');
                   const input = document.getElementById('command');
                   const log = document.getElementById('transcript');
                   const times = [];
                   for (const line of lines) {
                     const start = performance.now();
                     input.value = line;
                     form.requestSubmit();
                     void log.getBoundingClientRect();  // the answer laid out on the page
                     times.push(performance.now() - start);
                   }
                   return times;""", lines)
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
            """const lines = arguments[0];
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
               return times;""", long_game)
        first = statistics.median(times[:20])
        last = statistics.median(times[1980:2000])
        length = driver.execute_script(
            "return document.getElementById('transcript').textContent.length")
        print(f'A game of 2,000 commands: median of the first 20 {first:.3f} ms, of commands '
              f'1,980 to 2,000 {last:.3f} ms ({(last / first - 1) * 100:+.0f}%); the transcript '
              f'then holds {length} characters')
    finally:
        driver.quit()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == '__main__':
    main()
