# The browser build, configured with emcmake: the core without libpng (the
# packaged toolchain's ports would download it), vant02-headless for node and
# the page's program vant02.
list(REMOVE_ITEM CORE_SOURCES ${CMAKE_SOURCE_DIR}/view/png.cpp)
list(APPEND CORE_SOURCES ${CMAKE_SOURCE_DIR}/view/png_absent.cpp)
# Emscripten leaves exceptions uncaught unless told; the program ends through one.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)

add_library(vant02_core STATIC ${CORE_SOURCES})
target_include_directories(vant02_core PUBLIC ${CMAKE_SOURCE_DIR})

# Under node, on the machine's own files, exactly as the native driver.
add_executable(vant02-headless app/headless_main.cpp)
target_link_libraries(vant02-headless PRIVATE vant02_core)
target_link_options(vant02-headless PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1)
