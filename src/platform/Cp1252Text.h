#pragma once
// The widgets' side of the Windows-1252 codec: documents, log lines and
// generated HTML are bytes; the widgets show QString.

#include <QString>
#include <string>
#include <string_view>

QString FromCp1252(std::string_view bytes);
// Characters Windows-1252 cannot hold become numeric character references.
std::string ToCp1252(const QString& text);
