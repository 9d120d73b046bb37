#!/usr/bin/env python3
"""Looks for file-local functions that two sources of one batch (tarvolin_unity) both define under one name with
different parameters: in a batch both are visible to the later source, which may then call its neighbour's. And for
a file-local function of one source whose name a later source of its batch calls as another function (one of the
libraries' or an inline one of a header): the neighbour's may then be the better match and be called instead.
Reads the batches of a (fresh) batched build folder and the objects of a build folder configured with
-DTARVOLIN_UNITY=OFF of the same sources:  scripts/unity-check.py BATCHED_BUILD UNBATCHED_BUILD
Prints each such name with its sources and exits 1 when there is one."""
import collections, glob, os, re, subprocess, sys

batched, single = sys.argv[1], sys.argv[2]


def local_functions(obj):
    out = subprocess.run(['nm', '-C', '--defined-only', obj], capture_output=True, text=True).stdout
    names = set()
    for line in out.splitlines():
        p = line.split(' ', 2)
        if len(p) == 3 and p[1] == 't' and '(' in p[2] and not p[2].startswith(('_GLOBAL__', '__static', '__tcf', '.')):
            names.add(p[2])
    return names


# a free function: namespaces (lower-case here, classes are capitalised) and file-local ones only, no template
FREE = re.compile(r'^(?:[a-z]\w*::|\(anonymous namespace\)::)*([A-Za-z_]\w*)\(')


def free_name(n):
    m = FREE.match(n)
    # not a function's own local class or lambda (F()::T::...)
    return m.group(1) if m and ')::' not in n and not n.startswith(('std::', '__gnu_cxx::')) else None


def reaches(n, src_text):
    """Whether an unqualified call in the source may mean n: a global function, or one of a namespace the source
    opens with a `using namespace` (a call from inside the namespace finds the namespace's own first)."""
    ns = n.split('(')[0].rsplit('::', 1)
    return len(ns) == 1 or re.search(r'^using namespace ' + re.escape(ns[0]) + r' *;', src_text, re.M) is not None


def called_functions(obj):
    out = subprocess.run(['nm', '-C', obj], capture_output=True, text=True).stdout
    names = set()
    for line in out.splitlines():
        p = line.strip().split(' ', 2)
        if len(p) == 2 and p[0] == 'U':
            names.add(p[1])
        elif len(p) == 3 and p[1] == 'W':
            names.add(p[2])
    return {n for n in names if free_name(n)}


def base(n):
    # a file-local namespace may stand inside a named one (ns::(anonymous namespace)::F)
    return n.replace('(anonymous namespace)::', '<anon>::').split('(')[0].replace('<anon>::', '(anon)::')


found = 0
for unit in sorted(glob.glob(os.path.join(batched, 'unity', '*', '*.cpp'))):
    tgt = unit.split('/')[-2]
    by_base = collections.defaultdict(lambda: collections.defaultdict(set))
    earlier = collections.defaultdict(set)  # unqualified name of a file-local function: the sources defining it
    for src in re.findall(r'#include "([^"]+)"', open(unit).read()):
        obj = os.path.join(single, 'CMakeFiles', tgt + '.dir', src + '.o')
        if os.path.exists(obj):
            own = local_functions(obj)
            text = open(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', src), errors='ignore').read()
            for n in called_functions(obj):
                u = free_name(n)
                if u in earlier and reaches(n, text):
                    found += 1
                    print(f'{os.path.basename(unit)}: {src} calls {n}; {", ".join(sorted(earlier[u]))} before it '
                          f'defines a file-local {u}')
            for n in own:
                by_base[base(n)][n].add(src)
                if free_name(n):
                    earlier[free_name(n)].add(src)
    for b, full in by_base.items():
        if not re.match(r'^[A-Za-z_:()]*?[A-Za-z_][A-Za-z0-9_:]*$', b) or b.startswith(('std::', 'Q', '(anon)::Q')):
            continue
        owners = [frozenset(s) for s in full.values()]
        if len(full) > 1 and any(o != owners[0] for o in owners) and len(set().union(*owners)) > 1:
            found += 1
            print(f'{os.path.basename(unit)}: {b}: ' + '; '.join(f'{n} in {", ".join(sorted(s))}' for n, s in full.items()))
sys.exit(1 if found else 0)
