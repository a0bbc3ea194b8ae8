// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

// Starts the game on the page: checks that the browser can run it, loads the program, and
// says in French while it loads, what went wrong, or that the game has ended.
"use strict";

(function () {
    const screen = document.getElementById("screen");
    const message = document.getElementById("message");
    const text = document.getElementById("text");
    const again = document.getElementById("again");

    function say(words, offerAgain) {
        text.textContent = words;
        again.hidden = !offerAgain;
        message.hidden = false;
    }

    function ended(words) {
        // The program's picture goes with it; a new game is a new page.
        screen.hidden = true;
        say(words, true);
    }

    again.addEventListener("click", () => location.reload());

    function hasWebGL() {
        try {
            const probe = document.createElement("canvas");
            return !!(probe.getContext("webgl2") || probe.getContext("webgl"));
        } catch (error) {
            return false;
        }
    }

    if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
        say("Ce navigateur ne sait pas exécuter WebAssembly : Zabrolo ne peut pas y tourner. " +
            "Essayez avec un navigateur récent.", false);
        return;
    }
    if (!hasWebGL()) {
        say("Ce navigateur n'offre pas WebGL, qui dessine la fenêtre de Zabrolo : le jeu ne " +
            "peut pas y tourner. Activez WebGL ou essayez avec un autre navigateur.", false);
        return;
    }

    function fetchProgram(name) {
        return fetch(name).then((response) => {
            if (!response.ok) {
                throw new Error(name + " : " + response.status + " " + response.statusText);
            }
            return response;
        });
    }

    function failed(error) {
        console.error(error);
        ended("Zabrolo n'a pas pu être chargé (" + error.message + "). Vérifiez la connexion " +
              "et rechargez la page.");
    }

    const program = fetchProgram("zabrolo.wasm");
    const runtime = new Promise((resolve, reject) => {
        const script = document.createElement("script");
        script.src = "zabrolo.js";
        script.onload = resolve;
        script.onerror = () => reject(new Error("zabrolo.js introuvable"));
        document.body.appendChild(script);
    });

    let over = false;
    Promise.all([program, runtime]).then(() => createQtAppInstance({
        // Qt's page takes its screens and its font resolution from these.
        qtContainerElements: [screen],
        qtFontDpi: 96,
        instantiateWasm(imports, done) {
            // Compiled as it comes where the browser can (and the server says it is
            // WebAssembly), else once it has all come.
            const whole = () => program.then((response) => response.arrayBuffer())
                .then((bytes) => WebAssembly.instantiate(bytes, imports));
            const instantiated = typeof WebAssembly.instantiateStreaming === "function"
                ? program.then((response) => WebAssembly.instantiateStreaming(response.clone(), imports))
                    .catch(whole)
                : whole();
            instantiated.then((result) => done(result.instance, result.module), failed);
            return {};
        },
        print: (line) => console.log(line),
        printErr: (line) => console.warn(line),
        onExit() {
            over = true;
            ended("La partie est terminée.");
        },
        // The end of the program is told through onExit: nothing is thrown on.
        quit() {},
        onAbort(reason) {
            if (!over) {
                over = true;
                ended("Zabrolo s'est arrêté sur une erreur (" + reason + ").");
            }
        },
    })).then(() => {
        if (!over) {
            message.hidden = true;
        }
    }, failed);
})();
