#include <cstdio>

int main() {
    std::puts("Pinfall");
    return 0;
}
