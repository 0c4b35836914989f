# The web build (tools/web-build/toolchain.cmake): the game as a page in
# build/web/site, and the suites linked to run under node.

# The page: game.js, game.wasm and game.data (the assets and the font) beside
# the page shell. Any static host serves it; no special headers are needed.
set(SB_SITE_DIR "${CMAKE_BINARY_DIR}/site")
add_executable(stompball_web src/web/main.cpp)
target_link_libraries(stompball_web PRIVATE sbapp sbgame)
set_target_properties(stompball_web PROPERTIES OUTPUT_NAME game RUNTIME_OUTPUT_DIRECTORY "${SB_SITE_DIR}")
set(SB_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
target_link_options(stompball_web PRIVATE
  -sENVIRONMENT=web -sINITIAL_MEMORY=64MB -lidbfs.js
  "-sEXPORTED_FUNCTIONS=[_main,_sb_flush,_sb_state]" "-sEXPORTED_RUNTIME_METHODS=[ccall]"
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[sb_sdl_script_deps]"
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/src/web/library.js"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/src/web/pre.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${SB_WEB_FONT}@${SB_WEB_FONT}")
set_property(TARGET stompball_web APPEND PROPERTY LINK_DEPENDS
  "${CMAKE_SOURCE_DIR}/src/web/pre.js" "${CMAKE_SOURCE_DIR}/src/web/library.js")
add_custom_command(TARGET stompball_web POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/src/web/index.html" "${SB_SITE_DIR}/index.html")

# The suites under node read the real file system (fixtures, assets).
foreach(t sbtests sbfrontend_tests)
  if(TARGET ${t})
    target_link_options(${t} PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1)
  endif()
endforeach()
