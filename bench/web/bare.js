// The reference of the first-frame bench: a page that puts one picture of the
// calculator's size on a canvas with putImageData, and marks the frame that
// shows it as the page of Zimbalo does.
'use strict';
(function () {
  const canvas = document.getElementById('canvas');
  const pixels = new ImageData(canvas.width, canvas.height);
  for (let i = 0; i < pixels.data.length; i += 4) {
    pixels.data[i] = 0x1f;
    pixels.data[i + 1] = 0x63;
    pixels.data[i + 2] = 0xc8;
    pixels.data[i + 3] = 0xff;
  }
  canvas.getContext('2d').putImageData(pixels, 0, 0);
  requestAnimationFrame(() => requestAnimationFrame(() => {
    performance.mark('zimbalo-first-frame');
  }));
})();
