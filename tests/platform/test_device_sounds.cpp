// The seven sound effects made by tools/make_sounds.py: present, readable WAVs,
// short, and not copies of one another.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "mh/sound.h"

namespace {

TEST(SoundEffects, TheSevenEffectsAreShortDistinctWavFiles) {
    std::map<std::string, std::string> data;
    for (const char* name : {"button", "click", "collect", "catch", "drop", "dropfail", "drag"}) {
        std::string path = std::string(MH_TEST_ASSETS) + "/sounds/" + name + ".wav";
        int64_t ms = mh::wavDurationMs(path);
        EXPECT_GT(ms, 20) << name;
        EXPECT_LT(ms, 500) << name;
        std::ifstream f(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        for (auto& [other, b] : data) EXPECT_NE(b, bytes) << name << " is a copy of " << other;
        data[name] = bytes;
    }
}

}  // namespace
