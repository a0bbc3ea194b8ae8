// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

// What the program calls in the page, beside what Qt calls itself.
mergeInto(LibraryManager.library, {
    // A short tone, as a desktop's bell sounds. The page keeps one audio context for its
    // whole life: browsers limit how many it may open, and start one suspended until the
    // page has had a click or a key.
    zabrolo_play_tone: function () {
        const Context = globalThis.AudioContext || globalThis.webkitAudioContext;
        if (!Context) {
            return;
        }
        if (!Module.zabroloAudio) {
            Module.zabroloAudio = new Context();
        }
        const audio = Module.zabroloAudio;
        if (audio.state === "suspended") {
            audio.resume();
        }
        const start = audio.currentTime;
        const tone = audio.createOscillator();
        const volume = audio.createGain();
        tone.type = "triangle";
        tone.frequency.value = 880;
        volume.gain.setValueAtTime(0.25, start);
        volume.gain.exponentialRampToValueAtTime(0.001, start + 0.12);
        tone.connect(volume);
        volume.connect(audio.destination);
        tone.start(start);
        tone.stop(start + 0.12);
    },

    // The accessibility mirror (TBrowserAccessibility): the windows' nodes, for the page's
    // a11y.js to keep its elements in step with; on a page without it they go nowhere. Ids
    // are Qt's unsigned ones. A tree is sent whole between begin and end, a changed node
    // alone outside them; a press comes back through the program's zabrolo_a11y_press.
    zabrolo_a11y_begin: function () {
        const page = globalThis.zabroloAccessibility;
        if (page) {
            page.begin((id) => _zabrolo_a11y_press(id));
        }
    },
    zabrolo_a11y_node: function (id, parent, role, name, description, states, value, minimum,
                                 maximum, valueText, x, y, width, height) {
        const page = globalThis.zabroloAccessibility;
        if (page) {
            page.node({
                id: id >>> 0, parent: parent >>> 0, role: UTF8ToString(role),
                name: UTF8ToString(name), description: UTF8ToString(description), states,
                value, minimum, maximum, valueText: UTF8ToString(valueText),
                x, y, width, height,
            });
        }
    },
    zabrolo_a11y_end: function () {
        const page = globalThis.zabroloAccessibility;
        if (page) {
            page.end();
        }
    },
    zabrolo_a11y_focus: function (id, edges) {
        const page = globalThis.zabroloAccessibility;
        if (page) {
            page.focus(id >>> 0, edges);
        }
    },

    // The page's screen (packaging/web/screen.js), where the page has one: the runtime
    // handed to it, which it calls back with the area it gives the window; and the
    // window's frame in logical pixels and its state (0 normal, 1 maximised, 2 full
    // screen), by which it sizes and places the canvas.
    zabrolo_screen_open: function () {
        if (globalThis.zabroloScreen) {
            globalThis.zabroloScreen.open(Module);
        }
    },
    zabrolo_screen_frame: function (x, y, width, height, state) {
        if (globalThis.zabroloScreen) {
            globalThis.zabroloScreen.frame(x, y, width, height, state);
        }
    },
});
