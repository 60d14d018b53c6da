#!/usr/bin/python3
"""Walks the running program's accessible tree the way a screen reader does (AT-SPI), checks what a
student who cannot see the screen is told, drives a short run through the tree itself, and walks the
window by Tab. Usage: atspi_walk.py VIEWER_LOG PAGE"""
import re
import subprocess
import sys
import time

import pyatspi

viewer_log, page = sys.argv[1], sys.argv[2]
failures = []


def fail(text):
    failures.append(text)
    print("FAIL: " + text)


def find_app():
    for _ in range(100):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name in ("vorlan", "Vorlan"):
                return app
        time.sleep(0.1)
    return None


def walk(node, depth=0, out=None):
    out = [] if out is None else out
    try:
        states = node.getState()
        if not states.contains(pyatspi.STATE_SHOWING) and depth > 1:
            return out
        out.append(node)
        for child in node:
            if child is not None:
                walk(child, depth + 1, out)
    except Exception:
        pass
    return out


def text_of(node):
    try:
        t = node.queryText()
        return t.getText(0, t.characterCount)
    except NotImplementedError:
        return None


def main_window(app):
    for window in app:
        if window is not None and window.name == "Vorlan":
            return window
    return None


app = find_app()
if app is None:
    print("FAIL: the program is not on the accessibility bus")
    sys.exit(1)
window = main_window(app)
if window is None:
    print("FAIL: no window called Vorlan on the accessibility bus")
    sys.exit(1)

nodes = walk(window)
by_name = {}
for n in nodes:
    by_name.setdefault(n.name, n)

expected = {
    "Offspring": pyatspi.ROLE_TEXT,
    "Max Generations": pyatspi.ROLE_TEXT,
    "% Mutations": pyatspi.ROLE_TEXT,
    "Speed": pyatspi.ROLE_SLIDER,
    "Help": pyatspi.ROLE_PUSH_BUTTON,
    "Generations log": pyatspi.ROLE_TEXT,
    "Run": pyatspi.ROLE_PUSH_BUTTON,
    "Step": pyatspi.ROLE_PUSH_BUTTON,
    "Pause": pyatspi.ROLE_PUSH_BUTTON,
    "Reset": pyatspi.ROLE_PUSH_BUTTON,
    "Exit": pyatspi.ROLE_PUSH_BUTTON,
    "Envoironment": pyatspi.ROLE_LABEL,
    "Random Start": pyatspi.ROLE_LABEL,
    "Current Fittest": pyatspi.ROLE_LABEL,
    "Slow": pyatspi.ROLE_LABEL,
    "Fast": pyatspi.ROLE_LABEL,
}
for name, role in expected.items():
    node = by_name.get(name)
    if node is None:
        fail("nothing named %r" % name)
    elif node.getRole() != role:
        fail("%r is a %s, not a %s" % (name, node.getRoleName(), pyatspi.Role(role)))
if text_of(by_name.get("Envoironment")) != "METHINKS IT IS LIKE A VORLAN":
    fail("the target row reads %r" % text_of(by_name.get("Envoironment")))

for n in nodes:
    s = n.getState()
    if s.contains(pyatspi.STATE_FOCUSABLE) and s.contains(pyatspi.STATE_SHOWING) and not n.name:
        if n.getRole() not in (pyatspi.ROLE_PAGE_TAB_LIST,):
            fail("a focusable %s has no name (under %s %r, at %s)" % (n.getRoleName(), n.parent.getRoleName(),
                                                                     n.parent.name, n.queryComponent().getExtents(0)))

# The slider reads as its own value, 0 (Slow) to 100 (Fast), 50 at start.
speed = by_name["Speed"].queryValue()
if (speed.currentValue, speed.minimumValue, speed.maximumValue) != (50, 0, 100):
    fail("the slider reads %s of %s to %s, not 50 of 0 to 100" % (speed.currentValue, speed.minimumValue,
                                                                   speed.maximumValue))


def line_at_caret(node):
    # What a screen reader speaks of a box it lands on: the line the caret stands in (asked at the
    # last character when the caret is past it), as far as the text's style runs, joined, reach.
    t = node.queryText()
    count = t.characterCount
    offset = max(0, t.caretOffset - 1) if t.caretOffset == count else t.caretOffset
    line, start, end = t.getTextAtOffset(offset, pyatspi.TEXT_BOUNDARY_LINE_START)
    reached, at = start, start
    while at < end:
        _, _, run_end = t.getAttributeRun(at, False)
        reached = run_end
        at = max(run_end, at + 1)
    return t.getText(start, min(end, reached)).rstrip("\n")


