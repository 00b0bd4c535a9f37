// The desktop's link opener: with no xdg-open on PATH a link cannot be opened, and
// the debug trace says so; with one there the link is handed on.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "device_sdl.h"
#include "mh/device.h"
#include "mh/stage.h"

using namespace mh;

namespace {

class LinkOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* p = std::getenv("PATH");
        oldPath = p ? p : "";
        std::string tmpl = ::testing::TempDir() + "mh_opener_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        dev.attach(&stage);
        dev.setBackend(makeSdlDeviceBackend(nullptr));
    }
    void TearDown() override {
        setenv("PATH", oldPath.c_str(), 1);
        std::filesystem::remove_all(dir);
    }
    // A stand-in opener that does nothing and succeeds (no browser starts).
    void fakeOpener(const std::string& name, mode_t mode) {
        std::string f = dir + "/" + name;
        std::ofstream(f) << "#!/bin/sh\nexit 0\n";
        chmod(f.c_str(), mode);
    }
    Stage stage;
    Device dev;
    std::string oldPath, dir;
};

TEST_F(LinkOpenerTest, AMissingOpenerGivesTheCouldNotBeOpenedTraceLine) {
    struct Case {
        const char* what;
        const char* file;  // what the folder on PATH holds
        mode_t mode;
        bool opened;
    } cases[] = {
        {"no opener", nullptr, 0, false},
        {"an opener that cannot run", "xdg-open", 0644, false},
        {"another program", "sensible-browser", 0755, false},
        {"an opener", "xdg-open", 0755, true},
    };
    const std::string url = "http://127.0.0.1:9/more";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directory(dir);
        if (c.file) fakeOpener(c.file, c.mode);
        setenv("PATH", dir.c_str(), 1);
        size_t before = stage.traceLines().size();
        EXPECT_EQ(linkOpenerOnPath(), c.opened);
        EXPECT_TRUE(dev.openLink(url));
        std::vector<std::string> lines(stage.traceLines().begin() + long(before), stage.traceLines().end());
        std::vector<std::string> want{"link " + url};
        if (!c.opened) want.push_back("link could not be opened: " + url);
        EXPECT_EQ(lines, want);
    }
}

}  // namespace
