# Runs TolmSmoke --frames 3 in a fresh directory holding the demo data set and
# checks the log files it leaves there. Arguments: SMOKE (the program),
# WORK_ROOT (where to make the directory), DIST (the installation folder).
string(RANDOM LENGTH 10 suffix)
set(dir "${WORK_ROOT}/smoke-${suffix}")
file(REMOVE_RECURSE "${dir}")
file(MAKE_DIRECTORY "${dir}")
foreach(data Varnoth.cfg UserOption.ini Rc)
  if(EXISTS "${DIST}/${data}")
    file(COPY "${DIST}/${data}" DESTINATION "${dir}")
  endif()
endforeach()

function(fail reason)
  file(REMOVE_RECURSE "${dir}")
  message(FATAL_ERROR "${reason}")
endfunction()

execute_process(COMMAND "${SMOKE}" --frames 3
  WORKING_DIRECTORY "${dir}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
if(NOT rc STREQUAL "1")
  fail("TolmSmoke --frames 3 exited with '${rc}', expected 1 (ShutDown)\n${out}\n${err}")
endif()

set(stamp "\\[[ 0-9]+\\.[ 0-9]+\\.[ 0-9]+ [ 0-9]+:[ 0-9]+:[ 0-9]+\\]:")
foreach(name Varnoth.log Varnoth.err)
  if(NOT EXISTS "${dir}/${name}")
    fail("${name} was not written")
  endif()
endforeach()
# file(READ) drops carriage returns; the line ends are checked by kernel_tests.
file(READ "${dir}/Varnoth.log" log)
if(NOT log MATCHES "^${stamp}\\[SvrLog\\] created\\.\r?\n")
  fail("Varnoth.log does not begin with the created line:\n${log}")
endif()
if(NOT log MATCHES "\n${stamp}\\[SvrLog\\] destroyed\\.\r?\n$")
  fail("Varnoth.log does not end with the destroyed line:\n${log}")
endif()
if(NOT log MATCHES "\\[SvrEnv\\] created\\.")
  fail("Varnoth.log has no configuration server line:\n${log}")
endif()
file(READ "${dir}/Varnoth.err" errors)
if(NOT errors MATCHES "^${stamp}     \\*\\*\\* Start Point \\*\\*\\*     \r?\n$")
  fail("Varnoth.err is not the start point line:\n${errors}")
endif()
file(REMOVE_RECURSE "${dir}")
