# Read by CTest after the test programs' own lists: the costs of the longest tests found
# inside a GoogleTest program (seconds on an idle machine, roughly), so that a parallel run
# starts them first instead of finishing on them alone. A name no longer there is ignored.
set_tests_properties(
  KillAnywhereRunTest.ASessionKilledAtTwentySeededMomentsLosesNothingSavedBeforeTheKill
  PROPERTIES COST 60)
set_tests_properties(SavedDataKillSafety.KilledWhileSavingTheFileStillLoads PROPERTIES COST 5)
