// Keeps the test support library non-empty while it has no other source.
namespace fw::test {
int SupportLibraryAnchor() {
    return 0;
}
}  // namespace fw::test
