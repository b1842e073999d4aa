// On the xcb platform (a virtual X server): the desktop key scheme of X11,
// where the editor's own redo key is Ctrl+Shift+Z only, and the icon theme
// found the way the program finds it there. The outer test runs the inner
// one in this same test program under Xvfb.
#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

#include "support/AppFixture.h"

// Run only by the test below, on the xcb platform.
TEST(KeysOnXcb, DISABLED_InnerRun) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    testsupport::TempDir home;
    qputenv("QUILLORA_HOME", QByteArray::fromStdString(home.path().string()));
    FakePlatform fake;
    CreateForms();
    Form1->show();
    Form1->ShowPage(Shell::Page::Editor);
    TRichEdit* editor = Form1->RichEdit1;
    editor->setFocus();
    QTest::keyClicks(editor, "ab");
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor->Text(), "");
    QTest::keyClick(editor, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(editor->Text(), "ab") << "Ctrl+Y redoes";
    EXPECT_EQ(Form1->SpeedButton15->icon().name(), "document-save");
    EXPECT_EQ(Form1->ToolButton3->icon().name(), "document-open");
    Form1->state().clearModified();
    DestroyForms();
}

TEST(KeysOnXcb, RedoKeyAndThemePicturesOnXcb) {
    if (QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty()) {
        GTEST_SKIP() << "xvfb-run is missing: the keys on xcb are not checked (install xvfb).";
    }
    testsupport::TempDir dir;
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.insert("QUILLORA_TEST_PLATFORM", "xcb");
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(dir.file("runtime")));
    env.insert("HOME", QString::fromStdString(dir.path().string()));
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.setChildProcessModifier([] { ::setsid(); });
    run.start("xvfb-run",
              {"-a", "-s", "-screen 0 1280x1024x24", QCoreApplication::applicationFilePath(),
               "--gtest_also_run_disabled_tests", "--gtest_filter=KeysOnXcb.DISABLED_*"});
    ASSERT_TRUE(run.waitForStarted(10000));
    if (!run.waitForFinished(120000)) {
        ::kill(-static_cast<pid_t>(run.processId()), SIGKILL);
        run.waitForFinished(10000);
        FAIL() << "no result in time:\n" << run.readAll().toStdString();
    }
    const std::string output = run.readAll().toStdString();
    ASSERT_EQ(run.exitStatus(), QProcess::NormalExit) << output;
    EXPECT_EQ(run.exitCode(), 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}
