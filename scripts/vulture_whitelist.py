# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

# What vulture cannot see used in the tree's Python, with how each is used; vulture reads
# this file as it reads the others (scripts/format.sh --check), and nothing runs it.

# Python asks a module's __getattr__ for the names the module does not hold: harness.rules
# reads the rules' numbers from the build when one is first used.
_.__getattr__

# The window's looks, called by name from WindowLookTest.check_parts(): "check_" and the
# part's name (tests/x11/test_window_look.py).
_.check_placement
_.check_court_and_strip
_.check_shapes
_.check_bevel
_.check_buttons
_.check_label
_.check_score_box
_.check_captions

# The monkey's actions, called by their names in Monkey.ACTIONS (tests/robustness/test_monkey.py).
_.sweep_court
_.drag
_.score_arrows
_.wheel
_.resize
_.restore
_.pause

# configparser calls it on every key it reads: here it keeps the desktop entry's keys as
# written (tests/packaging/linux/check_packaging.py).
_.optionxform

# http.server's request handler calls these on every request, and its threading server
# reads daemon_threads (harness/web/session.py).
_.log_request
_.log_message
_.daemon_threads
