// A layer linked whole with the layers below it and nothing else: the program builds
// only when the layer calls nothing above it. It is never run.
int main() { return 0; }
