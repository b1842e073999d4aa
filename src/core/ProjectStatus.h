#pragma once
// The status of the open project as the project window shows it and the
// main window's close query reads it:
//   None      no project changes to speak of          "-"
//   Saved     the project is as it was saved          "Gespeichert"
//   Modified  the project has unsaved changes         "Geändert"
// The display texts are Windows-1252 bytes.

#include <string_view>

namespace core {

enum class ProjectStatus { None, Saved, Modified };

constexpr std::string_view projectStatusText(ProjectStatus s) {
    switch (s) {
        case ProjectStatus::Saved:
            return "Gespeichert";
        case ProjectStatus::Modified:
            return "Ge\xE4ndert";
        case ProjectStatus::None:
            break;
    }
    return "-";
}

// Whether closing the program must ask about the project first.
constexpr bool projectNeedsSaving(ProjectStatus s) {
    return s == ProjectStatus::Modified;
}

}  // namespace core
