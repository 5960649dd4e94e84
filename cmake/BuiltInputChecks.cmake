# Checks of what another build makes (the web page, the Debian package). With
# FANGCOIF_SLOW_CHECKS on, CTest builds that input first, in a setup test of the check's
# fixture, so the check always runs; otherwise a check whose input is missing is skipped and
# says how to make it.

set(FANGCOIF_CHECK_INPUTS ${CMAKE_SOURCE_DIR}/tests/checkinputs)

# fangcoif_input_build(NAME FIXTURE LOG COMMAND ...): the setup test NAME that runs COMMAND
# (with its output in LOG) for the checks of FIXTURE. Only with FANGCOIF_SLOW_CHECKS on.
function(fangcoif_input_build name fixture log)
  if(NOT FANGCOIF_SLOW_CHECKS)
    return()
  endif()
  add_test(NAME ${name} COMMAND bash ${FANGCOIF_CHECK_INPUTS}/build_logged.sh ${log} ${ARGN})
  # A build takes every core: run alone, it neither slows nor is slowed by the timed checks.
  set_tests_properties(${name} PROPERTIES FIXTURES_SETUP ${fixture} RUN_SERIAL TRUE TIMEOUT 3600)
endfunction()

# fangcoif_input_check(NAME FIXTURE NEEDS HOW COMMAND ...): the check NAME that runs COMMAND
# on the input of FIXTURE; NEEDS is the file (a glob) that input makes and HOW says how to make
# it without FANGCOIF_SLOW_CHECKS.
function(fangcoif_input_check name fixture needs how)
  if(FANGCOIF_SLOW_CHECKS)
    add_test(NAME ${name} COMMAND ${ARGN})
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED ${fixture})
  else()
    add_test(NAME ${name} COMMAND bash ${FANGCOIF_CHECK_INPUTS}/needs_input.sh "${needs}"
                                  "${how}" ${ARGN})
    set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77)
  endif()
endfunction()
