/*
 * Writes and reads a settings file in a temporary folder and checks what comes back. One part
 * makes a round trip through WriteProgramSettings and ReadProgramSettings; another puts damaged
 * bytes in place with writeRaw and expects each unusable value to fall back to its default. The
 * fixture holds the folder, so the tests share no file. The other tests need no settings file:
 * they look at its standard location, the default editor font and the list of recent files.
 */
#include "platform/ProgramSettings.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "platform/FileNames.h"
#include "support/QtPrint.h"
#include "support/TempDir.h"

namespace {

// The bytes of a literal, also the zero bytes inside it.
template <std::size_t N>
std::string bytes(const char (&s)[N]) {
    // N counts the closing zero of the literal, so N - 1 bytes are kept. Building the string from
    // the pointer alone would stop at the first zero byte.
    return std::string(s, N - 1);
}

class SettingsFile : public ::testing::Test {
  protected:
    QString file(const std::string& name = "quillora.conf") const {
        return QString::fromStdString(dir.file(name));
    }
    // Binary mode and the string's own length bring zero bytes into the file as they are. The
    // stream is a temporary, so the file is closed and complete before the next statement reads
    // it.
    void writeRaw(const QString& path, const std::string& bytes) const {
        std::ofstream(path.toStdString(), std::ios::binary) << bytes;
    }
    // The switches all default to true, so a "false" wrongly taken from a damaged file shows up
    // here.
    static void expectDefaults(const ProgramSettings& s) {
        EXPECT_FALSE(s.editorFont.has_value());
        EXPECT_TRUE(s.wordWrap);
        EXPECT_TRUE(s.highlighting);
        EXPECT_TRUE(s.lineNumbers);
        EXPECT_TRUE(s.browserPath.isEmpty());
        EXPECT_TRUE(s.windowGeometry.isEmpty());
        EXPECT_TRUE(s.lastFolder.isEmpty());
        EXPECT_TRUE(s.recentFiles.isEmpty());
    }
    testsupport::TempDir dir;
};

// A name that is not UTF-8 (Latin-1 "ärger.htm") must come back unchanged.
const QString kLatin1Name = FileNameFromBytes(QByteArray("/tmp/\xE4rger.htm"));

TEST_F(SettingsFile, EveryValueIsWrittenAndReadBack) {
    ProgramSettings s;
    FontChoice font;
    font.font = QFont(QStringLiteral("DejaVu Sans Mono"), 13);
    font.font.setBold(true);
    font.color = QColor(0, 0, 139);
    s.editorFont = font;
    s.wordWrap = false;
    s.highlighting = false;
    s.lineNumbers = false;
    s.browserPath = QStringLiteral("/opt/mein browser/run");
    // Without bytes() the value would end after four bytes, at the zero byte.
    s.windowGeometry =
        QByteArray::fromStdString(bytes("\x01\xD9\xD0\xCB\x00\x03geometry, with = and ;"));
    s.lastFolder = QStringLiteral("/home/anna/Seiten, alt");
    // The names hold "=", a comma, a space and letters beyond ASCII, which an INI-style file could
    // cut or change if they were not escaped.
    s.recentFiles = {QStringLiteral("/a/b=c.htm"), kLatin1Name, QStringLiteral("/x/ü, y.html")};
    // The folder of the file is made when missing.
    const QString path = file("config/quillora/quillora.conf");
    ASSERT_TRUE(WriteProgramSettings(path, s));

    ProgramSettings r = ReadProgramSettings(path);
    ASSERT_TRUE(r.editorFont.has_value());
    EXPECT_EQ(r.editorFont->font.family(), "DejaVu Sans Mono");
    EXPECT_EQ(r.editorFont->font.pointSize(), 13);
    EXPECT_TRUE(r.editorFont->font.bold());
    EXPECT_EQ(r.editorFont->color, QColor(0, 0, 139));
    EXPECT_FALSE(r.wordWrap);
    EXPECT_FALSE(r.highlighting);
    EXPECT_FALSE(r.lineNumbers);
    EXPECT_EQ(r.browserPath, s.browserPath);
    EXPECT_EQ(r.windowGeometry, s.windowGeometry);
    EXPECT_EQ(r.lastFolder, s.lastFolder);
    EXPECT_EQ(r.recentFiles, s.recentFiles);
    // Compared as bytes: the single byte E4 must come back, not its UTF-8 form or a replacement
    // character.
    EXPECT_EQ(FileNameBytes(r.recentFiles[1]), QByteArray("/tmp/\xE4rger.htm"));

    // Written again with the defaults, nothing of the first run is left.
    ASSERT_TRUE(WriteProgramSettings(path, ProgramSettings{}));
    expectDefaults(ReadProgramSettings(path));
}

TEST_F(SettingsFile, MissingBrokenOrUnreadableFilesGiveTheDefaults) {
    struct Case {
        const char* name;
        std::string content;
    };
    // Keys such as 1\path are QSettings array entries, counted from 1 beside a size key. The size
    // is not proof of what follows: two billion with one empty path, or -5 with a usable path,
    // must both give an empty list.
    const Case cases[] = {
        {"empty", ""},
        {"binary garbage", bytes("\x00\xFF\xFE[[[\x01\n=\n\x7F@Variant(\x00\x00")},
        {"section never closed", "[editor\nwordWrap=false\n"},
        {"values of the wrong kind",
         "[editor]\nwordWrap=vielleicht\nhighlighting=@ByteArray(true)\nlineNumbers=2\n"
         "font=keine Schrift\nfontColor=grün\n[window]\ngeometry=kaputt\n"},
        {"font sizes out of range",
         "[editor]\nfont=\"DejaVu Sans Mono,100000,-1,5,400,0,0,0,0,0,0,0,0,0,0,1\"\n"},
        {"font without a size", "[editor]\nfont=\"DejaVu Sans Mono,-1,-1,5,400,0,0,0,0,0,0,0\"\n"},
        {"font without a family", "[editor]\nfont=\",10,-1,5,400,0,0,0,0,0,0,0\"\n"},
        {"recent list size huge and negative entries",
         "[recentFiles]\nsize=2000000000\n1\\path=\n"},
        {"recent list size negative", "[recentFiles]\nsize=-5\n1\\path=/a.htm\n"},
    };
    for (const Case& c : cases) {
        // The distance from the start of the array is the index, so the files are broken-0,
        // broken-1 and so on. This needs c to be a reference into the array; a copy would have
        // another address.
        const QString path = file(std::string("broken-") + std::to_string(&c - cases));
        writeRaw(path, c.content);
        SCOPED_TRACE(c.name);
        expectDefaults(ReadProgramSettings(path));
    }
    SCOPED_TRACE("missing, a folder, a pipe");
    expectDefaults(ReadProgramSettings(file("does-not-exist.conf")));
    QDir().mkpath(file("folder.conf"));
    expectDefaults(ReadProgramSettings(file("folder.conf")));
    // A folder cannot be replaced by the settings file, and the writer has to report that by
    // returning false.
    EXPECT_FALSE(WriteProgramSettings(file("folder.conf"), ProgramSettings{}));
    // An ordinary open of a pipe for reading waits until someone opens it for writing. Nobody does
    // here, so a reader that opened it that way would hang the test.
    ASSERT_EQ(mkfifo(file("pipe.conf").toLocal8Bit().constData(), 0600), 0);
    expectDefaults(ReadProgramSettings(file("pipe.conf")));
}

TEST_F(SettingsFile, GoodValuesNextToBrokenOnesAreKept) {
    const QString path = file();
    // Four entries are announced: entry 2 is empty and entry 3 repeats entry 1, so /a.htm and
    // /b.htm remain in their order.
    writeRaw(path,
             "[editor]\nwordWrap=false\nlineNumbers=kaputt\nfont=Unsinn\n"
             "[recentFiles]\nsize=4\n1\\path=/a.htm\n2\\path=\n3\\path=/a.htm\n4\\path=/b.htm\n");
    ProgramSettings r = ReadProgramSettings(path);
    EXPECT_FALSE(r.wordWrap);
    EXPECT_TRUE(r.lineNumbers);
    EXPECT_FALSE(r.editorFont.has_value());
    EXPECT_EQ(r.recentFiles, QStringList({"/a.htm", "/b.htm"}));
}

TEST_F(SettingsFile, ABrokenFileIsReplacedByACompleteOne) {
    const QString path = file();
    // The old bytes cannot be parsed as settings, yet writing has to succeed and leave a file that
    // reads back normally.
    writeRaw(path, bytes("\x00\xFF[editor\nwordWrap=\x01"));
    ProgramSettings s;
    s.wordWrap = false;
    s.recentFiles = {QStringLiteral("/a.htm")};
    ASSERT_TRUE(WriteProgramSettings(path, s));
    ProgramSettings r = ReadProgramSettings(path);
    EXPECT_FALSE(r.wordWrap);
    EXPECT_EQ(r.recentFiles, s.recentFiles);
}

TEST(ProgramSettingsFile, LivesInTheConfigFolderAndTheTestFolderInTestMode) {
    // Holds only when the test program has switched QStandardPaths to test mode, where Qt puts
    // "qttest" into the folder name.
    const QString file = ProgramSettingsFile();
    EXPECT_TRUE(file.endsWith("/quillora/quillora.conf")) << file.toStdString();
    EXPECT_TRUE(file.startsWith(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/"));
    // The GUI tests run in test mode: never the user's own settings.
    EXPECT_TRUE(file.contains("qttest")) << file.toStdString();
}

TEST(EditorDefaultFont, IsFixedWidth) {
    // Every character as wide as the others (some fixed-width fonts do not
    // call themselves fixed pitch).
    const QFontMetricsF m(EditorDefaultFont());
    // A proportional font shows its widest difference between letters like i and W. On failure the
    // message names the family Qt really chose, which can differ from the one asked for.
    EXPECT_EQ(m.horizontalAdvance('i'), m.horizontalAdvance('W'))
        << QFontInfo(EditorDefaultFont()).family().toStdString();
    EXPECT_EQ(m.horizontalAdvance('.'), m.horizontalAdvance('m'));
}

TEST(RecentFileList, KeepsNamesThatAreNotUtf8) {
    QStringList l = AddRecentFile({}, kLatin1Name);
    l = AddRecentFile(l, QStringLiteral("/b.htm"));
    // Adding a name already in the list moves it to the front instead of listing it twice: [ä, b]
    // after this call, where the list was [b, ä].
    l = AddRecentFile(l, kLatin1Name);
    EXPECT_EQ(l, QStringList({kLatin1Name, "/b.htm"}));
    EXPECT_EQ(RemoveRecentFile(l, kLatin1Name), QStringList({"/b.htm"}));
}

TEST(RecentFileList, OnlyAnExistingRegularFileCounts) {
    testsupport::TempDir dir;
    const QString there = QString::fromStdString(dir.file("a.htm"));
    std::ofstream(there.toStdString()) << "x";
    EXPECT_TRUE(RecentFileExists(there));
    EXPECT_FALSE(RecentFileExists(QString::fromStdString(dir.file("gone.htm"))));
    // A folder exists but is not a regular file, so it does not count.
    EXPECT_FALSE(RecentFileExists(QString::fromStdString(dir.path().string())));
    EXPECT_FALSE(RecentFileExists(QString()));
}

}  // namespace
