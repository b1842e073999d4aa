#include "core/Url.h"

namespace core {

std::string buildUrl(const UrlFields& f) {
    std::string url;
    if (f.scheme != "Keine") {
        url += f.scheme;
    }
    if (f.serverEnabled) {
        url += f.server;
    }
    if (f.portEnabled && !f.port.empty()) {
        url += ':';
        url += f.port;
    }
    if (!f.file.empty()) {
        // An absolute path after "file://" already starts with the slash
        // that separates it: "file:///home/a.htm".
        if (!(f.scheme == "file://" && f.file.front() == '/')) {
            url += '/';
        }
        url += f.file;
    }
    if (!f.anchor.empty()) {
        url += '#';
        url += f.anchor;
    }
    return url;
}

bool schemeEnablesServer(std::string_view scheme) {
    return scheme != "Keine";
}

}  // namespace core
