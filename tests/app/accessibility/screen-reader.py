# Drives the running window the way a screen reader does, through the accessibility bus:
# chooses "Last year" from the Range menu and presses the 100 % zoom button.
import datetime
import sys
import time

import pyatspi

failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for _ in range(60):
        for i in range(desktop.childCount):
            child = desktop.getChildAtIndex(i)
            if child and (child.name or "").lower() == "spendrake":
                return child
        time.sleep(0.5)
    return None


def find(node, wanted, depth=0):
    if node is None or depth > 12:
        return None
    try:
        if wanted(node):
            return node
        for i in range(node.childCount):
            hit = find(node.getChildAtIndex(i), wanted, depth + 1)
            if hit:
                return hit
    except Exception:
        return None
    return None


def named(root, name, role=None):
    return find(root, lambda n: n.name == name and (role is None or n.getRoleName() == role))


def text_of(node):
    return node.queryText().getText(0, -1)


def act(node):
    node.queryAction().doAction(0)
    time.sleep(1.5)


app = application()
if app is None:
    print("FAIL the window never reached the accessibility bus")
    sys.exit(1)

range_button = named(app, "Range")
check(range_button is not None, "Range is on the bus")
act(range_button)
last_year = named(range_button, "Last year", "menu item")
check(last_year is not None, "the open Range menu offers Last year")
check(last_year is not None and last_year.getState().contains(pyatspi.STATE_SHOWING), "Last year shows")
if last_year is not None:
    act(last_year)
year = datetime.date.today().year - 1
check(text_of(named(app, "From", "text")) == f"1/1/{year}", "From is the first day of last year")
check(text_of(named(app, "To", "text")) == f"12/31/{year}", "To is the last day of last year")

act(named(app, "100 %"))
down = [name for name in ("Whole Page", "Page Width", "100 %")
        if named(app, name).getState().contains(pyatspi.STATE_CHECKED)]
check(down == ["100 %"], "100 % is the one zoom button down")
percentage = find(app, lambda n: n.getRoleName() == "text" and text_of(n).strip().endswith("%"))
check(percentage is not None and text_of(percentage).replace(" ", "") == "100%", "the zoom box says 100 %")

print(f"{7 - len(failures)} passed, {len(failures)} failed")
sys.exit(1 if failures else 0)
