"""Drives build/telo in a real terminal (tmux) for end-to-end tests and benchmarks.

    from tmux_harness import TeloSession

    with TeloSession(data=["HOUR.DAT", "AREACODE.BIN"]) as telo:
        telo.wait_for("Press any key to continue...")
        telo.press("Enter")
        telo.type("TEST USER")
        ...
        assert telo.exit_status() == 0 and telo.terminal_restored()

Each session has its own tmux server (a private socket), its own temporary working
directory and an 80 x 25 window unless asked otherwise. The program runs under a small
sh wrapper that notes the terminal modes before and after it and its exit status, so a
test can check that the program ended and left the terminal as it found it.

The program is $TELO_BINARY (ctest sets it), else build/telo of the source tree;
data files come from $TELO_SOURCE_DIR/data (else the tree this file lies in).
Waits poll the screen; nothing here sleeps for a fixed time alone.
"""

import fcntl
import itertools
import os
import re
import shutil
import subprocess
import tempfile
import termios
import time

SOURCE_DIR = os.environ.get(
    "TELO_SOURCE_DIR", os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
BINARY = os.environ.get("TELO_BINARY", os.path.join(SOURCE_DIR, "build", "telo"))
DATA_DIR = os.path.join(SOURCE_DIR, "data")

# Names for send-keys; anything else is passed to tmux as it is ("C-c", "M-x" ...).
KEYS = {
    "Enter": "Enter", "Escape": "Escape", "Esc": "Escape", "Tab": "Tab",
    "Backspace": "BSpace", "BSpace": "BSpace", "Space": "Space",
    "Up": "Up", "Down": "Down", "Left": "Left", "Right": "Right",
    "Home": "Home", "End": "End", "PageUp": "PPage", "PgUp": "PPage",
    "PageDown": "NPage", "PgDn": "NPage",
    **{"F%d" % n: "F%d" % n for n in range(1, 13)},
}

_counter = itertools.count()

# Root reads and writes any file whatever its modes: as root the program runs as the user
# nobody, whom the modes bind; anyone else is bound by them already.
NOBODY = 65534
UNPRIVILEGED = ("setpriv --reuid=%d --regid=%d --clear-groups" % (NOBODY, NOBODY)) if os.geteuid() == 0 else ""


def open_to_everyone(folder, folder_mode=0o777):
    """Lets any user read the files of `folder` and (by default) write into it."""
    for name in os.listdir(folder):
        path = os.path.join(folder, name)
        os.chmod(path, os.stat(path).st_mode | 0o444)
    os.chmod(folder, folder_mode)


class TeloSession:
    """One run of the program in its own tmux server and working directory."""

    def __init__(self, data=(), fixtures=(), files=None, width=80, height=25,
                 term="xterm-256color", env=None, binary=None, start=True, interactive=False,
                 line_drawing=False, unprivileged=False):
        """data: names of files to copy from data/ ("*" for all of them);
        fixtures: paths of further files to copy in; files: {name: bytes or str} to write;
        env: extra environment variables for the program; interactive: start it from an
        interactive shell with job control (as a user does, so that Ctrl-Z can stop it and
        "fg" bring it back) instead of a plain wrapper; line_drawing: the screen is read with
        the cells drawn in the terminal's line-drawing set turned into their Unicode glyphs
        (capture-pane shows them as the letters that were sent); unprivileged: the program
        runs as a user without rights of its own (see UNPRIVILEGED), so that a file's modes
        bind it even when the tests run as root; the folder and its files are opened to
        that user."""
        self.binary = binary or BINARY
        self.line_drawing = line_drawing
        self.interactive = interactive
        self.term = term
        self.width, self.height = width, height
        self.env = dict(env or {})
        self.socket = "telo-e2e-%d-%d" % (os.getpid(), next(_counter))
        self.dir = tempfile.mkdtemp(prefix="telo-e2e-")
        self.started_at = None
        self._server = False
        self._tty = None
        self._program = None
        for name in self._data_names(data):
            shutil.copy(os.path.join(DATA_DIR, name), os.path.join(self.dir, name))
        for path in fixtures:
            shutil.copy(path, os.path.join(self.dir, os.path.basename(path)))
        for name, content in (files or {}).items():
            self.write_file(name, content)
        self.unprivileged = unprivileged
        if unprivileged:
            open_to_everyone(self.dir)
        if start:
            try:
                self.start()
            except BaseException:
                self.close()
                raise

    @staticmethod
    def _data_names(data):
        if data == "*" or "*" in data:
            return sorted(n for n in os.listdir(DATA_DIR)
                          if os.path.isfile(os.path.join(DATA_DIR, n)) and n not in ("README.md", "NOTICE"))
        return list(data)

    # -- the session ------------------------------------------------------------------

    def _tmux(self, *args, check=True):
        env = dict(os.environ, LC_ALL="C.UTF-8", LANG="C.UTF-8")
        env.pop("TMUX", None)
        result = subprocess.run(["tmux", "-u", "-L", self.socket, "-f", self._config()] + list(args),
                                capture_output=True, text=True, env=env)
        if check and result.returncode != 0:
            raise RuntimeError("tmux %s failed: %s" % (" ".join(args), result.stderr.strip()))
        return result.stdout

    def _config(self):
        path = os.path.join(self.dir, ".tmux.conf")
        if not os.path.exists(path):
            with open(path, "w") as f:
                f.write("set -g status off\nset -g default-terminal %s\nset -g history-limit 0\n" % self.term)
        return path

    def start(self):
        """Starts the program; returns at once (wait_for what it shows)."""
        exports = "".join("export %s=%s; " % (k, _quote(v)) for k, v in self.env.items())
        run = (
            "cd %s; export TERM=%s; %s"
            "stty -g > .stty-before; %s; echo $? > .telo-exit.tmp; mv .telo-exit.tmp .telo-exit; "
            "stty -g > .stty-after"
        ) % (_quote(self.dir), _quote(self.term), exports,
             (UNPRIVILEGED + " " if self.unprivileged and UNPRIVILEGED else "") + _quote(self.binary))
        size = ["-x", str(self.width), "-y", str(self.height)]
        if not self.interactive:
            self.started_at = time.monotonic()
            self._tmux("new-session", "-d", "-s", "telo", *size, "sh", "-c", run + "; exec sleep 100000")
            self._server = True
            return
        shell = shutil.which("bash") or "sh"
        self._tmux("new-session", "-d", "-s", "telo", *size, "env", "PS1=$ ", "HOME=" + self.dir,
                   shell, *(["--norc", "--noprofile"] if shell.endswith("bash") else []), "-i")
        self._server = True
        self.wait_for("$", row=1)  # the prompt (capture-pane drops its trailing blank)
        self.started_at = time.monotonic()
        self.type(run)
        self.press("Enter")

    def close(self):
        """Ends the tmux server (and with it the program) and removes the directory."""
        if self._tty is not None:
            os.close(self._tty)
            self._tty = None
        if self._server:
            socket_path = self._tmux("display-message", "-p", "#{socket_path}", check=False).strip()
            shell = self._tmux("display-message", "-p", "-t", "telo", "#{pane_pid}", check=False).strip()
            self._tmux("kill-server", check=False)
            # The pane's processes end on the hang-up; the directory goes only after them,
            # so that nothing writes into it while it is removed.
            deadline = time.monotonic() + 3
            while shell.isdigit() and _running(int(shell)) and time.monotonic() < deadline:
                time.sleep(0.01)
            self._server = False
            if socket_path.endswith(self.socket):
                try:
                    os.unlink(socket_path)  # tmux leaves it behind
                except OSError:
                    pass
        shutil.rmtree(self.dir, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # -- files ------------------------------------------------------------------------

    def path(self, name):
        return os.path.join(self.dir, name)

    def write_file(self, name, content):
        with open(self.path(name), "wb") as f:
            f.write(content.encode("utf-8") if isinstance(content, str) else content)

    def read_file(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    # -- keys -------------------------------------------------------------------------

    def press(self, *keys):
        """Presses named keys: "Enter", "Escape", "F1".."F8", "Up", "PgDn", "C-c" ..."""
        for key in keys:
            self._tmux("send-keys", "-t", "telo", KEYS.get(key, key))

    def type(self, text):
        """Types text literally, character by character as a user would."""
        if text:
            self._tmux("send-keys", "-t", "telo", "-l", text)

    # -- the screen -------------------------------------------------------------------

    def screen(self, colours=False):
        """The pane as a list of lines (with SGR sequences when colours is True)."""
        args = ["capture-pane", "-p", "-t", "telo"]
        if colours or self.line_drawing:
            args.insert(2, "-e")
        captured = self._tmux(*args)
        if self.line_drawing:
            captured = _line_drawing_as_unicode(captured, keep_colours=colours)
        lines = captured.split("\n")
        if lines and lines[-1] == "":
            lines.pop()
        return (lines + [""] * self.height)[:self.height]

    def text(self):
        return "\n".join(self.screen())

    def row(self, number):
        """Row 1-25 as text, trailing blanks removed."""
        return self.screen()[number - 1].rstrip()

    def wait_for(self, text, timeout=10.0, row=None, gone=False):
        """Polls the screen until `text` appears (on `row` when given), or, with gone=True,
        until it is no longer there. Returns the screen; raises AssertionError with the
        last screen on timeout."""
        deadline = time.monotonic() + timeout
        while True:
            lines = self.screen()
            where = lines[row - 1] if row else "\n".join(lines)
            if (text in where) != gone:
                return lines
            if time.monotonic() >= deadline:
                raise AssertionError("%s %r within %.1f s; the screen:\n%s" % (
                    "still showing" if gone else "not shown", text, timeout, "\n".join(lines)))
            time.sleep(0.02)

    def info(self, name):
        """A tmux format variable of the pane (alternate_on, cursor_flag, wrap_flag ...)."""
        return self._tmux("display-message", "-p", "-t", "telo", "#{%s}" % name).strip()

    def resize(self, width, height):
        self._tmux("resize-window", "-t", "telo", "-x", str(width), "-y", str(height))
        self.width, self.height = width, height

    def quit_from_main_menu(self):
        """ESC at the main menu, Y to the quit question, a key on the exit screen; returns
        the program's exit status."""
        self.press("Escape")
        self.wait_for("Do you REALLY want to QUIT?")
        self.type("y")
        self.wait_for("Thanks for using TELO(tm)!")
        self.press("Enter")
        return self.exit_status()

    def settle(self, accept=None, quiet=0.15, timeout=20.0):
        """Waits until the program waits for a key on a screen that holds still: nothing
        has changed for `quiet` seconds but the figures of a clock, no typed key is left in
        the terminal's input, and the program sleeps without using CPU. Returns the screen,
        or None once the program has ended; raises AssertionError with the screen (and the
        CPU used meanwhile) when no such moment comes within `timeout` seconds: the program
        is busy (a spinning loop) or keeps changing its screen. With `accept` (a test on
        the screen's lines), a still screen that fails it is passed over: the program
        sleeping through a delay or a tone before its next screen."""
        deadline = time.monotonic() + timeout
        held, held_since, cpu_since, lines, cpu = None, 0.0, None, [], None
        started_cpu = None
        while True:
            if os.path.exists(self.path(".telo-exit")):
                return None
            lines = self.screen()
            now = time.monotonic()
            still = _without_figures(lines)
            cpu, sleeping = self._cpu_and_sleeping()
            if started_cpu is None:
                started_cpu = cpu
            if still != held or cpu is None or cpu_since is None or not sleeping or self._keys_pending():
                held, held_since, cpu_since = still, now, cpu
            elif now - held_since >= quiet and cpu - cpu_since < 0.2 * (now - held_since) + 0.02:
                if accept is None or accept(lines):
                    return lines
            elif cpu - cpu_since >= 0.2 * (now - held_since) + 0.02:
                held_since, cpu_since = now, cpu  # busy behind a still screen
            if now >= deadline:
                used = ("%.1f s of CPU" % (cpu - started_cpu)) if cpu is not None and started_cpu is not None \
                    else "not running"
                raise AssertionError("the program never sat waiting for a key within %.0f s (%s); the screen:\n%s"
                                     % (timeout, used, "\n".join(lines)))
            time.sleep(0.02)

    def _cpu_and_sleeping(self):
        """The program's CPU seconds so far and whether it sleeps now; (None, False) while
        it is not running."""
        try:
            if self._program is None:
                self._program = self._find_program()
            if self._program is None:
                return None, False
            with open("/proc/%d/stat" % self._program) as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except (OSError, RuntimeError, ValueError):
            return None, False
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK"), fields[0] == "S"

    def _find_program(self):
        """The program's process id once it runs (not the stty before it, nor a wrapper
        that has yet to exec it), else None."""
        shell = int(self.info("pane_pid"))
        with open("/proc/%d/task/%d/children" % (shell, shell)) as f:
            children = f.read().split()
        for child in children:
            try:
                with open("/proc/%s/comm" % child) as f:
                    if f.read().strip() == os.path.basename(BINARY)[:15]:
                        return int(child)
            except OSError:
                pass
        return None

    def _keys_pending(self):
        """True while typed keys wait in the terminal for the program to read them."""
        if self._tty is None:
            try:
                self._tty = os.open(self.info("pane_tty"), os.O_RDONLY | os.O_NOCTTY | os.O_NONBLOCK)
            except (OSError, RuntimeError):
                return False
        buf = fcntl.ioctl(self._tty, termios.FIONREAD, b"\0\0\0\0")
        return int.from_bytes(buf, "little") > 0

    # -- the process ------------------------------------------------------------------

    def pid(self, timeout=5.0):
        """The program's process id (the child of the pane's shell)."""
        shell = int(self.info("pane_pid"))
        deadline = time.monotonic() + timeout
        while True:
            try:
                with open("/proc/%d/task/%d/children" % (shell, shell)) as f:
                    children = f.read().split()
            except OSError:
                children = []
            if children:
                return int(children[0])
            if time.monotonic() >= deadline:
                raise AssertionError("the program has not started")
            time.sleep(0.01)

    def signal(self, sig):
        os.kill(self.pid(), sig)

    def cpu_seconds(self, pid=None):
        """User plus system CPU time the program has used so far."""
        with open("/proc/%d/stat" % (pid or self.pid())) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def exit_status(self, timeout=10.0):
        """Waits until the program has ended; its exit status (128 + n after signal n)."""
        deadline = time.monotonic() + timeout
        while not os.path.exists(self.path(".telo-exit")):
            if time.monotonic() >= deadline:
                raise AssertionError("the program has not ended; the screen:\n" + self.text())
            time.sleep(0.02)
        with open(self.path(".telo-exit")) as f:
            return int(f.read().strip())

    def terminal_restored(self):
        """After the program ended: the same terminal modes as before it, the normal
        screen, autowrap on, the cursor shown, cursor keys in normal mode."""
        deadline = time.monotonic() + 5
        while not os.path.exists(self.path(".stty-after")) or os.path.getsize(self.path(".stty-after")) == 0:
            if time.monotonic() >= deadline:
                return False
            time.sleep(0.02)
        same_modes = self.read_file(".stty-before") == self.read_file(".stty-after")
        return (same_modes and self.info("alternate_on") == "0" and self.info("wrap_flag") == "1"
                and self.info("cursor_flag") == "1" and self.info("keypad_cursor_flag") == "0")

    def count_output(self):
        """Starts counting the bytes the program sends to the terminal; read them with
        output_bytes()."""
        self._tmux("pipe-pane", "-t", "telo", "-o", "cat >> %s" % _quote(self.path(".output")))

    def output_bytes(self):
        try:
            return os.path.getsize(self.path(".output"))
        except OSError:
            return 0


# The VT100 line-drawing set (and the arrows and block that the Linux console, screen and
# tmux add to it), as tmux draws it.
LINE_DRAWING = dict(zip("`afgjklmnqtuvwxyz{|}~+,-.0", "◆▒°±┘┐┌└┼─├┤┴┬│≤≥π≠£·→←↑↓█"))


def _line_drawing_as_unicode(line, keep_colours=False):
    """What capture-pane -e gave, with its SO ... SI runs turned into Unicode glyphs (a run
    goes on across line ends)."""
    out, drawing, i = [], False, 0
    while i < len(line):
        c = line[i]
        if c == "\x1b" and line[i + 1:i + 2] == "[":
            j = i + 2
            while j < len(line) and not ("@" <= line[j] <= "~"):
                j += 1
            if keep_colours:
                out.append(line[i:j + 1])
            i = j + 1
            continue
        if c in "\x0e\x0f":
            drawing = c == "\x0e"
        else:
            out.append(LINE_DRAWING.get(c, c) if drawing else c)
        i += 1
    return "".join(out)


_FIGURES = re.compile(r"[0-9]")


def _without_figures(lines):
    """The screen with its figures blanked: a clock that moves on is not a change."""
    return [_FIGURES.sub("#", line) for line in lines]


def _running(pid):
    """True while the process exists and is not a zombie."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def _quote(text):
    return "'" + str(text).replace("'", "'\\''") + "'"


def require_tmux_and_binary():
    """Exits with a message when tmux or the program is missing (a build problem)."""
    if shutil.which("tmux") is None:
        raise SystemExit("tmux is not installed")
    if not os.access(BINARY, os.X_OK):
        raise SystemExit("no program at %s" % BINARY)


__all__ = ["TeloSession", "require_tmux_and_binary", "open_to_everyone", "BINARY", "SOURCE_DIR", "DATA_DIR",
           "UNPRIVILEGED"]
