# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""The browser: headless Chromium of its own driven through its DevTools protocol (which
needs Debian's python3-websocket, imported here alone), the site served from 127.0.0.1,
the game in a page and its test case."""

from .game import WebGame
from .session import WebPage, WebSession
from .testcase import WebGameTestCase

__all__ = ["WebGame", "WebPage", "WebSession", "WebGameTestCase"]
