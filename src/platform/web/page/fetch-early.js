// Put before the loader in zimbalo.js (--extern-pre-js): fetches and compiles
// the program as soon as zimbalo.js runs, while the page's own script still
// loads, the bytes compiled as they arrive. The page hands the compiled module
// to the loader (zimbalo-page.js); null where the browser cannot.
var zimbaloCompiling = (function () {
  'use strict';
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.compileStreaming !== 'function' ||
      typeof fetch !== 'function' || typeof document === 'undefined' || !document.currentScript) {
    return null;
  }
  const address = new URL('zimbalo.wasm', document.currentScript.src).href;
  const compiling = WebAssembly.compileStreaming(fetch(address, { credentials: 'same-origin' }));
  compiling.catch(() => {}); // the page tries the bytes again and says when they are missing
  return compiling;
})();
