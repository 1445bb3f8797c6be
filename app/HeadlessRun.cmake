# Runs bibbles headless for 120 frames in an empty data folder and checks that it
# exits 0 after exactly 120 frames.
include(${CMAKE_CURRENT_LIST_DIR}/../tests/support/RemoveWorkFolder.cmake)
remove_work_folder("${WORK_DIR}")
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(
  COMMAND ${BIBBLES} --headless --frames 120 --fixed-dt 0.016667
          --data-dir ${WORK_DIR}/data --prefs ${WORK_DIR}/prefs.json
  RESULT_VARIABLE code
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 60)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "bibbles exited with ${code}\n${out}\n${err}")
endif()
if(NOT "${out}${err}" MATCHES "Quit after 120 frames")
  message(FATAL_ERROR "bibbles did not stop after exactly 120 frames:\n${out}\n${err}")
endif()
