/*
 * Checks that file names given as bytes pass through QString and back unchanged, and that a name
 * spoiled by a file dialog is recognised. One test sends a table of byte strings through
 * FileNameFromBytes and FileNameBytes and compares both ends. The other creates real files in a
 * temp folder and asks about paths as a dialog would return them, since the answer depends on what
 * exists on disk.
 */
#include "platform/FileNames.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include "support/TempDir.h"

// Every byte string comes back unchanged; what is UTF-8 reads as UTF-8.
TEST(FileNames, BytesSurviveTheWayThroughQString) {
    struct Case {
        const char* what;
        QByteArray bytes;
        bool utf8;
    };
    // The overlong slash is written as two literals because "b" is a hex digit and would otherwise
    // join the \xAF escape.
    const Case cases[] = {
        {"ASCII", "/tmp/page.htm", true},
        {"UTF-8 umlaut", "/tmp/\xC3\xA4rger.htm", true},
        {"Latin-1 umlaut", "/tmp/\xE4rger.htm", false},
        {"four-byte character", "\xF0\x9F\x92\x80.htm", true},
        {"four-byte character, then Latin-1", "\xF0\x9F\x92\x80\xE4.htm", false},
        {"overlong slash",
         "a\xC0\xAF"
         "b",
         false},
        {"encoded surrogate", "\xED\xA0\x80", false},
        {"cut-off sequence", "x\xE2\x82", false},
        {"every high byte",
         [] {
             QByteArray all;
             for (int b = 0x80; b <= 0xFF; ++b) {
                 all += static_cast<char>(b);
             }
             return all;
         }(),
         false},
    };
    for (const Case& c : cases) {
        const QString name = FileNameFromBytes(c.bytes);
        EXPECT_EQ(FileNameBytes(name), c.bytes) << c.what;
        if (c.utf8) {
            EXPECT_EQ(name, QString::fromUtf8(c.bytes)) << c.what;
        } else {
            // U+FFFD would hide which byte stood there, so the way back could not restore it.
            EXPECT_FALSE(name.contains(QChar::ReplacementCharacter)) << c.what;
        }
    }
    // An undecodable byte becomes the lone surrogate 0xDC00 + byte: 0xE4 gives 0xDCE4, at index 5
    // after "/tmp/".
    EXPECT_EQ(FileNameFromBytes("/tmp/\xE4rger.htm").mid(5, 1).at(0).unicode(), 0xDCE4);
}

// A name the file dialog could not show (its bytes replaced by U+FFFD) is
// told apart from names that exist as shown.
TEST(FileNames, DialogLostFileName) {
    testsupport::TempDir dir;
    dir.write("\xE4rger.htm", "x");
    dir.write("\xEF\xBF\xBD.htm", "x");  // a real U+FFFD in the name
    const QString folder = QString::fromStdString(dir.path().string()) + "/";
    EXPECT_TRUE(DialogLostFileName(folder + QChar::ReplacementCharacter + "rger.htm"));
    // Here U+FFFD is truly part of a file's name, so nothing was lost.
    EXPECT_FALSE(DialogLostFileName(folder + QChar::ReplacementCharacter + ".htm"));
    EXPECT_FALSE(DialogLostFileName(folder + "neu.htm"));
    EXPECT_TRUE(LostFileNameMessage(folder + QChar::ReplacementCharacter + "rger.htm")
                    .contains(QString(QChar::ReplacementCharacter) + "rger.htm"));
}
