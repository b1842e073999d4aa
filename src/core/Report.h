#pragma once
// The message log of the document tools.
//
//   LogSink          receives the log, one Windows-1252 line at a time, while
//                    a tool runs (the window appends each line to its log;
//                    when a tool stops on an error the lines so far stay)
//   CollectingLog    a LogSink that keeps the lines in a vector
//   reportStart/End  the report frame that ends a tool's log:
//                      ""
//                      "Start Ostrel " + tool + " Report"
//                      ""
//                      date and time (given by the caller, "17.02.2003,14:05:33")
//                      ... the tool's report lines ...
//                      ""
//                      ["Keine Fehler gefunden."]   (HTML doctor only)
//                      "Ende Ostrel " + tool + " Report"

#include <string>
#include <string_view>
#include <vector>

namespace core {

struct LogSink {
    virtual ~LogSink() = default;
    virtual void line(std::string_view cp1252Line) = 0;
};

struct CollectingLog : LogSink {
    std::vector<std::string> lines;
    void line(std::string_view cp1252Line) override { lines.emplace_back(cp1252Line); }
};

// Tool names in the report frame.
inline constexpr std::string_view kReportConvert = "Quillora";
inline constexpr std::string_view kReportDoctor = "HTMLarzt";
inline constexpr std::string_view kReportTextToHtml = "TXT2HTML";

void reportStart(LogSink& log, std::string_view toolName, std::string_view dateTime);
void reportEnd(LogSink& log, std::string_view toolName, bool noFindings = false);

}  // namespace core
