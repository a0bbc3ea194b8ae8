"""One Wayland desktop for a test class, a fresh program for each test: the same tests
as on X11 run here by deriving from this class and the X11 test class."""

from .testcase import GameTestCase
from .wayland import WaylandSession
from .wayland_game import WaylandGame


class WaylandGameTestCase(GameTestCase):
    """sway for the class (with a sound server when SOUND), a fresh program per test."""

    SOUND = False

    @classmethod
    def setUpClass(cls):
        cls.session = WaylandSession(*cls.SCREEN, sound=cls.SOUND)

    def game(self, **kwargs):
        """A program on this desktop, closed at the end of the test."""
        game = WaylandGame(self.session, self.PROGRAM, **kwargs)
        self.addCleanup(game.close)
        return game

    def start(self, **kwargs):
        return self.game(**kwargs)

    def setUp(self):
        # Leave the pointer in a corner, so no program starts under it.
        self.session.input.pointer(5, 5)
