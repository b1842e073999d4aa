/*
 * Writes the frame around a tool's report lines: reportStart goes before them and reportEnd after
 * them, on the same log and with the same toolName.
 */
#include "core/Report.h"

namespace core {

void reportStart(LogSink& log, std::string_view toolName, std::string_view dateTime) {
    log.line("");
    log.line("Start Ostrel " + std::string(toolName) + " Report");
    log.line("");
    log.line(dateTime);
}

void reportEnd(LogSink& log, std::string_view toolName, bool noFindings) {
    log.line("");
    if (noFindings) {
        log.line("Keine Fehler gefunden.");
    }
    log.line("Ende Ostrel " + std::string(toolName) + " Report");
}

}  // namespace core
