#!/usr/bin/env python3
"""Looks for file-local functions that two sources of one batch (tarvolin_unity) both define under one name with
different parameters: in a batch both are visible to the later source, which may then call its neighbour's.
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


def base(n):
    # a file-local namespace may stand inside a named one (ns::(anonymous namespace)::F)
    return n.replace('(anonymous namespace)::', '<anon>::').split('(')[0].replace('<anon>::', '(anon)::')


found = 0
for unit in sorted(glob.glob(os.path.join(batched, 'unity', '*', '*.cpp'))):
    tgt = unit.split('/')[-2]
    by_base = collections.defaultdict(lambda: collections.defaultdict(set))
    for src in re.findall(r'#include "([^"]+)"', open(unit).read()):
        obj = os.path.join(single, 'CMakeFiles', tgt + '.dir', src + '.o')
        if os.path.exists(obj):
            for n in local_functions(obj):
                by_base[base(n)][n].add(src)
    for b, full in by_base.items():
        if not re.match(r'^[A-Za-z_:()]*?[A-Za-z_][A-Za-z0-9_:]*$', b) or b.startswith(('std::', 'Q', '(anon)::Q')):
            continue
        owners = [frozenset(s) for s in full.values()]
        if len(full) > 1 and any(o != owners[0] for o in owners) and len(set().union(*owners)) > 1:
            found += 1
            print(f'{os.path.basename(unit)}: {b}: ' + '; '.join(f'{n} in {", ".join(sorted(s))}' for n, s in full.items()))
sys.exit(1 if found else 0)
