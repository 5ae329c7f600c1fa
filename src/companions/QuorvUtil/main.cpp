// The document and web-page opener; filled in with the companion programs.
int main() { return 0; }
