// The smallest console program of this toolchain: what starting any program costs, which the
// console companion's own time leaves out.
int main() {
    return 0;
}
