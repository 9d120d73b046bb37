#!/usr/bin/env python3
"""One-line mutants of the functions a change touched, each built and tested alone; lists the survivors.

Called by scripts/mutants.sh, which starts the database sandbox and exports its settings. A mutant is one
edit of one line: a comparison flipped or loosened, && and || swapped, a sign changed, a "+ 1" or "- 1"
dropped, an AND term dropped from SQL text, a call dropped. Each is applied to the source, the test programs
are rebuilt (what depends on the source only), the tests run, and the source is restored. A mutant that
fails to build is stillborn and does not count; one that every test passes survives: a rule without a case
that checks it, or a line that does nothing.
"""
import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def run(cmd, timeout=None, **kw):
    try:
        p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=timeout,
                           **kw)
        return p.returncode, p.stdout
    except subprocess.TimeoutExpired as e:
        out = e.stdout.decode(errors="replace") if isinstance(e.stdout, bytes) else (e.stdout or "")
        return None, out


# ---------------------------------------------------------------- what to mutate

def changed_lines(path, base):
    """Line numbers of path (as it is now) that the change since base added or modified."""
    rc, out = run(["git", "-C", ROOT, "diff", "-U0", base, "--", path])
    lines = set()
    for m in re.finditer(r"^@@ -\d+(?:,\d+)? \+(\d+)(?:,(\d+))? @@", out, re.M):
        start, count = int(m.group(1)), int(m.group(2) or "1")
        lines.update(range(start, start + count))
    if rc == 0 and not out and not tracked(path):
        lines.update(range(1, 1 + len(read(path))))
    return lines


def tracked(path):
    rc, _ = run(["git", "-C", ROOT, "ls-files", "--error-unmatch", path])
    return rc == 0


def read(path):
    with open(path, encoding="utf-8", errors="surrogateescape") as f:
        return f.read().split("\n")


def cpp_functions(lines):
    """(first, last) 1-based body spans of the functions defined in a source: braces on their own line at
    column 0, as the tree's style puts them, after a line with a parameter list."""
    spans, start = [], None
    for i, text in enumerate(lines, 1):
        if start is None and re.match(r"^\{\s*$", text):
            head = " ".join(lines[max(0, i - 4):i - 1])
            if "(" in head and not re.search(r"\b(class|struct|namespace|enum|union)\b", lines[i - 2]):
                start = i
        elif start is not None and re.match(r"^\}\s*$", text):
            spans.append((start, i))
            start = None
    return spans


def sql_routines(lines):
    """(first, last) spans of the routines a server file creates: CREATE ... FUNCTION/PROCEDURE to the line
    that closes its dollar-quoted body."""
    spans, start, tag = [], None, None
    for i, text in enumerate(lines, 1):
        if start is None:
            if re.match(r"^\s*CREATE\s+(OR\s+REPLACE\s+)?(FUNCTION|PROCEDURE)\b", text, re.I):
                start, tag = i, None
        if start is not None:
            for m in re.finditer(r"\$[A-Za-z_]*\$", text):
                if tag is None:
                    tag = m.group(0)
                elif m.group(0) == tag:
                    # the statement ends at the first ';' after the closing tag
                    j = i
                    while j <= len(lines) and ";" not in lines[j - 1][(m.end() if j == i else 0):]:
                        j += 1
                    spans.append((start, min(j, len(lines))))
                    start, tag = None, None
                    break
    return spans


SKIP = re.compile(r"^\s*(//|/\*|\*|#|--)")
CALL = re.compile(r"^(\s*)((?:[A-Za-z_][A-Za-z0-9_]*(?:->|\.|::))*[A-Za-z_][A-Za-z0-9_]*)\s*\(.*\)\s*;\s*(//.*)?$")
NOT_CALL = re.compile(r"^\s*(return|if|while|for|switch|delete|throw|case|else|do|catch|sizeof|Q_|QLV_|EXPECT_|ASSERT_)\b")


def in_string(text, pos):
    """True when pos of a line of C++ falls inside a string literal (no raw strings, escapes counted)."""
    inside, i = False, 0
    while i < pos and i < len(text):
        c = text[i]
        if c == "\\" and inside:
            i += 2
            continue
        if c == '"':
            inside = not inside
        elif c == "'" and not inside:
            j = text.find("'", i + 1 + (text[i + 1:i + 2] == "\\"))
            i = j if j > i else i
        i += 1
    return inside


