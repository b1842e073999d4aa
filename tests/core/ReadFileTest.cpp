// The reader of the program's own small files: the bytes as they are, and
// anything that is not a regular file refused at once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/FileError.h"
#include "core/ReadFile.h"
#include "support/TempDir.h"

using testsupport::TempDir;

TEST(ReadFile, GivesEveryByteAndRefusesWhatIsNotAFile) {
    TempDir dir;
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    std::string big(200'000, 'x');
    EXPECT_EQ(core::readRegularFile(dir.write("all", all)), all);
    EXPECT_EQ(core::readRegularFile(dir.write("big", big)), big);
    EXPECT_EQ(core::readRegularFile(dir.write("empty", "")), "");

    // Missing, or a folder: nullopt when that is allowed, else the error.
    EXPECT_EQ(core::readRegularFile(dir.file("missing"), true), std::nullopt);
    EXPECT_EQ(core::readRegularFile(dir.path().string(), true), std::nullopt);
    EXPECT_THROW(core::readRegularFile(dir.file("missing")), core::FileError);
    EXPECT_THROW(core::readRegularFile(dir.path().string()), core::FileError);

    // A pipe without a writer and a device are refused, never waited on.
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0644), 0);
    for (const std::string& special : {dir.file("pipe"), std::string("/dev/zero")}) {
        try {
            core::readRegularFile(special, true);
            ADD_FAILURE() << special << " was read";
        } catch (const core::FileError& e) {
            EXPECT_NE(std::string(e.what()).find(special), std::string::npos) << e.what();
        }
    }
}
