// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

// The game's screen on the page. Qt takes the canvas for its screen, draws all of it at
// every frame and the browser reads all of it back: the canvas is kept just over the
// window's frame, where the program says the window is (over the page's whole area once the
// window is maximised). The window is scaled down, whole, where the page is too small for
// it. The canvas lies on whole device pixels, and is as many device pixels as the window's
// own, at any device pixel ratio, so that no line of the window is blended with its
// neighbour. "Plein écran" gives the game the whole display, the window maximised; leaving
// it (Escape) puts the window back as it was. Fingers on the canvas play the game: the page
// neither scrolls nor zooms under them.
"use strict";

(function () {
    const canvas = document.getElementById("screen");
    if (!canvas) {
        return;
    }
    // The page's controls, below the window's area. A guest in another site's page (an
    // iframe) has none: the host's page is the player's, and gives the game all its room.
    const controls = document.createElement("div");
    controls.id = "controls";
    controls.hidden = window.top !== window.self;
    const fullScreenButton = document.createElement("button");
    fullScreenButton.type = "button";
    fullScreenButton.id = "full-screen";
    fullScreenButton.textContent = "Plein écran";
    controls.appendChild(fullScreenButton);
    document.body.appendChild(controls);
    document.documentElement.classList.add("zabrolo-screen");

    // The window's frame at its own size, in its logical pixels (Qt's frame round the form),
    // until the program says where the window is and how large.
    const own = {width: 617, height: 487};
    let ownKnown = false;
    let frame = {x: null, y: null, width: own.width, height: own.height, state: 0};
    // The runtime, once the program has opened its screen; what the program was last told
    // and the canvas's last place.
    let runtime = null;
    let told = "";
    let placed = "";
    let pending = false;

    function ratio() {
        return window.devicePixelRatio || 1;
    }

    function fullScreen() {
        return !!(document.fullscreenElement || document.webkitFullscreenElement);
    }

    // The smallest whole number of window pixels that is a whole number of device pixels
    // at q device pixels a window pixel; 1 where none is (the canvas then cannot be crisp).
    function stepFor(q) {
        for (let step = 1; step <= 16; step++) {
            if (Math.abs(q * step - Math.round(q * step)) < 1e-6) {
                return step;
            }
        }
        return 1;
    }

    // The page's room for the window, in CSS pixels: the browser's window less the
    // controls, or the whole display in full screen.
    function area() {
        const root = document.documentElement;
        const below = fullScreen() || controls.hidden ? 0 : controls.offsetHeight;
        return {width: root.clientWidth, height: Math.max(0, root.clientHeight - below)};
    }

    // CSS pixels a window pixel: 1 where the window at its own size fits, else the most
    // that fits, down to a whole eighth of a device pixel a window pixel, so that the
    // window's places still fall on whole device pixels.
    function scaleFor(room) {
        const fit = Math.min(room.width / own.width, room.height / own.height);
        if (fit >= 1) {
            return 1;
        }
        return Math.max(1, Math.floor(fit * ratio() * 8)) / (8 * ratio());
    }

    function centred(room, size, step) {
        return Math.max(0, Math.round((room - size) / 2 / step) * step);
    }

    // The canvas, in the window's pixels: over the frame, widened to whole steps, or over
    // the whole area while the window is maximised.
    function canvasRect(room, scale, step) {
        const down = (v) => Math.floor(v / step) * step;
        const up = (v) => Math.ceil(v / step) * step;
        const width = room.width / scale;
        const height = room.height / scale;
        if (frame.state !== 0) {
            return {x: 0, y: 0, width: down(width), height: down(height)};
        }
        const x = frame.x === null ? centred(width, frame.width, step) : frame.x;
        const y = frame.y === null ? centred(height, frame.height, step) : frame.y;
        return {x: down(x), y: down(y), width: up(x + frame.width) - down(x),
                height: up(y + frame.height) - down(y)};
    }

    function layout() {
        pending = false;
        const room = area();
        const scale = scaleFor(room);
        const step = stepFor(scale * ratio());
        const rect = canvasRect(room, scale, step);
        const style = canvas.style;
        style.left = rect.x * scale + "px";
        style.top = rect.y * scale + "px";
        style.width = rect.width * scale + "px";
        style.height = rect.height * scale + "px";
        canvas.dataset.qtScale = String(scale);
        if (!runtime) {
            return;
        }
        // Qt reads its screen's place and size, and the ratio, from the canvas when told;
        // then the program learns the area it has, and redraws the window where the ratio
        // changed.
        const place = [style.left, style.top, style.width, style.height, scale, ratio()].join();
        if (place !== placed) {
            placed = place;
            runtime.qtResizeContainerElement(canvas);
        }
        const given = [room.width / scale, room.height / scale, step];
        const telling = [...given, ratio()].join();
        if (telling !== told) {
            told = telling;
            runtime.zabroloPageArea(...given);
        }
    }

    function later() {
        if (!pending) {
            pending = true;
            queueMicrotask(layout);
        }
    }

    // The program's calls (browser.lib.js).
    window.zabroloScreen = {
        open(module) {
            runtime = module;
            layout();
        },
        // The window's frame, in its logical pixels, and its state (0 normal, 1 maximised,
        // 2 full screen): the canvas follows once the program's call has returned.
        frame(x, y, width, height, state) {
            frame = {x, y, width, height, state};
            if (!ownKnown && state === 0) {
                ownKnown = true;
                own.width = width;
                own.height = height;
            }
            later();
        },
        // What the tests read: the window's frame as last told, and CSS pixels a window pixel.
        get window() {
            return Object.assign({}, frame);
        },
        get scale() {
            return Number(canvas.dataset.qtScale) || 1;
        },
    };

    function watchRatio() {
        // A ratio of its own for every screen the page is dragged to, and every zoom.
        const query = window.matchMedia("(resolution: " + ratio() + "dppx)");
        const changed = () => {
            query.removeEventListener("change", changed);
            watchRatio();
            layout();
        };
        query.addEventListener("change", changed);
    }

    function fullScreenChanged() {
        layout();
        if (runtime) {
            runtime.zabroloFullScreen(fullScreen());
        }
    }

    fullScreenButton.addEventListener("click", () => {
        const root = document.documentElement;
        const request = root.requestFullscreen || root.webkitRequestFullscreen;
        if (request) {
            const asked = request.call(root);
            if (asked && asked.catch) {
                asked.catch(() => {});
            }
        }
        // The keys go back to the game.
        canvas.focus();
    });
    // Escape leaves full screen, where the browser leaves it the page's to do.
    document.addEventListener("keydown", (event) => {
        if (event.key === "Escape" && fullScreen()) {
            const left = (document.exitFullscreen || document.webkitExitFullscreen).call(document);
            if (left && left.catch) {
                left.catch(() => {});
            }
        }
    });
    document.addEventListener("fullscreenchange", fullScreenChanged);
    document.addEventListener("webkitfullscreenchange", fullScreenChanged);
    window.addEventListener("resize", layout);
    watchRatio();

    // Once the game is over the canvas goes, and the controls with it; the runtime is no
    // longer there to be told anything.
    new MutationObserver(() => {
        controls.hidden = canvas.hidden || window.top !== window.self;
        if (canvas.hidden) {
            runtime = null;
            document.documentElement.classList.remove("zabrolo-screen");
        }
    }).observe(canvas, {attributes: true, attributeFilter: ["hidden"]});

    layout();
})();
