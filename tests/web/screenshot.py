#!/usr/bin/python3
"""Takes the Story Studio's picture for docs/studio.md in headless Chromium: a story in the
writing, a room chosen with its form, the file, the findings and the map.

Usage: /usr/bin/python3 tests/web/screenshot.py BUILD-WEB/site OUTPUT.png
"""

import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

from headless import CHROMEDRIVER, chromium_options, serve


def main():
    site, output = sys.argv[1:3]
    server = serve(site)
    options = chromium_options(webdriver, tempfile.mkdtemp(prefix='derelict-shot-'))
    driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
    try:
        driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
            'width': 1440, 'height': 1000, 'deviceScaleFactor': 1, 'mobile': False})
        url = f'http://127.0.0.1:{server.server_port}/studio.html'
        driver.get(url)
        driver.execute_script('localStorage.clear()')
        driver.get(url)
        ready = """const done = arguments[arguments.length - 1]; const look = () =>
            document.getElementById('summary').dataset.searched === 'true' ? done(true)
              : setTimeout(look, 10); look();"""
        driver.execute_async_script(ready)
        # A room with a one-way exit and a description without its final space.
        driver.execute_script("""[...document.querySelectorAll('#ship .way')].find((w) =>
            w.getAttribute('aria-label').startsWith('Exit west from room [3][1]')).click();
            [...document.querySelectorAll('#ship .room-button')].find((b) =>
              b.textContent.startsWith('[2][1]')).click();""")
        field = driver.find_element(
            'xpath', "//div[@id='room-fields']/div[label[text()='description']]//textarea")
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
