// The yardstick for peak memory: an empty C++ program that prints one line.
#include <iostream>

int main() {
    std::cout << "hello\n";
}
