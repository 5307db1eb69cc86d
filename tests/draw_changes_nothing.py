#!/usr/bin/env python3
"""Fails when a Draw* function of the game changes the game's state: it, or a function of the game
it calls, writes a record of the state (a non-const global declared extern in a header: Play,
Shell, SaveRecord, the scenes' records...), binds a non-const reference, or starts a sound, the
music, a scene change, a phase step or a random draw. Drawing then only draws, and a pass evolves
the same whether its pictures are drawn or not (the kit skips drawing while a pass runs late and
while a replay plays fast)."""
import pathlib
import re
import sys

src = pathlib.Path(sys.argv[1])
# The kit's own drawing code (platform/) is not the game's.
files = [p for p in sorted(src.rglob("*")) if p.suffix in (".cpp", ".h") and p.parts[-2] != "platform"]
texts = {p: p.read_text(encoding="utf-8", errors="replace") for p in files}


def strip(text):
    """Comments, strings and character literals blanked out, keeping the lines."""
    text = re.sub(r"//[^\n]*", "", text)
    text = re.sub(r"/\*.*?\*/", lambda m: re.sub(r"[^\n]", " ", m.group()), text, flags=re.S)
    text = re.sub(r'"(\\.|[^"\\\n])*"', '""', text)
    return re.sub(r"'(\\.|[^'\\\n])*'", "''", text)


records = sorted({name for text in texts.values()
                  for name in re.findall(r"^extern (?!const\b)[\w:<>]+ (\w+);", text, re.M)})
names = "|".join(records)
# A record written: assigned, compounded, incremented or decremented, whole or by a member or index.
written = re.compile(rf"(?<![\w.>])({names})\b((\.\w+|\[[^\]\n]*\])*)\s*(=(?!=)|[-+*/%&|^]=|<<=|>>=|\+\+|--)"
                     rf"|(\+\+|--)\s*({names})\b")
# A non-const reference bound in the body (a parameter list is not part of the body).
mutable_ref = re.compile(r"(?<![\w:])(?<!const )(?:[\w:]+(?:<[^<>;]*>)?)&\s+\w+\s*=")
actions = re.compile(r"\b(RandInt|SndPlay|SndStop|PlayMusicByIndex|MusicPlayFile|MusicStop|"
                     r"MusicStopMidi|RequestScene|StepPhase)\s*\(")
# A function definition at the start of a line (the sources do not indent namespaces).
definition = re.compile(r"^(?:[\w:<>*&]+[ \t]+)+(\w+)\(([^;{}]*?)\)\s*(?:const\s*)?\{", re.M)


def bodies():
    """Every function defined at the start of a line, by name: (file, line, body)."""
    found = {}
    for path, text in texts.items():
        text = strip(text)
        for m in definition.finditer(text):
            depth, i = 1, m.end()
            while depth and i < len(text):
                depth += {"{": 1, "}": -1}.get(text[i], 0)
                i += 1
            line = text.count("\n", 0, m.start()) + 1
            found.setdefault(m.group(1), []).append((path.relative_to(src), line, text[m.end():i - 1]))
    return found


functions = bodies()
faults = []
for name in sorted(n for n in functions if n.startswith("Draw")):
    for start in functions[name]:
        # The Draw function and every function of the game it calls, followed through.
        seen, queue = set(), [(name, start)]
        while queue:
            callee, (path, line, body) = queue.pop()
            if (path, line) in seen:
                continue
            seen.add((path, line))
            where = f"{path}:{line} {callee}" + ("" if callee == name else f" (called by {name})")
            for m in written.finditer(body):
                faults.append(f"{where} writes {(m.group(1) or m.group(6))}{m.group(2) or ''}")
            for m in mutable_ref.finditer(body):
                faults.append(f"{where} binds a non-const reference: {m.group().strip()}")
            for m in actions.finditer(body):
                faults.append(f"{where} calls {m.group(1)}")
            for called in set(re.findall(r"\b(\w+)\s*\(", body)):
                for target in functions.get(called, []):
                    queue.append((called, target))
for fault in sorted(set(faults)):
    print(fault)
sys.exit(1 if faults else 0)
