# Runs one test script through busgame and checks how the run ended. Called by ctest with
# -DBUSGAME=<binary> -DSCRIPT=<file> -DDATA_DIR=<fresh folder for preferences>.
#
# The script's leading comment lines may say:
#   # expect-exit: N          the exit status (default 0)
#   # scenes: FILE            the scene list, relative to the script (default: busgame's own)
#   # flags: --seed 7 ...     more command-line flags
#   # expect-stderr: TEXT     text that stderr must contain (one line each, any number of them)
# A run expected to exit 2 must say why on exactly one line of stderr.

file(STRINGS "${SCRIPT}" lines)
set(expect_exit 0)
set(scenes "")
set(flags "")
set(expect_stderr "")
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^#")
    break()
  endif()
  if(line MATCHES "^# *expect-exit: *([0-9]+) *$")
    set(expect_exit ${CMAKE_MATCH_1})
  elseif(line MATCHES "^# *scenes: *(.+)$")
    get_filename_component(script_dir "${SCRIPT}" DIRECTORY)
    set(scenes --scenes "${script_dir}/${CMAKE_MATCH_1}")
  elseif(line MATCHES "^# *flags: *(.+)$")
    separate_arguments(flags UNIX_COMMAND "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^# *expect-stderr: *(.+)$")
    list(APPEND expect_stderr "${CMAKE_MATCH_1}")
  endif()
endforeach()

# Preferences left by an earlier run would change what the script sees.
file(REMOVE_RECURSE "${DATA_DIR}")
execute_process(
  COMMAND "${BUSGAME}" --headless --script "${SCRIPT}" --data-dir "${DATA_DIR}" ${scenes} ${flags}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
message("--- stdout\n${out}--- stderr\n${err}---")

if(NOT status STREQUAL "${expect_exit}")
  message(FATAL_ERROR "busgame exited with ${status}, expected ${expect_exit}")
endif()
foreach(text IN LISTS expect_stderr)
  string(FIND "${err}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "stderr does not contain: ${text}")
  endif()
endforeach()
if(expect_exit EQUAL 2)
  string(STRIP "${err}" stripped)
  string(FIND "${stripped}" "\n" newline)
  if(stripped STREQUAL "" OR NOT newline EQUAL -1)
    message(FATAL_ERROR "an unreadable script, scene list or scene must be reported on exactly one line")
  endif()
endif()
