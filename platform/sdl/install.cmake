# SPDX-License-Identifier: GPL-2.0-or-later
# What `cmake --install` puts under the prefix: the game, its data, a start
# script that runs it in the player's game folder, a desktop entry and an icon
# drawn from the game's own sprites.
set(VANT02_ICON ${CMAKE_BINARY_DIR}/vant02.png)
add_custom_command(OUTPUT ${VANT02_ICON} COMMAND vant02-icon ${VANT02_ICON} DEPENDS vant02-icon)
add_custom_target(vant02_icon ALL DEPENDS ${VANT02_ICON})
add_dependencies(vant02 vant02_icon)  # so the installable game always has its icon

install(TARGETS vant02 RUNTIME DESTINATION bin)
install(PROGRAMS ${CMAKE_SOURCE_DIR}/tools/vant02_start.sh DESTINATION bin RENAME vant02-start)
install(FILES ${CMAKE_SOURCE_DIR}/data/KVOL2.DAT ${CMAKE_SOURCE_DIR}/data/VANT02.TXT
        ${CMAKE_SOURCE_DIR}/data/VANT02.EN.TXT
        DESTINATION share/vant02 OPTIONAL)
install(FILES ${VANT02_ICON} DESTINATION share/icons/hicolor/64x64/apps)
# The entry names the start script by its full path under the prefix chosen at
# install time.
install(CODE [[
  set(entry "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications/vant02.desktop")
  file(WRITE "${entry}" "[Desktop Entry]
Type=Application
Name=VANT 02
Comment=Maze game: collect the diamonds, keep your ward alive, fly down to hell
Exec=${CMAKE_INSTALL_PREFIX}/bin/vant02-start
Icon=vant02
Terminal=false
Categories=Game;ArcadeGame;
")
  message(STATUS "Installing: ${entry}")
]])
