"""What the accessibility tree (AT-SPI, as a screen reader sees it) shows of one program: its
controls with their roles, names and places on the screen."""
import warnings

import pyatspi


def quiet():
    """The bindings call a deprecated getter of their own on every extents query; the test runner
    sets its own warning filters, so this one is added once the tests run."""
    warnings.filterwarnings("ignore", message=".* is deprecated", category=DeprecationWarning)


class Control:
    """One control: role, name, box (x, y, width, height on the screen) and the box of the
    top-level window that holds it."""

    def __init__(self, node, role, name, box, window):
        self.node, self.role, self.name, self.box, self.window = node, role, name, box, window

    def inside_window(self):
        if not self.box or not self.window or self.box[2] <= 0 or self.box[3] <= 0:
            return False
        x, y, width, height = self.box
        wx, wy, wwidth, wheight = self.window
        return wx <= x and wy <= y and x + width <= wx + wwidth and y + height <= wy + wheight

    @property
    def centre(self):
        x, y, width, height = self.box
        return x + width // 2, y + height // 2

    def __repr__(self):
        return "%s %r at %s" % (self.role, self.name, self.box)


def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.name == name:
            return app
    return None


def showing(app):
    """Every control of `app` that is on the screen, in tree order."""
    found = []

    def walk(node, window):
        try:
            if not node.getState().contains(pyatspi.STATE_SHOWING):
                return
            box = None
            if "Component" in node.get_interfaces():
                extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                box = (extents.x, extents.y, extents.width, extents.height)
            window = window or box
            found.append(Control(node, node.getRoleName(), node.name or "", box, window))
            for index in range(node.childCount):
                walk(node.getChildAtIndex(index), window)
        except Exception:  # the control went away while we looked
            return

    for index in range(app.childCount):
        walk(app.getChildAtIndex(index), None)
    return found


def find(controls, role=None, name=None, starts=None):
    return [c for c in controls if (role is None or c.role == role) and
            (name is None or c.name == name) and (starts is None or c.name.startswith(starts))]


def field_beside(controls, label):
    """The edit on the same row as, and right of, the text `label` (a form's label and its field)."""
    labels = find(controls, name=label)
    if not labels:
        return None
    lx, ly, lw, lh = labels[0].box
    edits = [c for c in controls if c.role in ("text", "password text") and c.box and
             c.box[0] >= lx + lw - 2 and abs((c.box[1] + c.box[3] / 2) - (ly + lh / 2)) < 12]
    return min(edits, key=lambda c: c.box[0]) if edits else None
