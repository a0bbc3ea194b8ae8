// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

/* The least any X client can do to show the game's motion, on xcb alone: one
 * 609 x 457 window at 288, 236, the court, a 20 x 20 disc with its outline
 * stepped every 10 ms on an absolute timer, and a 5 x 40 paddle at the
 * pointer's height. Everything is drawn straight into the window and flushed at
 * once: no image, no copy, no round trip. It shows the arrow cursor over its window
 * as a desktop program does. The disc starts on the first button
 * press, so that until then the program sleeps as the game does before a serve.
 *
 *     limit
 */

#include "rally_numbers.h"

#include <xcb/xcb.h>

#include <errno.h>
#include <poll.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

enum {
    WINDOW_X = 288,
    WINDOW_Y = 236,
    WINDOW_W = 609,
    WINDOW_H = 457,
    COURT_W = 609,
    COURT_H = 400,
    DISC = RALLY_BALL_START_WIDTH,
    PADDLE_W = RALLY_PADDLE_START_WIDTH,
    PADDLE_H = RALLY_PADDLE_START_HEIGHT,
    PERIOD_NS = 10000000,
    LEFT_PTR = 68 /* the arrow's glyph in the cursor font; its mask follows it */
};

struct Colours {
    uint32_t window, court, disc, outline, paddle;
};

struct Limit {
    xcb_connection_t* c;
    xcb_window_t window;
    xcb_gcontext_t court, disc, outline, paddle;
    int discX, discY, deltaX, deltaY;
    int paddleTop;
    int timer;
    int running;
};

