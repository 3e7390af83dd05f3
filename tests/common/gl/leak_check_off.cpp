// The leak checker's tracer can crash at exit among the software GL driver's threads on a busy machine,
// failing a program whose tests all passed. The GL suites run without it; every other suite, and the game
// binary the tests start, keep leak checking.

extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
