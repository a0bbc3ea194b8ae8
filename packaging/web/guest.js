// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

// The game as a guest in another site's page (an iframe): it takes the keyboard when the
// player clicks it or moves the focus into it, never of itself as it loads, and Tab from
// its last control, or Shift+Tab from its first, goes on to the host's page, as from any
// other part of that page, instead of going round the game's controls for ever. On a page
// of its own the game keeps the keyboard from the start and Tab goes round its controls.
"use strict";

(function () {
    const screen = document.getElementById("screen");
    if (!screen || window.top === window.self) {
        return;
    }
    // Qt's screen takes the keyboard for its canvas as it starts; a click on the canvas, or
    // Tab from the host's page, still gives it.
    screen.focus = () => {};
    // Seen before the program sees the key, which it then does not: the browser's own Tab
    // moves the focus out (the accessibility mirror, a11y.js, knows where the focus is).
    window.addEventListener("keydown", (event) => {
        const mirror = globalThis.zabroloAccessibility;
        if (event.key === "Tab" && event.target === screen && !event.ctrlKey && !event.altKey &&
            !event.metaKey && mirror && mirror.atTabEdge(event.shiftKey)) {
            event.stopImmediatePropagation();
        }
    }, true);
})();
