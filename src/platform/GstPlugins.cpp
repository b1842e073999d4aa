#include "platform/GstPlugins.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <optional>

#ifndef QUILLORA_LIBRARY_ARCHITECTURE
#define QUILLORA_LIBRARY_ARCHITECTURE ""
#endif

const QList<GstPluginPackage>& neededGstPlugins() {
    // The files hold the elements the backend builds for every file it plays:
    // uridecodebin (playback), typefind, audioconvert, audioresample and
    // volume from the base plugins; autoaudiosink (autodetect) from the good
    // ones. As the audio output needs the good plugins for every kind of
    // file, not only for WAV, both packages are required for any file;
    // wavparse is listed since WAV is what the preview mostly plays.
    // videoconvert and videoscale are left out: their file name changed
    // between GStreamer versions.
    static const QList<GstPluginPackage> table = {
        {"gstreamer1.0-plugins-base",
         {"libgstplayback.so", "libgsttypefindfunctions.so", "libgstaudioconvert.so",
          "libgstaudioresample.so", "libgstvolume.so"}},
        {"gstreamer1.0-plugins-good", {"libgstautodetect.so", "libgstwavparse.so"}},
    };
    return table;
}

QStringList defaultGstSystemFolders(const QProcessEnvironment& env) {
    QStringList folders;
    // GStreamer's user plugin folder lies in the XDG data folder.
    QString data = env.value(QStringLiteral("XDG_DATA_HOME"));
    if (data.isEmpty() && !env.value(QStringLiteral("HOME")).isEmpty()) {
        data = env.value(QStringLiteral("HOME")) + QStringLiteral("/.local/share");
    }
    if (!data.isEmpty()) {
        folders << data + QStringLiteral("/gstreamer-1.0/plugins");
    }
    const QString arch = QStringLiteral(QUILLORA_LIBRARY_ARCHITECTURE);
    if (!arch.isEmpty()) {
        folders << QStringLiteral("/usr/lib/%1/gstreamer-1.0").arg(arch);
    } else {
        // Built without knowing the multiarch triplet: any of /usr/lib's
        // subfolders that has a GStreamer folder.
        const QDir lib(QStringLiteral("/usr/lib"));
        for (const QString& sub : lib.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            QString folder = lib.filePath(sub + QStringLiteral("/gstreamer-1.0"));
            if (sub != QStringLiteral("gstreamer-1.0") && QFileInfo(folder).isDir()) {
                folders << folder;
            }
        }
    }
    folders << QStringLiteral("/usr/lib/gstreamer-1.0")
            << QStringLiteral("/usr/local/lib/gstreamer-1.0");
    return folders;
}

namespace {

// The value of the first of the two variables that is set, even when empty;
// nothing when neither is.
std::optional<QString> firstSet(const QProcessEnvironment& env, const char* versioned,
                                const char* plain) {
    for (const char* name : {versioned, plain}) {
        if (env.contains(QLatin1String(name))) {
            return env.value(QLatin1String(name));
        }
    }
    return std::nullopt;
}

QStringList splitPath(const QString& list) {
    return list.split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

// Collects the names of the files in folder and its subfolders, down to the
// depth GStreamer scans. Hidden folders (.debug, .git) are passed over, as
// GStreamer does with the ones that hold no plugins.
void collectFiles(const QString& folder, int depth, QSet<QString>& names) {
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files)) {
        names.insert(name);
    }
    if (depth > 0) {
        for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            collectFiles(dir.filePath(sub), depth - 1, names);
        }
    }
}

}  // namespace

QStringList gstPluginFolders(const QProcessEnvironment& env, const QStringList& systemFolders) {
    QStringList folders;
    if (auto extra = firstSet(env, "GST_PLUGIN_PATH_1_0", "GST_PLUGIN_PATH")) {
        folders << splitPath(*extra);
    }
    if (auto system = firstSet(env, "GST_PLUGIN_SYSTEM_PATH_1_0", "GST_PLUGIN_SYSTEM_PATH")) {
        folders << splitPath(*system);
    } else {
        folders << systemFolders;
    }
    return folders;
}

QStringList missingGstPackages(const QStringList& folders) {
    QSet<QString> present;
    for (const QString& folder : folders) {
        collectFiles(folder, 10, present);
    }
    QStringList missing;
    for (const GstPluginPackage& p : neededGstPlugins()) {
        for (const QString& file : p.files) {
            if (!present.contains(file)) {
                missing << QString::fromLatin1(p.package);
                break;
            }
        }
    }
    return missing;
}

QString gstPluginsMessage(const QStringList& missingPackages) {
    if (missingPackages.isEmpty()) {
        return QString();
    }
    return QStringLiteral("Die Sound-Vorschau braucht die GStreamer-Plugins (%1 %2).")
        .arg(missingPackages.size() == 1 ? QStringLiteral("Paket") : QStringLiteral("Pakete"),
             missingPackages.join(QStringLiteral(", ")));
}

QString gstPluginProblem(const QProcessEnvironment& env) {
    return gstPluginsMessage(
        missingGstPackages(gstPluginFolders(env, defaultGstSystemFolders(env))));
}
