#pragma once
// File names between the file system (bytes) and the widgets (QString).
//
// Qt decodes names as UTF-8 and turns every byte that is not UTF-8 into
// U+FFFD, so a name such as Latin-1 "\xE4rger.htm" could not be opened again.
// These two keep every name: bytes that are not UTF-8 become the code units
// U+DC80..U+DCFF (one per byte) and turn back into the same bytes.
//
//   FileNameFromBytes(bytes)      the name for the widgets
//   FileNameBytes(name)           the bytes for open, stat, rename
//   DialogLostFileName(path)      whether a name the file dialog returned has
//                                 lost bytes it could not show (U+FFFD in it
//                                 and no such file)
//   LostFileNameMessage(path)     the message that says so

#include <QByteArray>
#include <QString>

QString FileNameFromBytes(const QByteArray& bytes);
QByteArray FileNameBytes(const QString& name);
bool DialogLostFileName(const QString& path);
QString LostFileNameMessage(const QString& path);
