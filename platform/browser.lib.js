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
});
