// The target that owns the precompiled test header; it does nothing itself.
int main() { return 0; }
