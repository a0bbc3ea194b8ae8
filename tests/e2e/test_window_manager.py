"""The window under a window manager (openbox): where it is placed, and the frame's close
box and Alt+F4 ending the program with status 0."""

import xharness


class WindowManagerTest(xharness.GameTestCase):
    WINDOW_MANAGER = True

    def test_placed_where_designed(self):
        game = self.start()
        _, corner = game.frame()
        self.assertEqual(corner, (288, 236))
        self.assertEqual(game.device_size, (609, 457))

    def test_closing_ends_the_program(self):
        for way in ("close box", "Alt+F4"):
            for rally in (False, True):
                with self.subTest(way=way, during_a_rally=rally):
                    game = self.start()
                    if rally:
                        game.click_centre(xharness.LANCER_BOX)
                        game.wait_shot(lambda s: game.ball(s) not in (None, (0, 168)), 10,
                                       "the ball to move")
                    if way == "close box":
                        game.move_screen(*game.close_box())
                        game.xdotool("click", 1)
                    else:
                        game.xdotool("windowactivate", "--sync", game.window)
                        game.key("alt+F4")
                    self.assertEqual(game.wait_exit(), 0)


if __name__ == "__main__":
    xharness.main()
