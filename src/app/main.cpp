#include <iostream>

#include "app/label_sheet.h"

namespace {
constexpr double kVersion = 1.2;
}

int main() {
    std::cout << "cassfold program version " << kVersion << "\n";
    return 0;
}
