#!/usr/bin/python3
"""Walks the running program's accessible tree the way a screen reader does (AT-SPI), checks what a
student who cannot see the screen is told, drives a short run through the tree itself, and walks the
window by Tab. Usage: atspi_walk.py VIEWER_LOG PAGE"""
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
    # A page tab says it is focused while its tab list is; any other control with the focus wins.
    found = [n for n in walk(window) if n.getState().contains(pyatspi.STATE_FOCUSED)]
    others = [n for n in found if n.getRole() != pyatspi.ROLE_PAGE_TAB]
    return (others or found or [None])[-1]


order = ["Generations", "% Mutations", "Max Generations", "Offspring", "Speed", "Help", "Run", "Step", "Pause",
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
if heard != order:
    fail("Tab walked %r, not %r" % (heard, order))

print("atspi: %d elements read; names, roles, the phrase, the help button and the Tab walk checked" % len(nodes))
sys.exit(1 if failures else 0)
