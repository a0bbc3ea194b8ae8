# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""One session of a platform for a test class, a fresh program for each test: the base of
XGameTestCase, WaylandGameTestCase, WineGameTestCase and WebGameTestCase. A test class
written for one runs on another by deriving from both, the other platform's first."""

import abc
import unittest

from .paths import program_path


class GameTestCase(unittest.TestCase, metaclass=abc.ABCMeta):
    """One session for the class, made by new_session(); start() runs the program on
    it as new_game() makes it, and closes it at the end of the test."""

    PROGRAM = None
    SCREEN = (1280, 1024)
    # Where the pointer waits between tests, so that no program starts under it.
    POINTER_REST = (5, 5)

    @classmethod
    @abc.abstractmethod
    def new_session(cls):
        """The session the class's tests run on."""

    @abc.abstractmethod
    def new_game(self, **kwargs):
        """The program on self.session, with Game's keyword arguments."""

    @abc.abstractmethod
    def rest_pointer(self, x, y):
        """Moves the pointer to the screen's x, y with no program asked."""

    @classmethod
    def setUpClass(cls):
        cls.session = cls.new_session()

    @classmethod
    def tearDownClass(cls):
        cls.session.close()

    def start(self, **kwargs):
        game = self.new_game(**kwargs)
        self.addCleanup(game.close)
        return game

    def setUp(self):
        self.rest_pointer(*self.POINTER_REST)


def main():
    """Runs the test classes of the calling script on the program named by its first
    argument."""
    GameTestCase.PROGRAM = program_path()
    unittest.main(verbosity=2)
