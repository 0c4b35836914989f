# The web build (tools/web-build/toolchain.cmake): the game as a page in
# build/web/site, and the suites linked to run under node.

# The page: game.js, game.wasm and game.data (the assets and the font) beside
# the page shell. Any static host serves it; no special headers are needed.
# stompball_web_profile makes the same page in site-profile with the code's
# function names kept, for the page profile (bench/web_profile.mjs).
set(SB_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
# The page carries the font cut down to the characters its texts use (Latin,
# punctuation, arrows, shapes and symbols): a sixth of the whole font's
# compressed size. It keeps the font's path, where the game looks for it.
set(SB_WEB_FONT_CUT "${CMAKE_BINARY_DIR}/font/DejaVuSans-Bold.ttf")
add_custom_command(OUTPUT "${SB_WEB_FONT_CUT}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/font"
  COMMAND /usr/bin/python3 -m fontTools.subset "${SB_WEB_FONT}" "--output-file=${SB_WEB_FONT_CUT}"
    "--unicodes=U+0020-007E,U+00A0-00FF,U+2010-205E,U+20AC,U+2122,U+2190-21FF,U+25A0-25FF,U+2600-26FF"
    "--layout-features=*"
  DEPENDS "${SB_WEB_FONT}"
  COMMENT "Cutting the page's font down to the game's characters (python3-fonttools)")
add_custom_target(sb_web_font DEPENDS "${SB_WEB_FONT_CUT}")
function(sb_web_page target dir)
  add_executable(${target} src/web/main.cpp)
  add_dependencies(${target} sb_web_font)
  target_link_libraries(${target} PRIVATE sbapp sbgame)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME game RUNTIME_OUTPUT_DIRECTORY "${dir}")
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web -sINITIAL_MEMORY=64MB -lidbfs.js
    "-sEXPORTED_FUNCTIONS=[_main,_sb_flush,_sb_state]" "-sEXPORTED_RUNTIME_METHODS=[ccall]"
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[sb_sdl_script_deps]"
    "SHELL:--js-library ${CMAKE_SOURCE_DIR}/src/web/library.js"
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/src/web/pre.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${SB_WEB_FONT_CUT}@${SB_WEB_FONT}" ${ARGN})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    "${CMAKE_SOURCE_DIR}/src/web/pre.js" "${CMAKE_SOURCE_DIR}/src/web/library.js" "${SB_WEB_FONT_CUT}")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/src/web/index.html" "${dir}/index.html")
endfunction()
sb_web_page(stompball_web "${CMAKE_BINARY_DIR}/site")
sb_web_page(stompball_web_profile "${CMAKE_BINARY_DIR}/site-profile" --profiling-funcs)
set_target_properties(stompball_web_profile PROPERTIES EXCLUDE_FROM_ALL ON)

# The engine and game suites under node (tools/web-build/node-tests), run by
# ctest with node as the emulator. They read the real file system (fixtures,
# assets); their code is compiled in place, since node's fetch cannot read a
# file path.
set(SB_NODE_SUITES sbtests sbfrontend_tests sbrobustness)
foreach(t ${SB_NODE_SUITES})
  if(TARGET ${t})
    target_link_options(${t} PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0
      "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/src/web/node_pre.js" "SHELL:--js-library ${CMAKE_SOURCE_DIR}/src/web/node_dup.js")
    set_property(TARGET ${t} APPEND PROPERTY LINK_DEPENDS
      "${CMAKE_SOURCE_DIR}/src/web/node_pre.js" "${CMAKE_SOURCE_DIR}/src/web/node_dup.js")
  endif()
endforeach()

# Tests left out under node, and why (gtest names as ctest shows them; *
# matches any text). They show as disabled in ctest's summary.
set(SB_NODE_SKIPPED
  # start the game or a writer as another process
  Binary.ListsComponentsAndChecksTheShippedScenes
  SqliteStore.HardKillKeepsEverythingWrittenASecondBefore
  Cases/BadInput.IsAClearErrorFromTheBinary/*
  Cases/DamagedSave.IsReportedMovedAsideAndTheGameStarts/*
  Cases/DeepNesting.IsRefusedByTheGameAndTheChecker/*
  BadCommandLine.* BadRows.* FullDisk.* HardKill.* LinkedSave.* ReadOnlySave.*
  LockedSave.TheGameRunsOnAndSavesOnceTheLockGoes
  # need a second thread: the web build has one
  Services.DependencyCheckCompletesOnAWorkerThread
  SqliteStore.ReachesDiskWithinHalfASecondWithoutFlush
  SqliteStore.ConcurrentFlushesLoseNothing
  # open or lock the save file from a second connection: the web build's
  # SQLite keeps its file locked to its one connection
  OpenStore.CreatesMissingFolders
  SqliteStore.RapidWritesAreBatched
  SqliteStore.WritesBlockedByALockWaitForItWithoutHoldingUpTheGame
  SqliteStore.ALongLockIsReportedOnceAndSoIsTheRecovery
  SqliteStore.ExitMakesOneBoundedAttempt
  LockedSave.FramesStayFastAndTheValuesLandOnceTheLockGoes
  # open a window: the web build's SDL has the browser's video driver only
  GameWindow.*
  FrontendRun.RecordInTheWindowWritesAReplayOfWhatWasPlayed)
if(SB_TESTS)
  # Read by ctest after the discovered tests: labels the suites' tests
  # "node", gives them the assets and disables the ones left out.
  file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/node_suites.cmake" @ONLY CONTENT [[
set(skipped "@SB_NODE_SKIPPED@")
foreach(suite @SB_NODE_SUITES@)
  foreach(t IN LISTS ${suite}_TESTS)
    set_tests_properties("${t}" PROPERTIES LABELS node
      ENVIRONMENT_MODIFICATION "STOMPBALL_ASSETS=set:@CMAKE_SOURCE_DIR@/assets;GTEST_COLOR=set:no")
    foreach(s IN LISTS skipped)
      string(REPLACE "." "\\." re "${s}")
      string(REPLACE "*" ".*" re "${re}")
      if(t MATCHES "^${re}$")
        set_tests_properties("${t}" PROPERTIES DISABLED TRUE)
      endif()
    endforeach()
  endforeach()
endforeach()
]])
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${CMAKE_BINARY_DIR}/node_suites.cmake")
endif()
