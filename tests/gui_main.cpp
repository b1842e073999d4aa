// Entry point of the GUI tests: one QApplication on the offscreen platform
// (or the one QUILLORA_TEST_PLATFORM names),
// test mode for the standard folders so no test touches the user's files.
#include <QApplication>
#include <QStandardPaths>
#include <QString>
#include <gtest/gtest.h>

#include "app/Application.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    // A test that needs a real window system runs this program again on it.
    const char* platform = getenv("QUILLORA_TEST_PLATFORM");
    setenv("QT_QPA_PLATFORM", platform != nullptr ? platform : "offscreen", 1);
    if (getenv("XDG_RUNTIME_DIR") == nullptr) {
        std::string dir = "/tmp/quillora-gui-tests-" + std::to_string(getuid());
        setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    }
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    InstallGermanTranslations(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
