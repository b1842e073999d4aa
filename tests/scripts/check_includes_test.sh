#!/usr/bin/env bash
# Runs scripts/check-includes.sh on small made-up src/ trees: one allowed and
# one forbidden include for each rule. Every forbidden include must be reported
# with its file, line and rule, no allowed include may be reported, and the exit
# status must say whether there was a breach.
#
# Usage: check_includes_test.sh PATH/TO/check-includes.sh
set -uo pipefail

checker="${1:?Aufruf: $0 PFAD/ZU/check-includes.sh}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# file | line written into it | "ok" or a piece of the expected rule text.
# Rows naming the same file add their lines to it one after another.
cases=(
  'core/Good.cpp|#include "core/Paths.h"|ok'
  'core/GoodStd.cpp|#include <string>|ok'
  'core/GoodBare.cpp|#include "Paths.h"|ok'
  'core/BadQt.cpp|#include <QString>|core/ is plain C++'
  'core/BadQtModule.cpp|#include <QtCore/QString>|core/ is plain C++'
  'core/BadPlatform.cpp|#include "platform/Controls.h"|core/ may include only'
  'core/BadAngledProject.cpp|#include <platform/Controls.h>|core/ may include only'
  'platform/Good.cpp|#include "core/Cp1252.h"|ok'
  'platform/GoodQt.cpp|#include <QWidget>|ok'
  'platform/BadShell.cpp|#include "shell/Shell.h"|platform/ may include only'
  'platform/BadApp.cpp|#include "app/TForm1.h"|platform/ may include only'
  'shell/Good.h|#include "platform/Controls.h"|ok'
  'shell/GoodOwn.cpp|#include "shell/Shell.h"|ok'
  'shell/BadApp.h|#include "app/Forms.h"|shell/ may include only'
  'shell/BadSubsystem.h|#include "tools/TForm5.h"|shell/ may include only'
  'cli/Good.cpp|#include "core/Report.h"|ok'
  'cli/GoodStd.cpp|#include <iostream>|ok'
  'cli/BadQt.cpp|#include <QCoreApplication>|cli/ is plain C++'
  'cli/BadPlatform.cpp|#include "platform/Platform.h"|cli/ may include only'
  'tools/Good.cpp|#include "shell/Shell.h"|ok'
  'tools/GoodOwn.cpp|#include "tools/TForm5.h"|ok'
  'tools/GoodQt.cpp|#include <QDialog>|ok'
  'tools/BadForm1.cpp|#include "app/TForm1.h"|tools/ must not include app/ headers'
  'tools/BadForms.cpp|#include "app/Forms.h"|tools/ must not include app/ headers'
  'tools/BadCross.cpp|#include "launch/TForm2.h"|tools/ must not include headers of another subsystem (launch/)'
  'tools/BadCli.cpp|#include "cli/Cli.h"|tools/ may include only'
  'tools/BadDotDot.cpp|#include "../app/TForm1.h"|without . or ..'
  'editor/Good.cpp|#include "platform/TRichEdit.h"|ok'
  'editor/BadCross.cpp|#include "tagassist/TForm11.h"|editor/ must not include headers of another subsystem'
  'tagassist/Good.cpp|#include "tagassist/TForm11.h"|ok'
  'tagassist/BadApp.cpp|#  include   "app/TForm1.h"|tagassist/ must not include app/ headers'
  'scriptassist/Good.cpp|#include "core/Paths.h"|ok'
  'scriptassist/BadCross.cpp|#include "editor/TForm3.h"|scriptassist/ must not include headers of another subsystem'
  'project/Good.cpp|#include "project/TForm16.h"|ok'
  'project/BadAngledApp.cpp|#include <app/TForm1.h>|project/ must not include app/ headers'
  'launch/Good.cpp|#include "LaunchSupport.h"|ok'
  'launch/BadCross.cpp|#include "project/TForm16.h"|launch/ must not include headers of another subsystem'
  'app/Good.cpp|#include "tools/TForm5.h"|ok'
  'app/GoodCli.cpp|#include "cli/Cli.h"|ok'
  'main.cpp|#include "cli/Cli.h"|ok'
  'main.cpp|#include "app/Application.h"|ok'
  'main.cpp|#include <QApplication>|ok'
  'main.cpp|#include "core/Paths.h"|main.cpp may include only'
  'main.cpp|#include "Local.h"|main.cpp may include only'
  'main.cpp|#include "tools/TForm5.h"|main.cpp may include only'
  'BadTop.cpp|#include "core/Paths.h"|file directly in src/ has no include rule'
  'gadgets/Thing.cpp|#include "core/Paths.h"|folder gadgets/ has no include rule'
)

