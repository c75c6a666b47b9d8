// Compiled for the i686 by the tests: the smaller of two values the compiler cannot know is a
// CMOV there, which the i486 check must find and name.
volatile int first = 3;
volatile int second = 5;

int main() {
    const int a = first;
    const int b = second;
    return a < b ? a : b;
}
