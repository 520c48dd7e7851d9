# Run after a test program is linked (cmake -P): lists its GoogleTest suites and
# writes a CTest file with one test per suite, each one process running the whole
# suite (--gtest_filter=Suite.*). One process a suite rather than one a test: a
# suite's fixture, its stub asset kit among it, is set up once, and ctest starts
# a few dozen processes instead of hundreds.
#   -D PROGRAM=...  the test program     -D OUT=...     the CTest file to write
#   -D LABEL=...    the tests' label and the first part of their names
#   -D TIMEOUT=...  seconds one suite may take
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests OUTPUT_VARIABLE listing
  RESULT_VARIABLE status TIMEOUT 60)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${status}):\n${listing}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(text "")
set(count 0)
foreach(line IN LISTS lines)
  # Suites start a line ("Suite." or "Prefix/Suite.  # TypeParam = ..."); tests are indented.
  if(line MATCHES "^([A-Za-z0-9_/]+)\\.")
    set(suite "${CMAKE_MATCH_1}")
    string(APPEND text "add_test([=[${LABEL}.${suite}]=] [==[${PROGRAM}]==] [=[--gtest_filter=${suite}.*]=])\n"
      "set_tests_properties([=[${LABEL}.${suite}]=] PROPERTIES LABELS ${LABEL} TIMEOUT ${TIMEOUT})\n")
    math(EXPR count "${count} + 1")
  endif()
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} lists no test suite")
endif()
file(WRITE "${OUT}" "${text}")
