// Runs a fuzz seed corpus as a plain test: ok-* files must load, bad-* files must be refused, any
// other file (found by fuzzing) just must not crash.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/Log.h"
#include "support/TestSupport.h"

namespace tvtest {

// `load(data, size)` returns whether the bytes were taken; the corpus holds 10 files at least.
template <class Load>
void ExpectCorpusOutcomes(const std::filesystem::path& dir, Load load) {
    ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
    tv::LogCapture quiet;
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        const std::string text = ReadFile(e.path());
        const bool taken = load(reinterpret_cast<const uint8_t*>(text.data()), text.size());
        if (name.rfind("ok-", 0) == 0) {
            EXPECT_TRUE(taken) << name;
        }
        if (name.rfind("bad-", 0) == 0) {
            EXPECT_FALSE(taken) << name;
        }
        ++files;
    }
    EXPECT_GE(files, 10);
}

}  // namespace tvtest
