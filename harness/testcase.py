"""One X server for a test class, a fresh program for each test."""

import unittest

from .game import Game
from .paths import program_path
from .x11 import XSession


class GameTestCase(unittest.TestCase):
    """One X server for the class, a fresh program for each test."""

    PROGRAM = None
    SCREEN = (1280, 1024)
    WINDOW_MANAGER = False

    @classmethod
    def setUpClass(cls):
        cls.session = XSession(*cls.SCREEN, window_manager=cls.WINDOW_MANAGER)

    @classmethod
    def tearDownClass(cls):
        cls.session.close()

    def start(self, **kwargs):
        game = Game(self.session, self.PROGRAM, **kwargs)
        self.addCleanup(game.close)
        return game

    def setUp(self):
        # Leave the pointer somewhere harmless, so no program starts under it.
        self.session.run(["xdotool", "mousemove", "5", "5"])


def main():
    GameTestCase.PROGRAM = program_path()
    unittest.main(verbosity=2)
