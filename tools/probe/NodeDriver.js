// Standard input to answers for zimbalo-probe.js under node: lines are split at
// "\n" alone, as std::getline splits them, their bytes passed untouched (a "\r"
// or bytes that are no UTF-8 stay as they are); a last line without its line
// break is answered too, an empty one after the last break is none. Each chunk
// read is answered at once, so a script can hold a conversation with the probe.
Module['onRuntimeInitialized'] = function () {
  const answer = Module['_zimbalo_probe_answer'];
  const answerLength = Module['_zimbalo_probe_answer_length'];
  let pending = Buffer.alloc(0);
  let room = 0;
  let buffer = 0;
  const ask = function (line) {
    if (line.length + 1 > room) {
      Module['_free'](buffer);
      room = Math.max(line.length + 1, 2 * room, 256);
      buffer = Module['_malloc'](room);
    }
    HEAPU8.set(line, buffer);
    const at = answer(buffer, line.length);
    const text = Buffer.from(HEAPU8.subarray(at, at + answerLength()));
    return Buffer.concat([text, Buffer.from('\n')]);
  };
  process.stdin.on('data', function (chunk) {
    pending = pending.length === 0 ? chunk : Buffer.concat([pending, chunk]);
    const out = [];
    let start = 0;
    for (let end = pending.indexOf(10, start); end >= 0; end = pending.indexOf(10, start)) {
      out.push(ask(pending.subarray(start, end)));
      start = end + 1;
    }
    pending = pending.subarray(start);
    if (out.length > 0) {
      process.stdout.write(Buffer.concat(out));
    }
  });
  process.stdin.on('end', function () {
    if (pending.length > 0) {
      process.stdout.write(ask(pending));
    }
  });
};