def mutations(text, sql_file):
    """(description, new line) for each one-line mutant of a line."""
    out = []
    if SKIP.match(text) or not text.strip():
        return out
    code = (lambda p: True) if sql_file else (lambda p: not in_string(text, p))
    sql = (lambda p: True) if sql_file else (lambda p: in_string(text, p))

    def sub_each(pattern, repl, desc, where):
        for m in re.finditer(pattern, text):
            if where(m.start()):
                out.append((desc, text[:m.start()] + repl + text[m.end():]))

    if sql_file:
        sub_each(r" = ", " <> ", "= to <>", code)
        sub_each(r" <> ", " = ", "<> to =", code)
        sub_each(r" < ", " <= ", "< to <=", code)
        sub_each(r" <= ", " < ", "<= to <", code)
        sub_each(r" > ", " >= ", "> to >=", code)
        sub_each(r" >= ", " > ", ">= to >", code)
    else:
        sub_each(r" == ", " != ", "== to !=", code)
        sub_each(r" != ", " == ", "!= to ==", code)
        sub_each(r" < ", " <= ", "< to <=", code)
        sub_each(r" <= ", " < ", "<= to <", code)
        sub_each(r" > ", " >= ", "> to >=", code)
        sub_each(r" >= ", " > ", ">= to >", code)
        sub_each(r" && ", " || ", "&& to ||", code)
        sub_each(r" \|\| ", " && ", "|| to &&", code)
        sub_each(r"(?<=[\w)\]]) - (?=[\w(])", " + ", "- to +", code)
        sub_each(r"(?<=[\w)\]]) \+ (?=[\w(])", " - ", "+ to -", code)
        sub_each(r"(?<=\w)\(-(?=\w)", "(", "sign dropped", code)
    sub_each(r" [+-] 1\b(?!\.)", "", "+/- 1 dropped", code)
    # an AND term of SQL: from " AND " to the next AND/OR of its parenthesis, the parenthesis that closes it
    # or the end of the text
    for m in re.finditer(r"\s+AND\s+", text):
        if not sql(m.start()):
            continue
        depth, j = 0, m.end()
        while j < len(text):
            c = text[j]
            if c == '"' and not sql_file:
                break
            if c == "(":
                depth += 1
            elif c == ")":
                if depth == 0:
                    break
                depth -= 1
            elif depth == 0 and re.match(r"\s+(AND|OR)\s", text[j:]):
                break
            j += 1
        if j > m.end() and depth == 0:
            out.append(("AND term dropped", text[:m.start()] + text[j:]))
    if not sql_file:
        m = CALL.match(text)
        if m and not NOT_CALL.match(text) and text.count("(") == text.count(")"):
            out.append(("call dropped", m.group(1) + ";  // mutant"))
    return out


def candidates(paths, base, whole):
    """(file, line, description, new text) of every mutant, in file and line order."""
    result = []
    for path in paths:
        sql_file = path.endswith(".sql")
        lines = read(path)
        spans = sql_routines(lines) if sql_file else cpp_functions(lines)
        touched = changed_lines(path, base) if base else None
        for first, last in spans:
            body = range(first + 1, last)
            if touched is not None and not whole and not touched.intersection(range(first - 3, last + 1)):
                continue
            for n in body:
                for desc, new in mutations(lines[n - 1], sql_file):
                    result.append((path, n, desc, new, (first, last)))
    return result


def expand(paths):
    files = []
    for p in paths:
        p = os.path.abspath(p)
        if os.path.isdir(p):
            for d, _, names in os.walk(p):
                files += [os.path.join(d, n) for n in sorted(names) if n.endswith((".cpp", ".sql"))]
        elif p.endswith((".cpp", ".sql")):
            files.append(p)
    return sorted(set(files))


# ---------------------------------------------------------------- building and testing

def test_programs(build, pattern):
    """The test programs the build knows (built or not) whose names match, as (target, program path)."""
    rc, out = run(["ninja", "-C", build, "-t", "targets", "all"])
    found = {}
    for line in out.splitlines():
        m = re.match(r"^(tests/\S+/([A-Za-z0-9_]+)): CXX_EXECUTABLE_LINKER", line)
        if m and re.search(pattern, m.group(2)):
            found[m.group(2)] = os.path.join(build, m.group(1))
    return sorted(found.items())


