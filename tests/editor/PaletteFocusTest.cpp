// Under a real window manager: after a click on a QuickTags button the
// next typed characters go into the editor. The outer test runs the inner
// one in this same test program on a virtual X server with openbox; the
// clicks and the typing are real X input (xdotool).
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

#include "editor/TForm3.h"
#include "support/AppFixture.h"

namespace {

// Handles events until done() holds or the deadline passes; whether it held.
bool waitFor(const std::function<bool()>& done, int deadlineMs) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > deadlineMs) {
            return false;
        }
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

void handleEventsFor(int ms) {
    waitFor([] { return false; }, ms);
}

const char* const kDriver = R"sh(#!/bin/sh
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null; wait $wm 2>/dev/null' EXIT
deadline=$(( $(date +%s) + 30 ))
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    [ "$(date +%s)" -lt $deadline ] || { echo "timeout: the window manager"; exit 4; }
    sleep 0.05
done
QUILLORA_TEST_PLATFORM=xcb "$1" --gtest_also_run_disabled_tests \
    --gtest_filter='RealWindowManager.DISABLED_*'
)sh";

bool haveProgram(const char* name) {
    return !QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty();
}

}  // namespace

// Run only by the test below, on the xcb platform under openbox.
TEST(RealWindowManager, DISABLED_InnerRunOnXcbUnderOpenbox) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    testsupport::TempDir home;
    qputenv("QUILLORA_HOME", QByteArray::fromStdString(home.path().string()));
    FakePlatform fake;
    CreateForms();
    Form1->show();
    Form1->setGeometry(0, 0, 1000, 700);
    Form1->ShowPage(Shell::Page::Editor);
    Form1->ToolButton4Click();  // the palette
    ASSERT_TRUE(waitFor([] { return Form3->isVisible() && Form1->isVisible(); }, 10000));
    TRichEdit* editor = Form1->RichEdit1;
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        editor->Clear();
        Form1->activateWindow();
        editor->setFocus();
        ASSERT_TRUE(waitFor([] { return QApplication::activeWindow() == Form1; }, 10000));
        const QPoint p = Form3->SpeedButton7->mapToGlobal(Form3->SpeedButton7->rect().center());
        QProcess::execute(
            "xdotool", {"mousemove", QString::number(p.x()), QString::number(p.y()), "click", "1"});
        ASSERT_TRUE(waitFor([&] { return editor->Text() == "<B></B>"; }, 10000));
        // The window system handles the click on its own time: give it that.
        handleEventsFor(300);
        QProcess::execute("xdotool", {"type", "abc"});
        EXPECT_TRUE(waitFor([&] { return editor->Text() == "<B>abc</B>"; }, 5000))
            << editor->Text().toStdString() << ", active window: "
            << (QApplication::activeWindow() != nullptr
                    ? QApplication::activeWindow()->objectName().toStdString()
                    : std::string("none"));
    }
    Form1->state().clearModified();
    DestroyForms();
}

TEST(RealWindowManager, TypingAfterAPaletteClickGoesIntoTheEditor) {
    for (const char* tool : {"xvfb-run", "openbox", "xdotool", "xprop"}) {
        if (!haveProgram(tool)) {
            GTEST_SKIP() << tool << " is missing: the palette test under a real window manager "
                         << "is skipped (install xvfb, openbox, xdotool and x11-utils).";
        }
    }
    testsupport::TempDir dir;
    const std::string driver = dir.write("driver.sh", kDriver);
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(dir.file("runtime")));
    env.insert("HOME", QString::fromStdString(dir.path().string()));
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.setChildProcessModifier([] { ::setsid(); });
    run.start("xvfb-run",
              {"-a", "-s", "-screen 0 1280x1024x24", "sh", QString::fromStdString(driver),
               QCoreApplication::applicationFilePath()});
    ASSERT_TRUE(run.waitForStarted(10000));
    if (!run.waitForFinished(240000)) {
        ::kill(-static_cast<pid_t>(run.processId()), SIGKILL);
        run.waitForFinished(10000);
        FAIL() << "no result in time:\n" << run.readAll().toStdString();
    }
    const std::string output = run.readAll().toStdString();
    ASSERT_EQ(run.exitStatus(), QProcess::NormalExit) << output;
    EXPECT_EQ(run.exitCode(), 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}
