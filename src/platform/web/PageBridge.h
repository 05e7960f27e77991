#pragma once
// What the back end asks of the page (page/bridge.js, linked into the module as
// a JavaScript library): the page's script (page/zimbalo-page.js) holds the
// canvas, the box and the icon. Coordinates are window pixels; pictures and
// shapes are in the canvas's own pixels, `width` x `height` of them.

#include <cstdint>

// The page's names (bridge.js), in the C style of a JavaScript library.
// NOLINTBEGIN(readability-identifier-naming)
extern "C" {

// Pixels of the frame, `rgba` (w x h, RGBA, not premultiplied), go at x, y of
// the canvas, which holds the whole frame (frameWidth x frameHeight).
void zimbalo_page_put(const std::uint8_t* rgba, int w, int h, int x, int y, int frameWidth,
                      int frameHeight);
// The window is cut to `count` rectangles (x, y, w, h each) of a canvas of
// width x height; 0 of them: a plain rectangle.
void zimbalo_page_shape(const std::int32_t* rects, int count, int width, int height);
// Where the window's top-left corner is on the page, its size, and whether it shows.
void zimbalo_page_place(int left, int top, int width, int height, int shown);
void zimbalo_page_minimize();
// The window is let go of; `quit`: the program has ended (Platform::Quit).
void zimbalo_page_close();
void zimbalo_page_quit(int exitCode);
void zimbalo_page_hand(int hand);
void zimbalo_page_title(const char* title);
// The error box; `startup`: the start-up failure's, after which nothing runs.
void zimbalo_page_error_box(const char* caption, const char* text, int startup);
void zimbalo_page_open(const char* address);
// The page's size, in CSS pixels.
int zimbalo_page_width();
int zimbalo_page_height();
// The device pixel ratio.
double zimbalo_page_ratio();
} // extern "C"
// NOLINTEND(readability-identifier-naming)
