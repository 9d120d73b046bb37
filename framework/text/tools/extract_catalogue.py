#!/usr/bin/env python3
"""Rebuild TextCatalogue.tsv from the written catalogue of the text modules.

Usage: extract_catalogue.py CATALOGUE.md [QUOTING.md ...] > TextCatalogue.tsv

CATALOGUE.md is the document that lists, per module, every template name in layout order
("Module `Ml1` (class `TMl1`, 1399 templates, layout order): `mlA`, `mlB`, ..."), the table of
texts (| `Module` | `name` | "text" |), the three-line document-type table of Ml0 and the two
caption lists BazaTitle and NestTitle. The further documents are only searched for templates quoted
with their texts (`Ml1.mlName` ("text"), `mlName` ("text"), `mlName` "text", `mlName`: "text" and table
rows | `mlName` | "text" |); a quoted text is taken
only when its module is certain (named, the only module holding the name, or named last before it on
its line and not contradicted by the document's own listing), when it fits the template's name (names
are made from the words of their texts) and when no other quotation of the same template disagrees.

Output columns: Module, Index (layout order from 0), Name, Member (1 named member, 0 found only by
name or position), Origin (T text known, - text not known), Text (escaped: \\ \r \n \t).
Module lines come first: "!module", Module, Class, Unit, template count.
"""
import re
import sys
import difflib
from collections import defaultdict

UNITS = {"Ml": "Texte", "Ml0": "Texte0", "MLCtrl32": "TexteCtrl32"}
for n in range(1, 7):
    UNITS["Ml%d" % n] = "Texte%d" % n

MODULE_LINE = re.compile(r"^Module `(\w+)` \(class `(\w+)`, (\d+) templates, layout order\): (.*)$")
TEXT_ROW = re.compile(r'^\| `(\w+)` \| `(\w+)` \| "(.*)" \|\s*$')
CELL = r'("(?:[^"]*)"|empty)'
ML0_ROW = re.compile(r"^\| `(mlM\d{3})` \| " + CELL + r" \| " + CELL + r" \| " + CELL + r" \|\s*$")
TITLE_LIST = re.compile(r"^`(BazaTitle|NestTitle)` \(module `Ml`\), (\d+) lines, line 0 first: (.*)$")

# Templates that exist only as components found by name or position.
NOT_MEMBERS = {
    "Ml": {"mlAceastaEsteOListaSpecialaLaCareSchimbareasortariiImplicitePoateFaceNeutilizabileColoaneleDeTipSoldqs"},
    "Ml1": {"mltxt1", "qlvStructVariabile", "qlvStructVariabileAll"} | {"qlvStructVariabile%d" % i for i in range(1, 14)},
}
# Templates whose text is known to be empty.
EMPTY_TEXTS = {("Ml1", "qlvStructVariabileAll"), ("Ml6", "mlText1")}

# `Ml1.mlName` ("text"), `mlName` ("text"), `mlName` "text", `mlName`: "text", | `mlName` | "text" |
QUOTE_START = re.compile(r'`(?:(Ml[0-6]?|MLCtrl32)\.)?((?:ml|qlv)[A-Za-z0-9_]+)`(?: \(?| \| |: )"')


MIN_SCORE = 0.85


def name_score(name, text):
    """How well a text fits a template name made from its words (1.0: exactly)."""
    b = re.sub(r"[^a-z0-9]", "", name[2:].lower())
    a = re.sub(r"[^a-z0-9]", "", text.lower())
    if not a:
        return 0.0
    if a == b or a == b.rstrip("0123456789"):
        return 1.0
    if len(b) >= 60 and b.endswith("q") and a.startswith(b[:-1]):
        return 1.0
    if len(b) >= 60 and a.startswith(b.rstrip("0123456789q")[:60]):
        return 0.95
    return difflib.SequenceMatcher(None, a, b).ratio()


def escape(text):
    return text.replace("\\", "\\\\").replace("\r", "\\r").replace("\n", "\\n").replace("\t", "\\t")


def cell(value):
    return "" if value == "empty" else value[1:-1]


