"""The real main program on a virtual X server, used the way a person uses it: only X input events
(XTest) go in; what comes out is read from the X window tree, the screen's pixels, the
accessibility tree, the plug-in's connection and the service's database. The steps run in order,
each on what the ones before it left; a failing step saves a screenshot and the later steps are
skipped.

Environment: VINDARA_MAIN_BINARY, VINDARA_SERVICE_BINARY, VINDARA_SERVICE_WSDL,
VINDARA_TEST_BROWSER and VINDARA_PLUGIN_LIBRARY (the test browser host and the plug-in it loads),
and VINDARA_DESKTOP_SHOTS (the folder for the screenshots of failed steps). Run it inside a session
bus of its own (dbus-run-session): the accessibility bus is started on it.
"""
import fcntl
import functools
import http.server
import os
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import accessible  # noqa: E402
import service as service_module  # noqa: E402
import wire  # noqa: E402
import xsession  # noqa: E402
from xsession import until  # noqa: E402

USER, PASSWORD = "ann", "s3cret-pw"
KEYWORD = "lantern"
SEEDED = ["Brass Lantern", "Storm Lantern", "Paper Lantern"]
QUESTION = ("vindara not able to autocapture\nWould you like to manually capture information from "
            "this page using the vindara sidebar?")
PLAIN_PAGE = "http://plain.example/item/7.html"
DO_NOT_SHOW = "Do not show this message again."
SHOP_PAGE = "http://shop.example/lamp/1.html"
SHOP_HTML = ("<html><body><div><h1>Storm Lantern Extra Bright</h1>"
             "<p>Weatherproof camping light with hook</p><span>$24.99</span></div></body></html>")
SHOP_TEMPLATE = ("<Data>\r\n<ProductName>\r\n/*body[1]/*div[1]/*h1[1]</ProductName>\r\n"
                 "<ProductDescription0>\r\n/*body[1]/*div[1]/*p[1]</ProductDescription0>\r\n"
                 "<Price>\r\n/*body[1]/*div[1]/*span[1]</Price>\r\n</Data>\r\n")


INSTANCE_LOCK = "/tmp/vindara-{8e27d4c1-5b90-4f36-a7e2-3c91d5b06f28}.lock"


def wait_for_no_other_instance(seconds):
    """Waits while another main program holds the one-per-machine lock (a second one would end at
    once); ctest's resource lock keeps the suite's own programs apart, this one others."""
    deadline = time.monotonic() + seconds
    while os.path.exists(INSTANCE_LOCK):
        with open(INSTANCE_LOCK) as lock:
            try:
                fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
                return
            except BlockingIOError:
                if time.monotonic() > deadline:
                    return
        time.sleep(0.5)


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


# The window manager's states that change where and how large a window shows. Others come and go
# as the window manager sees fit (it marks a window that asked for the focus it would not give
# with _NET_WM_STATE_DEMANDS_ATTENTION).
PLACEMENT_STATES = {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ",
                    "_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_SHADED"}


def placement_states(window):
    """The placement states of a window as VirtualScreen.managed_windows gives it."""
    return [state for state in window[2] if state in PLACEMENT_STATES]


def step(method):
    """Runs one step; on failure saves a screenshot, names it in the failure and skips the rest."""
    @functools.wraps(method)
    def run(self):
        cls = type(self)
        if cls.failed_step:
            self.skipTest("step %s failed before" % cls.failed_step)
        began = time.monotonic()
        try:
            method(self)
            print("(%.1f s) " % (time.monotonic() - began), end="", file=sys.stderr, flush=True)
        except Exception as error:
            cls.failed_step = method.__name__
            shot = os.path.join(cls.shots, method.__name__ + ".png")
            try:
                cls.screen.screenshot(shot)
            except Exception as shot_error:  # keep the step's own failure
                shot = "none (%s)" % shot_error
            raise AssertionError("%s\n  screenshot: %s\n  program output (last lines):\n%s" % (
                error, shot, cls.program_output())) from error
    return run


