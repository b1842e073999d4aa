#!/usr/bin/env bash
# Checks which headers each folder of src/ may include, so the layers stay apart:
#
#   core/      std headers and core/ only; no Qt
#   platform/  core/, platform/; std and Qt
#   shell/     core/, platform/, shell/; std and Qt
#   cli/       core/, cli/; std, no Qt
#   tools/ editor/ tagassist/ scriptassist/ project/ launch/
#              core/, platform/, shell/ and the folder's own headers; never app/,
#              never another of these folders
#   app/       anything
#   main.cpp   app/ and cli/
#
# Project headers are written relative to src/ ("core/Paths.h"); a bare
# "File.h" means a header of the same folder. A <...> include whose first part
# is a folder of src/ is judged like a project header, all others are system
# headers. A file in a folder without a rule here is an error, so that each new
# folder gets its rule.
#
# Usage: scripts/check-includes.sh [SRC]   (SRC defaults to the repository's src/)
# Prints each breach as "file:line: include — rule"; exit 1 on any breach, else 0.
set -euo pipefail

if [ $# -gt 1 ]; then
  echo "Aufruf: $0 [SRC-ORDNER]" >&2
  exit 2
fi
if [ $# -eq 1 ]; then
  root="${1%/}"
else
  cd "$(dirname "$0")/.."
  root=src
fi
if [ ! -d "$root" ]; then
  echo "$0: $root is not a folder" >&2
  exit 2
fi

mapfile -d '' files < <(find "$root" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | LC_ALL=C sort -z)
if [ ${#files[@]} -eq 0 ]; then
  exit 0
fi

LC_ALL=C awk -v root="$root" '
BEGIN {
    n = split("tools editor tagassist scriptassist project launch", list, " ")
    for (i = 1; i <= n; i++) subsystem[list[i]] = 1
    n = split("core platform shell cli app", list, " ")
    for (i = 1; i <= n; i++) layer[list[i]] = 1
    breaches = 0
}

function breach(what, rule) {
    printf "%s:%d: %s — %s\n", FILENAME, FNR, what, rule
    breaches++
}

function known_folder(f) {
    return (f in layer) || (f in subsystem)
}

# The rule a project header of folder "to" breaks when included from folder
# "from", or "" when the include is allowed.
function project_rule(from, to) {
    if (from == "app") return ""
    if (from == "main.cpp") {
        if (to == "app" || to == "cli") return ""
        return "main.cpp may include only app/ and cli/ headers"
    }
    if (from == "core") {
        if (to == "core") return ""
        return "core/ may include only std headers and core/ headers"
    }
    if (from == "platform") {
        if (to == "core" || to == "platform") return ""
        return "platform/ may include only core/ and platform/ headers (plus std and Qt)"
    }
    if (from == "shell") {
        if (to == "core" || to == "platform" || to == "shell") return ""
        return "shell/ may include only core/, platform/ and shell/ headers (plus std and Qt)"
    }
    if (from == "cli") {
        if (to == "core" || to == "cli") return ""
        return "cli/ may include only core/ and cli/ headers (plus std, no Qt)"
    }
    # A subsystem folder.
    if (to == "core" || to == "platform" || to == "shell" || to == from) return ""
    if (to == "app")
        return from "/ must not include app/ headers; it reaches the main window through shell/"
    if (to in subsystem)
        return from "/ must not include headers of another subsystem (" to "/)"
    return from "/ may include only core/, platform/, shell/ and " from "/ headers"
}

# Every file gets its folder before reading, so that empty files in a folder
# without a rule are reported as well.
function folder_of(file,    rel, slash, f) {
    rel = substr(file, length(root) + 2)
    slash = index(rel, "/")
    if (slash == 0) {
        if (rel == "main.cpp") return "main.cpp"
        printf "%s: file directly in src/ has no include rule; add one to scripts/check-includes.sh\n", file
        breaches++
        return ""
    }
    f = substr(rel, 1, slash - 1)
    if (known_folder(f)) return f
    if (!(f in reported)) {
        printf "%s: folder %s/ has no include rule; add one to scripts/check-includes.sh\n", file, f
        breaches++
        reported[f] = 1
    }
    return ""
}

BEGIN {
    for (i = 1; i < ARGC; i++) folder[ARGV[i]] = folder_of(ARGV[i])
}

folder[FILENAME] == "" { nextfile }

{ sub(/\r$/, "") }

/^[ \t]*#[ \t]*include/ {
    from = folder[FILENAME]
    line = $0
    sub(/^[ \t]*#[ \t]*include[ \t]*/, "", line)
    if (match(line, /^"[^"]*"/)) {
        quoted = 1
    } else if (match(line, /^<[^>]*>/)) {
        quoted = 0
    } else {
        breach("#include " line, "an include must name its header in \"...\" or <...>")
        next
    }
    what = substr(line, RSTART, RLENGTH)
    path = substr(what, 2, RLENGTH - 2)

    slash = index(path, "/")
    first = (slash == 0) ? "" : substr(path, 1, slash - 1)
    if (!quoted) {
        if (known_folder(first)) {
            rule = project_rule(from, first)
            if (rule != "") breach(what, rule)
        } else if ((from == "core" || from == "cli") && path ~ /^Q/) {
            breach(what, from "/ is plain C++ and must not include Qt headers")
        }
        next
    }
    if (("/" path "/") ~ /\/\.\.?\//) {
        breach(what, "project headers are written as folder/File.h relative to src/, without . or ..")
        next
    }
    if (slash == 0) {
        # A bare "File.h" is a header of the same folder; main.cpp has none.
        if (from == "main.cpp") breach(what, "main.cpp may include only app/ and cli/ headers")
        next
    }
    rule = project_rule(from, first)
    if (rule != "") breach(what, rule)
}

END { exit breaches > 0 ? 1 : 0 }
' "${files[@]}"
