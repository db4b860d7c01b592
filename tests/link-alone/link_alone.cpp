// Linked with one library taken whole: that it links at all is the check.
int main() { return 0; }
