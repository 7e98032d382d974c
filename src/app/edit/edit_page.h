#pragma once
// The editing page: one HTML document with its style and script, served by the program itself.

#include <string_view>

// The whole page; it loads nothing from anywhere else.
std::string_view editPage();
