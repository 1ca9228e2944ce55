"""Drives the program's dialogs through the accessibility bus, as a screen reader or a voice
control would: finds controls by role and accessible name and acts on them with the actions
and interfaces they offer."""

import sys
import time

import pyatspi

TIMEOUT_S = 30


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def wait_for(what, probe, timeout_s=TIMEOUT_S):
    """Polls probe() until it returns something true; fails after timeout_s."""
    deadline = time.monotonic() + timeout_s
    while True:
        try:
            found = probe()
        except Exception:  # a node can vanish between finding and asking it
            found = None
        if found:
            return found
        if time.monotonic() > deadline:
            fail(f"waited {timeout_s} s for {what}")
        time.sleep(0.2)


def application(name):
    def probe():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                return app
        return None
    return wait_for(f"the application {name}", probe)


def find(root, role, name=None, showing=True):
    """The first node below root with the role (an ATSPI role name such as "push button") and,
    when given, the accessible name; only nodes on screen unless showing is False."""
    def matches(node):
        if node is None or node.getRoleName() != role:
            return False
        if name is not None and node.name != name:
            return False
        return not showing or node.getState().contains(pyatspi.STATE_SHOWING)
    return pyatspi.findDescendant(root, matches, breadthFirst=True)


def wait_find(root, role, name=None):
    return wait_for(f'the {role} "{name}"', lambda: find(root, role, name))


def act(node, *action_names):
    """Runs the first of the named actions the node offers."""
    action = node.queryAction()
    offered = [action.getName(i) for i in range(action.nActions)]
    for wanted in action_names:
        if wanted in offered:
            action.doAction(offered.index(wanted))
            return
    fail(f'"{node.name}" offers {offered}, none of {list(action_names)}')


def press(node):
    act(node, "Press", "press", "click")


def is_checked(node):
    return node.getState().contains(pyatspi.STATE_CHECKED)


def set_checked(node, checked):
    if is_checked(node) != checked:
        act(node, "Toggle", "toggle", "Press", "press", "click")
    wait_for(f'"{node.name}" {"ticked" if checked else "unticked"}',
             lambda: is_checked(node) == checked)


def set_value(node, value):
    node.queryValue().currentValue = value
    wait_for(f'"{node.name}" at {value}', lambda: node.queryValue().currentValue == value)


def set_text(node, text):
    node.queryEditableText().setTextContents(text)


def choose_in_combo(combo, entry):
    """Selects the entry of a combo box by its text, through the selection of its list."""
    lists = [child for child in combo if child is not None and child.getRoleName() == "list"]
    if not lists:
        fail(f'the combo box "{combo.name}" has no list')
    items = [item.name for item in lists[0]]
    if entry not in items:
        fail(f'"{entry}" is not among {items}')
    lists[0].querySelection().selectChild(items.index(entry))
    wait_for(f'"{entry}" chosen in "{combo.name}"', lambda: combo.name == entry or
             any(item.name == entry and item.getState().contains(pyatspi.STATE_SELECTED)
                 for item in lists[0]))