# A short run at Fast, set and started through the tree alone.
def set_text(name, value):
    by_name[name].queryEditableText().setTextContents(value)

set_text("Offspring", "1000")
set_text("Max Generations", "1000")
speed = by_name["Speed"].queryValue()
speed.currentValue = speed.maximumValue
by_name["Run"].queryAction().doAction(0)
fittest = None
for _ in range(100):
    fittest = text_of(by_name["Current Fittest"])
    if fittest == "METHINKS IT IS LIKE A VORLAN":
        break
    time.sleep(0.1)
if fittest != "METHINKS IT IS LIKE A VORLAN":
    fail("after a run that reaches the target the fittest row reads %r" % fittest)
counter = [n for n in walk(window) if n.name.startswith("Generation: ")]
if not counter:
    fail("no counter reading 'Generation: N'")
elif not counter[0].description.startswith("target reached after "):
    fail("the counter's description is %r" % counter[0].description)

# The help button's press action asks the viewer for the page.
by_name["Help"].queryAction().doAction(0)
asked = ""
for _ in range(50):
    try:
        asked = open(viewer_log).read().strip()
    except OSError:
        asked = ""
    if asked:
        break
    time.sleep(0.1)
if asked != "file://" + page:
    fail("the help button's press asked the viewer for %r" % asked)


# Tab from the tab list through every control, in the window's order, and round again.
def focused():
    # A page tab says it is focused while its tab list is, and those that hand the focus on say they
    # have it too (the tab widget with its tab list, a log's unnamed viewport with its log): the
    # innermost named control that is not a page tab has it.
    found = [n for n in walk(window) if n.getState().contains(pyatspi.STATE_FOCUSED)]
    controls = [n for n in found if n.name and n.getRole() != pyatspi.ROLE_PAGE_TAB]
    return (controls or found or [None])[-1]


order = ["Generations", "Generations log", "% Mutations", "Max Generations", "Offspring", "Speed", "Help", "Run", "Step", "Pause",
         "Reset", "Exit", "Generations"]
window_id = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Vorlan$"], capture_output=True,
                           text=True).stdout.split()[0]
subprocess.run(["xdotool", "windowfocus", "--sync", window_id])
by_name["Generations"].queryComponent().grabFocus() if "Generations" in by_name else None
time.sleep(0.3)
heard = []
for i, want in enumerate(order):
    if i > 0:
        subprocess.run(["xdotool", "key", "Tab"])
    got = None
    for _ in range(20):
        time.sleep(0.05)
        f = focused()
        got = f.name if f is not None else None
        if got == want:
            break
    heard.append(got)
    if got in ("% Mutations", "Max Generations", "Offspring") and line_at_caret(f) != text_of(f):
        fail("Tab onto %s: the line at the caret reads %r, the box holds %r" % (got, line_at_caret(f), text_of(f)))
if heard != order:
    fail("Tab walked %r, not %r" % (heard, order))

# Typed into, a box still reads as its whole value.
by_name["Offspring"].queryComponent().grabFocus()
time.sleep(0.2)
subprocess.run(["xdotool", "key", "ctrl+a"])
subprocess.run(["xdotool", "type", "--delay", "30", "250"])
time.sleep(0.3)
if (text_of(by_name["Offspring"]), line_at_caret(by_name["Offspring"])) != ("250", "250"):
    fail("typed 250 into Offspring: it holds %r, the line at the caret reads %r"
         % (text_of(by_name["Offspring"]), line_at_caret(by_name["Offspring"])))

# After a Step, Tab from the tab list lands in the generations log, which reads its line.
by_name["Reset"].queryAction().doAction(0)
by_name["Step"].queryAction().doAction(0)
time.sleep(0.3)
by_name["Generations"].queryComponent().grabFocus()
time.sleep(0.2)
subprocess.run(["xdotool", "key", "Tab"])
log = None
for _ in range(20):
    time.sleep(0.05)
    log = focused()
    if log is not None and log.name == "Generations log":
        break
if log is None or log.name != "Generations log":
    fail("Tab from the tab list after a Step went to %r" % (log.name if log else None))
else:
    line = log.queryText().getTextAtOffset(0, pyatspi.TEXT_BOUNDARY_LINE_START)[0].rstrip("\n")
    if not re.fullmatch(r"   1: [A-Z ]{28} \(child=\d+\)", line):
        fail("the generations log's first line after a Step reads %r" % line)

print("atspi: %d elements read; names, roles, the phrase, the slider's value, the help button, the Tab walk, the boxes'"
      " lines and the log's line checked" % len(nodes))
sys.exit(1 if failures else 0)