static int shift_of(uint32_t mask) {
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

/* A pixel of the screen's own visual for an RGB triple. */
static uint32_t pixel(const xcb_visualtype_t* v, int r, int g, int b) {
    const uint32_t masks[3] = {v->red_mask, v->green_mask, v->blue_mask};
    const int values[3] = {r, g, b};
    uint32_t p = 0;
    for (int i = 0; i < 3; ++i) {
        const int shift = shift_of(masks[i]);
        const uint32_t top = masks[i] >> shift;
        p |= ((uint32_t)values[i] * top / 255u) << shift;
    }
    return p;
}

static const xcb_visualtype_t* root_visual(const xcb_screen_t* screen) {
    xcb_depth_iterator_t d = xcb_screen_allowed_depths_iterator(screen);
    for (; d.rem; xcb_depth_next(&d)) {
        xcb_visualtype_iterator_t v = xcb_depth_visuals_iterator(d.data);
        for (; v.rem; xcb_visualtype_next(&v)) {
            if (v.data->visual_id == screen->root_visual) {
                return v.data;
            }
        }
    }
    return NULL;
}

static xcb_gcontext_t make_gc(struct Limit* l, uint32_t colour) {
    const xcb_gcontext_t gc = xcb_generate_id(l->c);
    const uint32_t values[2] = {colour, 0};
    xcb_create_gc(l->c, gc, l->window, XCB_GC_FOREGROUND | XCB_GC_GRAPHICS_EXPOSURES, values);
    /* The paddle may hang below the court: nothing is drawn outside it. */
    const xcb_rectangle_t court = {0, 0, COURT_W, COURT_H};
    xcb_set_clip_rectangles(l->c, XCB_CLIP_ORDERING_UNSORTED, gc, 0, 0, 1, &court);
    return gc;
}

static int overlaps(int x0, int y0, int w0, int h0, int x1, int y1, int w1, int h1) {
    return x0 < x1 + w1 && x1 < x0 + w0 && y0 < y1 + h1 && y1 < y0 + h0;
}

static void draw_disc(struct Limit* l) {
    const xcb_arc_t fill = {(int16_t)l->discX, (int16_t)l->discY, DISC, DISC, 0, 360 * 64};
    const xcb_arc_t edge = {(int16_t)l->discX, (int16_t)l->discY, DISC - 1, DISC - 1, 0, 360 * 64};
    xcb_poly_fill_arc(l->c, l->window, l->disc, 1, &fill);
    xcb_poly_arc(l->c, l->window, l->outline, 1, &edge);
}

static void draw_paddle(struct Limit* l) {
    const xcb_rectangle_t edge = {0, (int16_t)l->paddleTop, PADDLE_W, PADDLE_H};
    const xcb_rectangle_t inside = {1, (int16_t)(l->paddleTop + 1), PADDLE_W - 2, PADDLE_H - 2};
    xcb_poly_fill_rectangle(l->c, l->window, l->outline, 1, &edge);
    xcb_poly_fill_rectangle(l->c, l->window, l->paddle, 1, &inside);
}

static void erase(struct Limit* l, int x, int y, int w, int h) {
    const xcb_rectangle_t box = {(int16_t)x, (int16_t)y, (uint16_t)w, (uint16_t)h};
    xcb_poly_fill_rectangle(l->c, l->window, l->court, 1, &box);
}

static void draw_all(struct Limit* l) {
    erase(l, 0, 0, COURT_W, COURT_H);
    draw_disc(l);
    draw_paddle(l);
    xcb_flush(l->c);
}

/* The floor's motion: a fixed step, bouncing off the court's walls and off the
 * paddle's column, so that it never enters it. */
static void step(struct Limit* l) {
    if (l->discX + l->deltaX < PADDLE_W || l->discX + l->deltaX > COURT_W - DISC) {
        l->deltaX = -l->deltaX;
    }
    if (l->discY + l->deltaY < 0 || l->discY + l->deltaY > COURT_H - DISC) {
        l->deltaY = -l->deltaY;
    }
    l->discX += l->deltaX;
    l->discY += l->deltaY;
}

static void tick(struct Limit* l) {
    uint64_t expired = 0;
    if (read(l->timer, &expired, sizeof expired) != (ssize_t)sizeof expired) {
        return;
    }
    const int oldX = l->discX;
    const int oldY = l->discY;
    for (uint64_t i = 0; i < expired; ++i) {
        step(l);
    }
    erase(l, oldX, oldY, DISC, DISC);
    if (overlaps(oldX, oldY, DISC, DISC, 0, l->paddleTop, PADDLE_W, PADDLE_H)) {
        draw_paddle(l);
    }
    draw_disc(l);
    xcb_flush(l->c);
}

static void move_paddle(struct Limit* l, int top) {
    if (top == l->paddleTop) {
        return;
    }
    const int old = l->paddleTop;
    l->paddleTop = top;
    erase(l, 0, old, PADDLE_W, PADDLE_H);
    draw_paddle(l);
    if (overlaps(0, old, PADDLE_W, PADDLE_H, l->discX, l->discY, DISC, DISC)) {
        draw_disc(l);
    }
    xcb_flush(l->c);
}

static void start(struct Limit* l) {
    if (l->running) {
        return;
    }
    struct itimerspec due = {{0, PERIOD_NS}, {0, 0}};
    clock_gettime(CLOCK_MONOTONIC, &due.it_value);
    due.it_value.tv_nsec += PERIOD_NS;
    if (due.it_value.tv_nsec >= 1000000000) {
        due.it_value.tv_nsec -= 1000000000;
        ++due.it_value.tv_sec;
    }
    if (timerfd_settime(l->timer, TFD_TIMER_ABSTIME, &due, NULL) != 0) {
        perror("limit: timerfd_settime");
        exit(1);
    }
    l->running = 1;
}

static void handle(struct Limit* l, xcb_generic_event_t* e) {
    switch (e->response_type & 0x7f) {
    case XCB_EXPOSE:
        if (((xcb_expose_event_t*)e)->count == 0) {
            draw_all(l);
        }
        break;
    case XCB_MOTION_NOTIFY:
        move_paddle(l, ((xcb_motion_notify_event_t*)e)->event_y);
        break;
    case XCB_BUTTON_PRESS:
        start(l);
        break;
    default:
        break;
    }
}

int main(void) {
    struct Limit l = {0};
    l.c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(l.c)) {
        fprintf(stderr, "limit: cannot open the X display\n");
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(l.c)).data;
    const xcb_visualtype_t* visual = root_visual(screen);
    if (visual == NULL || visual->_class != XCB_VISUAL_CLASS_TRUE_COLOR) {
        fprintf(stderr, "limit: needs a true-colour screen\n");
        return 1;
    }
    const struct Colours colours = {pixel(visual, 0, 0, 255), pixel(visual, 166, 202, 240),
                                    pixel(visual, 255, 255, 0), pixel(visual, 0, 0, 0),
                                    pixel(visual, 255, 0, 0)};

    /* The arrow that a desktop program shows over its window: the X server draws it
     * too, and without a hardware cursor that is work of its own at every move. */
    const xcb_font_t font = xcb_generate_id(l.c);
    static const char cursorFont[] = "cursor";
    xcb_open_font(l.c, font, sizeof cursorFont - 1, cursorFont);
    const xcb_cursor_t arrow = xcb_generate_id(l.c);
    xcb_create_glyph_cursor(l.c, arrow, font, font, LEFT_PTR, LEFT_PTR + 1, 0, 0, 0, 0xffff, 0xffff,
                            0xffff);
    xcb_close_font(l.c, font);

    l.window = xcb_generate_id(l.c);
    const uint32_t values[3] = {colours.window,
                                XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_POINTER_MOTION |
                                    XCB_EVENT_MASK_BUTTON_PRESS,
                                arrow};
    xcb_create_window(l.c, XCB_COPY_FROM_PARENT, l.window, screen->root, WINDOW_X, WINDOW_Y,
                      WINDOW_W, WINDOW_H, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK | XCB_CW_CURSOR, values);
    static const char title[] = "limit";
    xcb_change_property(l.c, XCB_PROP_MODE_REPLACE, l.window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        sizeof title - 1, title);
    l.court = make_gc(&l, colours.court);
    l.disc = make_gc(&l, colours.disc);
    l.outline = make_gc(&l, colours.outline);
    l.paddle = make_gc(&l, colours.paddle);
    /* Where the game serves from, with the floor's speeds. */
    l.discX = RALLY_SERVE_LEFT;
    l.discY = RALLY_SERVE_TOP;
    l.deltaX = 8;
    l.deltaY = 6;
    l.paddleTop = RALLY_PADDLE_START_TOP;

    l.timer = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK);
    if (l.timer < 0) {
        perror("limit: timerfd_create");
        return 1;
    }
    xcb_map_window(l.c, l.window);
    xcb_flush(l.c);

    struct pollfd fds[2] = {{xcb_get_file_descriptor(l.c), POLLIN, 0}, {l.timer, POLLIN, 0}};
    for (;;) {
        xcb_generic_event_t* e;
        while ((e = xcb_poll_for_event(l.c)) != NULL) {
            handle(&l, e);
            free(e);
        }
        if (xcb_connection_has_error(l.c)) {
            return 0;
        }
        if (poll(fds, 2, -1) < 0 && errno != EINTR) {
            perror("limit: poll");
            return 1;
        }
        if (fds[1].revents & POLLIN) {
            tick(&l);
        }
    }
}
