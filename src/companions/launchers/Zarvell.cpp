// Launcher; filled in with the companion programs.
int main() { return 0; }
