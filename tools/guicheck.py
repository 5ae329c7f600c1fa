#!/usr/bin/env python3
"""Drives the real program on a virtual display, as a new user would, and fails
on any sanitizer finding, crash or hang, saying at which step.

Started by `tools/dev gui-check` with the sanitized program; it can be run on
its own:  tools/guicheck.py --program build-sanitize/bin/Quorv [--keep]

A fresh data folder and settings file in a temporary folder; Xvfb with a small
window manager; keys and clicks by xdotool. The program writes what it shows
(windows, boxes with their text, the focus, where menus and pane buttons are)
to the file named by QUORV_WINDOW_TRACE, which is how the script knows what is
on the screen. The program restarts itself at log-off (a new process): the
script is the subreaper of every process the program starts, so it waits for
the restarted instance too.

After the tour, the program is killed at a few random moments; after each kill
the data file must pass its integrity check and keep every row it had, and the
next start must not claim anything it cannot know.
"""

import argparse
import ctypes
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

DATA_KEY = "Vuvirorad Zeziruv"
MASTER_LOGIN, MASTER_PASS = "master1", "pass1"
ASSISTANT = ("annauser", "annapass", "Anna")


class CheckFailed(Exception):
    pass


class Session:
    def __init__(self, args):
        self.args = args
        self.program = os.path.abspath(args.program)
        self.root = tempfile.mkdtemp(prefix="quorv-gui-check-")
        self.data = os.path.join(self.root, "data")
        os.makedirs(self.data)
        self.trace = os.path.join(self.root, "windows.log")
        self.findings = os.path.join(self.root, "findings")
        os.makedirs(self.findings)
        self.step = "start"
        self.offset = 0
        self.procs = []
        self.display = None
        self.children = []  # program processes started by the script

    # ---- display ----
    def start_display(self):
        for n in range(90, 140):
            if not os.path.exists("/tmp/.X%d-lock" % n) and not os.path.exists("/tmp/.X11-unix/X%d" % n):
                self.display = ":%d" % n
                break
        if not self.display:
            raise CheckFailed("no free display number")
        xvfb = subprocess.Popen(["Xvfb", self.display, "-screen", "0", "1366x768x24", "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.procs.append(xvfb)
        for _ in range(100):
            if os.path.exists("/tmp/.X11-unix/X%s" % self.display[1:]):
                break
            time.sleep(0.1)
        wm = subprocess.Popen(["openbox"], env=self.env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.procs.append(wm)
        time.sleep(1)

    def env(self):
        e = dict(os.environ)
        e.update({
            "DISPLAY": self.display or "",
            "QUORV_DATA_DIR": self.data,
            "QUORV_SETTINGS_FILE": os.path.join(self.root, "settings.ini"),
            "QUORV_WINDOW_TRACE": self.trace,
            "XDG_RUNTIME_DIR": self.root,
            "ASAN_OPTIONS": os.environ.get("ASAN_OPTIONS", "detect_leaks=0:halt_on_error=1") +
            ":log_path=" + os.path.join(self.findings, "asan"),
            "UBSAN_OPTIONS": os.environ.get("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1") +
            ":log_path=" + os.path.join(self.findings, "ubsan"),
        })
        e.pop("QT_QPA_PLATFORM", None)
        return e

    def stop(self):
        for pid in self.running_pids():
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        for p in self.children:
            if p.poll() is None:
                p.kill()
        for p in reversed(self.procs):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    p.kill()
        if not self.args.keep:
            shutil.rmtree(self.root, ignore_errors=True)

    # ---- the program ----
    def launch(self):
        log = open(os.path.join(self.root, "program.log"), "a")
        p = subprocess.Popen([self.program], env=self.env(), stdout=log, stderr=log,
                             cwd=os.path.dirname(self.program))
        self.children.append(p)
        return p

    def reap(self):
        """Collects every ended process (the restarted instances are ours as
        subreaper); a crash or a sanitizer finding fails the step."""
        while True:
            try:
                pid, status = os.waitpid(-1, os.WNOHANG)
            except ChildProcessError:
                break
            if pid == 0:
                break
            for p in self.children:
                if p.pid == pid:
                    p.returncode = os.waitstatus_to_exitcode(status)
            self.ended(pid, os.waitstatus_to_exitcode(status))
        self.check_findings()

    ended_pids = {}

    def ended(self, pid, code):
        self.ended_pids[pid] = code
        # Other processes the program starts (a browser, a helper) end as they like.
        known = {p.pid for p in self.children} | set(int(m) for m in re.findall(r"^\w+ (\d+) ", self.read_all(), re.M))
        if pid not in known:
            return
        if code < 0 and -code not in self.expected_signals.get(pid, ()):
            raise CheckFailed("the program (pid %d) ended by signal %d" % (pid, -code))
        if code not in (0,) and code > 0 and pid not in self.expected_signals:
            raise CheckFailed("the program (pid %d) ended with exit code %d" % (pid, code))

    expected_signals = {}

    def check_findings(self):
        found = [f for f in os.listdir(self.findings) if os.path.getsize(os.path.join(self.findings, f)) > 0]
        if found:
            text = "".join(open(os.path.join(self.findings, f), errors="replace").read() for f in found)
            raise CheckFailed("sanitizer finding:\n" + text[:6000])

    def own_programs(self):
        """Pids of the program's processes whose parent is this script."""
        found = []
        for d in os.listdir("/proc"):
            if not d.isdigit():
                continue
            try:
                with open("/proc/%s/stat" % d) as f:
                    ppid = int(f.read().rpartition(")")[2].split()[1])
                if ppid == os.getpid() and os.path.realpath("/proc/%s/exe" % d) == os.path.realpath(self.program):
                    found.append(int(d))
            except (OSError, ValueError, IndexError):
                pass
        return found

    def running_pids(self):
        """Pids of program processes started since the check began (the
        trace names them) that have not ended."""
        pids = set(int(m) for m in re.findall(r"^\w+ (\d+) ", self.read_all(), re.M))
        return [p for p in pids if p not in self.ended_pids]

    # ---- the trace ----
    def read_all(self):
        try:
            with open(self.trace, errors="replace") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    pending = []

    def new_lines(self):
        """The lines not yet looked at (those put back first)."""
        text = self.read_all()
        chunk = text[self.offset:]
        cut = chunk.rfind("\n")
        if cut >= 0:
            self.offset += cut + 1
            self.pending.extend(chunk[:cut].split("\n"))
        lines, self.pending = self.pending, []
        for line in lines:
            self.last_lines.append(line)
        del self.last_lines[:-12]
        return lines

    def wait_for(self, pattern, timeout=None):
        """Waits for a trace line matching the pattern; returns it."""
        timeout = timeout or self.args.timeout
        rx = re.compile(pattern)
        end = time.time() + timeout
        while time.time() < end:
            self.reap()
            lines = self.new_lines()
            for i, line in enumerate(lines):
                if rx.search(line):
                    self.pending = lines[i + 1:] + self.pending
                    return line
            time.sleep(0.1)
        raise CheckFailed("nothing matching %r within %d s (a hang?)" % (pattern, timeout))

    last_lines = []

    def settle(self, quiet=1.5, timeout=None):
        """Waits until the program writes nothing for a moment."""
        timeout = timeout or self.args.timeout
        end = time.time() + timeout
        last = time.time()
        while time.time() < end:
            self.reap()
            lines = self.new_lines()
            if lines:
                last = time.time()
            elif time.time() - last >= quiet:
                return
            time.sleep(0.1)
        raise CheckFailed("the program did not settle within %d s (a hang?)" % timeout)

    # ---- input ----
    def xdo(self, *args):
        subprocess.run(["xdotool"] + list(args), env=self.env(), check=False,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def key(self, *keys):
        for k in keys:
            self.xdo("key", "--clearmodifiers", k)
            time.sleep(0.15)

    def type(self, text):
        self.xdo("type", "--delay", "40", text)

    def click_in_active(self, x, y):
        self.xdo("getactivewindow", "mousemove", "--window", "%1", str(x), str(y), "click", "1")

    def main_window(self):
        """The X window of the program's main window (its caption ends in the
        program's title, or holds "[Emulating")."""
        r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", r" - Quorvane($|  \[)"],
                           env=self.env(), capture_output=True, text=True)
        ids = r.stdout.split()
        if not ids:
            raise CheckFailed("the main window is not on the screen")
        return ids[-1]

    def click_in_main(self, x, y):
        w = self.main_window()
        self.xdo("windowactivate", "--sync", w)
        self.xdo("mousemove", "--window", w, str(x), str(y), "click", "1")

    def main_key(self, *keys):
        """Keys to the main window, whatever other window (help) was opened."""
        self.xdo("windowactivate", "--sync", self.main_window())
        time.sleep(0.3)
        self.key(*keys)

    def menu_position(self, title):
        """The last logged place of a menu title of the main window."""
        found = None
        for m in re.finditer(r"^menu \d+ \[[^\n]*\] \[%s\] (\d+) (\d+)$" % re.escape(title), self.read_all(), re.M):
            found = (int(m.group(1)), int(m.group(2)))
        if not found:
            raise CheckFailed("no menu %r on the screen" % title)
        return found

    def panes(self, module):
        """The pane buttons last logged for a module window, in the row of the
        first one: name -> place."""
        places = {}
        for m in re.finditer(r"^pane \d+ \[[^\n]*\] \[%s/(qvcmd\(\d\))\] (\d+) (\d+)$" % re.escape(module),
                             self.read_all(), re.M):
            places[m.group(1)] = (int(m.group(2)), int(m.group(3)))
        row = places.get("qvcmd(0)", (0, None))[1]
        return {n: p for n, p in places.items() if row is not None and abs(p[1] - row) <= 4}

    # ---- answering ----
    def answer_boxes(self, until, handlers=(), timeout=None):
        """Answers what shows until a line matches `until`: a handler whose
        pattern matches a shown window acts; any other message box gets Enter."""
        timeout = timeout or self.args.timeout
        rx = re.compile(until)
        end = time.time() + timeout
        while time.time() < end:
            self.reap()
            lines = self.new_lines()
            for i, line in enumerate(lines):
                if rx.search(line):
                    self.pending = lines[i + 1:] + self.pending
                    return line
                if not line.startswith("shown "):
                    continue
                self.pending = lines[i + 1:] + self.pending
                for pattern, action in handlers:
                    if re.search(pattern, line):
                        time.sleep(0.6)
                        action()
                        break
                else:
                    if "[QMessageBox]" in line:
                        time.sleep(0.6)
                        self.key("Return")
                end = time.time() + timeout
                break
            time.sleep(0.1)
        raise CheckFailed("nothing matching %r within %d s (a hang?)" % (until, timeout))

    def press_ok(self):
        # Alt+O until the focus is on the dialog's OK button (cmd(0)), then Space:
        # its letter O may be a label's too (User Settings' "C&ountry/Region:"), and a
        # letter that several controls carry moves the focus among them in turn.
        rx = re.compile(r"^focus \d+ \[\w+\] \[([^\]]*/)?cmd\(0\)\] ")
        for _ in range(8):
            self.key("alt+o")
            time.sleep(0.5)
            lines = self.new_lines()
            # A button of its own letter is pressed at once: the next window shows.
            if any(line.startswith("shown ") for line in lines):
                self.pending = lines + self.pending
                return
            for i, line in enumerate(lines):
                if line.startswith("focus ") and rx.search(line):
                    self.pending = lines[i + 1:] + self.pending
                    self.key("space")
                    return
        raise CheckFailed("Alt+O never took the focus to OK")

    def tab_to(self, pattern, limit=60):
        rx = re.compile(pattern)
        for _ in range(limit):
            self.key("Tab")
            time.sleep(0.3)
            lines = self.new_lines()
            for i, line in enumerate(lines):
                if line.startswith("focus ") and rx.search(line):
                    self.pending = lines[i + 1:] + self.pending
                    return
        raise CheckFailed("the focus never reached %r" % pattern)

    # ---- the data file ----
    def data_rows(self):
        """Integrity check and the row count of every table of the data file."""
        path = os.path.join(self.data, "Quorv.dat")
        sql = "PRAGMA key = '%s';\nPRAGMA integrity_check;\n" % DATA_KEY
        tables = self.sql(path, sql + "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name;")
        if not tables or tables[0] != "ok":
            raise CheckFailed("the data file fails its integrity check: %s" % " ".join(tables[:5]))
        counts = {}
        names = tables[1:]
        if names:
            query = sql + "".join("SELECT '%s', COUNT(*) FROM [%s];\n" % (n, n) for n in names)
            for row in self.sql(path, query)[1:]:
                name, _, count = row.rpartition("|")
                counts[name] = int(count)
        return counts

    def check_known_rows(self):
        """The rows the check itself stored: the Master's login and the assistant."""
        path = os.path.join(self.data, "Quorv.dat")
        got = self.sql(path, "PRAGMA key = '%s';\n"
                       "SELECT COUNT(*) FROM Master WHERE Login = '%s';\n"
                       "SELECT COUNT(*) FROM Assistants WHERE login = '%s';\n" %
                       (DATA_KEY, MASTER_LOGIN, ASSISTANT[0]))
        if got[-2:] != ["1", "1"]:
            raise CheckFailed("the Master's login or the assistant %s is gone: %s" % (ASSISTANT[0], got))

    def sql(self, path, script):
        r = subprocess.run(["sqlcipher", "-batch", path], input=script, capture_output=True, text=True)
        lines = [l for l in r.stdout.splitlines() if l.strip()]
        if r.returncode != 0:
            raise CheckFailed("the data file could not be read: " + r.stderr.strip())
        return lines


def run(s, args):
    s.start_display()

    s.step = "first run: Master user name and passcode"
    first = s.launch()
    s.wait_for(r"^shown \d+ \[frmSelectMasterPasscode\]")
    s.wait_for(r"^focus \d+ .*frmSelectMasterPasscode")
    s.type(MASTER_LOGIN)
    s.key("Tab")
    s.type(MASTER_PASS)
    s.key("Return")

    s.step = "first run: the wizard"

    def employee_editor():
        s.wait_for(r"^focus \d+ .*Employee Editor")
        time.sleep(0.5)
        s.key("ctrl+a")
        s.type(ASSISTANT[0])
        s.key("Tab", "ctrl+a")
        s.type(ASSISTANT[1])
        s.key("Tab", "ctrl+a")
        s.type(ASSISTANT[2])
        s.tab_to(r"/cmd\(3\)\] \[Employee Editor\]")
        s.key("space")

    s.answer_boxes(r"^hidden \d+ \[frmTip\]", [
        (r"\[First Run Wizard\]|\[Federal Tax Editor\]", s.press_ok),
        (r"Confirm update federal tax", lambda: s.key("y")),
        (r"Confirm update tax settings", lambda: s.key("y")),
        (r"\[Employee Editor\]", employee_editor),
        (r"Add another attendant", lambda: s.key("n")),
        (r"\[frmTip\]", lambda: s.key("Return")),
    ], timeout=args.timeout * 3)
    s.settle()

    # Every manager's first visit, through the menus of the manager shown.
    menu_switches(s, "new data file")

    # Every manager and pane in both font sizes.
    managers = [("F2", "Schedule"), ("F3", "Routine"), ("F5", "Employee"), ("F4", "Payroll"), ("F6", "Recruitment")]
    for font_key, font in (("F7", "Large"), ("F8", "Normal")):
        s.step = "%s: the %s font" % (font_key, font)
        s.main_key(font_key)
        s.settle()
        # The pass is named by the font the program says it uses.
        if s.font_in_use() != font:
            raise CheckFailed("%s left the font %s, not %s" % (font_key, s.font_in_use(), font))
        for key, module in managers:
            s.step = "%s font, %s" % (font, module)
            s.main_key(key)
            s.settle()
            s.answer_open_boxes()
            # The module window by its name, from the last pane buttons logged.
            last = re.findall(r"^pane \d+ \[[^\n]*\] \[(\w+)/", s.read_all(), re.M)
            module = last[-1] if last else module
            panes = s.panes(module)
            if not panes:
                raise CheckFailed("no pane buttons of %s on the screen" % module)
            # The Payroll Manager is left on its Statements pane.
            order = sorted(panes.items()) + [(n, p) for n, p in panes.items()
                                              if module == "frmMDIPaymentManager" and n == "qvcmd(3)"]
            for name, (x, y) in order:
                s.step = "%s font, %s, pane %s" % (font, module, name)
                # A window left open would take the click, and the pane would
                # go unvisited without a word.
                if s.open_windows():
                    raise CheckFailed("a window is open that the check does not answer: " +
                                      ", ".join(s.open_windows()))
                s.click_in_main(x, y)
                s.settle()
                s.answer_open_boxes()

    # The same switches through the menus, the first visits behind.
    menu_switches(s, "menus again")

    s.step = "Simulate Log In"
    x, y = s.menu_position("&Tools")
    s.click_in_main(x, y)
    time.sleep(1)
    s.key("l")
    s.answer_boxes(r"^shown \d+ \[modShell::frmMDIMain\] .*Emulating",
                   [(r"\[frmAssistantSelector\]", lambda: s.key("Return"))])
    s.close_tip()
    s.step = "Emulating: the checklist painted"
    s.xdo("mousemove", "700", "400")
    s.settle()

    s.step = "Return"
    x, y = s.menu_position("&Return")
    s.click_in_main(x, y)
    s.answer_boxes(r"^shown \d+ \[modShell::frmMDIMain\] \[frmMDIMain\] \[(?!.*Emulating)")
    s.close_tip()
    keys_without_a_click(s, "after the tip closed")

    rows_before = s.data_rows()

    s.step = "Master log off and restart"
    master_pid = first.pid
    s.main_key("F12")
    s.answer_boxes(r"^shown \d+ \[frmLogin\]")
    s.wait_until_ended(master_pid)

    s.step = "assistant log-in"
    s.login(ASSISTANT[0], ASSISTANT[1])
    s.answer_boxes(r"^shown \d+ \[modShell::frmMDIMain\]", [(r"\[frmTip\]", lambda: s.key("Return"))])
    s.close_tip()
    s.step = "assistant checklist"
    s.main_key("F2")
    s.settle()
    s.step = "assistant log-off with its time sheet"
    assistant_pid = s.pid_of_last("frmMDIMain")
    # The editor proposes the log-in rounded down and the log-off rounded up to
    # a quarter hour; both in the same minute on a quarter mark make a visit of
    # no hours, which OK rightly refuses. Log off in the next minute then.
    while time.localtime().tm_min % 15 == 0:
        time.sleep(1)
    s.main_key("F11")

    def time_sheet():
        s.press_ok()

    s.answer_boxes(r"^shown \d+ \[frmLogin\]", [
        (r"Confirm all completed items", lambda: s.key("y")),
        (r"Would you like to add a time sheet entry|Confirm time sheet entry", lambda: s.key("y")),
        (r"\[frmTimeSheetEntry|\[frmGetHours|Time Sheet", time_sheet),
    ], timeout=args.timeout * 2)
    s.wait_until_ended(assistant_pid)

    s.step = "Master log-in after the restart"
    s.login(MASTER_LOGIN, MASTER_PASS)
    s.answer_boxes(r"^shown \d+ \[modShell::frmMDIMain\]")
    s.close_tip()
    keys_without_a_click(s, "after the log-in")
    rows_after_restart = s.data_rows()
    for table, count in rows_before.items():
        if rows_after_restart.get(table, 0) < count:
            raise CheckFailed("rows lost over the log-offs in %s: %d before, %d after" %
                              (table, count, rows_after_restart.get(table, 0)))

    time_sheet_editor_keys(s)

    crash_rounds(s, args)

    s.step = "the last log off"
    pid = s.pid_of_last("frmMDIMain")
    s.main_key("F12")
    s.answer_boxes(r"^shown \d+ \[frmLogin\]")
    s.wait_until_ended(pid)
    # Cancel or Escape at the login window restarts the program; closing the
    # window from its title bar (the window manager's Alt+F4) ends it.
    s.step = "the restarted instance's login window, closed"
    s.wait_for_focus_in("frmLogin")
    s.key("alt+F4")
    s.wait_all_ended()


def time_sheet_editor_keys(s):
    """The Payroll Manager's Time Sheets list, its visit (the assistant's log-off
    stored it) chosen by keys, Edit...: in the Time Sheet Editor F2 and an Esc
    while a box is typed in stay the editor's (no manager switch, the editor
    open), OK stores the visit; the program and the manager are still there."""
    s.step = "time sheet editor: the Payroll Manager's Time Sheets"
    start = len(s.read_all())
    s.main_key("F4")
    s.wait_module_shown(MASTER_MODULES["F4"], start)
    s.settle(quiet=0.6)
    s.answer_open_boxes()
    panes = s.panes(MASTER_MODULES["F4"])
    if "qvcmd(0)" not in panes:
        raise CheckFailed("no Time Sheets pane button of the Payroll Manager on the screen")
    s.click_in_main(*panes["qvcmd(0)"])
    s.settle(quiet=0.6)
    s.answer_open_boxes()
    s.step = "time sheet editor: a visit chosen in the list"
    # In the time sheet list, reached by Tab, Home makes its first row (the
    # assistant's visit) the chosen one.
    s.tab_to(r"^focus \d+ \[\w+\] \[[^\]]*frmMDIPaymentManager/[^\]]*qvlv\(300\)")
    s.key("Home")
    s.settle(quiet=0.6)
    s.step = "time sheet editor: Edit Time Sheet Entry..."
    # Tab from the list goes round the chooser and the lists only: the pane's
    # menu (the Menu key) offers Edit.
    start = len(s.read_all())
    s.key("Menu")
    s.wait_for_since(r"^popup \d+ \[Time Sheet\]", start)
    start = len(s.read_all())
    s.key("e")
    s.wait_for_since(r"^shown \d+ \[(frmTimeSheetEntry|QMessageBox)\]", start)
    said = re.findall(r"^shown \d+ \[QMessageBox\] .*$", s.read_all()[start:], re.M)
    if said:
        raise CheckFailed("Edit... opened no editor but a box: " + said[0])
    s.wait_for_focus_in("frmTimeSheetEntry")
    time.sleep(0.5)
    s.step = "time sheet editor: F2 and Esc in the editor"
    inside = len(s.read_all())
    s.key("F2")
    s.settle(quiet=0.8)
    # Esc while a time is typed puts the time back; the editor stays.
    s.tab_to(r"^focus \d+ \[\w+\] \[frmTimeSheetEntry/[^\]]*qvdt\(\d\)")
    s.type("1")
    s.key("Escape")
    s.settle(quiet=0.8)
    after = s.read_all()[inside:]
    if re.search(r"^hidden \d+ \[frmTimeSheetEntry\]", after, re.M):
        raise CheckFailed("F2 or Esc closed the Time Sheet Editor")
    moved = re.findall(r"^pane \d+ \[[^\]]*\] \[(\w+)/", after, re.M)
    if any(m != MASTER_MODULES["F4"] for m in moved):
        raise CheckFailed("a key in the Time Sheet Editor reached the manager behind it: " + ", ".join(moved))
    s.step = "time sheet editor: OK"
    start = len(s.read_all())
    s.press_ok()
    s.answer_boxes(r"^hidden \d+ \[frmTimeSheetEntry\]", [
        (r"Confirm update", lambda: s.key("y")),
    ])
    s.settle(quiet=0.8)
    s.answer_open_boxes()
    s.step = "time sheet editor: the manager after OK"
    s.reap()
    if s.open_windows():
        raise CheckFailed("a window is still open after the editor's OK: " + ", ".join(s.open_windows()))
    moved = re.findall(r"^pane \d+ \[[^\]]*\] \[(\w+)/", s.read_all()[start:], re.M)
    if any(m != MASTER_MODULES["F4"] for m in moved):
        raise CheckFailed("the editor's OK left another manager: " + ", ".join(moved))
    # The manager answers its keys again: F2 switches to the Schedule Manager.
    start = len(s.read_all())
    s.main_key("F2")
    s.wait_module_shown(MASTER_MODULES["F2"], start)
    s.settle(quiet=0.6)


MASTER_MODULES = {"F2": "frmMDISchedule", "F3": "frmMDIRoutineManager", "F4": "frmMDIPaymentManager",
                  "F5": "frmMDIEmployees", "F6": "frmMDIRecruit"}

# Switches of manager chosen in the shown manager's own menus by their keys,
# starting in the Schedule Manager: each key with the menu it opens, the
# manager shown and the control its pane gives the focus. A letter that two
# items of a menu share highlights the first of them, and Right opens its submenu.
# On a new data file the Routine Manager's first visit shows two boxes and the
# Recruitment Manager's five; the Payroll Manager is left on its Statements
# pane right before the Recruitment Manager's first visit (where a list once
# crashed); Window > Routine Manager then Window > Schedule Manager once ended
# the program.
MENU_SWITCHES = [
    ("Tools > Routine Manager > Routine Journal",
     [("alt+t", "Tools"), ("m", None), ("Right", "Routine Manager"), ("j", None)],
     "frmMDIRoutineManager", r"qvcbol\(600\)"),
    ("Window > Schedule Manager", [("alt+w", "Window"), ("s", None)], "frmMDISchedule", None),
    ("Tools > Payroll Manager > Financial Statements",
     [("alt+t", "Tools"), ("p", "Payroll Manager"), ("f", None)], "frmMDIPaymentManager", r"qvcbol\(200\)"),
    ("Tools > Recruitment Manager > Screenings && Interviews",
     [("alt+t", "Tools"), ("r", "Recruitment Manager"), ("s", None)], "frmMDIRecruit", r"qvcbol\(301\)"),
    ("Window > Employee Manager", [("alt+w", "Window"), ("e", None)], "frmMDIEmployees", None),
    ("Window > Routine Manager", [("alt+w", "Window"), ("m", None)], "frmMDIRoutineManager", None),
    ("Window > Schedule Manager", [("alt+w", "Window"), ("s", None)], "frmMDISchedule", None),
]


def menu_switches(s, when):
    """Each switch of MENU_SWITCHES, from the Schedule Manager: the manager
    named shows (its boxes answered by Enter) with the focus on its pane's
    control, and the program goes on."""
    s.step = "%s: the Schedule Manager" % when
    s.main_key("F2")
    s.settle(quiet=0.6)
    s.answer_open_boxes()
    for path, keys, module, focus in MENU_SWITCHES:
        s.step = "%s: %s" % (when, path)
        start = len(s.read_all())
        s.xdo("windowactivate", "--sync", s.main_window())
        time.sleep(0.3)
        for key, opens in keys:
            at = len(s.read_all())
            s.key(key)
            if opens:
                s.wait_for_since(r"^popup \d+ \[%s\]" % re.escape(opens), at)
        s.wait_module_shown(module, start)
        s.settle(quiet=0.6)
        s.answer_open_boxes()
        if s.open_windows():
            raise CheckFailed("a window is open that the check does not answer: " + ", ".join(s.open_windows()))
        if focus:
            # The focus comes back from the last box answered a moment later on a busy machine.
            wanted = r"\[\w+\] \[[^\]]*%s/[^\]]*%s" % (module, focus)
            deadline = time.time() + 5
            while True:
                found = re.findall(r"^focus \d+ (\[.*)$", s.read_all()[start:], re.M)
                if found and re.match(wanted, found[-1]):
                    break
                if time.time() > deadline:
                    raise CheckFailed("the focus is not on %s of %s: %s" % (focus, module, found[-1] if found else "none"))
                time.sleep(0.2)


def menu_key_opens_its_menu(s, step):
    """Alt+T opens the Tools menu of the main window whatever has the focus;
    Esc closes it again."""
    s.step = step
    start = len(s.read_all())
    s.key("alt+t")
    s.wait_for_since(r"^popup \d+ \[Tools\]", start)
    s.key("Escape")
    s.settle(quiet=0.6)
    # A menu bar the Esc left highlighted lets go at a second one.
    focus = re.findall(r"^focus \d+ \[(\w+)\]", s.read_all(), re.M)
    if focus and focus[-1] == "QMenuBar":
        s.key("Escape")
        s.settle(quiet=0.6)
    s.answer_open_boxes()


def keys_without_a_click(s, when):
    """The function keys, pressed with the main window in front and nothing
    clicked: right after the tip closed or a log-in, right after a switch, and
    with the focus in a list."""
    if s.active_window() != s.main_window():
        s.xdo("windowactivate", "--sync", s.main_window())
        time.sleep(0.3)
    for keys in (["F3"], ["F5", "F6"], ["F2", "F4"], ["F3"]):
        s.step = "%s: %s without a click" % (when, " then ".join(keys))
        start = len(s.read_all())
        # Each key right after the one before: the second one lands right after a switch.
        s.key(*keys)
        s.wait_module_shown(MASTER_MODULES[keys[-1]], start)
        s.settle(quiet=0.6)
        s.answer_open_boxes()
        if keys == ["F3"]:
            menu_key_opens_its_menu(s, "%s: Alt+T right after a switch" % when)
    s.step = "%s: Tab to a list of the Routine Manager" % when
    s.tab_to(r"^focus \d+ \[(QTreeView|QListView|QTableView|QTreeWidget|QListWidget|QTableWidget)\] "
             r"\[[^\]]*frmMDIRoutineManager/")
    menu_key_opens_its_menu(s, "%s: Alt+T with the focus in a list" % when)
    s.step = "%s: F2 with the focus in a list" % when
    start = len(s.read_all())
    s.key("F2")
    s.wait_module_shown(MASTER_MODULES["F2"], start)
    s.settle(quiet=0.6)
    s.answer_open_boxes()


def crash_rounds(s, args):
    """Kills the program at random moments; after each, the data file is whole,
    keeps its rows, and the next start says nothing it cannot know."""
    rng = random.Random(args.seed)

    def manager():
        s.main_key(rng.choice(["F2", "F3", "F4", "F5", "F6"]))

    def font():
        s.main_key(rng.choice(["F7", "F8"]))

    def pane():
        last = re.findall(r"^pane \d+ \[[^\n]*\] \[(\w+)/", s.read_all(), re.M)
        panes = s.panes(last[-1]) if last else {}
        if panes:
            s.click_in_main(*rng.choice(sorted(panes.values())))

    def log_off():
        # The state files and the log-off's writes in flight; the restarted
        # instance is killed too.
        s.main_key("F12")

    def idle():
        pass

    actions = [("a manager", manager), ("a font", font), ("a pane", pane), ("the log off", log_off),
               ("nothing", idle)]
    for n in range(args.kills):
        s.step = "forced crash %d: before" % (n + 1)
        before = s.data_rows()
        pid = s.pid_of_last("frmMDIMain")
        what, action = rng.choice(actions)
        delay = rng.uniform(0.0, 1.5)
        print("forced crash %d: %s, killed %.2f s after" % (n + 1, what, delay), flush=True)
        action()
        time.sleep(delay)
        s.step = "forced crash %d (%s, %.2f s): the kill" % (n + 1, what, delay)
        for _ in range(3):
            # A restarted instance that has not shown anything yet is not in
            # the trace; as subreaper the script is its parent once its
            # starter is gone.
            for p in set(s.running_pids()) | set(s.own_programs()):
                s.expected_signals[p] = (signal.SIGKILL,)
                try:
                    os.kill(p, signal.SIGKILL)
                except ProcessLookupError:
                    pass
            time.sleep(0.5)
            s.reap()
        s.wait_until_ended(pid)
        s.wait_all_ended()
        s.step = "forced crash %d (%s, %.2f s): the data file" % (n + 1, what, delay)
        after = s.data_rows()
        for table, count in before.items():
            if after.get(table, 0) < count:
                raise CheckFailed("rows lost in %s after a crash: %d before, %d after" %
                                  (table, count, after.get(table, 0)))
        s.check_known_rows()
        s.step = "forced crash %d (%s, %.2f s): the next start" % (n + 1, what, delay)
        start = len(s.read_all())
        s.launch()
        s.login(MASTER_LOGIN, MASTER_PASS)
        s.answer_boxes(r"^shown \d+ \[modShell::frmMDIMain\]")
        s.close_tip()
        said = [l for l in s.read_all()[start:].splitlines() if l.startswith("shown ") and "[QMessageBox]" in l]
        for line in said:
            print("  the next start said: " + line, flush=True)
        if any(re.search(r"nothing (was|is|has been) lost|no data (was|is|has been) lost|"
                         r"(was|were) saved|(is|are) safe", line, re.I) for line in said):
            raise CheckFailed("the start after a crash claims that nothing is lost")


def add_helpers():
    def close_tip(self):
        """Lets the start finish; a Tip of the Day still open is closed by Enter."""
        self.settle()
        for _ in range(3):
            if not self.tip_pending():
                return
            self.xdo("search", "--name", "^Tip of the Day$", "windowactivate", "--sync")
            self.key("Return")
            self.settle()
        raise CheckFailed("the Tip of the Day does not close by Enter")

    def answer_open_boxes(self):
        """A box still open is answered by Enter."""
        for _ in range(10):
            if not self.box_open():
                return
            self.key("Return")
            # The next box is answered as a quick user would, 0.6 s after it shows.
            self.settle(quiet=0.6)
        raise CheckFailed("a message box does not close by Enter")

    def box_open(self):
        text = self.read_all()
        shown = len(re.findall(r"^shown \d+ \[QMessageBox\]", text, re.M))
        hidden = len(re.findall(r"^hidden \d+ \[QMessageBox\]", text, re.M))
        return shown > hidden

    def open_windows(self):
        """The windows of the running program shown and not hidden again, but
        its main window (by the path of names, else the class)."""
        pid = self.pid_of_last("frmMDIMain")
        open_count = {}
        for m in re.finditer(r"^(shown|hidden) %d \[([^\]]*)\] \[([^\]]*)\]" % pid, self.read_all(), re.M):
            key = m.group(3) or m.group(2)
            open_count[key] = open_count.get(key, 0) + (1 if m.group(1) == "shown" else -1)
        # The help window stands beside the main window and takes no clicks from it.
        return sorted(k for k, n in open_count.items() if n > 0 and k not in ("frmMDIMain", "frmHelp"))

    def font_in_use(self):
        """The font size the running program last logged (Large or Normal)."""
        pid = self.pid_of_last("frmMDIMain")
        found = re.findall(r"^font %d (\S+)$" % pid, self.read_all(), re.M)
        return found[-1] if found else None

    def tip_pending(self):
        text = self.read_all()
        return len(re.findall(r"^shown \d+ \[frmTip\]", text, re.M)) > \
            len(re.findall(r"^hidden \d+ \[frmTip\]", text, re.M))

    def login(self, user, passcode):
        self.wait_for_focus_in("frmLogin")
        time.sleep(0.5)
        self.type(user)
        self.key("Tab")
        self.type(passcode)
        self.key("Return")

    def wait_for_focus_in(self, window):
        text = self.read_all()
        last_shown = text.rfind("shown ")
        if re.search(r"^focus \d+ \[[^\]]*\] \[%s" % window, text[last_shown:], re.M):
            return
        self.wait_for(r"^focus \d+ \[[^\]]*\] \[%s" % window)

    def pid_of_last(self, name):
        pid = None
        for m in re.finditer(r"^shown (\d+) \[[^\]]*\] \[%s\]" % name, self.read_all(), re.M):
            pid = int(m.group(1))
        if pid is None:
            raise CheckFailed("no %s shown" % name)
        return pid

    def wait_until_ended(self, pid, timeout=None):
        timeout = timeout or self.args.timeout * 2
        end = time.time() + timeout
        while time.time() < end:
            self.reap()
            if pid in self.ended_pids:
                return
            time.sleep(0.2)
        raise CheckFailed("the program (pid %d) did not end within %d s" % (pid, timeout))

    def wait_all_ended(self, timeout=None):
        timeout = timeout or self.args.timeout * 2
        end = time.time() + timeout
        while time.time() < end:
            self.reap()
            if not self.running_pids():
                return
            time.sleep(0.2)
        raise CheckFailed("the program did not end within %d s" % timeout)

    def active_window(self):
        r = subprocess.run(["xdotool", "getactivewindow"], env=self.env(), capture_output=True, text=True)
        return r.stdout.strip()

    def wait_for_since(self, pattern, start, timeout=15):
        """Waits for a trace line matching the pattern written after the offset `start`."""
        rx = re.compile(pattern, re.M)
        end = time.time() + timeout
        while time.time() < end:
            self.reap()
            if rx.search(self.read_all()[start:]):
                return
            # A box of a manager's first visit is answered as the tour does.
            if self.box_open():
                self.key("Return")
            time.sleep(0.1)
        raise CheckFailed("nothing matching %r within %d s" % (pattern, timeout))

    def wait_module_shown(self, module, start):
        """The module window shows: its pane buttons are logged after the offset `start`."""
        self.wait_for_since(r"^pane \d+ \[[^\]]*\] \[%s/" % module, start)

    for f in (active_window, wait_for_since, wait_module_shown, close_tip, answer_open_boxes, box_open, open_windows, font_in_use, tip_pending, login, wait_for_focus_in, pid_of_last, wait_until_ended, wait_all_ended):
        setattr(Session, f.__name__, f)


add_helpers()


# ---- the waits a person feels ----
# Kept apart from the walk: they only watch the keys and clicks the walk gives
# and the trace the program writes.

# The waits the summary names: the step the key or click belongs to and the
# window that ends the wait.
NAMED_WAITS = [
    ("the first run's wizard after the last welcome box", r"^first run", r"\[First Run Wizard\]"),
    ("log in", r"log-in", r"^shown \d+ \[modShell::frmMDIMain\]"),
    ("log off to the login window (the restart included)", r"log off|log-off", r"^shown \d+ \[frmLogin\]"),
    ("Simulate Log In", r"^Simulate Log In$", r"^shown \d+ \[modShell::frmMDIMain\] .*Emulating"),
    ("Return", r"^Return$", r"^shown \d+ \[modShell::frmMDIMain\]"),
    ("a manager's first show (through the menus)", r"^new data file: \w+ >", r"^pane "),
    ("a switch between managers (the Normal font pass)", r"^Normal font, \w+$", r"^pane "),
]


def watch_waits(s):
    """From now on, every key or click the walk gives is timed to the next window
    the program shows: a window of its own or a message box ("shown" in the
    trace), or a module window placing its pane buttons ("pane"). Each wait is
    printed as it ends, with the step it belongs to."""
    s.wait_lock = threading.Lock()
    s.last_input = None  # (time, step, what) of the last key or click not yet answered
    s.waits = []  # (step, what, line, seconds)
    plain_xdo = Session.xdo

    def xdo(self, *args):
        plain_xdo(self, *args)
        if args and (args[0] == "key" or "click" in args):
            what = " ".join(a for a in args if not a.startswith("--") and a != "%1")
            with self.wait_lock:
                self.last_input = (time.time(), self.step, what)

    Session.xdo = xdo
    threading.Thread(target=tail_waits, args=(s,), daemon=True).start()


def tail_waits(s):
    """Reads the trace as the program writes it (every 20 ms) and ends the wait
    of the last key or click at the first window shown after it."""
    offset = 0
    rest = ""
    while True:
        try:
            with open(s.trace, errors="replace") as f:
                f.seek(offset)
                chunk = f.read()
                offset = f.tell()
        except FileNotFoundError:
            chunk = ""
        now = time.time()
        rest += chunk
        *lines, rest = rest.split("\n")
        for line in lines:
            if not (line.startswith("shown ") or line.startswith("pane ")):
                continue
            with s.wait_lock:
                if s.last_input is None:
                    continue
                at, step, what = s.last_input
                s.last_input = None
            wait = now - at
            s.waits.append((step, what, line, wait))
            print("wait %5.2f s  %s: %s -> %s" % (wait, step, what, shown_name(line)), flush=True)
        time.sleep(0.02)


def shown_name(line):
    """The window of a trace line, in short."""
    m = re.match(r"^shown \d+ \[([^\]]*)\] \[([^\]]*)\] \[([^\]]*)\] \[([^\]]*)\]", line)
    if m:
        text = (" \"%s\"" % m.group(4)[:50]) if m.group(4) else ""
        return "%s [%s]%s" % (m.group(2) or m.group(1), m.group(3), text)
    m = re.match(r"^pane \d+ \[([^\]]*)\] \[(\w+)/", line)
    return "%s shown" % m.group(2) if m else line[:80]


def print_waits(s):
    """The waits the walk met, longest first within each kind the README names."""
    if not getattr(s, "waits", None):
        return
    print("waits from a key or click to the next window shown:", flush=True)
    for title, step, window in NAMED_WAITS:
        found = [w for w in s.waits if re.search(step, w[0]) and re.search(window, w[2])]
        if not found:
            print("  %s: not met" % title)
            continue
        longest = max(found, key=lambda w: w[3])
        print("  %s: %d met, longest %.2f s (%s), median %.2f s" %
              (title, len(found), longest[3], longest[0], sorted(w[3] for w in found)[len(found) // 2]))
    print("  every wait of 1 s or more:")
    for step, what, line, wait in s.waits:
        if wait >= 1.0:
            print("    %5.2f s  %s: %s -> %s" % (wait, step, what, shown_name(line)))
    sys.stdout.flush()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--program", required=True, help="the program to drive (the sanitized build's Quorv)")
    parser.add_argument("--timeout", type=float, default=60, help="seconds to wait for each window")
    parser.add_argument("--kills", type=int, default=3, help="forced crashes after the tour")
    parser.add_argument("--seed", type=int, default=None, help="seed of the random kill moments")
    parser.add_argument("--keep", action="store_true", help="keep the temporary folder")
    args = parser.parse_args()
    if args.seed is None:
        args.seed = random.randrange(1 << 30)
    # Restarted instances are reparented to this process, so it sees how they end.
    PR_SET_CHILD_SUBREAPER = 36
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
    s = Session(args)
    watch_waits(s)
    ok = False
    try:
        run(s, args)
        ok = True
        print("gui-check passed (kill seed %d)" % args.seed)
    except CheckFailed as e:
        print("gui-check FAILED at step: %s\n%s" % (s.step, e), file=sys.stderr)
        print("last lines of the window trace:\n  " + "\n  ".join(s.last_lines), file=sys.stderr)
        print("kill seed %d; folder %s" % (args.seed, s.root), file=sys.stderr)
        args.keep = True
    except KeyboardInterrupt:
        print("interrupted at step: %s" % s.step, file=sys.stderr)
    finally:
        print_waits(s)
        s.stop()
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
