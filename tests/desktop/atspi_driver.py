"""Drives the program's dialogs through the accessibility bus, as a screen reader or a voice
control would: finds controls by role and accessible name and acts on them with the actions
and interfaces they offer."""

import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402
import gi.repository.GLib  # noqa: E402
import pyatspi  # noqa: E402

TIMEOUT_S = 30


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def wait_for(what, probe, timeout_s=TIMEOUT_S):
    """Polls probe() until it returns something true; fails after timeout_s."""
    deadline = time.monotonic() + timeout_s
    problem = ""
    while True:
        try:
            found = probe()
        except gi.repository.GLib.Error as error:  # a node can vanish while it is asked
            found, problem = None, f" ({error})"
        if found:
            return found
        if time.monotonic() > deadline:
            fail(f"waited {timeout_s} s for {what}{problem}")
        time.sleep(0.2)


def application(name):
    """The running application; its windows are read anew at every question, since windows
    opened later are not announced to a client that does not listen for events."""
    def probe():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                app.set_cache_mask(Atspi.Cache.NONE)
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
    return pyatspi.findDescendant(root, matches, breadth_first=True)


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


def set_value(node, value):
    node.queryValue().currentValue = value
    wait_for(f'"{node.name}" at {value}', lambda: node.queryValue().currentValue == value)


def labelled(root, label):
    """The control that the label with this text names (its label-for relation), as a screen
    reader finds the control of a label."""
    def probe():
        shown = find(root, "label", label)
        if shown is None:
            return None
        for relation in shown.getRelationSet():
            if relation.getRelationType() == pyatspi.RELATION_LABEL_FOR:
                return relation.getTarget(0)
        return None
    return wait_for(f'the control labelled "{label}"', probe)


def centre(node):
    """The node's centre on the screen, for a pointer click where an action would wait for a
    modal window that the click opens."""
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return extents.x + extents.width // 2, extents.y + extents.height // 2
