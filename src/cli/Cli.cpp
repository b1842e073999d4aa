/*
 * Runs one file tool per call from the command line. run() answers help and version requests
 * itself; otherwise parse() sorts the arguments into a Parsed, runCommand() checks them and calls
 * the matching core function, and the tool's lines flow through a StreamLog to the output stream.
 * Text changes encoding on the way: titles, colours and file names are converted from UTF-8 to
 * cp1252 for the core, and log lines and tool errors are converted back. Errors travel as
 * exceptions up to run(), where they become a message and an exit status. The log has to be
 * flushed before finishOutput() judges the stream.
 */
#include "cli/Cli.h"

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "core/ConvertDocument.h"
#include "core/Cp1252.h"
#include "core/ExtractLinks.h"
#include "core/FileError.h"
#include "core/HtmlDoctor.h"
#include "core/Report.h"
#include "core/TextToHtml.h"
#include "core/ToolError.h"

namespace cli {

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFindings = 1;
constexpr int kExitError = 2;

// A name added here also needs its own branch in commandHelpText() and runCommand(): both treat
// whatever they do not recognise as "links".
constexpr const char* kCommands[] = {"convert", "doctor", "txt2html", "mails", "links"};

const char kProgramHelp[] =
    "Aufruf: quillora [DATEI]                 startet das Programm mit seinen Fenstern\n"
    "        quillora BEFEHL [OPTIONEN] …     führt ein Werkzeug ohne Fenster aus\n"
    "\n"
    "Befehle:\n"
    "  convert   Sonderzeichen einer HTML-Datei in HTML-Entities umwandeln (Konvertiere)\n"
    "  doctor    eine HTML-Datei auf häufige Fehler prüfen (HTML-Arzt)\n"
    "  txt2html  eine Textdatei in eine HTML-Datei umwandeln (TXT » HTML)\n"
    "  mails     die eMail-Adressen einer HTML-Datei in eine neue HTML-Datei sammeln\n"
    "  links     die Links einer HTML-Datei in eine neue HTML-Datei sammeln\n"
    "\n"
    "  quillora BEFEHL --help    zeigt die Optionen eines Befehls\n"
    "  quillora --version        zeigt die Version\n"
    "\n"
    "Jeder Befehl kennt --encoding=auto|utf-8|windows-1252: wie die Eingabe gelesen wird\n"
    "(Vorgabe auto: UTF-8 bei Byte-Order-Mark oder gültigem UTF-8 mit Umlauten o. ä.,\n"
    "sonst Windows-1252; eine Pipe gilt dabei als Windows-1252). Aus UTF-8 entsteht UTF-8.\n"
    "\n"
    "Jeder Befehl gibt das Meldungsprotokoll seines Werkzeugs aus. Exit-Status: 0 fertig,\n"
    "1 der HTML-Arzt hat etwas gefunden, 2 Fehler (Meldung auf der Fehlerausgabe, keine\n"
    "Datei geschrieben). Die Zeile mit Datum und Uhrzeit im Bericht kann mit der\n"
    "Umgebungsvariablen QUILLORA_DATETIME vorgegeben werden.\n";

// Ends without the default, because convert and txt2html have different ones; commandHelpText()
// appends the matching line.
const char kEntitiesHelp[] =
    "  --entities=LISTE  welche der Zeichen & < > \" zu Entities werden: durch Kommas\n"
    "                    getrennt amp, lt, gt, quot, oder none für keines\n";

const char kEncodingHelp[] =
    "  --encoding=KODIERUNG  auto (Vorgabe), utf-8 oder windows-1252: wie EINGABE\n"
    "                    gelesen wird; auto erkennt UTF-8 (eine Pipe gilt als Windows-1252)\n";

std::string commandHelpText(std::string_view cmd);

std::string commandHelp(std::string_view cmd) {
    std::string text = commandHelpText(cmd);
    // The texts of these three end in prose, so a blank line has to set off the option list; the
    // other two already end in option entries.
    if (cmd == "doctor" || cmd == "mails" || cmd == "links") {
        text += '\n';
    }
    return text + kEncodingHelp;
}

std::string commandHelpText(std::string_view cmd) {
    if (cmd == "convert") {
        return std::string(
                   "Aufruf: quillora convert [--entities=LISTE] [--encoding=KODIERUNG] EINGABE "
                   "AUSGABE\n"
                   "Schreibt EINGABE nach AUSGABE, Sonderzeichen (ä, ß, ©, ™ …) als "
                   "HTML-Entities.\n\n") +
               kEntitiesHelp + "                    (Vorgabe: amp)\n";
    }
    if (cmd == "doctor") {
        return "Aufruf: quillora doctor [--encoding=KODIERUNG] EINGABE\n"
               "Prüft EINGABE auf häufige Fehler von HTML-Seiten und gibt den Bericht aus.\n"
               "Exit-Status 0: \"Keine Fehler gefunden.\", 1: der Bericht hat Hinweise.\n";
    }
    if (cmd == "txt2html") {
        return std::string(
                   "Aufruf: quillora txt2html [--title=TITEL] [--bgcolor=FARBE | "
                   "--background=BILD] [--br]\n"
                   "                         [--entities=LISTE] [--encoding=KODIERUNG] EINGABE "
                   "[AUSGABE]\n"
                   "Macht aus der Textdatei EINGABE eine HTML-Seite, Vorgabe für AUSGABE:\n"
                   "TXT2HTM.HTM im Ordner der Textdatei.\n\n"
                   "  --title=TITEL     Titel der Seite (leer: \"Titel?\")\n"
                   "  --bgcolor=FARBE   Hintergrundfarbe (leer oder ohne Angabe: WHITE)\n"
                   "  --background=BILD Pfad oder URL eines Hintergrundbildes\n"
                   "  --br              jede Zeile mit <BR> umbrechen\n") +
               kEntitiesHelp + "                    (Vorgabe: amp,lt,gt,quot)\n";
    }
    if (cmd == "mails") {
        return "Aufruf: quillora mails [--encoding=KODIERUNG] EINGABE AUSGABE\n"
               "Sammelt die eMail-Links (MAILTO) von EINGABE in der neuen HTML-Seite AUSGABE.\n";
    }
    return "Aufruf: quillora links [--encoding=KODIERUNG] EINGABE AUSGABE\n"
           "Sammelt alle Links (<A HREF…>) von EINGABE in der neuen HTML-Seite AUSGABE.\n";
}

// Kept apart from the core's errors so that run() can add the hint to the command's --help. The
// text is already UTF-8 and is printed unconverted.
class UsageError : public std::exception {
  public:
    explicit UsageError(std::string m) : message_(std::move(m)) {}
    const char* what() const noexcept override { return message_.c_str(); }

