"""The site served on 127.0.0.1, and headless Chromium set up for this closed machine: what the
browser tests and the web benchmark share."""

import functools
import http.server
import threading

CHROMIUM = '/usr/bin/chromium'
CHROMEDRIVER = '/usr/bin/chromedriver'


def serve(site, held=None):
    """Serves the folder `site` on 127.0.0.1 at a free port, in a thread, until shut down. A
    request for a path of the dict `held` (such as '/derelict-engine.wasm') is answered only once
    its threading.Event is set, however long that takes: whoever holds it sets it. The server's
    `requests` lists the paths asked for, in order."""
    class Handler(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

        def do_GET(self):
            self.server.requests.append(self.path.split('?')[0])
            gate = (held or {}).get(self.path.split('?')[0])
            if gate is not None:
                gate.wait()
            super().do_GET()

    server = http.server.ThreadingHTTPServer(
        ('127.0.0.1', 0), functools.partial(Handler, directory=site))
    server.requests = []
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def chromium_options(webdriver, profile):
    """Options for a headless Chromium with a new profile in the folder `profile`, a window of
    1280 by 900, and none of the background connections that a closed network refuses."""
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for flag in ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic',
                 '--no-first-run', '--disable-background-networking',
                 '--disable-component-update', '--disable-sync', '--window-size=1280,900',
                 '--user-data-dir=' + profile]:
        options.add_argument(flag)
    return options
