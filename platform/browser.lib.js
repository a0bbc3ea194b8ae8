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
