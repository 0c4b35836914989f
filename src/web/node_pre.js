// Runs inside the suites' modules under node before main(): the process's
// environment reaches getenv(), as it does for a native test; each run has a
// temporary folder of its own, since every program here has the same process
// id (tests name their files by it); and a file shared by duplicated
// descriptors (node_dup.js) stays open until the last of them is closed.
Module['preRun'] = (Module['preRun'] || []).concat(function () {
  var nodeFs = require('fs'), os = require('os'), path = require('path');
  Object.assign(ENV, process.env);
  var tmp = nodeFs.mkdtempSync(path.join(process.env.TMPDIR || os.tmpdir(), 'sb-node-'));
  ENV['TMPDIR'] = tmp;
  process.on('exit', function () { nodeFs.rmSync(tmp, { recursive: true, force: true }); });
  var close = FS.close;
  FS.close = function (stream) {
    if (stream.shares && --stream.shares.count > 0) FS.closeStream(stream.fd);
    else close(stream);
  };
});
