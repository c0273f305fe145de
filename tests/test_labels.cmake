# Included by ctest after the discovered tests (TEST_INCLUDE_FILES): gives
# each test of mapfeed_tests its labels (unit, e2e, hostile, postgres), so
# that "ctest -L unit" or "ctest -LE postgres" runs one kind.
execute_process(
  COMMAND python3 "@CMAKE_CURRENT_SOURCE_DIR@/test_labels.py" "@MAPFEED_TEST_BINARY@"
          "@CMAKE_CURRENT_SOURCE_DIR@" "@CMAKE_CURRENT_BINARY_DIR@/test_labels_list.cmake"
  RESULT_VARIABLE labels_result)
if(NOT labels_result EQUAL 0)
  message(FATAL_ERROR "tests/test_labels.py failed: ${labels_result}")
endif()
include("@CMAKE_CURRENT_BINARY_DIR@/test_labels_list.cmake")
foreach(test IN LISTS mapfeed_tests_TESTS)
  if(NOT DEFINED "mapfeed_label_${test}")
    message(FATAL_ERROR "No labels for test ${test}")
  endif()
  set_tests_properties("${test}" PROPERTIES LABELS "${mapfeed_label_${test}}")
endforeach()
