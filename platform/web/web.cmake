# SPDX-License-Identifier: GPL-2.0-or-later
# The browser build, configured with emcmake: the core without libpng (the
# packaged toolchain's ports would download it), vant02-headless for node and
# the page's program vant02.
list(REMOVE_ITEM CORE_SOURCES ${CMAKE_SOURCE_DIR}/view/png.cpp)
list(APPEND CORE_SOURCES ${CMAKE_SOURCE_DIR}/view/png_absent.cpp)
# Emscripten leaves exceptions uncaught unless told; the program ends through one.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)
# Built for size: the page downloads it. The game needs little speed. Whole
# program optimisation inlines the library's small templates before Asyncify
# instruments every function that may sleep: a quarter less code.
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  add_compile_options(-Oz -flto)
  add_link_options(-Oz -flto)
endif()

# The catalogues are built into the driver for node; the page's programs take
# them from the files the page fetches for its language (app/web_catalogues.cpp).
list(REMOVE_ITEM CORE_SOURCES ${VANT02_CATALOGUE_SOURCE})
add_library(vant02_core STATIC ${CORE_SOURCES})
target_include_directories(vant02_core PUBLIC ${CMAKE_SOURCE_DIR})

# The level tools and the editor, which the driver runs with --edit.
file(GLOB LEVELKIT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/levelkit/*.cpp)
file(GLOB EDITOR_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/editor/*.cpp)
add_library(vant02_editor STATIC ${LEVELKIT_SOURCES} ${EDITOR_SOURCES})
target_link_libraries(vant02_editor PUBLIC vant02_core)

# Under node, on the machine's own files, exactly as the native driver.
add_executable(vant02-headless app/headless_main.cpp app/headless_driver.cpp app/dump_writer.cpp
  app/tape_headless.cpp app/tape_replay.cpp app/tape_session.cpp
  ${CMAKE_SOURCE_DIR}/platform/web/node_umask.cpp ${VANT02_CATALOGUE_SOURCE})
target_link_libraries(vant02-headless PRIVATE vant02_core vant02_editor)
target_link_options(vant02-headless PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1)

# The page itself, with the game's version in its corner.
configure_file(${CMAKE_SOURCE_DIR}/platform/web/index.html ${CMAKE_BINARY_DIR}/index.html @ONLY)
# The English description and the catalogues (lang/en.po), files of the
# page's own: only a page that speaks English fetches them, so a Czech
# visitor never downloads them.
configure_file(${CMAKE_SOURCE_DIR}/data/VANT02.EN.TXT ${CMAKE_BINARY_DIR}/VANT02.EN.TXT COPYONLY)
set(PAGE_CATALOGUES "")
foreach(po ${VANT02_CATALOGUES})
  get_filename_component(code ${po} NAME_WE)
  list(APPEND PAGE_CATALOGUES ${CMAKE_BINARY_DIR}/lang/${code}.po)
endforeach()
add_custom_command(OUTPUT ${PAGE_CATALOGUES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/lang
  COMMAND ${CMAKE_COMMAND} -DPO_FOLDER=${CMAKE_BINARY_DIR}/lang "-DCATALOGUES=${VANT02_CATALOGUES}"
    -P ${CMAKE_SOURCE_DIR}/tools/embed_catalogues.cmake
  DEPENDS ${VANT02_CATALOGUES} ${CMAKE_SOURCE_DIR}/tools/embed_catalogues.cmake
  COMMENT "Writing the page's catalogues")
add_custom_target(vant02_page_catalogues ALL DEPENDS ${PAGE_CATALOGUES})

# The page's program: the game on the web device. Its blocking calls sleep
# through Asyncify; the levels and the Czech description come in vant02.data.
file(GLOB WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/web/*.cpp)
list(REMOVE_ITEM WEB_SOURCES ${CMAKE_SOURCE_DIR}/platform/web/node_umask.cpp)
# The game and, for ?edit, the level editor: two programs of the same page,
# so that a visitor who only plays never downloads the editor.
foreach(program vant02 vant02-edit)
  add_executable(${program} app/web_main.cpp app/web_link.cpp app/web_saves_check.cpp
    app/web_catalogues.cpp app/tape_session.cpp ${WEB_SOURCES})
endforeach()
# The game reads a link's level with the editor's reader of a level set.
target_sources(vant02 PRIVATE ${CMAKE_SOURCE_DIR}/tools/editor/level_set.cpp)
target_link_libraries(vant02 PRIVATE vant02_core)
target_link_libraries(vant02-edit PRIVATE vant02_core vant02_editor)
target_compile_definitions(vant02-edit PRIVATE VANT02_PAGE_EDITOR)
set(WEB_DIR ${CMAKE_SOURCE_DIR}/platform/web)
# Asyncify instruments whatever might be on the stack when the program sleeps.
# The C library's formatting and the C++ library's strings and type checks
# never call back into the game, so they never are: they are left plain.
set(NEVER_SLEEPS
  "std::__2::basic_string<char, std::__2::char_traits<char>, std::__2::allocator<char> >::*"
  "std::__2::basic_string_view<char, std::__2::char_traits<char> >::*"
  "__cxxabiv1::*" "__dynamic_cast" "std::__2::__next_prime(unsigned long)"
  printf_core pad snprintf fflush __fwritex)
list(JOIN NEVER_SLEEPS "\n" NEVER_SLEEPS_LINES)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/never_sleeps.txt CONTENT "${NEVER_SLEEPS_LINES}\n" @ONLY)
# The page's calls into the program; the pointer's only for the editor.
target_link_options(vant02 PRIVATE
  "-sEXPORTED_FUNCTIONS=['_main','_vant_check_saves','_vant_pad_state']")
target_link_options(vant02-edit PRIVATE
  "-sEXPORTED_FUNCTIONS=['_main','_vant_check_saves','_vant_pad_state','_vant_pointer']")
# The smaller allocator: how fast memory comes matters little to the game.
foreach(program vant02 vant02-edit)
target_link_options(${program} PRIVATE
  -sASYNCIFY_REMOVE=@${CMAKE_BINARY_DIR}/never_sleeps.txt -sMALLOC=emmalloc
  -sENVIRONMENT=web -sASYNCIFY=1 "-sASYNCIFY_IMPORTS=['vant_sleep']" -sASYNCIFY_STACK_SIZE=65536
  -sFORCE_FILESYSTEM=1 -lidbfs.js "-sEXPORTED_RUNTIME_METHODS=['FS']"
  "SHELL:--pre-js ${WEB_DIR}/page_labels.js" "SHELL:--pre-js ${WEB_DIR}/page_storage.js"
  "SHELL:--pre-js ${WEB_DIR}/page_controls.js" "SHELL:--pre-js ${WEB_DIR}/page_gamepads.js"
  "SHELL:--pre-js ${WEB_DIR}/page.js" "SHELL:--pre-js ${WEB_DIR}/tape_page.js"
  "SHELL:--pre-js ${WEB_DIR}/page_editor.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data/KVOL2.DAT@/shipped/KVOL2.DAT"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data/VANT02.TXT@/shipped/VANT02.TXT")
set_property(TARGET ${program} APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_BINARY_DIR}/never_sleeps.txt
  ${WEB_DIR}/page_labels.js ${WEB_DIR}/page_storage.js ${WEB_DIR}/page_controls.js
  ${WEB_DIR}/page_gamepads.js ${WEB_DIR}/page.js ${WEB_DIR}/tape_page.js ${WEB_DIR}/page_editor.js
  ${CMAKE_SOURCE_DIR}/data/KVOL2.DAT ${CMAKE_SOURCE_DIR}/data/VANT02.TXT)
endforeach()

# Binaryen's size passes once more over the finished program: Asyncify's
# instrumentation comes after the link's own, and leaves code they shrink.
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  find_program(VANT02_WASM_OPT wasm-opt REQUIRED)
  foreach(program vant02 vant02-edit)
    add_custom_command(TARGET ${program} POST_BUILD
      COMMAND ${VANT02_WASM_OPT} --mvp-features --enable-mutable-globals -Oz -Oz
        ${CMAKE_BINARY_DIR}/${program}.wasm -o ${CMAKE_BINARY_DIR}/${program}.wasm
      VERBATIM)
  endforeach()
endif()
