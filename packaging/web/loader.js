// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

// Starts the game on the page: checks that the browser can run it, loads the program with
// a progress bar, says in French what went wrong or that the game has ended, and has the
// site kept for playing offline once the game runs.
"use strict";

(function () {
    // The program's files, by the names that the build gives them, and their sizes, which
    // the build writes in: a compressed response's length is not the program's.
    const SCRIPT = "zabrolo.js";
    const CODE = "zabrolo.wasm";
    const BYTES = @ZABROLO_BYTES@;

    const screen = document.getElementById("screen");
    const message = document.getElementById("message");
    const text = document.getElementById("text");
    const again = document.getElementById("again");
    const share = document.getElementById("share");
    const about = document.getElementById("about");
    const progress = document.getElementById("progress");
    const percent = document.getElementById("percent");
    const asPercent = new Intl.NumberFormat("fr", {style: "percent"});
    const asNumber = new Intl.NumberFormat("fr");

    // Once the page has said its last word (the end, or what went wrong), it says no other.
    let over = false;
    let running = false;

    function say(words) {
        text.textContent = words;
        message.hidden = false;
    }

    function ended(words) {
        if (over) {
            return;
        }
        over = true;
        // The program's picture goes with it; a new game is a new page.
        screen.hidden = true;
        share.hidden = true;
        again.hidden = false;
        about.hidden = false;
        say(words);
    }

    again.addEventListener("click", () => location.reload());

    function hasWebGL() {
        // Qt's page paints through WebGL 1 as well as 2.
        try {
            const probe = document.createElement("canvas");
            return !!(probe.getContext("webgl2") || probe.getContext("webgl"));
        } catch (error) {
            return false;
        }
    }

    if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
        ended("Ce navigateur ne sait pas exécuter WebAssembly : Zabrolo ne peut pas y tourner. " +
              "Essayez avec un navigateur récent.");
        return;
    }
    if (!hasWebGL()) {
        ended("Ce navigateur n'offre pas WebGL, qui dessine la fenêtre de Zabrolo : le jeu ne " +
              "peut pas y tourner. Activez WebGL ou essayez avec un autre navigateur.");
        return;
    }

    // The share of the program downloaded: its code's bytes as they come, its script's
    // once it has come.
    const total = BYTES[CODE] + BYTES[SCRIPT];
    let codeReceived = 0;
    let scriptReceived = 0;
    function showProgress() {
        const done = Math.min(1, (codeReceived + scriptReceived) / total);
        progress.value = Math.floor(done * 100);
        percent.textContent = asPercent.format(Math.floor(done * 100) / 100);
    }
    showProgress();
    share.hidden = false;

    // What went wrong in the download, as the page tells it.
    class LoadError extends Error {}
    // What cut the download short, which the compile that read it may tell otherwise.
    let cut = null;

    function failed(error) {
        error = cut || error;
        console.error(error);
        if (error instanceof LoadError) {
            ended(error.message);
        } else if (navigator.onLine === false) {
            ended("Pas de connexion à Internet : Zabrolo doit être chargé une première fois " +
                  "en ligne, et se joue ensuite hors ligne. Vérifiez la connexion et rejouez.");
        } else if (error instanceof TypeError) {
            ended("La connexion s'est interrompue pendant le chargement de Zabrolo. Vérifiez " +
                  "la connexion et rejouez.");
        } else {
            ended("Zabrolo n'a pas pu être chargé (" + error.message + "). Vérifiez la " +
                  "connexion et rejouez.");
        }
    }

    // The code's bytes as they come, counted; short of the build's size, the download was
    // cut.
    function counted(response) {
        const reader = response.body.getReader();
        return new ReadableStream({
            async pull(controller) {
                const {done, value} = await reader.read();
                if (done) {
                    if (codeReceived < BYTES[CODE]) {
                        controller.error(cut = new LoadError(
                            "Zabrolo n'a été reçu qu'en partie (" + asNumber.format(codeReceived) +
                            " octets sur " + asNumber.format(BYTES[CODE]) + ") : le " +
                            "téléchargement a été coupé. Rejouez pour le reprendre."));
                    } else {
                        controller.close();
                    }
                    return;
                }
                codeReceived += value.byteLength;
                showProgress();
                controller.enqueue(value);
            },
            cancel(reason) {
                return reader.cancel(reason);
            },
        });
    }

    const code = fetch(CODE).then((response) => {
        if (!response.ok) {
            throw new LoadError("Zabrolo n'a pas pu être chargé (" + CODE + " : " +
                                response.status + " " + response.statusText + "). Vérifiez " +
                                "la connexion et rejouez.");
        }
        return response;
    });
    const runtime = new Promise((resolve, reject) => {
        const script = document.createElement("script");
        script.src = SCRIPT;
        script.onload = () => {
            scriptReceived = BYTES[SCRIPT];
            showProgress();
            resolve();
        };
        script.onerror = () => reject(new Error(SCRIPT + " n'a pas pu être lu"));
        document.head.appendChild(script);
    });

    // Compiled as it comes where the browser can and the server says it is WebAssembly;
    // else, once it has all come.
    function instantiate(response, imports) {
        const streaming = typeof WebAssembly.instantiateStreaming === "function" &&
            /^application\/wasm\b/i.test(response.headers.get("Content-Type") || "");
        const body = counted(response);
        if (streaming) {
            return WebAssembly.instantiateStreaming(
                new Response(body, {headers: {"Content-Type": "application/wasm"}}), imports);
        }
        return new Response(body).arrayBuffer()
            .then((bytes) => WebAssembly.instantiate(bytes, imports));
    }

    // A program that stops on an error leaves a picture that answers nothing: it goes, and
    // the page says so.
    function crashed(reason) {
        // Once it has ended, what the program throws on its way out is no crash.
        if (over) {
            return;
        }
        console.error(reason);
        ended("Zabrolo s'est arrêté sur une erreur (" + (reason && reason.message || reason) +
              "). Rejouez pour lancer une nouvelle partie.");
    }
    // An error is the program's when it went through the program's code.
    function programs(error) {
        return error instanceof WebAssembly.RuntimeError || !!(error && error.stack &&
            (error.stack.includes("wasm://") || error.stack.includes(SCRIPT)));
    }
    window.addEventListener("error", (event) => {
        if (running && programs(event.error)) {
            crashed(event.error);
        }
    });
    window.addEventListener("unhandledrejection", (event) => {
        if (running && programs(event.reason)) {
            crashed(event.reason);
        }
    });
    // Qt cannot draw again on a canvas whose WebGL context the browser took back.
    screen.addEventListener("webglcontextlost", () => {
        ended("Le navigateur a retiré à Zabrolo son contexte WebGL, avec lequel il dessine : " +
              "la partie ne peut pas continuer. Rejouez pour en lancer une nouvelle.");
    });

    // Kept by a service worker once the game runs, so as not to slow its first download; a
    // browser without one, or a full storage, plays online all the same.
    function keepForOffline() {
        if (!("serviceWorker" in navigator)) {
            return;
        }
        navigator.serviceWorker.register("sw.js").catch((error) => {
            console.info("Zabrolo ne sera pas gardé pour jouer hors ligne : " + error.message);
        });
    }

    Promise.all([code, runtime]).then(() => createQtAppInstance({
        // Qt's page takes its screens and its font resolution from these.
        qtContainerElements: [screen],
        qtFontDpi: 96,
        instantiateWasm(imports, done) {
            code.then((response) => instantiate(response, imports))
                .then((result) => done(result.instance, result.module), failed);
            return {};
        },
        print: (line) => console.log(line),
        printErr: (line) => console.warn(line),
        onExit() {
            ended("La partie est terminée.");
        },
        // The program's end is told through onExit: nothing is thrown on. An error that the
        // runtime caught in one of the program's callbacks comes here too.
        quit(status, thrown) {
            if (thrown && thrown.name !== "ExitStatus") {
                crashed(thrown);
            }
        },
        onAbort(reason) {
            crashed(reason);
        },
    })).then(() => {
        if (!over) {
            running = true;
            message.hidden = true;
            share.hidden = true;
            keepForOffline();
        }
    }, failed);
})();
