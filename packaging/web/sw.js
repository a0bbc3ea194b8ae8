// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

// Keeps the site for playing offline: its files on the first visit, the page from the
// network while there is one (so that a new version shows at once), everything else from
// what was kept. The build writes in the site's files, by their hashed names, and their
// version: this file changes whenever one of them does, and the browser then installs the
// new version beside the old one, which goes once the new one takes over.
"use strict";

const VERSION = "@ZABROLO_SITE_VERSION@";
const FILES = @ZABROLO_SITE_FILES@;
// Caches belong to the host, not to the site's folder: each name carries the worker's scope,
// so that two sites in two folders of one host never take each other's for an old version.
const SCOPE = " " + self.registration.scope;
const CACHE = "zabrolo-" + VERSION + SCOPE;

self.addEventListener("install", (event) => {
    // All of it or nothing: a cache short of one file would not play. A full storage
    // leaves nothing kept, and the game playing online.
    event.waitUntil(caches.open(CACHE)
        .then((cache) => cache.addAll(FILES))
        .catch((error) => caches.delete(CACHE).then(() => {
            throw error;
        }))
        .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names
            .filter((name) => name.startsWith("zabrolo-") && name.endsWith(SCOPE) && name !== CACHE)
            .map((name) => caches.delete(name))))
        .then(() => self.clients.claim()));
});

function kept(request) {
    return caches.open(CACHE).then((cache) => cache.match(request, {ignoreSearch: true}));
}

self.addEventListener("fetch", (event) => {
    const request = event.request;
    if (request.method !== "GET" || !request.url.startsWith(self.registration.scope)) {
        return;
    }
    if (request.mode === "navigate") {
        event.respondWith(fetch(request).catch((error) => kept(request).then((page) => {
            if (!page) {
                throw error;
            }
            return page;
        })));
        return;
    }
    event.respondWith(kept(request).then((found) => found || fetch(request)));
});
