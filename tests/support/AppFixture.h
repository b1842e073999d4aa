#pragma once
// A test fixture that starts the program's windows on the fake platform, as
// the program does at start-up, and removes them afterwards.

#include <gtest/gtest.h>

#include "app/Forms.h"
#include "app/TForm1.h"
#include "support/FakePlatform.h"
#include "support/QtPrint.h"
#include "support/TempDir.h"

inline const QString kNetscapeKey =
    QStringLiteral("Software\\microsoft\\windows\\currentversion\\app paths\\NETSCAPE.EXE");
inline const QString kIExploreKey =
    QStringLiteral("Software\\microsoft\\windows\\currentversion\\app paths\\IEXPLORE.EXE");

// Sets or clears the modified marker as a change of the editor's text and a
// save do.
inline void setMarker(bool modified) {
    if (modified) {
        Form1->state().setModified();
    } else {
        Form1->state().clearModified();
    }
}

class AppFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        qputenv("QUILLORA_HOME", QByteArray::fromStdString(home.path().string()));
        fake.registry[kIExploreKey] = QStringLiteral("/usr/bin/test-browser");
        fake.cwd = QString::fromStdString(dir.path().string());
        configure();
        CreateForms(settingsFile);
    }
    void TearDown() override {
        DestroyForms();
        EXPECT_TRUE(fake.scriptDone()) << "not every scripted answer was used";
    }
    // Runs before the windows are created: change the fake machine here.
    virtual void configure() {}

    QString path(const std::string& name) const { return QString::fromStdString(dir.file(name)); }

    FakePlatform fake;
    // Set in configure() to start with the settings of that file and write
    // them back at the close; empty: nothing is read or written.
    QString settingsFile;
    testsupport::TempDir dir;
    testsupport::TempDir home;
};
