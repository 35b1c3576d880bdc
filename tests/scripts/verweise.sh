#!/usr/bin/env bash
# The map and its pages do not rot: every relative link "](path)" or
# "](path#anchor)" in docs/architecture.md, README.md and the pages (docs/*.md
# and the README.md beside the code) names a file that exists and, for a page,
# a heading that is there; every page is linked from the map. Links inside code
# spans and fenced blocks are text, not links. Failures name file and line:
#   verweise.sh <source folder>
set -uo pipefail
exec python3 - "$1" <<'PYEOF'
import os
import re
import sys

src = os.path.abspath(sys.argv[1])
MAP = os.path.join(src, "docs", "architecture.md")
SKIP = {"build", "local", ".git", ".ci", "node_modules"}


def pages():
    """docs/*.md and every README.md below the source folder (the map included)."""
    found = []
    docs = os.path.join(src, "docs")
    if os.path.isdir(docs):
        found += [os.path.join(docs, n) for n in sorted(os.listdir(docs)) if n.endswith(".md")]
    for top, dirs, files in os.walk(src):
        dirs[:] = sorted(d for d in dirs if d not in SKIP and not d.startswith("build")
                         and os.path.relpath(os.path.join(top, d), src) != os.path.join("tests", "scripts"))
        if top != src and "README.md" in files:
            found.append(os.path.join(top, "README.md"))
    return found


def blank_code(text):
    """The text with fenced blocks and code spans blanked, lines kept."""
    out = []
    fence = None
    for line in text.split("\n"):
        m = re.match(r"\s*(```+|~~~+)", line)
        if fence:
            if m and m.group(1)[0] == fence[0] and len(m.group(1)) >= len(fence):
                fence = None
            out.append("")
            continue
        if m:
            fence = m.group(1)
            out.append("")
            continue
        out.append(line)
    text = "\n".join(out)
    # A code span may run over a line break, never over a blank line.
    return re.sub(r"(`+)(?:(?!\n\s*\n).)*?\1", lambda m: re.sub(r"[^\n]", " ", m.group(0)), text, flags=re.S)


def slug(title):
    title = re.sub(r"`", "", title.strip().lower())
    title = re.sub(r"[^\w\- ]", "", title)
    return title.replace(" ", "-")


anchors_cache = {}


def anchors(path):
    if path not in anchors_cache:
        seen = {}
        result = set()
        text = blank_code(open(path, encoding="utf-8").read())
        for line in text.split("\n"):
            m = re.match(r"#{1,6}\s+(.*?)\s*#*\s*$", line)
            if not m:
                continue
            s = slug(m.group(1))
            n = seen.get(s, 0)
            seen[s] = n + 1
            result.add(s if n == 0 else f"{s}-{n}")
        anchors_cache[path] = result
    return anchors_cache[path]


LINK = re.compile(r"\]\(\s*<?([^()<>\s]+)>?(?:\s+\"[^\"]*\")?\s*\)")
failures = []
linked_from_map = set()
files = pages()
readme = os.path.join(src, "README.md")
if os.path.exists(readme):
    files.append(readme)
if not os.path.exists(MAP):
    failures.append("docs/architecture.md: die Übersicht fehlt")
for path in files:
    rel = os.path.relpath(path, src)
    text = blank_code(open(path, encoding="utf-8").read())
    for m in LINK.finditer(text):
        target = m.group(1)
        line = text.count("\n", 0, m.start()) + 1
        if re.match(r"[a-z][a-z0-9+.-]*:", target, re.I):
            continue  # http:, https:, mailto:
        name, _, anchor = target.partition("#")
        dest = os.path.normpath(os.path.join(os.path.dirname(path), name)) if name else path
        if not dest.startswith(src + os.sep) and dest != src:
            failures.append(f"{rel}:{line}: {target}: außerhalb des Quellordners")
            continue
        if not os.path.exists(dest):
            failures.append(f"{rel}:{line}: {target}: nicht vorhanden")
            continue
        if path == MAP:
            linked_from_map.add(dest)
        if anchor and dest.endswith(".md") and os.path.isfile(dest) and anchor not in anchors(dest):
            failures.append(f"{rel}:{line}: {target}: keine Überschrift „{anchor}“")
for path in pages():
    if path != MAP and path not in linked_from_map and os.path.exists(MAP):
        failures.append(f"{os.path.relpath(path, src)}: nicht von docs/architecture.md verlinkt")
for f in failures:
    print(f)
print(f"tote Verweise: {len(failures)}")
sys.exit(1 if failures else 0)
PYEOF
