// A program that links only the engine, for the test that checks the engine needs no UI toolkit.
int main() { return 0; }