  private:
    std::string message_;
};

// Prints every log line as UTF-8 while the tool runs, and keeps the error of
// the first write that failed. The tools may log millions of lines: into a
// file or pipe they go in blocks of 64 KiB (the rest by flush(), before the
// output is checked and before any error message), to a terminal line by line.
class StreamLog : public core::LogSink {
  public:
    explicit StreamLog(std::FILE* out) : out_(out), direct_(isatty(fileno(out)) != 0) {
        // The 4096 bytes on top let a line cross the 64 KiB mark without the buffer having to
        // grow, as long as the line is no longer than that.
        buf_.reserve(kBlock + 4096);
    }
    // Covers the ways out of run() that do not flush the log themselves; the stream must therefore
    // still be open when the log is destroyed.
    ~StreamLog() override { flush(); }
    // A copy would hold the same pending text and print it a second time.
    StreamLog(const StreamLog&) = delete;
    StreamLog& operator=(const StreamLog&) = delete;

    void line(std::string_view cp1252Line) override {
        core::cp1252::appendUtf8(buf_, cp1252Line);
        buf_ += '\n';
        if (direct_ || buf_.size() >= kBlock) {
            flush();
        }
    }
    void flush() {
        if (!buf_.empty()) {
            // Only the first failure is kept, since later ones are mostly its consequences. EIO
            // stands in when the stream left no error number.
            if (std::fwrite(buf_.data(), 1, buf_.size(), out_) != buf_.size() && error_ == 0) {
                error_ = errno != 0 ? errno : EIO;
            }
            // Emptied after a failed write as well, so that a long log into a broken pipe does not
            // pile up in memory.
            buf_.clear();
        }
    }
    int error() const { return error_; }

  private:
    static constexpr std::size_t kBlock = 1 << 16;

