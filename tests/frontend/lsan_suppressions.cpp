// Leaks the leak checker should not report when these tests run under the
// sanitizers: D-Bus keeps its connection buffers until dbus_shutdown(), which
// SDL's video start-up reaches but SDL never calls on quit.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
