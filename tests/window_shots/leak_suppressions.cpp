// The same graphics-stack leak suppressions as the window tests: this program opens the same window.
#include "tests/window/leak_suppressions.cpp"