def read_catalogue(path):
    modules = []          # (module, class, count)
    names = {}            # module -> [names]
    texts = {}            # (module, name) -> text
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    for line in lines:
        m = MODULE_LINE.match(line)
        if m:
            mod, cls, count, rest = m.group(1), m.group(2), int(m.group(3)), m.group(4)
            found = re.findall(r"`([^`]+)`", rest)
            if len(found) != count or len(set(found)) != count:
                sys.exit("module %s: %d names listed, %d declared" % (mod, len(found), count))
            modules.append((mod, cls, count))
            names[mod] = found
            continue
        m = TEXT_ROW.match(line)
        if m and m.group(1) in UNITS:
            key = (m.group(1), m.group(2))
            if key in texts and texts[key] != m.group(3):
                sys.exit("two texts for %s.%s" % key)
            texts[key] = m.group(3)
            continue
        m = ML0_ROW.match(line)
        if m:
            texts[("Ml0", m.group(1))] = "\r\n".join(cell(m.group(i)) for i in (2, 3, 4))
            continue
        m = TITLE_LIST.match(line)
        if m:
            items = re.findall(r'"([^"]*)"', m.group(3))
            if len(items) != int(m.group(2)):
                sys.exit("%s: %d lines listed, %d declared" % (m.group(1), len(items), int(m.group(2))))
            texts[("Ml", m.group(1))] = "\r\n".join(items)
    for key in EMPTY_TEXTS:
        texts[key] = ""
    return modules, names, texts


MODULE_MENTION = re.compile(r"`T?(Ml[0-6]?|MLCtrl32)`")
NAME_MENTION = re.compile(r"`((?:ml|qlv)[A-Za-z0-9_]+)`")


def modules_listing(body):
    """name -> modules under which a document lists it (a name follows its module on the same line)."""
    listed = defaultdict(set)
    for line in body.splitlines():
        marks = [(m.start(), m.group(1)) for m in MODULE_MENTION.finditer(line)]
        if not marks:
            continue
        for m in NAME_MENTION.finditer(line):
            before = [mod for pos, mod in marks if pos < m.start()]
            if before:
                listed[m.group(1)].add(before[-1])
    return listed


def module_in_context(body, pos, name, owners, listed):
    """The module of a quotation that does not name it: the module named last before it on its line,
    else the only module under which the same document lists the name; both must agree."""
    line_start = body.rfind("\n", 0, pos) + 1
    marks = [m.group(1) for m in MODULE_MENTION.finditer(body, line_start, pos)]
    here = marks[-1] if marks else None
    there = next(iter(listed[name])) if len(listed.get(name, ())) == 1 else None
    choice = here or there
    if here and there and here != there:
        return None
    return choice if choice in owners[name] else None


def harvest(paths, names, known):
    """Texts quoted elsewhere, keyed by (module, name); ambiguous or disputed quotations are dropped."""
    owners = defaultdict(list)
    for mod, lst in names.items():
        for n in lst:
            owners[n].append(mod)
    found = defaultdict(set)
    for path in paths:
        with open(path, encoding="utf-8") as f:
            body = f.read()
        listed = modules_listing(body)
        for m in QUOTE_START.finditer(body):
            mod, name = m.group(1), m.group(2)
            if mod is None:
                if len(owners.get(name, [])) == 1:
                    mod = owners[name][0]
                else:
                    mod = module_in_context(body, m.start(), name, owners, listed)
                    if mod is None:
                        continue
            if name not in owners or mod not in owners[name]:
                continue
            # The closing quote is the one that leaves a text fitting the name best (texts hold quotes).
            line_end = body.find("\n", m.end())
            rest = body[m.end():line_end if line_end >= 0 else len(body)]
            best, best_score = None, 0.0
            for close in (i for i, c in enumerate(rest) if c == '"' and (i == 0 or rest[i - 1] != "\\")):
                text = rest[:close].replace('\\"', '"')
                score = name_score(name, text)
                if score > best_score:
                    best, best_score = text, score
            if best is not None and best_score >= MIN_SCORE:
                found[(mod, name)].add(best)
    result = {}
    disputed = []
    for key, variants in found.items():
        if key in known:
            continue
        if len(variants) == 1:
            result[key] = next(iter(variants))
        else:
            disputed.append(key)
    for key in sorted(disputed):
        print("disputed, left without text: %s.%s" % key, file=sys.stderr)
    return result


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    modules, names, texts = read_catalogue(sys.argv[1])
    for key in texts:
        if key[0] not in names or key[1] not in names[key[0]]:
            sys.exit("text for %s.%s, which no module lists" % key)
    quoted = harvest(sys.argv[2:], names, texts)
    out = sys.stdout
    out.write("# Module\tIndex\tName\tMember\tOrigin\tText\n")
    for mod, cls, count in modules:
        out.write("!module\t%s\t%s\t%s\t%d\n" % (mod, cls, UNITS[mod], count))
    for mod, cls, count in modules:
        for i, name in enumerate(names[mod]):
            member = "0" if name in NOT_MEMBERS.get(mod, ()) else "1"
            key = (mod, name)
            text = texts.get(key, quoted.get(key))
            origin = "-" if text is None else "T"
            out.write("%s\t%d\t%s\t%s\t%s\t%s\n" % (mod, i, name, member, origin, escape(text or "")))
    print("texts: %d from the catalogue, %d quoted elsewhere" % (len(texts), len(quoted)), file=sys.stderr)


if __name__ == "__main__":
    main()
