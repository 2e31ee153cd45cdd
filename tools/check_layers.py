#!/usr/bin/env python3
"""Checks that the layers of the source tree point one way.

Each folder may include only what its layer may depend on (see ARCHITECTURE.md); no header
includes itself through other headers; and no module depends, through its headers and
sources, on a module that depends on it back. A module is a source with its headers (X.cpp,
X.h, a private X_impl.h beside them); a header without a source of its own (a shared
private helper such as array_core.h) counts as part of each module that includes it.
Prints every violation and exits 1 when there is one, else prints a summary and exits 0.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
EXTENSIONS = ('.h', '.cpp', '.inc')

# Folder -> (allowed prefixes, or None for "anything not forbidden"; forbidden prefixes).
RULES = {
    'numerics': (('numerics/', 'c_runtime/ascent_export.h'), ()),
    'c_runtime': (None, ('simulation/', 'fmi/', 'model/', 'numerics/')),
    'simulation': (None, ('fmi/', 'model/')),
    'fmi': (None, ('model/',)),
    'model': (None, ('fmi/',)),
}


# Pairs of modules that the design makes use each other: the array base takes slice
# descriptors in its slicing arithmetic, and a slice descriptor is checked
# against an array base.
MUTUAL = {frozenset(('c_runtime/base_array', 'c_runtime/index_spec'))}


def sources():
    for folder in RULES:
        for name in sorted(os.listdir(os.path.join(ROOT, folder))):
            if name.endswith(EXTENSIONS):
                yield folder + '/' + name


def module(path):
    """X_impl.h belongs to module X when there is an X.h or X.cpp (fmi_impl is a module)."""
    base = os.path.splitext(path)[0]
    if base.endswith('_impl'):
        owner = base[:-len('_impl')]
        if any(os.path.exists(os.path.join(ROOT, owner + ext)) for ext in ('.h', '.cpp')):
            return owner
    return base


def find_cycles(graph, problems, label):
    state = {}
    stack = []

    def visit(node):
        state[node] = 1
        stack.append(node)
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == 1:
                cycle = stack[stack.index(nxt):] + [nxt]
                problems.append(label + ': ' + ' -> '.join(cycle))
            elif nxt not in state:
                visit(nxt)
        stack.pop()
        state[node] = 2

    for node in sorted(graph):
        if node not in state:
            visit(node)


def main():
    problems = []
    files = list(sources())
    includes = {}
    for path in files:
        folder = path.split('/')[0]
        allowed, forbidden = RULES[folder]
        with open(os.path.join(ROOT, path), encoding='utf-8') as f:
            included = [inc for inc in INCLUDE.findall(f.read()) if '/' in inc]
        includes[path] = [inc for inc in included if inc in files or inc.split('/')[0] in RULES]
        for inc in included:
            ok = (allowed is None or inc.startswith(allowed)) and not inc.startswith(forbidden)
            if not ok:
                problems.append('%s includes %s, which its layer may not depend on' % (path, inc))

    # Headers that include each other.
    headers = {p: [i for i in incs if i.endswith('.h')] for p, incs in includes.items()
               if p.endswith('.h')}
    find_cycles(headers, problems, 'header include cycle')

    # Modules that depend on each other; header-only helpers are seen through.
    with_source = {module(p) for p in files if p.endswith('.cpp')}

    def reach(path, seen):
        for inc in includes.get(path, ()):
            if inc in seen:
                continue
            seen.add(inc)
            if module(inc) not in with_source:
                reach(inc, seen)
        return seen

    graph = {}
    for path in files:
        if module(path) not in with_source:
            continue
        for inc in reach(path, set()):
            target = module(inc)
            if target in with_source and target != module(path) and \
                    frozenset((target, module(path))) not in MUTUAL:
                graph.setdefault(module(path), set()).add(target)
    find_cycles(graph, problems, 'module cycle')

    for p in problems:
        print(p)
    if problems:
        return 1
    print('layers: %d files, includes point one way, no include cycle' % len(files))
    return 0


if __name__ == '__main__':
    sys.exit(main())
