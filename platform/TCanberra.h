// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#pragma once

// The sound theme's bell through libcanberra, for a platform that rings none itself. The
// library is loaded and the sound system opened at the first ring, never before, so a
// program that never rings pays nothing for it, not even at start; a ring with no library or
// no sound server to play it is silent.
class TCanberra {
public:
    // The runtime package's name of the library (libcanberra0 installs this one alone; the
    // bare libcanberra.so comes only with the -dev package).
    static constexpr char LibraryName[] = "libcanberra.so.0";

    // Plays the theme's "bell" event; false where nothing could play it.
    static bool PlayBell();
    // Drops the sound system's context: the next ring opens a fresh one, which reaches a
    // server that came (back) since.
    static void Close();
};
