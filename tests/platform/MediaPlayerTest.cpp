// The real sound player on the GStreamer backend. Playing needs no sound
// device: without one GStreamer still plays a file to its end.
#include "platform/QtMediaPlayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QMediaPlayer>
#include <QProcessEnvironment>
#include <QTest>
#include <gtest/gtest.h>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/GstPlugins.h"
#include "platform/QtPlatform.h"

#include "support/QtPrint.h"
#include "support/TempDir.h"

namespace {

// A mono 16-bit PCM WAV file of silence at 8000 samples a second.
std::string silentWav(int milliseconds) {
    const std::uint32_t rate = 8000;
    const std::uint32_t dataBytes = rate * 2 * static_cast<std::uint32_t>(milliseconds) / 1000;
    std::string out;
    auto u32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out += static_cast<char>((v >> (8 * i)) & 0xFF);
        }
    };
    auto u16 = [&out](std::uint16_t v) {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>(v >> 8);
    };
    out += "RIFF";
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);        // size of the format chunk
    u16(1);         // PCM
    u16(1);         // channels
    u32(rate);      // samples a second
    u32(rate * 2);  // bytes a second
    u16(2);         // bytes a sample frame
    u16(16);        // bits a sample
    out += "data";
    u32(dataBytes);
    out.append(dataBytes, '\0');
    return out;
}

// Loading and playing happen in the background; a generous limit, since the
// test only waits as long as it takes.
template <typename Pred>
bool waitFor(Pred pred) {
    return QTest::qWaitFor(pred, 15000);
}

qsizetype qtPlayers() {
    return QCoreApplication::instance()->findChildren<QMediaPlayer*>().size();
}

}  // namespace

TEST(QtMediaPlayer, NoQtPlayerUntilAFileIsOpened) {
    // QMediaPlayer's constructor crashes without GStreamer's base plugins, so
    // asking for the player and using it without a file must not make one.
    qsizetype before = qtPlayers();
    QtPlatform p;
    MediaPlayer& player = p.mediaPlayer();
    EXPECT_EQ(&player, &p.mediaPlayer());
    player.play();
    player.pause();
    player.rewind();
    player.stop();
    EXPECT_FALSE(player.open("/no/such/folder/sound.wav"));
    EXPECT_FALSE(player.isOpen());
    EXPECT_EQ(player.length(), 0);
    EXPECT_EQ(player.position(), 0);
    EXPECT_EQ(qtPlayers(), before);
}

TEST(QtMediaPlayer, WithoutThePluginsNoQtPlayerIsMade) {
    // GStreamer's system folder is an empty one: the player must refuse
    // rather than make a QMediaPlayer, which would crash there. The check
    // reads this environment, not the process's (whose result is kept for
    // the run).
    testsupport::TempDir dir;
    QString wav = QString::fromStdString(dir.write("silence.wav", silentWav(100)));
    std::filesystem::create_directory(dir.path() / "plugins");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("GST_PLUGIN_SYSTEM_PATH_1_0", QString::fromStdString(dir.file("plugins")));
    env.remove("GST_PLUGIN_PATH_1_0");
    env.remove("GST_PLUGIN_PATH");
    int checks = 0;
    qsizetype before = qtPlayers();
    QtMediaPlayer player([env, &checks] {
        ++checks;
        return gstPluginProblem(env);
    });
    EXPECT_FALSE(player.open(wav));
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(player.error(),
              "Die Sound-Vorschau braucht die GStreamer-Plugins (Pakete "
              "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good).");
    EXPECT_FALSE(player.isOpen());
    EXPECT_EQ(qtPlayers(), before);
    player.play();
    player.rewind();
    player.stop();
    EXPECT_EQ(player.length(), 0);
    EXPECT_EQ(player.position(), 0);
    EXPECT_EQ(qtPlayers(), before);
}

