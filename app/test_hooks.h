#pragma once
// Hooks of the test build that crash tests set through the environment of a game they start:
//
//   LANDMARKS_TEST_KILL_BEFORE_CHANGE=N   the game kills itself (SIGKILL, nothing saved at quit) just
//                                         before its Nth change to the files of its data folder, that is
//                                         inside a save, once its new text is written but not yet in place
//   LANDMARKS_TEST_COUNT_FILES=a,b        only changes of the files named (comma-separated) count
//   LANDMARKS_TEST_TRACE_CHANGES=1        every counted change is told on standard error as
//                                         "test hook: change N: write global.slot" before it is made
//
// Changes are counted from 1 over the whole run (see engine::DataFolder::SetChangeHookForTests). A build
// without tests has none of this.

namespace app {

void InstallTestHooks();

}  // namespace app
