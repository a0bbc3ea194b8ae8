# SPDX-FileCopyrightText: 2026 The Zabrolo developers
#
# SPDX-License-Identifier: MIT

"""Chromium's DevTools protocol over its WebSocket (Debian's python3-websocket), every call
with a deadline: a page busy in a loop of its own still sends events but answers nothing."""

import json
import time

import websocket


class DevToolsError(RuntimeError):
    """The browser answered a call with an error."""


class DevTools:
    """One connection to the browser. A call on a page goes with the page's session id (the
    protocol's flat mode); the events that come meanwhile are kept, in order, in events."""

    def __init__(self, url, timeout=10):
        self.timeout = timeout
        self.socket = websocket.create_connection(url, timeout=timeout, suppress_origin=True)
        self.last_id = 0
        self.events = []

    def call(self, method, session=None, timeout=None, **params):
        """Sends method with params and returns its result; fails after timeout seconds
        without an answer."""
        self.last_id += 1
        ident = self.last_id
        message = {"id": ident, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        self.socket.send(json.dumps(message))
        limit = timeout or self.timeout
        deadline = time.monotonic() + limit
        while True:
            reply = self._receive(deadline - time.monotonic())
            if reply is None:
                raise AssertionError("DevTools: no answer to %s within %.0f s" % (method, limit))
            if reply.get("id") == ident:
                if "error" in reply:
                    raise DevToolsError("%s: %s" % (method, reply["error"].get("message")))
                return reply.get("result", {})

    def pump(self, seconds=0.0):
        """Takes in the events that came, waiting up to seconds for the first."""
        deadline = time.monotonic() + seconds
        while self._receive(max(0.0, deadline - time.monotonic())) is not None:
            deadline = time.monotonic()

    def _receive(self, seconds):
        """The next message, keeping it among the events if it is one; None when nothing
        came within seconds."""
        self.socket.settimeout(max(seconds, 0.001))
        try:
            message = json.loads(self.socket.recv())
        except websocket.WebSocketTimeoutException:
            return None
        if "method" in message:
            self.events.append(message)
        return message

    def close(self):
        self.socket.close()
