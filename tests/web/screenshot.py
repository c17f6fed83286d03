#!/usr/bin/python3
"""Takes the pictures of the docs in headless Chromium (the Studio's own two, at 1440 and 390 px,
are taken by checks_studio_seen.py with DERELICT_DOCS_PICTURES=1). studio: a story in the
writing, a room chosen with its form, the file, the findings and the map. playtest
(docs/studio.md): the shipped story played from the officers' corridor, then replayed after an
edit of the room west of it, with the first changed line marked. play (docs/web.md): the game's
page at 1440 px, a few commands into the shipped story, with the command buttons shown.

Usage: /usr/bin/python3 tests/web/screenshot.py BUILD-WEB/site studio|playtest|play OUTPUT.png
"""

import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

from headless import CHROMEDRIVER, chromium_options, serve


def play(driver, url, output):
    driver.get(url)
    driver.execute_script('localStorage.clear()')
    driver.get(url)
    driver.execute_async_script("""const done = arguments[arguments.length - 1]; const look = () =>
        document.documentElement.dataset.ready === 'true' ? done(true) : setTimeout(look, 10);
        look();""")
    driver.execute_script("document.getElementById('show-buttons').click()")
    for line in ['', 'look', 'take medpac', 'north', 'west', 'take key', 'use comm']:
        driver.execute_script("""const input = document.getElementById('command');
            input.value = arguments[0];
            document.getElementById('command-form').requestSubmit();""", line)
    time.sleep(0.3)
    driver.save_screenshot(output)


def choose_room(driver, label):
    driver.execute_script("""[...document.querySelectorAll('#ship .room-button')].find((b) =>
        b.getAttribute('aria-label').startsWith('Room ' + arguments[0])).click();""", label)


def playtest(driver, ready, output):
    driver.execute_script("document.getElementById('new-shipped').click()")
    time.sleep(0.5)
    driver.execute_async_script(ready)
    choose_room(driver, '[2][1]')
    driver.execute_script("document.getElementById('play-room').click()")
    for line in ['look', 'west', 'east']:
        driver.execute_script("""const input = document.getElementById('command');
            input.value = arguments[0];
            document.getElementById('command-form').requestSubmit();""", line)
    driver.execute_script("document.getElementById('back').click()")
    choose_room(driver, '[1][1]')
    field = driver.find_element(
        'xpath', "//div[@id='room-fields']//div[label/code[text()='description']]//textarea")
    field.send_keys('\ue009a')  # Ctrl+A
    field.send_keys('The west end of the officers\' corridor, where the emergency lamps have '
                    'failed. The corridor runs back east. ')
    time.sleep(0.3)
    driver.execute_async_script(ready)
    driver.execute_script("document.getElementById('replay').click()")
    time.sleep(0.3)
    driver.save_screenshot(output)


def main():
    site, which, output = sys.argv[1:4]
    server = serve(site)
    options = chromium_options(webdriver, tempfile.mkdtemp(prefix='derelict-shot-'))
    driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
    try:
        driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
            'width': 1440, 'height': 1000, 'deviceScaleFactor': 1, 'mobile': False})
        if which == 'play':
            play(driver, f'http://127.0.0.1:{server.server_port}/index.html', output)
            return
        url = f'http://127.0.0.1:{server.server_port}/studio.html'
        driver.get(url)
        driver.execute_script('localStorage.clear()')
        driver.get(url)
        ready = """const done = arguments[arguments.length - 1]; const look = () =>
            document.getElementById('summary').dataset.searched === 'true' ? done(true)
              : setTimeout(look, 10); look();"""
        driver.execute_async_script(ready)
        if which == 'playtest':
            playtest(driver, ready, output)
            return
        # A room with a one-way exit and a description without its final space.
        driver.execute_script("""[...document.querySelectorAll('#ship .way')].find((w) =>
            w.getAttribute('aria-label').startsWith('Exit west from room [3][1]')).click();
            [...document.querySelectorAll('#ship .room-button')].find((b) =>
              b.getAttribute('aria-label').startsWith('Room [2][1]')).click();""")
        field = driver.find_element(
            'xpath', "//div[@id='room-fields']//div[label/code[text()='description']]//textarea")
        field.send_keys('\ue009a')  # Ctrl+A
        field.send_keys('A narrow corridor, lit red by the emergency lamps. A hatch stands open '
                        'to the east, where the air smells of ozone.')
        driver.execute_async_script(ready)
        time.sleep(0.3)
        driver.save_screenshot(output)
    finally:
        driver.quit()
        server.shutdown()


if __name__ == '__main__':
    main()
