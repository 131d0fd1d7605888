#!/usr/bin/env python3
"""The include rule: every file of a target includes headers only of that target and of the libraries
it links, directly or through their public dependencies. The targets, their sources, include folders
and links come from the CMake lists (cmake/ZdLayering.cmake writes them at configure time); the
files are read as they are now.

    include_rule_test.py <targets file> <project folder> <generated folder>

Prints every include that breaks the rule and exits 1 when there is one."""

import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
CHECKED = ('.h', '.hpp', '.c', '.cpp', '.inc')


def split(field):
    return [item for item in field.split(';') if item]


def read_targets(path):
    targets = {}
    with open(path, encoding='utf-8') as lines:
        for line in lines:
            name, kind, includable, sources, folders = line.rstrip('\n').split('\t')
            targets[name] = {
                'library': kind.endswith('_LIBRARY'),
                'includable': set(split(includable)),
                'sources': [os.path.normpath(s) for s in split(sources)],
                'folders': [os.path.normpath(f) for f in split(folders)],
            }
    return targets


def resolve(header, including_file, folders):
    """Where the compiler finds a quoted include: beside the including file, then in the folders."""
    for folder in [os.path.dirname(including_file)] + folders:
        candidate = os.path.normpath(os.path.join(folder, header))
        if os.path.isfile(candidate):
            return candidate
    return None  # a header of the system's, included with quotes


def within(path, folder):
    return os.path.commonpath([path, folder]) == folder


def main(targets_file, project_folder, generated_folder):
    project_folder = os.path.normpath(project_folder)
    source_folder = os.path.join(project_folder, 'src')
    generated_folder = os.path.normpath(generated_folder)
    targets = read_targets(targets_file)
    # The libraries each file belongs to. The headers of a test program are shared helpers that
    # other test programs may include as they are (they link no code of their own).
    owners = {}
    programs_headers = set()
    for name, target in targets.items():
        for source in target['sources']:
            if target['library']:
                owners.setdefault(source, set()).add(name)
            else:
                programs_headers.add(source)

    problems = []
    checked = 0
    for name, target in sorted(targets.items()):
        allowed = target['includable'] | {name}
        for source in target['sources']:
            if not source.endswith(CHECKED) or not os.path.isfile(source):
                continue
            checked += 1
            with open(source, encoding='utf-8', errors='replace') as lines:
                for number, line in enumerate(lines, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    header = resolve(match.group(1), source, target['folders'])
                    if header is None:
                        continue
                    where = f'{os.path.relpath(source, project_folder)}:{number}: {name} includes "{match.group(1)}"'
                    header_owners = owners.get(header)
                    if not header_owners and header in programs_headers:
                        continue
                    if not header_owners:
                        # Every header of the libraries and every generated header belongs to a
                        # target; shared helpers of the tests need not.
                        if within(header, source_folder) or within(header, generated_folder):
                            problems.append(f'{where}, a header of no target')
                    elif not header_owners & allowed:
                        problems.append(f'{where} of {", ".join(sorted(header_owners))}, which it does not link')

    # A rule over nothing would pass whatever the tree holds.
    if len(targets) < 10 or checked < 100:
        print(f'only {len(targets)} targets and {checked} files to check in {targets_file}: not the whole tree')
        return 1
    for problem in problems:
        print(problem)
    print(f'{checked} files of {len(targets)} targets checked, {len(problems)} includes break the rule')
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main(*sys.argv[1:]))
