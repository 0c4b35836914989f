# The web build's toolchain: Debian's emscripten, finding the libraries
# tools/web-build/deps built in SB_WEB_DEPS (a cache variable or the
# environment). The page and the test runs are set up in src/web/web.cmake.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
if(NOT SB_WEB_DEPS)
  set(SB_WEB_DEPS "$ENV{SB_WEB_DEPS}")
endif()
if(NOT SB_WEB_DEPS)
  message(FATAL_ERROR "SB_WEB_DEPS names no library folder: run tools/web-build/deps")
endif()
set(ENV{SB_WEB_DEPS} "${SB_WEB_DEPS}")  # for the checks CMake compiles on its own
list(PREPEND CMAKE_FIND_ROOT_PATH "${SB_WEB_DEPS}")  # before the ports emscripten lists
find_program(SB_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${SB_NODE}")
# The game reports bad files by throwing, so exceptions are caught here too,
# with WebAssembly's own exception handling: emscripten's JavaScript way sends
# every call that may throw out through JavaScript and back, a third of a
# frame's cost in the page.
set(CMAKE_CXX_FLAGS_INIT "-fwasm-exceptions -Wno-deprecated-experimental-coroutine")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1")
# Linking a library whole, as the engine's own checks ask of it.
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
