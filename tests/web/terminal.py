"""What a terminal shows: the native game typed at one line a time, each line once the game waits
for it, and that text as the page shows it. The expected text of every browser check."""

import array
import fcntl
import os
import subprocess
import tempfile
import termios
import time


def waiting_for_input(pid):
    """True while the process is blocked reading its standard input (Linux)."""
    try:
        with open(f'/proc/{pid}/syscall') as f:
            fields = f.read().split()
    except OSError:
        return False
    return len(fields) > 1 and fields[0] == '0' and fields[1] == '0x0'


def unread_bytes(fd):
    """How many bytes written to the pipe `fd` its reader has not taken yet (Linux)."""
    count = array.array('i', [0])
    fcntl.ioctl(fd, termios.FIONREAD, count, True)
    return count[0]


def terminal_segments(game, story, lines):
    """What a terminal shows when `lines` are typed into the native game playing `story`,
    each line once the game waits for it: output and error in the order written, each typed line
    echoed with its line end, as a list of (typed line or None, bytes shown). Lines typed after the
    game has ended show nothing; the game is left waiting at its last prompt, as a player leaves
    the page."""
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, 'Display.txt'), 'wb') as f:
            f.write(story)
        process = subprocess.Popen([game], cwd=folder, stdin=subprocess.PIPE,
                                   stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        os.set_blocking(process.stdout.fileno(), False)
        shown = []

        def drain():
            while True:
                chunk = process.stdout.read()
                if not chunk:
                    return
                shown.append((None, chunk))

        def wait():
            deadline = time.monotonic() + 10
            while time.monotonic() < deadline:
                if process.poll() is not None:
                    return False
                if waiting_for_input(process.pid):
                    return True
                drain()
                time.sleep(0.0005)
            raise RuntimeError('the native game neither waits nor ends')

        try:
            for line in lines:
                if not wait():
                    break
                drain()
                typed = line.encode('utf-8') + b'\n'
                shown.append((line, typed))
                process.stdin.write(typed)
                process.stdin.flush()
                # Until the game has taken the line, it still looks blocked in the read that
                # the line ends: wait for that, or the next line would be typed ahead.
                deadline = time.monotonic() + 10
                while unread_bytes(process.stdin.fileno()) and process.poll() is None:
                    if time.monotonic() > deadline:
                        raise RuntimeError('the native game does not read its input')
                    drain()
                    time.sleep(0.0005)
            if process.poll() is None:
                wait()
            drain()
        finally:
            process.kill()
            process.wait()
        drain()
        return shown


def terminal_bytes(game, story, lines):
    """The bytes a terminal shows when `lines` are typed into the native game playing `story`."""
    return b''.join(data for _, data in terminal_segments(game, story, lines))


def is_utf8(data):
    try:
        data.decode('utf-8')
        return True
    except UnicodeDecodeError:
        return False


def decode_cp1252(data):
    """Each byte as its windows-1252 character (the five bytes windows-1252 leaves undefined
    stand for the control characters of the same number, as browsers decode them)."""
    return ''.join(bytes([b]).decode('cp1252', errors='ignore') or chr(b) for b in data)


def as_shown(story, segments):
    """What a terminal showed, as the page shows it for `story`: the game's bytes in the story's
    encoding, each typed line as it was typed."""
    if is_utf8(story):
        decode = lambda data: data.decode('utf-8', errors='replace')
    else:
        decode = decode_cp1252
    return ''.join(decode(data) if typed is None else typed + '\n' for typed, data in segments)
