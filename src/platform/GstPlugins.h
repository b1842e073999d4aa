#pragma once
// Finds out, without linking GStreamer, whether the GStreamer plugins that
// Qt Multimedia's GStreamer backend needs are installed. QMediaPlayer's
// constructor crashes on that backend when the base plugins are missing, so
// the sound preview asks here before it makes one.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// One Debian package of GStreamer plugins and the plugin files that stand
// for it: when one of them is missing, so is (for the preview) the package.
struct GstPluginPackage {
    const char* package;
    QStringList files;
};

// The packages the preview needs, in the order they are reported.
const QList<GstPluginPackage>& neededGstPlugins();

// The folders GStreamer looks in when the environment sets none of its own:
// the user's plugin folder and the system folders.
QStringList defaultGstSystemFolders(const QProcessEnvironment& env);

// The folders GStreamer loads plugins from, as it picks them:
// GST_PLUGIN_PATH_1_0 (else GST_PLUGIN_PATH) first, then
// GST_PLUGIN_SYSTEM_PATH_1_0 (else GST_PLUGIN_SYSTEM_PATH), which when set,
// even empty, replaces systemFolders. The lists are colon-separated.
QStringList gstPluginFolders(const QProcessEnvironment& env, const QStringList& systemFolders);

// The packages of neededGstPlugins() with a file that is in none of the
// folders (or their subfolders, as GStreamer also scans them); empty when all
// are there.
QStringList missingGstPackages(const QStringList& folders);

// The message for a message box naming the missing packages; empty when
// none is missing.
QString gstPluginsMessage(const QStringList& missingPackages);

// All of the above for this environment: empty when the plugins are there,
// else the message.
QString gstPluginProblem(const QProcessEnvironment& env);