class PersonUsingVindara(unittest.TestCase):
    failed_step = None
    connection = None  # the plug-in's connection, opened by the first step that needs it

    @classmethod
    def setUpClass(cls):
        cls.started = time.monotonic()
        cls.shots = os.environ.get("VINDARA_DESKTOP_SHOTS", tempfile.gettempdir())
        # Class clean-ups run in reverse order, also when the set-up fails half-way.
        folder = tempfile.TemporaryDirectory(prefix="vindara-desktop-")
        cls.addClassCleanup(folder.cleanup)
        root = folder.name
        cls.screen = xsession.VirtualScreen()
        cls.addClassCleanup(cls.screen.close)
        cls.service = service_module.Service(os.environ["VINDARA_SERVICE_BINARY"],
                                             os.environ["VINDARA_SERVICE_WSDL"], root)
        cls.addClassCleanup(cls.service.stop)
        seller = cls.seller = cls.service.seller("shopkeeper", "pw")
        for name in SEEDED:
            cls.service.add_product(seller, name, name + " for the garden", "$12.00",
                                    "http://shop.example/" + name.replace(" ", "-"))
        cls.service.add_template(seller, "shop.example/lamp/0.html", SHOP_TEMPLATE)

        cls.port = free_port()
        home = cls.home = os.path.join(root, "install")
        os.makedirs(home)
        with open(os.path.join(home, "detector_keywords.ini"), "w") as keywords:
            keywords.write("[detector_port]\nport=%d\n[keys]\nmatch=0\nnumber=0\n" % cls.port)
        runtime = os.path.join(root, "runtime")
        os.makedirs(runtime, mode=0o700)
        environment = {k: v for k, v in os.environ.items()
                       if k not in ("WAYLAND_DISPLAY", "SESSION_MANAGER") and not k.startswith("XDG_")}
        environment.update({
            "DISPLAY": cls.screen.name, "QT_QPA_PLATFORM": "xcb",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "HOME": root, "VINDARA_HOME": home,
            "XDG_DATA_HOME": os.path.join(root, "data"), "XDG_CONFIG_HOME": os.path.join(root, "config"),
            "XDG_CACHE_HOME": os.path.join(root, "cache"), "XDG_RUNTIME_DIR": runtime,
            "VDRA_SERVICE_ENDPOINT": cls.service.endpoint,
            "VDRA_UPDATE_BASE_URL": "http://127.0.0.1:9/updates", "no_proxy": "*"})
        cls.environment = environment
        # The accessibility bus runs before the program starts, so the program publishes its tree.
        accessible.quiet()
        accessible.application("vindara")
        cls.output = open(os.path.join(root, "vindara.txt"), "w+")
        cls.addClassCleanup(cls.output.close)
        cls.start_program()
        cls.addClassCleanup(cls.stop_program)

    @classmethod
    def start_program(cls):
        """Starts the main program in the test's home, once no other one runs."""
        waited = time.monotonic()
        wait_for_no_other_instance(60)
        if time.monotonic() - waited > 1:
            print("waited %.1f s for another vindara to end" % (time.monotonic() - waited), file=sys.stderr)
        cls.program = subprocess.Popen([os.environ["VINDARA_MAIN_BINARY"]], env=cls.environment,
                                       cwd=os.path.dirname(cls.home), stdout=cls.output,
                                       stderr=subprocess.STDOUT)

    @classmethod
    def stop_program(cls):
        if cls.connection is not None:
            cls.connection.close()
        if cls.program.poll() is None:
            cls.program.send_signal(signal.SIGTERM)
            try:
                cls.program.wait(timeout=20)
            except subprocess.TimeoutExpired:
                cls.program.kill()
                cls.program.wait()

    @classmethod
    def tearDownClass(cls):
        print("\ndesktop steps took %.1f s" % (time.monotonic() - cls.started), file=sys.stderr)

    @classmethod
    def program_output(cls):
        cls.output.flush()
        cls.output.seek(0)
        return "".join(cls.output.readlines()[-15:])

    # ---- what a person sees ----

    def controls(self):
        app = accessible.application("vindara")
        return accessible.showing(app) if app is not None else []

    def control(self, role=None, name=None, starts=None, timeout=10):
        return until(lambda: next(iter(accessible.find(self.controls(), role, name, starts)), None),
                     timeout, "no %s %r on the screen" % (role or "control", name or starts))

    def assert_running(self):
        if self.program.poll() is not None:
            raise AssertionError("the program ended with status %d (a second instance ends at once: "
                                 "is another vindara running?)" % self.program.returncode)

    def main_window(self, size, timeout=15):
        def shown():
            self.assert_running()
            return next((w for w in self.screen.top_windows("vindara") if w[2:] == size), None)
        return until(shown, timeout, "the window \"vindara\" is not on the screen at %d x %d (windows: %s)" % (
                         size + (self.screen.top_windows("vindara"),)))

    def settled(self, role, name):
        """The control once it stays in one place (popups slide in)."""
        previous = [None]

        def still():
            found = accessible.find(self.controls(), role, name)
            box = found[0].box if found else None
            done = box is not None and box == previous[0]
            previous[0] = box
            return found[0] if done else None
        return until(lambda: (time.sleep(0.15), still())[1], 10, "no settled %s %r" % (role, name))

    # ---- what a person does ----

    def click(self, control):
        self.screen.click(*control.centre)

    def fill(self, label, text):
        field = until(lambda: accessible.field_beside(self.controls(), label), 10,
                      "no field beside the label %r" % label)
        self.click(field)
        time.sleep(0.1)
        self.screen.type(text)

    def answer_message(self, starts):
        self.control(starts=starts)
        self.click(self.control("push button", "OK"))
        until(lambda: not accessible.find(self.controls(), starts=starts), 10,
              "the message %r did not close" % starts)

    # ---- the steps ----

    @step
    def test_1_registration(self):
        self.main_window((520, 420), timeout=30)
        for label, text in [("First Name:", "Ann"), ("Last Name:", "Lee"), ("* User Name:", USER),
                            ("* Password:", PASSWORD), ("* Confirm Password:", PASSWORD),
                            ("* E-mail:", "ann@mail.example"), ("* Zip Code:", "12345")]:
            self.fill(label, text)
        self.click(self.control("push button", "Register"))
        self.answer_message("Registration successful.")
        self.assertEqual(self.service.customer(USER), ("Ann", "Lee", "12345", "ann@mail.example"))

    @step
    def test_1a_escape_from_registration(self):
        """"SignUp" in the login view shows the registration view; Escape there goes back to the login
        view, as its "Cancel" does."""
        self.main_window((330, 240))
        self.click(self.control("push button", "SignUp"))
        self.main_window((520, 420))
        self.click(until(lambda: accessible.field_beside(self.controls(), "* Zip Code:"), 10,
                         "the registration view shows no zip code field"))
        until(lambda: self.screen.keys_reach("vindara"), 10, "the registration view never took the keyboard")
        self.screen.press("Escape")
        self.main_window((330, 240))
        self.control("push button", "Login")

    @step
    def test_2_login(self):
        self.main_window((330, 240))
        self.fill("User Name:", USER)
        self.fill("Password:", PASSWORD)
        self.click(self.control("push button", "Login"))
        self.main_window((812, 658))
        self.assertEqual(self.service.sessions_of(USER), 1)
        self.assert_user_in_status_bar()

    @step
    def test_3_search(self):
        self.main_window((812, 658))
        result_list = self.result_list()
        before = self.screen.pixels(*result_list.box)
        tabs = self.tabs()
        self.assertEqual(len(tabs), 1, "the strip of a view without results shows %d tabs" % len(tabs))
        self.assertFalse(tabs[0]["close box"], "the blank tab shows a close box")
        self.search_for(KEYWORD)
        self.status_line("Total number of results: %d" % len(SEEDED))
        self.assertEqual(self.tab_texts(), [KEYWORD])
        tabs = until(lambda: [tab for tab in self.tabs() if tab["close box"]], 10,
                     "the result tab shows no close box (tabs: %s)" % self.tabs())
        self.assertEqual(len(tabs), 1)

        # The list shows tiles side by side at first: each result is a band of drawn columns, with
        # untouched columns between the bands.
        def drawn_columns():
            after = self.screen.pixels(*result_list.box)
            return [x for x in range(result_list.box[2])
                    if any(old[x] != new[x] for old, new in zip(before, after))]
        columns = until(lambda: len(drawn_columns()) > 100 and drawn_columns(), 10,
                        "the result list drew nothing for the %d results" % len(SEEDED))
        bands = sum(1 for i in range(1, len(columns)) if columns[i] - columns[i - 1] > 1) + 1
        self.assertEqual(bands, len(SEEDED), "the list drew %d tiles" % bands)

    @step
    def test_4_question_popup(self):
        plugin = self.plugin()
        plugin.page(1, PLAIN_PAGE, "<html><body><p>No shop here</p></body></html>")
        yes = self.settled("push button", "Yes")
        controls = self.controls()
        for role, name in [(None, QUESTION), (None, PLAIN_PAGE), ("push button", "Yes"),
                           ("push button", "No")]:
            found = accessible.find(controls, role, name)
            self.assertTrue(found and found[0].inside_window(),
                            "the question popup does not show %s %r inside itself" % (role or "text", name))
        # A double click on "Do not show this message again." toggles the box twice: what is
        # stored must follow the box, not its first toggle.
        box = self.control(name=DO_NOT_SHOW).box
        square = (box[0], box[1], box[3], box[3])  # the tick's square, at the box's left
        unticked = self.screen.pixels(*square)
        self.screen.double_click(box[0] + box[3] // 2, box[1] + box[3] // 2)
        # Toggled twice, box and file end as they began: give both toggles time to be handled.
        time.sleep(1)
        self.assertEqual(self.screen.pixels(*square), unticked, "a double click left the box ticked")
        self.assertEqual(self.setting("popup_config.ini", "/TEMPLATE_GENERATION_show"), "Yes",
                         "after a double click the box shows the question on but popup_config.ini does not")
        self.click(yes)
        self.assertEqual(plugin.reply(5), wire.reply_for(1), "\"Yes\" did not send the reply")

        plugin.page(2, PLAIN_PAGE, "<html><body><p>No shop here</p></body></html>")
        self.click(self.settled("push button", "No"))
        self.assertEqual(plugin.reply(2), b"", "\"No\" sent a reply")

    @step
    def test_5_publish_popup(self):
        plugin = self.plugin()
        plugin.page(3, SHOP_PAGE, SHOP_HTML)
        save = self.settled("push button", "Save")
        controls = self.controls()
        for name in ["Storm Lantern Extr....", "Weatherproof campi....", "$24.99", "Save", "Don't Save"]:
            found = accessible.find(controls, name=name)
            self.assertTrue(found and found[0].inside_window(),
                            "the publish popup does not show %r inside itself" % name)
        self.click(save)
        stored = until(lambda: self.service.products_of(USER), 10, "\"Save\" stored nothing")
        self.assertEqual(stored, [("Storm Lantern Extra Bright", "Weatherproof camping light with hook",
                                   "$24.99")])
        # A reply would have gone out before the product was stored.
        self.assertEqual(plugin.reply(0.3), b"", "\"Save\" sent a reply")

        plugin.page(4, SHOP_PAGE, SHOP_HTML)
        self.click(self.settled("push button", "Don't Save"))
        self.assertEqual(plugin.reply(2), b"", "\"Don't Save\" sent a reply")
        self.assertEqual(len(self.service.products_of(USER)), 1, "\"Don't Save\" stored the product")

    @step
    def test_5a_recapture(self):
        # "Re-capture" on a page that a stored template fits: the real plug-in in its test host
        # gets the reply and opens its bar for capture, and nothing is stored.
        site = self.serve_page(SHOP_HTML)
        self.service.add_template(self.seller, site + "/lamp/0.html", SHOP_TEMPLATE)
        # The host waits for the reply while the popup is shown; the bar then takes a drop only
        # in capture mode.
        host, record = self.start_plugin_host(
            "visit http://%s/lamp/2.html\nadvance 1500\nwait reply 60000\nexpect script set_buttons()\n"
            "drag h1 map_pn\n" % site)

        def shown():
            if host.poll() is not None:
                raise AssertionError("the plug-in's host ended before the popup showed:\n" + record())
            return accessible.find(self.controls(), "push button", "Re-capture")
        until(shown, 60, "the publish popup did not show \"Re-capture\"")
        self.click(self.settled("push button", "Re-capture"))
        try:
            host.wait(timeout=60)
        except subprocess.TimeoutExpired:
            raise AssertionError("the plug-in's host did not finish:\n" + record())
        self.assertEqual(host.returncode, 0, "the plug-in's host failed:\n" + record())
        self.assertEqual(len(self.service.products_of(USER)), 1, "\"Re-capture\" stored the product")

    def serve_page(self, html):
        """Serves `html` at every path of a loopback web site for the rest of the step; the
        site's host and port."""
        class Page(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                body = html.encode()
                self.send_response(200)
                self.send_header("Content-Type", "text/html; charset=utf-8")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

            def log_message(self, *arguments):
                pass
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Page)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        self.addCleanup(server.server_close)
        self.addCleanup(server.shutdown)
        return "127.0.0.1:%d" % server.server_address[1]

    def start_plugin_host(self, script):
        """The test browser host with the plug-in, running `script` against the main program;
        the process and a function that reads what it wrote."""
        folder = tempfile.TemporaryDirectory(prefix="vindara-host-")
        self.addCleanup(folder.cleanup)
        path = os.path.join(folder.name, "script.txt")
        with open(path, "w") as out:
            out.write(script)
        output = open(os.path.join(folder.name, "output.txt"), "w+")
        self.addCleanup(output.close)
        host = subprocess.Popen(
            [os.environ["VINDARA_TEST_BROWSER"], os.environ["VINDARA_PLUGIN_LIBRARY"], "--script", path,
             "--main-port", str(self.port)],
            env=self.environment, cwd=folder.name, stdout=output, stderr=subprocess.STDOUT)

        def stop():
            if host.poll() is None:
                host.kill()
                host.wait()
        self.addCleanup(stop)

        def record():
            output.flush()
            output.seek(0)
            return output.read()
        return host, record

    @step
    def test_6_search_from_plugin(self):
        self.plugin().search(KEYWORD)
        until(lambda: self.tab_texts() == [KEYWORD, KEYWORD], 10,
              "no second result tab (tabs: %s)" % self.tab_texts())

    @step
    def test_7_dialog_placement(self):
        self.menu("Tools", "Options")
        options = self.top_window("Options")
        screen = (0, 0, xsession.WIDTH, xsession.HEIGHT)  # no panels: the work area is the screen
        self.assertCentred(options, screen, "Options is not centred on the screen")
        self.escape(options, "Options")

        main = self.main_window((812, 658))
        self.click(self.control(name="Advanced Search"))
        advanced = self.top_window("Advanced Search")
        self.assertCentred(advanced, main, "Advanced Search is not centred on the main window")
        self.escape(advanced, "Advanced Search")

    # ---- the display-mode buttons, the rows view and the Options tabs ----

    OPTIONS_TAB = (110, 22)  # an Options tab's slot in pixels
    HEADER_HEIGHT = 19
    HEADER_SEPARATOR = (193, 190, 188)  # between the list header's sections
    ROW_SEPARATOR = (208, 196, 188)  # under each row

    @step
    def test_6a_rows_view(self):
        """In tiles mode the enabled button shows rows; a click on it shows rows in which short
        prices and names are drawn whole."""
        pictures = self.mode_pictures()
        self.assertEqual(sorted(pictures.values()), [("rows", True), ("tiles", False)],
                         "in tiles mode the buttons show %s" % sorted(pictures.values()))
        rows_button = next(button for button, picture in pictures.items() if picture == ("rows", True))
        self.click(rows_button)
        until(lambda: sorted(self.mode_pictures().values()) == [("rows", False), ("tiles", True)], 10,
              "the rows button did not switch to rows (buttons: %s)" % sorted(self.mode_pictures().values()))
        cells = until(self.row_cells, 10, "the result list shows no rows under a header")
        for name, price in cells:
            self.assertTrue(name and price, "a row shows no name or no price")
            for what, ink in (("name", name), ("price", price)):
                self.assertGreater(ink, 3, "a row's %s ends in dots, cut though it fits its column" % what)

    @step
    def test_6b_close_tabs(self):
        """The close box of a tab left of the current one closes that tab only: the current tab
        keeps its results and the opening in the line under it. The last tab closed leaves the
        blank tab, without a close box."""
        # Closing the current tab, twice, empties the strip.
        for _ in range(len(self.tab_texts())):
            count = len(self.tab_texts())
            self.click_close_box(next(tab for tab in self.tabs() if tab["current"]))
            until(lambda: len(self.tab_texts()) == count - 1, 10,
                  "a click on the current tab's close box did not close it (tabs: %s)" % self.tab_texts())
        tabs = until(lambda: len(self.tabs()) == 1 and self.tabs(), 10, "no blank tab is left")
        self.assertFalse(tabs[0]["close box"], "the blank tab left after the last close shows a close box")

        for keyword, count in [("lantern", 4), ("brass", 1), ("storm", 2)]:
            self.search_for(keyword)
            self.status_line("Total number of results: %d" % count)
        until(lambda: self.tab_texts() == ["lantern", "brass", "storm"], 10,
              "three searches gave the tabs %s" % self.tab_texts())
        result_list = self.result_list()
        shown = until(lambda: self.steady_pixels(result_list.box), 10, "the result list does not settle")
        tabs = self.tabs()
        self.assertEqual([tab["current"] for tab in tabs], [False, False, True])
        self.assert_line_open_under(tabs[2])

        self.click_close_box(tabs[0])
        until(lambda: self.tab_texts() == ["brass", "storm"], 10,
              "the first tab's close box left the tabs %s" % self.tab_texts())
        tabs = self.tabs()
        self.assertEqual([tab["current"] for tab in tabs], [False, True],
                         "the tab that was current is no longer the current one")
        self.status_line("Total number of results: 2")
        until(lambda: self.steady_pixels(result_list.box) == shown, 10, "the result list shows other results")
        self.assert_line_open_under(tabs[1])

    @step
    def test_6c_tabs_after_resizing(self):
        """Five tabs overflow the strip of the window at 812 pixels wide: the strip shows the
        current (last) tab at its right end. Widened to 1280 the strip shows all five from the
        first, also after it was narrowed and widened once more; a click on the first tab at the
        strip's left makes that tab current. The window ends at 812 x 658 where it began."""
        keywords = ["brass", "storm", "lantern", "paper", "garden"]
        for keyword in keywords[2:]:
            count = len(self.tab_texts())
            self.search_for(keyword)
            until(lambda: len(self.tab_texts()) == count + 1, 10, "no tab opened for %r" % keyword)
        until(lambda: self.tab_texts() == keywords, 10, "five searches gave the tabs %s" % self.tab_texts())
        x, y, _, height = self.main_window((812, 658))

        def narrow(tabs):
            return 1 < len(tabs) < len(keywords) and tabs[-1]["current"]

        def wide(tabs):
            return (len(tabs) == len(keywords) and tabs[-1]["current"] and
                    tabs[0]["left"] <= self.tab_strip().box[0] + 4)
        for width, left, shown, what in [
                (812, x, narrow, "the narrow window's strip does not end with the current tab"),
                (1280, 0, wide, "the widened window's strip does not show all tabs from the first"),
                (812, x, narrow, "the window narrowed again does not show the current tab at the strip's end"),
                (1280, 0, wide, "the window widened again does not show all tabs from the first")]:
            self.screen.configure("vindara", left, y, width, height)
            self.main_window((width, height))
            tabs = self.drawn_tabs(shown, what)

        self.screen.click(tabs[0]["left"] + 20, tabs[0]["y"] + 9)
        tabs = self.drawn_tabs(lambda tabs: len(tabs) == len(keywords) and tabs[0]["current"],
                               "a click on the first tab did not make it current")
        self.assert_line_open_under(tabs[0])

        self.screen.configure("vindara", x, y, 812, height)
        self.main_window((812, 658))
        self.drawn_tabs(lambda tabs: 1 < len(tabs) < len(keywords) and tabs[0]["current"],
                        "the narrowed window's strip does not start with the current first tab")

    @step
    def test_7a_options_tabs(self):
        """A click on "Startup/Proxy" shows its page and sets its tab apart from the others."""
        options, tabs = self.open_options_page(2)
        self.control(name="Direct connection to the internet")
        self.assertFalse(accessible.find(self.controls(), name="Display/Hide Popup Settings (check to hide)"),
                         "the first page still shows")
        # Each tab's face (its commonest colour inside its slot) and the line it stands on.
        faces, edges = [], []
        width, height = self.OPTIONS_TAB
        for x, y in tabs:
            pixels = self.screen.pixels(x, y, width, height)
            colours = [p for row in pixels[4:height - 3] for p in row[3:width - 3]]
            faces.append(max(set(colours), key=colours.count))
            edges.append(pixels[height - 1][width // 2])
        others = [faces[i] for i in (0, 1, 3)]
        self.assertTrue(faces[2] not in others and len(set(others)) == 1,
                        "the open tab is not set apart: tab faces %s" % faces)
        self.assertTrue(edges[2] == faces[2] and all(edges[i] != faces[i] for i in (0, 1, 3)),
                        "only the open tab should join its page: edges %s, faces %s" % (edges, faces))
        self.escape(options, "Options")

    PANEL = (201, 210, 217)  # the dialogs' background

    @step
    def test_7b_help_message(self):
        """"Test proxy connection" tells its result in "vindara help message": the information
        icon at the top-left of its text, the text to the right of it; Enter on its OK closes it."""
        self.open_options_page(2)
        self.click(self.control("push button", "Test proxy connection"))
        self.top_window("vindara help message")
        text = self.settled("filler", "WORKS!")
        self.assertTrue(text.inside_window(), "the message's text lies outside its box")
        x, y, width, height = text.box
        pixels = self.screen.pixels(x, y, width, height)
        # Drawn columns of the text area: the icon's from its left edge, then a clear gap, then
        # the text's.
        columns = [i for i in range(width) if any(row[i] != self.PANEL for row in pixels)]
        self.assertTrue(columns and columns[0] <= 2, "nothing is drawn at the text area's left edge")
        icon_right = next((a for a, b in zip(columns, columns[1:]) if b - a > 1), columns[-1])
        icon = [p for row in pixels for p in row[:icon_right + 1] if p != self.PANEL]
        self.assertTrue(16 <= icon_right < 64 and len(icon) > 200,
                        "no information icon at the top-left of the text area (drawn up to column %d)" % icon_right)
        text_left = next((i for i in columns if i > icon_right), None)
        self.assertIsNotNone(text_left, "no text right of the icon")
        self.assertGreaterEqual(text_left - icon_right, 10, "the text does not start clear of the icon")

        until(lambda: self.screen.has_focus("vindara help message"), 10, "the message never took the keyboard")
        self.screen.press("Return")
        until(lambda: not self.screen.top_windows("vindara help message"), 10, "Enter did not close the message")
        # Without a window manager nothing hands the keyboard back to Options: a click closes it.
        self.click(self.control("push button", "Cancel"))
        until(lambda: not self.screen.top_windows("Options"), 10, "Cancel did not close Options")

    @step
    def test_7c_login_with_enter(self):
        """After a log-out, the user name and password typed and Enter pressed log in."""
        self.log_out()
        field = until(lambda: accessible.field_beside(self.controls(), "User Name:"), 10, "no user name field")
        self.click(field)
        self.screen.press("End")
        for _ in range(len(USER) + 4):
            self.screen.press("BackSpace")
        self.screen.type(USER)
        self.fill("Password:", PASSWORD)
        self.screen.press("Return")
        self.main_window((812, 658))
        self.assertEqual(self.service.sessions_of(USER), 1)
        self.assert_user_in_status_bar()

    @step
    def test_7ca_auto_login_follows_the_box(self):
        """A log-in with "Auto Login" ticked keeps the password. After the log-out the box shows it
        ticked and answers clicks, Space and a held Space alike, one toggle each; gen_config.ini
        holds "TRUE" and the password exactly while the box shows ticked. The step ends logged in
        with the box ticked, so that a later start logs in by itself."""
        self.log_out()
        auto_login = self.control(name="Auto Login")
        x, y, _, height = auto_login.box
        square = (x, y, 16, height)  # the tick's square at the box's left, clear of the focus frame
        looks = {False: self.drawn_pixels(square)}  # the log-ins so far were without it
        self.assertFalse(self.auto_login_kept(), "\"Auto Login\" shows unticked but the password is kept")
        self.click(auto_login)
        until(lambda: self.drawn_pixels(square) != looks[False], 10, "a click did not tick \"Auto Login\"")
        looks[True] = self.drawn_pixels(square)
        self.log_in()
        self.assertTrue(self.auto_login_kept(), "a log-in with \"Auto Login\" ticked kept no password")

        self.log_out()
        self.assertEqual(self.control(name="Auto Login").box, auto_login.box)
        ticked = True
        self.assertEqual(self.drawn_pixels(square), looks[ticked], "after the log-out \"Auto Login\" is unticked")
        for what, act in [("click", lambda: self.click(auto_login)),
                          ("Space", lambda: self.screen.press("space")),
                          ("click", lambda: self.click(auto_login)),
                          ("held Space", lambda: self.screen.hold("space", 1.2)),
                          ("Space", lambda: self.screen.press("space")),
                          ("click", lambda: self.click(auto_login))]:
            act()
            ticked = not ticked
            state = "ticked" if ticked else "unticked"
            until(lambda: self.drawn_pixels(square) == looks[ticked], 10,
                  "after a %s \"Auto Login\" is not %s" % (what, state))
            self.assertEqual(self.auto_login_kept(), ticked,
                             "after a %s \"Auto Login\" shows %s but gen_config.ini holds AutoLastLogin %r" % (
                                 what, state, self.setting("gen_config.ini", "/AutoLastLogin")))
        self.log_in()
        self.assertTrue(self.auto_login_kept(), "the log-in with \"Auto Login\" ticked kept no password")
        self.assert_user_in_status_bar()

    def log_out(self, gone=None):
        """File -> Logout. On a bare X server the login view is then shown; under a window manager
        with a tray the window goes into the tray, and `gone` tells when it has left the screen."""
        self.menu("File", "Logout")
        if gone is None:
            self.main_window((330, 240))
        else:
            until(gone, 10, "the log-out left the window on the screen")
        until(lambda: self.service.sessions_of(USER) == 0, 10, "the log-out did not end the session")

    def log_in(self, shown_at=None):
        """Logs in from the login view, which shows the last user's name, with the password; the
        main window as `shown_at` (main_window by default) finds it."""
        self.fill("Password:", PASSWORD)
        self.click(self.control("push button", "Login"))
        window = (shown_at or self.main_window)((812, 658))
        self.assertEqual(self.service.sessions_of(USER), 1)
        return window

    def auto_login_kept(self):
        """Whether gen_config.ini keeps the automatic log-in: AutoLastLogin "TRUE" and a password."""
        return (self.setting("gen_config.ini", "/AutoLastLogin") == "TRUE" and
                bool(self.setting("gen_config.ini", "/LastLoginP")))

    def drawn_pixels(self, box):
        """The pixels of `box`, a part of a dialog or view, once they show the panel's colour and
        stay as they are."""
        def drawn():
            pixels = self.steady_pixels(box)
            return pixels if pixels and any(self.PANEL in row for row in pixels) else None
        return until(drawn, 10, "%s is not drawn or keeps changing" % (box,))

    def open_options_page(self, index):
        """Opens Options and clicks its tab `index`; the dialog's box and the tabs' slots (the
        top-left corner of each)."""
        self.menu("Tools", "Options")
        options = self.top_window("Options")
        strip = self.control(name="Popup Alerts\nAutocapture\nStartup/Proxy\nHelp Messages").box
        tabs = [(strip[0] + 2 + i * self.OPTIONS_TAB[0], strip[1] + 2) for i in range(4)]
        self.screen.click(tabs[index][0] + self.OPTIONS_TAB[0] // 2, tabs[index][1] + self.OPTIONS_TAB[1] // 2)
        return options, tabs

    @step
    def test_7d_advanced_search_with_enter(self):
        """Words typed in Advanced Search and Enter pressed search for them."""
        self.click(self.control(name="Advanced Search"))
        self.top_window("Advanced Search")
        self.fill("all of these words", "paper")
        self.screen.press("Return")
        until(lambda: not self.screen.top_windows("Advanced Search"), 10, "Enter did not search")
        self.status_line("Total number of results: 1")
        until(lambda: len(self.tab_texts()) == 1 and self.tab_texts()[0].startswith("paper"), 10,
              "Enter in Advanced Search gave the tabs %s" % self.tab_texts())

    def mode_pictures(self):
        """The display-mode buttons and what their pictures show: ("rows" or "tiles", whether
        drawn in colour, that is enabled)."""
        buttons = [c for c in self.controls() if c.role == "push button" and c.box and c.box[2:] == (29, 22)]
        shown = {}
        for button in buttons:
            x, y, width, height = button.box
            inside = [row[3:width - 3] for row in self.screen.pixels(x, y, width, height)[3:height - 3]]
            ink = [[p != inside[0][0] for p in row] for row in inside]
            # Rows are drawn as lines across the picture, tiles as small squares side by side.
            longest = max(max((len(run) for run in "".join("#" if i else " " for i in row).split()),
                              default=0) for row in ink)
            colour = any(p[2] > p[0] + 40 for row in inside for p in row)
            shown[button] = ("rows" if longest >= 12 else "tiles", colour)
        return shown

    def row_cells(self):
        """For each row the result list shows: the ink height of the last drawn column group of
        its name and of its price (a cut text ends in dots, a whole one in a letter or digit);
        None until the list shows rows under its header."""
        x, y, width, height = self.result_list().box
        pixels = self.screen.pixels(x, y, width, height)
        header = [i for i in range(width) if all(pixels[r][i] == self.HEADER_SEPARATOR for r in range(4, 15))]
        lines = [i for i, row in enumerate(pixels) if sum(p == self.ROW_SEPARATOR for p in row) > width // 2]
        if len(header) < 2 or not lines:
            return None
        top, cells = self.HEADER_HEIGHT, []
        for bottom in lines:
            band = pixels[top:bottom]
            top = bottom + 1
            cells.append(tuple(self.last_glyph_height(band, left, right)
                               for left, right in ((0, header[0]), (header[0] + 1, header[1]))))
        return cells

    @staticmethod
    def last_glyph_height(band, left, right):
        columns = [x for x in range(left, right) if any(row[x] != (255, 255, 255) for row in band)]
        if not columns:
            return 0
        group = [columns[-1]]
        while len(group) < len(columns) and columns[-len(group) - 1] == group[-1] - 1:
            group.append(group[-1] - 1)
        inked = [i for i, row in enumerate(band) if any(row[x] != (255, 255, 255) for x in group)]
        return inked[-1] - inked[0] + 1

    @step
    def test_8_exit(self):
        self.menu("File", "Exit")
        try:
            code = self.program.wait(timeout=20)
        except subprocess.TimeoutExpired:
            raise AssertionError("File -> Exit did not end the program")
        self.assertEqual(code, 0)
        self.assertEqual(self.service.sessions_of(USER), 0, "the program did not log out at the service")

    # ---- on a desktop with a window manager and a system tray ----

    @step
    def test_9_tray_after_automatic_login(self):
        """On a desktop with a window manager and a tray: the program started again logs in by
        itself and shows its icon in the tray. File -> Logout hides the window into the tray; a
        double click on the icon shows the login view, centred."""
        self.screen.start_desktop(self.environment)
        self.addClassCleanup(self.screen.stop_desktop)
        self.start_program()
        main = self.managed_window((812, 658), timeout=30)
        self.assertEqual(placement_states(main), [], "the main window starts in the state %s" % main[2])
        until(lambda: self.screen.tray_icons_of(main[0]), 15, "the program shows no icon in the tray")
        self.log_out_into_tray(main)
        login = self.managed_window((330, 240))
        self.assertCentredOnWorkArea(login, "the login view after the log-out")

    @step
    def test_9a_logout_from_maximised(self):
        """Logged in, maximised and logged out: the login view comes back from the tray 330 x 240,
        centred and not maximised, and the next log-in shows the main view at 812 x 658."""
        main = self.log_in(self.managed_window)
        x, y, width, _ = main[1]
        self.screen.double_click(x + width // 2, y - 8)  # on the title bar: the window manager maximises
        main = until(lambda: next((w for w in self.screen.managed_windows("vindara")
                                   if "_NET_WM_STATE_MAXIMIZED_VERT" in w[2]), None), 10,
                     "a double click on the title bar did not maximise the window")
        self.log_out_into_tray(main)
        login = self.managed_window((330, 240))
        self.assertCentredOnWorkArea(login, "the login view after a log-out from the maximised window")
        self.assertEqual(placement_states(login), [], "the login view comes back in the state %s" % login[2])

        main = self.log_in(self.managed_window)
        self.assertEqual(placement_states(main), [], "the main view comes back in the state %s" % main[2])
        self.menu("File", "Exit")
        self.assertEqual(self.program.wait(timeout=20), 0)

    def managed_window(self, size, timeout=15):
        """The program's window as the window manager keeps it, once it is shown at `size`."""
        def shown():
            self.assert_running()
            return next((w for w in self.screen.managed_windows("vindara") if w[1][2:] == size), None)
        return until(shown, timeout, "the window \"vindara\" is not on the screen at %d x %d (windows: %s)" % (
            size + (self.screen.managed_windows("vindara"),)))

    def log_out_into_tray(self, window):
        """File -> Logout, which hides `window` into the tray; then a double click on the icon."""
        self.log_out(gone=lambda: not self.screen.is_shown(window[0]))
        icon = until(lambda: self.screen.tray_icons_of(window[0]), 10, "no icon in the tray after the log-out")[0]
        self.screen.double_click(icon[0] + icon[2] // 2, icon[1] + icon[3] // 2)

    def assertCentredOnWorkArea(self, window, what):
        """The window's middle lies within a title bar's height of the work area's middle."""
        x, y, width, height = window[1]
        area = self.screen.work_area()
        off = (x + width / 2 - (area[0] + area[2] / 2), y + height / 2 - (area[1] + area[3] / 2))
        self.assertTrue(abs(off[0]) <= 24 and abs(off[1]) <= 24,
                        "%s is not centred: it lies at %s, its middle %d, %d away from the work area's %s" % (
                            what, window[1], off[0], off[1], area))

    # ---- helpers of the steps above ----

    def plugin(self):
        if type(self).connection is None:
            type(self).connection = wire.PluginConnection(self.port)
        return type(self).connection

    def setting(self, file_name, key):
        """The value of `key` ("/<name>" for a key without section) in the program's settings file
        `file_name` (popup_config.ini, gen_config.ini), or None."""
        try:
            with open(os.path.join(self.home, "data", file_name)) as settings:
                for line in settings:
                    name, _, value = line.rstrip("\r\n").partition("=")
                    if name == key:
                        return value
        except OSError:
            pass
        return None

    def result_list(self):
        view = max((c for c in self.controls() if c.role == "filler" and c.name == "" and c.box),
                   key=lambda c: c.box[2] * c.box[3])
        inner = [c for c in self.controls() if c.role == "filler" and c.name == "" and c.box and
                 c.box != view.box and c.box[2] * c.box[3] > 0]
        return max(inner, key=lambda c: c.box[2] * c.box[3])

    def status_line(self, text):
        until(lambda: any(text in c.name.split("\n") for c in self.controls()), 15,
              "the status bar does not show %r" % text)

    GREEN = (0, 204, 0)  # the tabs' outline and the line under them
    ORANGE = (250, 196, 88)  # the current tab's mark

    def tab_strip(self):
        """The result tabs' control (18 pixels high), or None."""
        return next((c for c in self.controls() if c.role == "filler" and c.box and c.box[3] == 18), None)

    def tabs(self):
        """The tabs as drawn, left to right: each with its outline's left and right columns on the
        screen, whether it is the current one (marked in orange) and whether it shows a close box
        (anything but white in the box's place at its right end, below the rounded corner and the
        orange mark)."""
        x, y, width, height = self.tab_strip().box
        pixels = self.screen.pixels(x, y, width, height)
        edges = [i for i in range(width) if pixels[10][i] == self.GREEN]
        found = []
        for left, right in zip(edges[0::2], edges[1::2]):
            square = [p for row in pixels[6:16] for p in row[right - 14:right]]
            found.append({"left": x + left, "right": x + right, "y": y,
                          "current": any(pixels[2][i] == self.ORANGE for i in range(left, right)),
                          "close box": any(p != (255, 255, 255) for p in square)})
        return found

    def drawn_tabs(self, wanted, what):
        """The tabs as drawn once `wanted` holds for them; fails with `what` and the tabs drawn."""
        try:
            return until(lambda: (lambda tabs: wanted(tabs) and tabs)(self.tabs()), 10, what)
        except AssertionError:
            raise AssertionError("%s (tabs drawn: %s)" % (what, self.tabs())) from None

    def click_close_box(self, tab):
        self.screen.click(tab["right"] - 7, tab["y"] + 9)

    def assert_line_open_under(self, tab):
        """The line under the tabs (18 pixels below the strip's top) is open under `tab` alone."""
        x, y, width, _ = self.tab_strip().box
        row = self.screen.pixels(x, y + 18, width, 1)[0]
        gap = [x + i for i in range(4, width) if row[i] != self.GREEN]
        self.assertTrue(gap, "the line under the tabs runs through")
        self.assertTrue(abs(gap[0] - tab["left"]) <= 3 and abs(gap[-1] - tab["right"]) <= 3 and
                        gap[-1] - gap[0] == len(gap) - 1,
                        "the line under the tabs opens at %d to %d, the current tab spans %d to %d" % (
                            gap[0], gap[-1], tab["left"], tab["right"]))

    def steady_pixels(self, box):
        """The area's pixels once two looks 0.3 s apart agree, else None."""
        first = self.screen.pixels(*box)
        time.sleep(0.3)
        return first if self.screen.pixels(*box) == first else None

    def search_for(self, keyword):
        """Types `keyword` into the search box in place of what it holds and clicks the search
        button beside it."""
        controls = self.controls()
        box = accessible.find(controls, "combo box", "")[0]
        field = accessible.find(controls, "text", "")[0]
        self.click(field)
        self.screen.press("End")
        for _ in range(40):
            self.screen.press("BackSpace")
        self.screen.type(keyword)
        search = min((c for c in accessible.find(controls, "push button", "")
                      if c.box[0] >= box.box[0] + box.box[2] and abs(c.box[1] - box.box[1]) < 6),
                     key=lambda c: c.box[0])
        self.click(search)

    def assert_user_in_status_bar(self):
        """The status bar names the logged-in user at its left, in writing and in ink."""
        bar = until(lambda: next((c for c in self.controls() if c.name.split("\n")[0] == USER and c.box), None),
                    10, "the status bar does not name %r" % USER)
        x, y, width, height = bar.box
        left = [row[8:width // 3] for row in self.screen.pixels(x, y, width, height)]
        self.assertTrue(any(p[0] < 128 for row in left for p in row), "the user's name is not drawn")

    def tab_texts(self):
        """The result tabs' texts (the blank tab of a view without results counts as none)."""
        strip = self.tab_strip()
        return [name for name in strip.name.split("\n") if name] if strip else []

    def assertCentred(self, box, on, what):
        centre = (box[0] + box[2] / 2, box[1] + box[3] / 2)
        wanted = (on[0] + on[2] / 2, on[1] + on[3] / 2)
        self.assertTrue(abs(centre[0] - wanted[0]) <= 1 and abs(centre[1] - wanted[1]) <= 1,
                        "%s: it lies at %s, centred would be %d x %d at %d, %d" % (
                            what, box, box[2], box[3], wanted[0] - box[2] // 2, wanted[1] - box[3] // 2))

    def menu(self, menu, item):
        self.click(self.control("menu item", menu))
        self.click(self.settled("menu item", item))

    def top_window(self, title):
        return until(lambda: next(iter(self.screen.top_windows(title)), None), 10,
                     "no window %r was opened" % title)

    def escape(self, box, title):
        self.screen.move(box[0] + box[2] // 2, box[1] + 4)
        # As a person does: the key once the dialog has the keyboard (its caret shows); pressed
        # while the window is still being mapped it goes to the window below.
        until(lambda: self.screen.has_focus(title), 10, "%r never took the keyboard focus" % title)
        self.screen.press("Escape")
        until(lambda: not self.screen.top_windows(title), 10, "Escape did not close %r" % title)


if __name__ == "__main__":
    unittest.main(verbosity=2)
