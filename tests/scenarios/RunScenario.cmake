# Plays one scenario script from the start of the game in a fresh folder: headless, a
# fixed frame time, a set wall clock in the UTC time zone and random seed 1. It passes when the run exits 0 (every check held)
# and the script ran to its end.
include(${CMAKE_CURRENT_LIST_DIR}/../support/RemoveWorkFolder.cmake)
remove_work_folder("${WORK_DIR}")
file(MAKE_DIRECTORY ${WORK_DIR})
# NAME.config beside the script names a configuration document (a path from the source
# tree), put in the data folder as the cached configuration the game falls back to once
# the built-in servers (reserved names that fail at once) have failed.
get_filename_component(scenario_dir ${SCRIPT} DIRECTORY)
get_filename_component(scenario_name ${SCRIPT} NAME_WE)
if(EXISTS ${scenario_dir}/${scenario_name}.config)
  file(READ ${scenario_dir}/${scenario_name}.config config_path)
  string(STRIP "${config_path}" config_path)
  file(MAKE_DIRECTORY ${WORK_DIR}/data)
  file(COPY_FILE ${scenario_dir}/../../${config_path} ${WORK_DIR}/data/app_config.json)
endif()
# NAME.saved beside the script is a saved-data file (the form of the game's
# saved_data.json) put in the data folder, as the store an earlier run left.
if(EXISTS ${scenario_dir}/${scenario_name}.saved)
  file(MAKE_DIRECTORY ${WORK_DIR}/data)
  file(COPY_FILE ${scenario_dir}/${scenario_name}.saved ${WORK_DIR}/data/saved_data.json)
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${BIBBLES} --headless --fixed-dt 0.016667 --now 2026-12-20T09:00:00Z --seed 1
          --frames 108000 --data-dir ${WORK_DIR}/data --prefs ${WORK_DIR}/prefs.json
          --script ${SCRIPT}
  WORKING_DIRECTORY ${WORK_DIR}
  RESULT_VARIABLE code
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 600)
file(WRITE ${WORK_DIR}/run.log "${out}${err}")
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the scenario exited with ${code}; its log is ${WORK_DIR}/run.log\n${out}\n${err}")
endif()
if("${out}${err}" MATCHES "script: the run ended before line")
  message(FATAL_ERROR "the scenario stopped before its script ended (end it with quit)\n${out}\n${err}")
endif()
