#pragma once

// The desktop's bell. On X11 it is the X bell, which desktops route to their sound theme.
// Where the platform rings nothing (Qt 6.4 on Wayland has no bell), it plays the sound
// theme's "bell" event through libcanberra instead. The sound system is opened at the
// first ring, never before, so a program that never rings pays nothing for it; a ring
// with no sound server to play it is silent, and a server that comes later is found.
class TBell {
public:
    static void Ring();

private:
    static bool PlatformRings();
    static bool PlayThemeBell();
    static void Close();
};
