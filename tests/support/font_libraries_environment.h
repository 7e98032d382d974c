#pragma once

// For test programs that draw: releases cairo's and fontconfig's caches
// after the last test, as cassfold-render's main does, so the leak checker
// sees only the tests' own memory. Include it in one file of the program.

#include <memory>

#include <gtest/gtest.h>

#include "draw/font_libraries.h"

namespace test_support {

class FontLibrariesEnvironment : public ::testing::Environment {
public:
    void TearDown() override { libraries_.reset(); }

private:
    std::unique_ptr<draw::FontLibraries> libraries_ = std::make_unique<draw::FontLibraries>();
};

// gtest takes ownership of the environment and runs it around all tests.
inline ::testing::Environment* const kFontLibrariesEnvironment =
    ::testing::AddGlobalTestEnvironment(new FontLibrariesEnvironment);

}  // namespace test_support
