// The same graphics-stack leak suppressions as the window tests: this program opens the same window.
#include "tests/engine/gl/leak_suppressions.cpp"
