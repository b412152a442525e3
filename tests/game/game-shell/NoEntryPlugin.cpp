// A library that loads but has no "GetInst".
extern "C" __attribute__((visibility("default"))) int NotTheEntry() { return 7; }
