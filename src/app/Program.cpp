#include "app/Program.h"

#include <cstdio>

namespace ws {
int RunProgram(int, char**) {
    std::puts("Whisker Salon");
    return 0;
}
}  // namespace ws