    std::FILE* out_;
    bool direct_;
    std::string buf_;
    int error_ = 0;
};

// The status to end with once everything is printed: a log or report that
// could not be written completely (a full disk, a closed pipe) is an error,
// whatever the tool found; files written stay.
int finishOutput(std::FILE* out, std::FILE* err, int status, int logError) {
    // Cleared so that a number left by some earlier call is not taken for the reason of this
    // flush.
    errno = 0;
    const bool flushed = std::fflush(out) == 0;
    // Both checks are needed: after a failed block the last flush may have nothing left to write
    // and succeed, but the stream's error mark is still set.
    if (flushed && std::ferror(out) == 0) {
        return status;
    }
    // The log's own error comes first because it was recorded at the moment of the failure; then
    // the flush's errno, and EIO if neither is known.
    int e = logError != 0 ? logError : errno != 0 ? errno : EIO;
    std::fprintf(err, "quillora: Die Ausgabe konnte nicht geschrieben werden: %s\n",
                 std::strerror(e));
    return kExitError;
}

// A file name as the user can find it: relative names with the current
// folder before them.
std::string absoluteName(const std::string& name) {
    if (!name.empty() && name.front() == '/') {
        return name;
    }
    std::string cwd(4096, '\0');
    // Fails for a folder that was removed or whose path does not fit the buffer; the name is then
    // shown as it was given.
    if (::getcwd(cwd.data(), cwd.size()) == nullptr) {
        return name;
    }
    // Cuts the zero padding, which would otherwise stand between the folder and the name.
    cwd.resize(std::strlen(cwd.c_str()));
    // The root folder already ends in a slash: "/" and "a.htm" give "/a.htm", while "/home" and
    // "a.htm" give "/home/a.htm".
    return cwd + (cwd.back() == '/' ? "" : "/") + name;
}

// Builds the set from default-constructed options, not from a command's preset. "none" is accepted
// only as the whole list; in "amp,none" it is an unknown entry.
core::EntityOptions parseEntities(std::string_view list) {
    core::EntityOptions o;
    if (list == "none") {
        return o;
    }
    if (list.empty()) {
        throw UsageError("--entities braucht eine Liste aus amp, lt, gt, quot oder none");
    }
    std::size_t start = 0;
    // The comparison includes the end so that a trailing comma is noticed: for "amp," the second
    // round starts at 4, the size of the list, finds an empty item and throws. For "amp,lt" the
    // rounds start at 0 and 4, and the second ends the loop because no comma follows.
    while (start <= list.size()) {
        std::size_t comma = list.find(',', start);
        std::string_view item = list.substr(
            start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        if (item == "amp") {
            o.amp = true;
        } else if (item == "lt") {
            o.lt = true;
        } else if (item == "gt") {
            o.gt = true;
        } else if (item == "quot") {
            o.quot = true;
        } else {
            throw UsageError("--entities: unbekannter Eintrag \"" + std::string(item) +
                             "\" (erlaubt: amp, lt, gt, quot oder none)");
        }
        if (comma == std::string_view::npos) {
            break;
        }
        start = comma + 1;
    }
    return o;
}

// Passes on both the argument's exact bytes and its cp1252 form, since a name may hold characters
// that cp1252 lacks.
core::DocPath docPath(const std::string& arg) {
    return core::DocPath(arg, core::cp1252::fromUtf8(arg));
}

std::string reportDateTime() {
    // A variable that is set but empty counts as set and gives an empty text.
    if (const char* fixed = std::getenv("QUILLORA_DATETIME")) {
        return core::cp1252::fromUtf8(fixed);
    }
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[64];
    // The result has 19 characters for a four-digit year, well within the buffer, and is plain
    // ASCII, so it needs no conversion to cp1252.
    std::strftime(buf, sizeof buf, "%d.%m.%Y,%H:%M:%S", &local);
    return buf;
}

struct Parsed {
    bool help = false;
    std::vector<std::string> files;
    // Optional, so that an option left out differs from one given with an empty value, as in
    // "--title=".
    std::optional<std::string> entities, title, bgcolor, background, encoding;
    bool br = false;
};

// Splits the arguments after the subcommand into options and file names.
// "--" ends the options.
Parsed parse(std::string_view cmd, int argc, char** argv) {
    Parsed p;
    bool optionsDone = false;
    const bool isTxt = cmd == "txt2html";
    const bool hasEntities = isTxt || cmd == "convert";
    // Starts at 2, after the program name and the subcommand.
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        // Only two dashes make an option: "-" and "-x" are file names, and so is "--x" once "--"
        // has been seen.
        if (optionsDone || a.size() < 2 || a.compare(0, 2, "--") != 0) {
            p.files.push_back(a);
            continue;
        }
        if (a == "--") {
            optionsDone = true;
            continue;
        }
        if (a == "--help") {
            // The loop goes on, so a wrong option after --help is still reported instead of the
            // help. The number of files is not checked in this case.
            p.help = true;
            continue;
        }
        // Splits at the first equals sign only: "--title=a=b" gives the name "--title" and the
        // value "a=b". Without one, eq is npos, the name is the whole argument and value stays
        // unset.
        auto eq = a.find('=');
        std::string name = a.substr(0, eq);
        std::optional<std::string> value;
        if (eq != std::string::npos) {
            value = a.substr(eq + 1);
        }
        // Refuses an option without an equals sign but accepts an empty value. A repeated option
        // overwrites the earlier one, so the last counts.
        auto need = [&](std::optional<std::string>& slot) {
            if (!value) {
                throw UsageError("Option " + name + " braucht einen Wert: " + name + "=…");
            }
            slot = value;
        };
        // Known to every subcommand; the options below also test the command, so that one given to
        // the wrong command ends as unknown.
        if (name == "--encoding") {
            need(p.encoding);
        } else if (name == "--entities" && hasEntities) {
            need(p.entities);
        } else if (isTxt && name == "--title") {
            need(p.title);
        } else if (isTxt && name == "--bgcolor") {
            need(p.bgcolor);
        } else if (isTxt && name == "--background") {
            need(p.background);
        } else if (isTxt && a == "--br") {
            p.br = true;
        } else {
            throw UsageError("unbekannte Option: " + a);
        }
    }
    return p;
}

void expectFiles(const Parsed& p, std::size_t min, std::size_t max) {
    if (p.files.size() < min) {
        throw UsageError(min == 1 ? "die Eingabedatei fehlt" : "Eingabe- und Ausgabedatei fehlen");
    }
    if (p.files.size() > max) {
        // Index max is the first file too many: for convert with a, b and c, max is 2 and the
        // message names c.
        throw UsageError("zu viele Dateien: " + p.files[max]);
    }
}

core::EncodingChoice parseEncoding(const std::optional<std::string>& value) {
    if (!value || *value == "auto") {
        return core::EncodingChoice::Auto;
    }
    std::string v;
    for (char c : *value) {
        // Lowered by hand for ASCII only, so the result does not depend on the locale that run()
        // sets: "UTF-8" becomes "utf-8". The error below quotes the value as typed.
        v += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    }
    if (v == "utf-8" || v == "utf8") {
        return core::EncodingChoice::Utf8;
    }
    if (v == "windows-1252" || v == "cp1252") {
        return core::EncodingChoice::Windows1252;
    }
    throw UsageError("--encoding: unbekannte Kodierung \"" + *value +
                     "\" (erlaubt: auto, utf-8, windows-1252)");
}

// The usage checks of each branch come before its core call, so a UsageError means that the tool
// has not started and the log is still empty.
int runCommand(std::string_view cmd, const Parsed& p, StreamLog& log) {
    const core::EncodingChoice encoding = parseEncoding(p.encoding);
    if (cmd == "convert") {
        expectFiles(p, 2, 2);
        core::EntityOptions o =
            p.entities ? parseEntities(*p.entities) : core::EntityOptions::convertPreset();
        core::convertDocument(docPath(p.files[0]), docPath(p.files[1]), o, reportDateTime(), log,
                              encoding);
        return kExitOk;
    }
    if (cmd == "doctor") {
        expectFiles(p, 1, 1);
        auto r = core::checkHtml(docPath(p.files[0]), reportDateTime(), log, encoding);
        return r.findings ? kExitFindings : kExitOk;
    }
    if (cmd == "txt2html") {
        expectFiles(p, 1, 2);
        // Tests whether the options were given, not what they hold: an empty --bgcolor= beside
        // --background is refused too.
        if (p.bgcolor && p.background) {
            throw UsageError("--bgcolor und --background schließen einander aus");
        }
        core::TextToHtmlOptions o;
        if (p.title) {
            o.title = core::cp1252::fromUtf8(*p.title);
        }
        if (p.background) {
            o.useBackgroundImage = true;
            o.image = core::cp1252::fromUtf8(*p.background);
        } else if (p.bgcolor) {
            o.color = core::cp1252::fromUtf8(*p.bgcolor);
        }
        o.breakLines = p.br;
        o.encoding = encoding;
        if (p.entities) {
            o.entities = parseEntities(*p.entities);
        }
        // Comes after the given options are filled in, so that it works on the user's values and
        // not on an untouched set.
        o = core::withDialogDefaults(o);
        core::DocPath input = docPath(p.files[0]);
        core::DocPath output =
            p.files.size() > 1 ? docPath(p.files[1]) : core::textToHtmlOutputPath(input);
        core::textToHtml(input, output, o, reportDateTime(), log);
        return kExitOk;
    }
    // What remains is mails or links, because run() lets only the names in kCommands through; the
    // two differ only in the mode.
    expectFiles(p, 2, 2);
    core::extractLinks(cmd == "mails" ? core::ExtractMode::Mails : core::ExtractMode::Links,
                       docPath(p.files[0]), docPath(p.files[1]), log, encoding);
    return kExitOk;
}

bool isSubcommand(std::string_view a) {
    for (const char* c : kCommands) {
        if (a == c) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool isCommand(const char* arg) {
    // Without arguments argv[1] is null, which must not reach the string_view.
    if (arg == nullptr) {
        return false;
    }
    std::string_view a(arg);
    // The match is exact, so a file that is itself called "links" can still be opened in the
    // windows as "./links".
    return isSubcommand(a) || a == "--help" || a == "-h" || a == "--version";
}

int run(int argc, char** argv) {
    // The system's error messages in the user's language, as the windows
    // show them (the whole locale: the messages' characters need its
    // character set).
    std::setlocale(LC_ALL, "");
    return run(argc, argv, stdout, stderr);
}

// Leaves the locale as the caller set it; only the two-argument form changes it.
int run(int argc, char** argv, std::FILE* out, std::FILE* err) {
    if (argc < 2) {
        std::fputs(kProgramHelp, out);
        return finishOutput(out, err, kExitOk, 0);
    }
    std::string_view cmd = argv[1];
    if (cmd == "--version") {
        std::fprintf(out, "quillora %s\n", QUILLORA_VERSION);
        return finishOutput(out, err, kExitOk, 0);
    }
    if (cmd == "--help" || cmd == "-h") {
        std::fputs(kProgramHelp, out);
        return finishOutput(out, err, kExitOk, 0);
    }
    if (!isSubcommand(cmd)) {
        std::fprintf(err, "quillora: unbekannter Befehl: %s\nHilfe: quillora --help\n", argv[1]);
        return kExitError;
    }
    // Stays an error unless runCommand() returns, so the handlers below need not set it.
    int status = kExitError;
    std::string message;
    // Lives outside the try block, so that lines logged before a tool failed are still printed
    // after the handlers.
    StreamLog log(out);
    try {
        Parsed p = parse(cmd, argc, argv);
        if (p.help) {
            std::fputs(commandHelp(cmd).c_str(), out);
            return finishOutput(out, err, kExitOk, 0);
        }
        status = runCommand(cmd, p, log);
    } catch (const UsageError& e) {
        std::fflush(out);
        std::fprintf(err, "quillora %s: %s\nHilfe: quillora %s --help\n", argv[1], e.what(),
                     argv[1]);
        return kExitError;
    } catch (const core::ToolError& e) {
        // Tool errors carry cp1252 text like the log lines, unlike the messages in the other two
        // handlers.
        message = core::cp1252::toUtf8(e.what());
        if (std::string_view(e.what()) == core::kMsgFileNotFound) {
            // The file it is about, as the program looked for it.
            for (int i = 2; i < argc; ++i) {
                // Options start with a dash, so the first argument without one is the input file.
                if (argv[i][0] != '-') {
                    message += std::string(": ") + absoluteName(argv[i]);
                    break;
                }
            }
        }
    } catch (const std::exception& e) {
        // FileError: the system's message and the path as given.
        message = e.what();
    }
    // Writes the last partial block, which finishOutput() could not see otherwise, and puts the
    // log ahead of the error message when both streams share a terminal.
    log.flush();
    status = finishOutput(out, err, status, log.error());
    // The tool's error is printed even if the output failed as well; both messages then appear and
    // the status is 2.
    if (!message.empty()) {
        std::fprintf(err, "%s\n", message.c_str());
        return kExitError;
    }
    return status;
}

}  // namespace cli
