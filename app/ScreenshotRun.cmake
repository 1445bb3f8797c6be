# Runs bibbles headless with --screenshot and checks the picture: a PNG of the window's
# size (540 x 960) that is not one flat colour.
include(${CMAKE_CURRENT_LIST_DIR}/../tests/support/RemoveWorkFolder.cmake)
remove_work_folder("${WORK_DIR}")
file(MAKE_DIRECTORY ${WORK_DIR})
set(shot ${WORK_DIR}/last_frame.png)
execute_process(
  COMMAND ${BIBBLES} --headless --frames 10 --fixed-dt 0.016667
          --data-dir ${WORK_DIR}/data --prefs ${WORK_DIR}/prefs.json --screenshot ${shot}
  RESULT_VARIABLE code
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 60)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "bibbles exited with ${code}\n${out}\n${err}")
endif()
if(NOT EXISTS ${shot})
  message(FATAL_ERROR "no screenshot was written:\n${out}\n${err}")
endif()
file(READ ${shot} signature LIMIT 8 HEX)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "the screenshot is not a PNG file (${signature})")
endif()
# IHDR: width and height as big-endian 32-bit numbers at bytes 16 and 20.
file(READ ${shot} size_hex OFFSET 16 LIMIT 8 HEX)
if(NOT size_hex STREQUAL "0000021c000003c0")
  message(FATAL_ERROR "the screenshot is not 540 x 960 (IHDR size ${size_hex})")
endif()
# A flat picture of this size compresses to a few kilobytes; shapes and a label take more.
file(SIZE ${shot} bytes)
if(bytes LESS 6000)
  message(FATAL_ERROR "the screenshot looks blank (${bytes} bytes)")
endif()
