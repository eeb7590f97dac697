"""A virtual X server of the test's own (Xvfb, at first without a window manager) and what a person
does and sees on it: pointer and keyboard through the XTest extension, the window tree, the
screen's pixels and screenshots written as PNG files; later a window manager and a system tray of
Debian's, and the windows they manage."""
import os
import struct
import subprocess
import time
import zlib

from Xlib import X, XK, Xatom, display as xdisplay
from Xlib.ext import xtest

WIDTH, HEIGHT = 1280, 1024


class VirtualScreen:
    """Xvfb on a display number of its choosing; stopped by close()."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % (WIDTH, HEIGHT),
             "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as numbers:
            number = numbers.readline().strip()
        if not number:
            self.process.kill()
            raise RuntimeError("Xvfb did not start")
        self.name = ":" + number
        self.x = xdisplay.Display(self.name)
        self.root = self.x.screen().root

    def close(self):
        self.x.close()
        self.process.terminate()
        self.process.wait(timeout=10)

    # ---- input ----

    def move(self, x, y):
        xtest.fake_input(self.x, X.MotionNotify, x=int(x), y=int(y))
        self.x.sync()

    def click(self, x, y, button=1):
        self.move(x, y)
        time.sleep(0.05)
        xtest.fake_input(self.x, X.ButtonPress, button)
        self.x.sync()
        time.sleep(0.03)
        xtest.fake_input(self.x, X.ButtonRelease, button)
        self.x.sync()

    def double_click(self, x, y):
        """Two clicks well within the double-click interval, as a quick hand makes them."""
        self.click(x, y)
        self.click(x, y)

    def _keycode(self, keysym):
        keycode = self.x.keysym_to_keycode(keysym)
        if keycode == 0:
            raise ValueError("no key gives keysym %#x" % keysym)
        shifted = self.x.keycode_to_keysym(keycode, 0) != keysym
        return keycode, shifted

    def press(self, name):
        """One key by its X name ("Return", "Escape", "Tab", "a")."""
        keycode, shifted = self._keycode(XK.string_to_keysym(name))
        self._stroke(keycode, shifted)

    def hold(self, name, seconds):
        """Holds one key down for `seconds`, long enough for the server to repeat it, then lets it
        go."""
        keycode, _ = self._keycode(XK.string_to_keysym(name))
        xtest.fake_input(self.x, X.KeyPress, keycode)
        self.x.sync()
        time.sleep(seconds)
        xtest.fake_input(self.x, X.KeyRelease, keycode)
        self.x.sync()

    def type(self, text):
        for char in text:
            keycode, shifted = self._keycode(ord(char))  # printable ASCII keysyms are the codes
            self._stroke(keycode, shifted)

    def _stroke(self, keycode, shifted):
        shift = self.x.keysym_to_keycode(XK.XK_Shift_L)
        if shifted:
            xtest.fake_input(self.x, X.KeyPress, shift)
        xtest.fake_input(self.x, X.KeyPress, keycode)
        xtest.fake_input(self.x, X.KeyRelease, keycode)
        if shifted:
            xtest.fake_input(self.x, X.KeyRelease, shift)
        self.x.sync()
        time.sleep(0.01)

    # ---- window tree ----

    def _mapped(self, title):
        """The mapped top-level windows titled `title`, each with its (x, y, width, height)."""
        found = []
        for window in self.root.query_tree().children:
            try:
                if window.get_attributes().map_state != X.IsViewable:
                    continue
                name = window.get_wm_name()
                if name != title:
                    continue
                geometry = window.get_geometry()
                found.append((window, (geometry.x, geometry.y, geometry.width, geometry.height)))
            except Exception:  # the window went away while we looked
                continue
        return found

    def top_windows(self, title):
        """(x, y, width, height) of every mapped top-level window titled `title`."""
        return [box for _, box in self._mapped(title)]

    def configure(self, title, x, y, width, height):
        """Moves and sizes the mapped top-level window titled `title`, as a person does by
        dragging its edges; with no window manager the X server applies it at once."""
        window, _ = self._mapped(title)[0]
        window.configure(x=int(x), y=int(y), width=int(width), height=int(height))
        self.x.sync()

    def has_focus(self, title):
        """Whether the keyboard focus is in a mapped top-level window titled `title`."""
        try:
            window = self.x.get_input_focus().focus
            while hasattr(window, "query_tree") and window != self.root:
                if window.get_wm_name() == title:
                    return window.get_attributes().map_state == X.IsViewable
                window = window.query_tree().parent
        except Exception:  # the window went away while we looked
            pass
        return False

    def keys_reach(self, title):
        """Whether a key pressed now reaches a mapped top-level window titled `title`: the focus is
        in it, or the focus is the root window (or follows the pointer) and the pointer is over it.
        Without a window manager the X server hands the focus to the root window when the window
        that held it goes away, and nothing gives it back."""
        if self.has_focus(title):
            return True
        try:
            focus = self.x.get_input_focus().focus
            if focus != X.PointerRoot and focus != self.root:
                return False
            under = self.root.query_pointer().child
            return hasattr(under, "get_wm_name") and under.get_wm_name() == title and \
                under.get_attributes().map_state == X.IsViewable
        except Exception:  # the window went away while we looked
            return False

    # ---- under a window manager ----

    def start_desktop(self, environment):
        """Starts a window manager (openbox) and an XEmbed system tray along the bottom edge
        (trayer, which keeps the work area clear of itself) and waits until both run; they end with
        the screen."""
        self.desktop = [
            subprocess.Popen(["openbox", "--sm-disable"], env=environment,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL),
            subprocess.Popen(["trayer", "--edge", "bottom", "--align", "right", "--widthtype", "pixel",
                              "--width", "100", "--height", "24", "--SetDockType", "true",
                              "--SetPartialStrut", "true"],
                             env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)]
        tray = self.x.intern_atom("_NET_SYSTEM_TRAY_S0")
        until(lambda: self.x.get_selection_owner(tray) != X.NONE, 30, "the system tray did not start")
        until(lambda: self.work_area()[3] < HEIGHT, 30, "the tray keeps no room of its own on the screen")

    def stop_desktop(self):
        for process in getattr(self, "desktop", []):
            process.terminate()
            process.wait(timeout=10)

    def work_area(self):
        """(x, y, width, height) of the screen less the panels, as the window manager tells it."""
        area = self.root.get_full_property(self.x.intern_atom("_NET_WORKAREA"), Xatom.CARDINAL)
        return tuple(area.value[:4]) if area else (0, 0, WIDTH, HEIGHT)

    def managed_windows(self, title):
        """Every window titled `title` that the window manager keeps on the screen: its id, its
        client area's (x, y, width, height) on the screen and its _NET_WM_STATE names."""
        found = []
        clients = self.root.get_full_property(self.x.intern_atom("_NET_CLIENT_LIST"), Xatom.WINDOW)
        state = self.x.intern_atom("_NET_WM_STATE")
        for wid in clients.value if clients else []:
            window = self.x.create_resource_object("window", wid)
            try:
                if window.get_wm_name() != title or window.get_attributes().map_state != X.IsViewable:
                    continue
                geometry = window.get_geometry()
                origin = window.translate_coords(self.root, 0, 0)
                states = window.get_full_property(state, Xatom.ATOM)
                found.append((wid, (-origin.x, -origin.y, geometry.width, geometry.height),
                              [self.x.get_atom_name(a) for a in (states.value if states else [])]))
            except Exception:  # the window went away while we looked
                continue
        return found

    def is_shown(self, wid):
        """Whether the window with this id is mapped and managed."""
        clients = self.root.get_full_property(self.x.intern_atom("_NET_CLIENT_LIST"), Xatom.WINDOW)
        if clients is None or wid not in clients.value:
            return False
        try:
            return self.x.create_resource_object("window", wid).get_attributes().map_state == X.IsViewable
        except Exception:
            return False

    def tray_icons_of(self, wid):
        """(x, y, width, height) of every icon that the program owning window `wid` shows in the
        system tray: the windows of the same X client in the tray's strip below the work area."""
        mask = self.x.display.info.resource_id_mask
        found = []

        def walk(window):
            for child in window.query_tree().children:
                try:
                    if child.get_attributes().map_state != X.IsViewable:
                        continue
                    if child.id & ~mask == wid & ~mask:
                        geometry = child.get_geometry()
                        origin = child.translate_coords(self.root, 0, 0)
                        found.append((-origin.x, -origin.y, geometry.width, geometry.height))
                    else:
                        walk(child)
                except Exception:  # the window went away while we looked
                    continue
        for top in self.root.query_tree().children:
            walk(top)
        x, y, width, height = self.work_area()
        return [icon for icon in found if icon[1] >= y + height]

    # ---- pixels ----

    def pixels(self, x, y, width, height):
        """The area's pixels as rows of (r, g, b) tuples."""
        image = self.root.get_image(int(x), int(y), int(width), int(height), X.ZPixmap, 0xFFFFFFFF)
        data = image.data
        rows = []
        for row in range(int(height)):
            line = data[row * int(width) * 4:(row + 1) * int(width) * 4]
            rows.append([(line[i + 2], line[i + 1], line[i]) for i in range(0, len(line), 4)])
        return rows

    def screenshot(self, path):
        rows = self.pixels(0, 0, WIDTH, HEIGHT)
        raw = b"".join(b"\0" + bytes(value for pixel in row for value in pixel) for row in rows)

        def chunk(kind, body):
            return (struct.pack(">I", len(body)) + kind + body +
                    struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n")
            out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0)))
            out.write(chunk(b"IDAT", zlib.compress(raw, 6)))
            out.write(chunk(b"IEND", b""))
        return path


def until(condition, timeout, what):
    """condition()'s first true value within `timeout` seconds; AssertionError(what) otherwise."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(what)
        time.sleep(0.1)
