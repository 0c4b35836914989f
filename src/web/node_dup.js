// For the suites under node. Emscripten duplicates a descriptor on node's
// own file system by opening its path again, which fails for the standard
// streams and for a file made with O_EXCL (mkstemp). Here a duplicate shares
// the open file, as on Linux, and the file is closed with its last
// descriptor (node_pre.js), so a test can point its standard error at a file
// and back.
mergeInto(LibraryManager.library, {
  $sbDup__deps: ['$FS', '$SYSCALLS'],
  $sbDup: function (fd, to) {
    var old = SYSCALLS.getStreamFromFD(fd);
    if (old.fd === to) return to;
    var open = FS.getStream(to);
    if (open) FS.close(open);
    old.shares = old.shares || { count: 1 };
    old.shares.count++;
    FS.streams[to] = Object.assign(Object.create(Object.getPrototypeOf(old)), old, { fd: to });
    return to;
  },
  __syscall_dup__deps: ['$sbDup', '$FS'],
  __syscall_dup: function (fd) { return sbDup(fd, FS.nextfd()); },
  __syscall_dup3__deps: ['$sbDup'],
  __syscall_dup3: function (fd, to, flags) { return fd === to ? -{{{ cDefine('EINVAL') }}} : sbDup(fd, to); }
});