def build_targets(build, targets, timeout):
    # JOBS caps the compile jobs where several builds share one machine, as in scripts/build.sh
    jobs = os.environ.get("JOBS") or str(os.cpu_count() or 4)
    rc, out = run(["cmake", "--build", build, "-j", jobs, "--target"] + targets,
                  timeout=timeout)
    return rc == 0, out


def run_tests(programs, gtest_filter, timeout):
    """True when every program passes; TEST_JOBS programs at a time (default 1), stopping at the first that fails."""
    jobs = max(1, int(os.environ.get("TEST_JOBS") or 1))
    pending = list(programs)
    running = []
    failed = None
    try:
        while (pending or running) and not failed:
            while pending and not failed and len(running) < jobs:
                prog = pending.pop(0)
                cmd = [prog] + (["--gtest_filter=" + gtest_filter] if gtest_filter else [])
                # output to a file: a pipe nobody reads while the program runs would stop it when full
                log = tempfile.TemporaryFile(mode="w+", errors="replace")
                p = subprocess.Popen(cmd, stdout=log, stderr=subprocess.STDOUT, cwd=os.path.dirname(prog))
                running.append((prog, p, time.time(), log))
            time.sleep(0.2)
            for item in list(running):
                prog, p, t0, log = item
                if p.poll() is None and time.time() - t0 < timeout:
                    continue
                if p.poll() is None:
                    p.kill()
                p.wait()
                log.seek(0)
                out = log.read()
                log.close()
                running.remove(item)
                if p.returncode != 0 and not failed:
                    failed = (os.path.basename(prog), out)
    finally:
        for prog, p, _, log in running:
            if p.poll() is None:
                p.kill()
            p.wait()
            log.close()
    if failed:
        return False, failed[0], failed[1]
    return True, None, ""


def sql_statement(lines, span):
    return "\n".join(lines[span[0] - 1:span[1]]) + "\n"


# The schema each server's firm routines live in (server/load.sh); the others live in qlvadmin.
FIRM_SCHEMAS = {"CENTRAL": "demo", "RETAIL": "retail1"}


def load_sql(text, path):
    """Replaces a routine in the template databases of both servers (where its schema exists), in the schema
    server/load.sh puts it in: a firm file's routine in the firm's schema, so the tests call the mutant."""
    ok = False
    firm = os.sep + os.path.join("sql", "firm") + os.sep in path
    for s in ("CENTRAL", "RETAIL"):
        schema = (FIRM_SCHEMAS[s] + ",qlvadmin") if firm else "qlvadmin"
        env = dict(os.environ, PGHOST=os.environ["SANDBOX_%s_HOST" % s], PGPORT=os.environ["SANDBOX_%s_PORT" % s],
                   PGUSER=os.environ["SANDBOX_SUPERUSER"], PGPASSWORD=os.environ["SANDBOX_SUPERUSER_PASSWORD"],
                   PGDATABASE=os.environ["SANDBOX_TEMPLATE"],
                   PGOPTIONS="-c search_path=%s -c client_min_messages=warning" % schema)
        p = subprocess.run(["psql", "-X", "-q", "-v", "ON_ERROR_STOP=1", "-c", "SET check_function_bodies = off",
                            "-f", "-"], input=text, env=env, text=True, stdout=subprocess.PIPE,
                           stderr=subprocess.STDOUT)
        ok = ok or p.returncode == 0
    return ok


def interrupted(signum, frame):
    raise KeyboardInterrupt


