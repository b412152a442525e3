// A plug-in whose "GetInst" refuses.
extern "C" __attribute__((visibility("default"))) bool GetInst(void*, void*, void*, void*, void*) { return false; }
