#pragma once
// The program's windows on a fake platform that can also look at the
// windows at the moment a question is asked, with helpers for the project
// window: files of a given size, adding a file through its dialog and
// selecting an entry as a click does.

#include <gtest/gtest.h>

#include <QFile>
#include <functional>
#include <string>

#include "app/Forms.h"
#include "app/TForm1.h"
#include "project/TForm16.h"
#include "support/FakePlatform.h"
#include "support/QtPrint.h"
#include "support/TempDir.h"

// A fake platform that runs a hook before it answers a message box.
class SeeingPlatform : public FakePlatform {
  public:
    std::function<void(const MessageBoxRequest&)> onMessage;
    MsgResult messageBox(const MessageBoxRequest& request) override {
        if (onMessage) {
            onMessage(request);
        }
        return FakePlatform::messageBox(request);
    }
};

class ProjectFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        qputenv("QUILLORA_HOME", QByteArray::fromStdString(home.path().string()));
        fake.registry[QStringLiteral(
            "Software\\microsoft\\windows\\currentversion\\app paths\\IEXPLORE.EXE")] =
            QStringLiteral("/usr/bin/test-browser");
        fake.cwd = QString::fromStdString(dir.path().string());
        configure();
        CreateForms();
    }
    void TearDown() override {
        DestroyForms();
        EXPECT_TRUE(fake.scriptDone()) << "not every scripted answer was used";
    }
    virtual void configure() {}

    QString path(const std::string& name) const { return QString::fromStdString(dir.file(name)); }

    // A file of the given size (sparse beyond what is written).
    QString file(const std::string& name, qint64 size) const {
        QString p = path(name);
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        EXPECT_TRUE(f.resize(size));
        return p;
    }

    // Adds a file through the add button and its dialog.
    void add(const QString& p) {
        Form16->EnsureBuilt();
        fake.answerFile(p);
        Form16->SpeedButton1->click();
    }

    // Selects an entry as a click on it does.
    void select(int row) {
        Form16->ListBox1->setCurrentRow(row);
        Form16->ListBox1Click();
    }

    QStringList sizeLines() const {
        return {Form16->Label7->Caption(), Form16->Label9->Caption(), Form16->Label8->Caption()};
    }
    core::ProjectStatus status() const { return Form1->state().ProjectStatus(); }

    SeeingPlatform fake;
    testsupport::TempDir dir;
    testsupport::TempDir home;
};
