// The look for GStreamer's plugins, on made-up plugin folders.
#include "platform/GstPlugins.h"

#include <QProcessEnvironment>
#include <gtest/gtest.h>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/QtPrint.h"
#include "support/TempDir.h"

namespace {

// Both names must match the package names in neededGstPlugins() exactly, because filesOf() looks
// them up by string comparison.
const QString base = QStringLiteral("gstreamer1.0-plugins-base");
const QString good = QStringLiteral("gstreamer1.0-plugins-good");

QStringList filesOf(const QString& package) {
    for (const GstPluginPackage& p : neededGstPlugins()) {
        if (QString::fromLatin1(p.package) == package) {
            return p.files;
        }
    }
    // ADD_FAILURE records the failure without leaving the function, which FAIL() could not do here
    // because the function returns a value. The caller carries on with an empty list.
    ADD_FAILURE() << "no such package " << package.toStdString();
    return {};
}

// Plugin folders in a temp dir, each named for what it holds.
class FakePlugins {
  public:
    // The file lists come from neededGstPlugins() itself, so the folders follow the real list when
    // it changes. The one name written out is libgstplayback.so, which belongs to the base
    // package: leaving it out must make base count as missing although its other files are there.
    FakePlugins() {
        QStringList all = filesOf(base) + filesOf(good);
        make("full", all);
        make("baseOnly", filesOf(base));
        make("goodOnly", filesOf(good));
        QStringList noPlayback = all;
        noPlayback.removeAll(QStringLiteral("libgstplayback.so"));
        make("noPlayback", noPlayback);
        // GStreamer also loads plugins from subfolders.
        make("nested/deeper", all);
        // A hidden folder holds no plugins GStreamer loads.
        make("hidden/.debug", all);
        // A folder of a plugin's name is not the plugin.
        make("folderNamed", noPlayback);
        // The other files are all present, so the outcome depends only on whether a directory is
        // taken for the plugin file.
        std::filesystem::create_directories(dir_.path() / "folderNamed" / "libgstplayback.so");
        make("empty", {});
        // Not a GStreamer plugin at all, and no plugin of the base package.
        make("other", {QStringLiteral("libgstfoo.so")});
    }

    // Turns a colon-separated list of folder names into one of paths.
    QString paths(const QString& names) const {
        // An empty input gives an empty string, not the temp folder itself. A name that was never
        // made, such as "nowhere", still becomes a path, one that does not exist.
        QStringList out;
        for (const QString& name : names.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
            out << QString::fromStdString((dir_.path() / name.toStdString()).string());
        }
        return out.join(QLatin1Char(':'));
    }

  private:
    void make(const std::string& folder, const QStringList& files) {
        // Creating the folder first covers nested names such as "nested/deeper" and also folders
        // that get no files.
        std::filesystem::create_directories(dir_.path() / folder);
        for (const QString& f : files) {
            dir_.write(folder + "/" + f.toStdString(), "not really a plugin");
        }
    }

    testsupport::TempDir dir_;
};

}  // namespace