TEST(QtMediaPlayer, FilesThatCannotBePlayedReportAnError) {
    testsupport::TempDir dir;
    QString garbage = QString::fromStdString(dir.write("text.wav", "only some text, no sound"));
    QString folder = QString::fromStdString(dir.path().string());
    QString missing = QString::fromStdString(dir.file("missing.wav"));
    struct Case {
        const char* name;
        QString path;
        bool opensAtFirst;  // the backend finds the fault only while loading
        QString message;
    };
    const Case cases[] = {
        {"missing file", missing, false, "Die Sounddatei wurde nicht gefunden:\n" + missing},
        {"folder", folder, false, "Die Sounddatei wurde nicht gefunden:\n" + folder},
        {"empty name", QString(), false, "Die Sounddatei wurde nicht gefunden:\n"},
        {"not a sound", garbage, true, "Die Sounddatei kann nicht abgespielt werden:\n" + garbage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QtMediaPlayer player;
        EXPECT_EQ(player.open(c.path), c.opensAtFirst);
        EXPECT_TRUE(waitFor([&] { return !player.error().isEmpty(); }));
        EXPECT_TRUE(player.error().startsWith(c.message)) << player.error().toStdString();
        EXPECT_FALSE(player.isOpen());
        EXPECT_EQ(player.length(), 0);
        // The controls of a file that failed do nothing, and nothing crashes.
        player.play();
        player.rewind();
        player.stop();
        EXPECT_FALSE(player.isOpen());
    }
}

TEST(QtMediaPlayer, PlaysAWavFile) {
    testsupport::TempDir dir;
    QString wav = QString::fromStdString(dir.write("silence.wav", silentWav(200)));
    QtMediaPlayer player;
    ASSERT_TRUE(player.open(wav)) << player.error().toStdString();
    EXPECT_TRUE(player.isOpen());
    ASSERT_TRUE(waitFor([&] { return player.length() > 0; })) << player.error().toStdString();
    EXPECT_NEAR(player.length(), 200, 10);
    EXPECT_EQ(player.error(), "");
    EXPECT_EQ(player.position(), 0);

    player.play();
    ASSERT_TRUE(waitFor([&] { return player.position() >= player.length(); }))
        << player.error().toStdString();
    player.rewind();
    EXPECT_TRUE(waitFor([&] { return player.position() == 0; }));
    EXPECT_EQ(player.error(), "");
    EXPECT_TRUE(player.isOpen());
}

TEST(QtMediaPlayer, OpeningAFileForgetsTheLastOnesError) {
    testsupport::TempDir dir;
    QString garbage = QString::fromStdString(dir.write("text.wav", "only some text, no sound"));
    QString wav = QString::fromStdString(dir.write("silence.wav", silentWav(100)));
    QtMediaPlayer player;
    ASSERT_TRUE(player.open(wav));
    ASSERT_TRUE(waitFor([&] { return player.length() > 0; }));

    // A missing file closes the one before.
    EXPECT_FALSE(player.open(QString::fromStdString(dir.file("missing.wav"))));
    EXPECT_FALSE(player.isOpen());
    EXPECT_EQ(player.length(), 0);

    ASSERT_TRUE(player.open(garbage));
    ASSERT_TRUE(waitFor([&] { return !player.error().isEmpty(); }));

    ASSERT_TRUE(player.open(wav));
    EXPECT_EQ(player.error(), "");
    ASSERT_TRUE(waitFor([&] { return player.length() > 0; })) << player.error().toStdString();
    EXPECT_EQ(player.error(), "");
    EXPECT_TRUE(player.isOpen());
}

TEST(QtMediaPlayer, WithoutTheSoundModuleNothingOpensAndTheErrorSaysWhy) {
    testsupport::TempDir dir;
    QString wav = QString::fromStdString(dir.write("silence.wav", silentWav(100)));
    QString notAModule = QString::fromStdString(dir.write("libquillora_media.so", "kein Modul"));
    std::unique_ptr<MediaPlayer> player =
        LoadMediaPlayer({QString::fromStdString(dir.file("fehlt.so")), notAModule});
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(player->open(wav));
    EXPECT_FALSE(player->isOpen());
    player->play();
    player->stop();
    EXPECT_TRUE(player->error().startsWith("Die Sound-Vorschau ist nicht verfügbar:"))
        << player->error().toStdString();
}

TEST(QtMediaPlayer, TheProgramsPlayerComesFromTheSoundModule) {
    testsupport::TempDir dir;
    QString wav = QString::fromStdString(dir.write("silence.wav", silentWav(100)));
    QtPlatform p;
    EXPECT_TRUE(p.mediaPlayer().open(wav)) << p.mediaPlayer().error().toStdString();
}
