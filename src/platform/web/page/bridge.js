// The back end's calls to the page (PageBridge.h), linked into the module as
// a JavaScript library: each hands on to the page's script, which gives the
// module its `page` object (zimbalo-page.js) before it starts.
mergeInto(LibraryManager.library, {
  zimbalo_page_put: function (rgba, w, h, x, y, frameWidth, frameHeight) {
    Module['page'].put(HEAPU8, rgba, w, h, x, y, frameWidth, frameHeight);
  },
  zimbalo_page_shape: function (rects, count, width, height) {
    Module['page'].shape(HEAP32.slice(rects >> 2, (rects >> 2) + count * 4), width, height);
  },
  zimbalo_page_place: function (left, top, width, height, shown) {
    Module['page'].place(left, top, width, height, shown !== 0);
  },
  zimbalo_page_minimize: function () {
    Module['page'].minimize();
  },
  zimbalo_page_close: function () {
    Module['page'].close();
  },
  zimbalo_page_quit: function (exitCode) {
    Module['page'].quit(exitCode);
  },
  zimbalo_page_hand: function (hand) {
    Module['page'].hand(hand !== 0);
  },
  zimbalo_page_title: function (title) {
    Module['page'].title(UTF8ToString(title));
  },
  zimbalo_page_error_box: function (caption, text, startup) {
    Module['page'].errorBox(UTF8ToString(caption), UTF8ToString(text), startup !== 0);
  },
  zimbalo_page_open: function (address) {
    Module['page'].open(UTF8ToString(address));
  },
  zimbalo_page_width: function () {
    return Module['page'].width();
  },
  zimbalo_page_height: function () {
    return Module['page'].height();
  },
  zimbalo_page_ratio: function () {
    return Module['page'].ratio();
  },
});