failures=0
fail() {
  echo "FEHLER: $*"
  failures=$((failures + 1))
}

# Writes the files of the cases into the tree $1; with "ok-only" only the
# allowed ones. Each file starts with a comment line, then one line per row;
# row i of the table lands on line line_of[i] (filled in for the full tree).
declare -A line_of
build_tree() {
  local tree="$1" which="$2" i file line expect
  local -A next_line=()
  mkdir -p "$tree"
  for i in "${!cases[@]}"; do
    IFS='|' read -r file line expect <<<"${cases[$i]}"
    if [ "$which" = ok-only ] && [ "$expect" != ok ]; then
      continue
    fi
    mkdir -p "$(dirname "$tree/$file")"
    if [ -z "${next_line[$file]:-}" ]; then
      printf '// %s\n' "$file" >"$tree/$file"
      next_line[$file]=2
    fi
    printf '%s\n' "$line" >>"$tree/$file"
    line_of[$i]=${next_line[$file]}
    next_line[$file]=$((next_line[$file] + 1))
  done
}

# All cases together: each forbidden include reported, no allowed one.
build_tree "$work/all/src" all
output="$("$checker" "$work/all/src" 2>&1)"
status=$?
[ "$status" -eq 1 ] || fail "Baum mit Verstößen: Exit-Status $status statt 1"
for i in "${!cases[@]}"; do
  IFS='|' read -r file line expect <<<"${cases[$i]}"
  case "$expect" in
    *"has no include rule"*) where="$work/all/src/$file: " ;;
    *) where="$work/all/src/$file:${line_of[$i]}: " ;;
  esac
  reported="$(grep -F -- "$where" <<<"$output")"
  if [ "$expect" = ok ]; then
    [ -z "$reported" ] || fail "$file: erlaubtes '$line' gemeldet: $reported"
  elif [ -z "$reported" ]; then
    fail "$file:${line_of[$i]}: '$line' nicht gemeldet"
  elif ! grep -qF -- "$expect" <<<"$reported"; then
    fail "$file: Meldung ohne '$expect': $reported"
  fi
done
breaches_expected=0
for row in "${cases[@]}"; do
  [ "${row##*|}" = ok ] || breaches_expected=$((breaches_expected + 1))
done
lines="$(grep -c . <<<"$output")"
[ "$lines" -eq "$breaches_expected" ] ||
  fail "$lines Meldungen statt $breaches_expected:"$'\n'"$output"

# Only the allowed includes: no output, exit 0.
build_tree "$work/clean/src" ok-only
output="$("$checker" "$work/clean/src" 2>&1)"
status=$?
[ "$status" -eq 0 ] || fail "Baum ohne Verstöße: Exit-Status $status statt 0"
[ -z "$output" ] || fail "Baum ohne Verstöße: Ausgabe $output"

# An empty file in a folder without a rule is reported as well.
mkdir -p "$work/empty/src/gadgets"
: >"$work/empty/src/gadgets/Empty.h"
output="$("$checker" "$work/empty/src" 2>&1)"
status=$?
[ "$status" -eq 1 ] || fail "leere Datei im unbekannten Ordner: Exit-Status $status statt 1"
grep -qF "folder gadgets/ has no include rule" <<<"$output" ||
  fail "leere Datei im unbekannten Ordner nicht gemeldet: $output"

if [ "$failures" -gt 0 ]; then
  echo "$failures Fehler"
  exit 1
fi
echo "alle ${#cases[@]} Fälle in Ordnung"
