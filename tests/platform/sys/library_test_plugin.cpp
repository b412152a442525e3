// A library for the dynamic-library tests to load by path.
extern "C" __attribute__((visibility("default"))) int LibraryTestAnswer() { return 42; }
