#pragma once

// The desktop's bell. On X11 it is the X bell, which desktops route to their sound theme.
// Where the platform rings nothing (Qt 6.4 on Wayland has no bell), it plays the sound
// theme's "bell" event through libcanberra instead. The library is loaded and the sound
// system opened at the first such ring, never before, so a program that never rings
// there pays nothing for it, not even at start; a ring with no library or no sound server
// to play it is silent, and a server that comes later is found.
class TBell {
public:
    static void Ring();

private:
    static bool PlatformRings();
    static bool PlayThemeBell();
    static void Close();
};
