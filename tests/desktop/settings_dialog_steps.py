#!/usr/bin/python3
"""What a user does in the settings dialog, through the accessibility bus: the week view, the
opacities with Min moved above Max, an orange for today, the calendar "Privat" ticked, and
the dialog closed with its button. Clicks that open a modal window go through the pointer
(xdotool), since an accessibility action waits for its handler to return."""

import subprocess

import atspi_driver as ui


def click(node):
    x, y = ui.centre(node)
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "sleep", "0.2", "click", "1"],
                   check=True)


app = ui.application("planwarte")
dialog = ui.wait_find(app, "dialog", "Einstellungen")
print("ok: the dialog is open and reachable through the accessibility bus")

# A combo box's entry is chosen as by hand: the list opened by a click, the entry's first
# letter typed, Return.
view = ui.labelled(dialog, "Ansicht:")
days = ui.labelled(dialog, "Tage:")


def choose(combo, letter):
    click(combo)
    subprocess.run(["xdotool", "sleep", "0.5", "key", letter, "sleep", "0.2", "key", "Return"],
                   check=True)


choose(view, "x")
ui.wait_for("\"x Tage-Ansicht\" chosen", lambda: view.name == "x Tage-Ansicht")
ui.wait_for("\"Tage:\" enabled for the x-days view",
            lambda: days.getState().contains(ui.pyatspi.STATE_ENABLED))
choose(view, "W")
ui.wait_for("\"Wochenansicht\" chosen", lambda: view.name == "Wochenansicht")
ui.wait_for("\"Tage:\" disabled for the week view",
            lambda: not days.getState().contains(ui.pyatspi.STATE_ENABLED))
maximum = ui.wait_find(dialog, "slider", "Max:")
minimum = ui.wait_find(dialog, "slider", "Min:")
ui.set_value(maximum, 245)
ui.set_value(minimum, 250)
ui.wait_for("Max moved along with Min", lambda: maximum.queryValue().currentValue == 250)
print("ok: the x-days view enabled \"Tage:\", the week view chosen; Min moved above Max took "
      "Max along")

click(ui.wait_find(dialog, "push button", "Farbe des heutigen Tages:"))


def other_dialog():
    """The dialog on screen besides the settings dialog, if any."""
    return next((node for node in app if node is not None and node.getRoleName() == "dialog"
                 and node.name != "Einstellungen"
                 and node.getState().contains(ui.pyatspi.STATE_SHOWING)), None)


picker = ui.wait_for("the colour dialog", other_dialog)
click(ui.labelled(picker, "HTML:"))
subprocess.run(["xdotool", "key", "ctrl+a", "type", "#ff8000"], check=True)
subprocess.run(["xdotool", "key", "Tab"], check=True)
ui.press(ui.wait_find(picker, "push button", "OK"))
ui.wait_for("the colour dialog closed", lambda: other_dialog() is None)
print("ok: an orange picked for today")

ui.press(ui.wait_find(dialog, "page tab", "Outlook"))
calendars = ui.wait_find(dialog, "list", "Kalender")
privat = ui.wait_for("the calendar Privat in the list", lambda: next(
    (item for item in calendars if item is not None and item.name.endswith("=> Privat")), None))
# A list entry's accessible action selects it; its tick box takes a click, as a user gives it.
extents = privat.queryComponent().getExtents(ui.pyatspi.DESKTOP_COORDS)
subprocess.run(["xdotool", "mousemove", str(extents.x + 10),
                str(extents.y + extents.height // 2), "sleep", "0.2", "click", "1"], check=True)
ui.wait_for("the calendar Privat ticked", lambda: ui.is_checked(privat))
print("ok: the calendar Privat ticked")

click(ui.wait_find(dialog, "push button", "Speichern und beenden"))
ui.wait_for("the dialog closed", lambda: not ui.find(app, "dialog", "Einstellungen"))
print("ok: the dialog closed with its button")
