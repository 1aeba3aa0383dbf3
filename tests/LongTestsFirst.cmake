# Read by CTest after the test programs' tests are discovered. The editors' random-sequence tests
# take a minute or more each, twenty times the longest of the rest: started in CTest's default order
# they come last, and one of them then runs alone on a core while the others have nothing left. A
# high cost starts them first, so the short tests fill the other cores meanwhile. (CTest's cost data
# from an earlier run would do the same, but a fresh clone has none.) They get a longer time limit than
# the other tests' 120 s: on a loaded two-core machine the IL editor's took 80 s alone and ran past
# 120 s beside a full suite.
foreach(zarvo_program_tests IN ITEMS schematic_tests_TESTS wiring_editor_tests_TESTS ileditor_tests_TESTS)
  foreach(zarvo_test IN LISTS ${zarvo_program_tests})
    if(zarvo_test MATCHES "RandomSequence|RandomOperationSequence")
      set_tests_properties("${zarvo_test}" PROPERTIES COST 10000 TIMEOUT 400)
    endif()
  endforeach()
endforeach()
