#!/usr/bin/env bash
# No write status is cast away: a "(void)" cast or "std::ignore =" whose
# expression calls a write of the data layer (append, replace, remove, save,
# table updates and reverts, commit, rollback, statements), of a file, or one
# of the project's writer procedures fails the check, naming file and line:
#   schreibstatus.sh <source folder> [file or folder ...]
# Without further arguments it reads the project's source folders. A failure
# path ends a transaction level with abandon(), which says so in one place.
set -uo pipefail
src="$1"
shift
if [ "$#" -eq 0 ]; then
  set -- "$src/platform" "$src/programs" "$src/klassen" "$src/forms" "$src/anwendung" "$src/apps" "$src/bench"
fi
exec python3 - "$src" "$@" <<'EOF'
import os
import re
import sys

src = sys.argv[1]
paths = sys.argv[2:]

# The calls that write: the data layer's cursors, sessions, levels and
# statements, files, and the procedures of the project that write through them.
WRITES = re.compile(r"""\b(
    append\w* | replace\w* | remove\w* | recall | save\w* | revert\w* | tableUpdate | tableRevert
  | commit | rollback | execute\w* | exec | insert\w* | addTo\w+ | addPendingWork | finish
  | write\w* | flush
  | \w*[sS]peichern\w* | \w*[sS]chreiben\w* | \w*[lL]oeschen\w* | aendern | leeren | \w*Hinzufuegen
  | \w*[aA]nwenden | zeilenSetzen | tourrechnen | teamlesen | teamfahrzeugfuellen | glLogbuch | uebernehmen
)\s*\(""", re.VERBOSE)
CAST = re.compile(r"\(\s*void\s*\)|\bstd::ignore\s*=")


def blank_comments_and_strings(text):
    """The text with comments and the insides of literals blanked, lines kept."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c == 'R' and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == '_')):
            k = text.find("(", i + 2)
            delim = ")" + text[i + 2:k] + '"'
            j = text.find(delim, k)
            j = n if j < 0 else j + len(delim)
            out.append('""' + re.sub(r"[^\n]", " ", text[i + 2:j]))
            i = j
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(c + " " * (min(j, n) - i - 1) + (c if j < n else ""))
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def expression_after(text, start):
    """The expression from `start` to the end of its statement or argument."""
    depth = 0
    i = start
    while i < len(text):
        c = text[i]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            if depth == 0:
                break
            depth -= 1
        elif c in ";," and depth == 0:
            break
        i += 1
    return text[start:i]


def files():
    for p in paths:
        if os.path.isfile(p):
            yield p
            continue
        for root, dirs, names in os.walk(p):
            dirs[:] = sorted(d for d in dirs if d not in ("build", ".git"))
            for name in sorted(names):
                if name.endswith((".cpp", ".h")):
                    yield os.path.join(root, name)


found = 0
for path in files():
    with open(path, encoding="utf-8", errors="replace") as f:
        original = f.read()
    text = blank_comments_and_strings(original)
    for m in CAST.finditer(text):
        expression = expression_after(text, m.end())
        call = WRITES.search(expression)
        if not call:
            continue
        line = text.count("\n", 0, m.start()) + 1
        shown = " ".join(original[m.start():m.end() + len(expression)].split())
        print(f"{os.path.relpath(path, src)}:{line}: verworfener Schreibstatus: {shown}")
        found += 1
print(f"verworfene Schreibstatus: {found}")
sys.exit(1 if found else 0)
EOF