// Each row turns folder names into real paths, lets gstPluginFolders() combine the environment
// with the system folders, and compares the packages not found there. In "versioned system path
// wins", for example, GST_PLUGIN_SYSTEM_PATH_1_0 points to goodOnly, while both the unversioned
// variable and the system folders point to full. Only goodOnly may be searched, so base is
// reported missing.
TEST(GstPlugins, MissingPackagesOfTheFoldersGStreamerLooksIn) {
    FakePlugins fake;
    struct Case {
        const char* name;
        std::map<QString, QString> env;  // variable -> folder names, ':'-separated
        QString systemFolders;           // folder names, ':'-separated
        // Compared as a list, so the order counts: base comes before good.
        QStringList missing;
    };
    const Case cases[] = {
        {"both packages", {}, "full", {}},
        {"base missing", {}, "goodOnly", {base}},
        {"good missing", {}, "baseOnly", {good}},
        {"one file of base missing", {}, "noPlayback", {base}},
        {"no folders", {}, "", {base, good}},
        {"empty folder", {}, "empty", {base, good}},
        {"missing folder", {}, "nowhere", {base, good}},
        {"other plugins only", {}, "other", {base, good}},
        {"packages in two folders", {}, "baseOnly:goodOnly", {}},
        {"plugins in a subfolder", {}, "nested", {}},
        {"plugins in a hidden subfolder", {}, "hidden", {base, good}},
        {"a folder named like a plugin", {}, "folderNamed", {base}},
        {"system path replaces the system folders",
         {{"GST_PLUGIN_SYSTEM_PATH_1_0", "empty"}},
         "full",
         {base, good}},
        {"unversioned system path replaces them too",
         {{"GST_PLUGIN_SYSTEM_PATH", "baseOnly"}},
         "full",
         {good}},
        {"a system path set empty leaves no system folder",
         {{"GST_PLUGIN_SYSTEM_PATH_1_0", ""}},
         "full",
         {base, good}},
        {"system path with the plugins", {{"GST_PLUGIN_SYSTEM_PATH", "full"}}, "empty", {}},
        {"versioned system path wins",
         {{"GST_PLUGIN_SYSTEM_PATH_1_0", "goodOnly"}, {"GST_PLUGIN_SYSTEM_PATH", "full"}},
         "full",
         {base}},
        {"plugin path adds to the system folders",
         {{"GST_PLUGIN_PATH", "goodOnly"}},
         "baseOnly",
         {}},
        {"plugin path as a list", {{"GST_PLUGIN_PATH_1_0", "baseOnly:goodOnly"}}, "", {}},
        {"versioned plugin path wins",
         {{"GST_PLUGIN_PATH_1_0", "empty"}, {"GST_PLUGIN_PATH", "goodOnly"}},
         "baseOnly",
         {good}},
        {"plugin path and system path",
         {{"GST_PLUGIN_PATH", "baseOnly"}, {"GST_PLUGIN_SYSTEM_PATH_1_0", "goodOnly"}},
         "empty",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts out empty, so GStreamer variables set in the process running the tests cannot
        // influence a row.
        QProcessEnvironment env;
        for (const auto& [name, folders] : c.env) {
            // A row with "" still inserts the variable, with an empty value. That differs from
            // leaving it unset: set empty, it removes the system folders; unset, they stay.
            env.insert(name, fake.paths(folders));
        }
        // Skipping empty parts makes "" an empty list; a plain split would give one folder with an
        // empty name.
        QStringList system =
            fake.paths(c.systemFolders).split(QLatin1Char(':'), Qt::SkipEmptyParts);
        EXPECT_EQ(missingGstPackages(gstPluginFolders(env, system)), c.missing);
    }
}

// No missing package gives an empty message, one gives the singular "Paket", and two give "Pakete"
// with the names separated by a comma.
TEST(GstPlugins, MessageNamesThePackages) {
    struct Case {
        QStringList missing;
        QString message;
    };
    const Case cases[] = {
        {{}, ""},
        {{base},
         "Die Sound-Vorschau braucht die GStreamer-Plugins (Paket gstreamer1.0-plugins-base)."},
        {{good},
         "Die Sound-Vorschau braucht die GStreamer-Plugins (Paket gstreamer1.0-plugins-good)."},
        {{base, good},
         "Die Sound-Vorschau braucht die GStreamer-Plugins (Pakete gstreamer1.0-plugins-base, "
         "gstreamer1.0-plugins-good)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing.join(' ').toStdString());
        EXPECT_EQ(gstPluginsMessage(c.missing), c.message);
    }
}

// XDG_DATA_HOME takes precedence over HOME, which is used with /.local/share added. With neither
// set there must be no user folder at all, rather than a path built from an empty prefix.
TEST(GstPlugins, DefaultFoldersHoldTheUsersPluginFolder) {
    struct Case {
        const char* name;
        std::map<QString, QString> env;
        QString userFolder;  // empty: none expected
    };
    const Case cases[] = {
        {"XDG data folder",
         {{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/u"}},
         "/data/gstreamer-1.0/plugins"},
        {"home only", {{"HOME", "/home/u"}}, "/home/u/.local/share/gstreamer-1.0/plugins"},
        {"neither", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QProcessEnvironment env;
        for (const auto& [name, value] : c.env) {
            env.insert(name, value);
        }
        QStringList folders = defaultGstSystemFolders(env);
        // Picks out the user's folder by "/plugins" in its path; a system folder such as
        // /usr/lib/gstreamer-1.0 does not contain that. Comparing the whole filtered list also
        // catches a second, unexpected user folder.
        QStringList users = folders.filter(QStringLiteral("/plugins"));
        EXPECT_EQ(users, c.userFolder.isEmpty() ? QStringList() : QStringList{c.userFolder});
        EXPECT_TRUE(folders.contains("/usr/lib/gstreamer-1.0")) << folders.join(' ').toStdString();
        EXPECT_TRUE(folders.contains("/usr/local/lib/gstreamer-1.0"))
            << folders.join(' ').toStdString();
    }
}

TEST(GstPlugins, TheSystemFoldersOfThisMachineHoldThePlugins) {
    // The media tests play sounds here, so both packages are installed; the
    // default folders must find them (a wrong multiarch folder would not).
    QProcessEnvironment env;
    // With an empty environment there are no GStreamer variables and no HOME, so plugins reachable
    // only through those do not count. An empty result means that no problem was found.
    EXPECT_EQ(gstPluginProblem(env), "");
}
