// The small world of the progress tests (three buildings, four elements, a balance of its own), built
// into this test program too so that the hardening tests start the same game on a damaged folder.
#include "tests/progress/progress_fixture.cpp"
