cmake_minimum_required(VERSION 3.20)
# Plays SCRIPT with the simulator SIM on the pack RESOURCES and keeps its one screenshot as OUT.
# The script names its picture @OUT@. The play's own lines are kept out of the build's output
# unless it fails (a picture or sound missing counts as failing).
file(READ "${SCRIPT}" script)
string(REPLACE "@OUT@" "${OUT}" script "${script}")
get_filename_component(out_dir "${OUT}" DIRECTORY)
file(WRITE "${out_dir}/screenshot-play.sim" "${script}")
file(REMOVE "${OUT}")
execute_process(
  COMMAND "${SIM}" --resources "${RESOURCES}" "${out_dir}/screenshot-play.sim"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE lines
  ERROR_VARIABLE lines)
if(NOT status EQUAL 0 OR NOT EXISTS "${OUT}" OR lines MATCHES "(^|\n)(missing|error): ")
  message(FATAL_ERROR "the screenshot play failed (${status}):\n${lines}")
endif()
