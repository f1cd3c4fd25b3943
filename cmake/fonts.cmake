# The target `fonts` makes BUILTIN_FONT, which is compiled into the driver, and BOARD_FONT, for the board's volume.
include_guard()
include(${CMAKE_CURRENT_LIST_DIR}/cache.cmake)

set(BUILTIN_FONT ${CMAKE_BINARY_DIR}/fonts/builtin.ttf)
set(BOARD_FONT ${CMAKE_BINARY_DIR}/fonts/board.ttf)

add_custom_command(
  OUTPUT ${BUILTIN_FONT} ${BOARD_FONT}
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/subset-fonts ${VELK_CACHE}/fonts ${BUILTIN_FONT} ${BOARD_FONT}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/subset-fonts
  COMMENT "Cutting the fonts down to our languages")
add_custom_target(fonts DEPENDS ${BUILTIN_FONT} ${BOARD_FONT})
