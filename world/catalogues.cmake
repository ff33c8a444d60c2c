# SPDX-License-Identifier: GPL-2.0-or-later
# The catalogues of data/lang/*.po, built into the game as one generated
# source; a new language is one new file there.
file(GLOB VANT02_CATALOGUES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/lang/*.po)
set(VANT02_CATALOGUE_SOURCE ${CMAKE_BINARY_DIR}/generated/builtin_catalogues.cpp)
add_custom_command(OUTPUT ${VANT02_CATALOGUE_SOURCE}
  COMMAND ${CMAKE_COMMAND} -DOUT=${VANT02_CATALOGUE_SOURCE} "-DCATALOGUES=${VANT02_CATALOGUES}"
    -P ${CMAKE_SOURCE_DIR}/tools/embed_catalogues.cmake
  DEPENDS ${VANT02_CATALOGUES} ${CMAKE_SOURCE_DIR}/tools/embed_catalogues.cmake
  COMMENT "Building in the catalogues")
list(APPEND CORE_SOURCES ${VANT02_CATALOGUE_SOURCE})