def main():
    # a run stopped by a signal still puts back the source it was mutating
    signal.signal(signal.SIGTERM, interrupted)
    signal.signal(signal.SIGHUP, interrupted)
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("paths", nargs="+", help="sources, server SQL files or folders")
    ap.add_argument("--base", help="only the functions that the change since this revision touched")
    ap.add_argument("--tests", help="regular expression of the test programs to run (default: those of the "
                                    "paths' folders, tests/<folder>, named <folder with _>_...)")
    ap.add_argument("--filter", help="gtest filter for those programs")
    ap.add_argument("--lines", help="only these lines, e.g. 120-180 (one file)")
    ap.add_argument("--max", type=int, default=0, help="at most this many mutants, spread over the list")
    ap.add_argument("--pick", help="only these of the list (1-based, after --lines and --max), e.g. 3,19: the "
                                   "survivors of an earlier run again")
    ap.add_argument("--list", action="store_true", help="list the mutants, build and run nothing")
    ap.add_argument("--build", default=os.environ.get("BUILD_DIR", os.path.join(ROOT, "build")))
    ap.add_argument("--timeout", type=int, default=600, help="seconds for one mutant's tests")
    a = ap.parse_args()

    files = expand(a.paths)
    if not files:
        sys.exit("mutants: no C++ source or server SQL file in " + " ".join(a.paths))
    muts = candidates(files, a.base, False)
    if a.lines:
        lo, _, hi = a.lines.partition("-")
        muts = [m for m in muts if int(lo) <= m[1] <= int(hi or lo)]
    if a.max and len(muts) > a.max:
        step = len(muts) / a.max
        muts = [muts[int(i * step)] for i in range(a.max)]
    if a.pick:
        try:
            keep = [int(x) for x in a.pick.split(",")]
        except ValueError:
            sys.exit("mutants: --pick takes positions such as 3,19")
        if any(k < 1 or k > len(muts) for k in keep):
            sys.exit("mutants: --pick: the list has %d mutants" % len(muts))
        muts = [muts[k - 1] for k in keep]
    rel = lambda p: os.path.relpath(p, ROOT)
    if a.list:
        for f, n, desc, new, _ in muts:
            print("%s:%d: %s: %s" % (rel(f), n, desc, read(f)[n - 1].strip() if desc == "call dropped" else new.strip()))
        print("%d mutants" % len(muts))
        return 0

    if a.tests:
        pattern = a.tests
    else:
        folders = sorted({os.path.dirname(rel(f)) for f in files if not f.endswith(".sql")})
        pattern = "^(" + "|".join(re.escape(d.replace("/", "_").replace("-", "_")) for d in folders) + ")_" \
            if folders else "^$"
    found = test_programs(a.build, pattern)
    if not found:
        sys.exit("mutants: no test program matches %s in %s (configure it with scripts/build.sh, or give --tests)"
                 % (pattern, a.build))
    targets = [t for t, _ in found]
    programs = [p for _, p in found]
    print("mutants: %d mutants of %d files; tests: %s" % (len(muts), len(files), " ".join(targets)), flush=True)

    ok, out = build_targets(a.build, targets, 3600)
    if not ok:
        sys.exit("mutants: the unmutated tree does not build:\n" + out[-3000:])
    passed, failing, out = run_tests(programs, a.filter, a.timeout)
    if not passed:
        sys.exit("mutants: %s fails without any mutant; mend that first:\n%s" % (failing, out[-3000:]))

    killed, survived, stillborn = [], [], []
    for i, (f, n, desc, new, span) in enumerate(muts, 1):
        original = read(f)
        backup = f + ".mutant-orig"
        shutil.copy2(f, backup)
        t0 = time.time()
        try:
            mutated = list(original)
            mutated[n - 1] = new
            with open(f, "w", encoding="utf-8", errors="surrogateescape") as h:
                h.write("\n".join(mutated))
            if f.endswith(".sql"):
                built = load_sql(sql_statement(mutated, span), f)
            else:
                built, _ = build_targets(a.build, targets, 1800)
            if not built:
                verdict = "stillborn"
                stillborn.append((f, n, desc))
            else:
                passed, failing, _ = run_tests(programs, a.filter, a.timeout)
                verdict = "SURVIVED" if passed else "killed by " + failing
                (survived if passed else killed).append((f, n, desc, new))
        finally:
            shutil.move(backup, f)
            # newer than the mutant's objects, so that the next build compiles the source as it is again
            os.utime(f, None)
            if f.endswith(".sql"):
                load_sql(sql_statement(original, span), f)
        print("[%d/%d] %s:%d %s: %s (%.0f s)" % (i, len(muts), rel(f), n, desc, verdict, time.time() - t0),
              flush=True)
    # leave the build as the tree is
    build_targets(a.build, targets, 3600)

    print("\nmutants: %d killed, %d survived, %d stillborn" % (len(killed), len(survived), len(stillborn)))
    for f, n, desc, new in survived:
        print("  survived %s:%d %s: %s" % (rel(f), n, desc, new.strip() if desc != "call dropped" else "(the call)"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
