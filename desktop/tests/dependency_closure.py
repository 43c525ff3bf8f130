#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Prints the packages that a system has where a package was installed without recommended
packages: the essential ones, what the package depends on, and what those depend on (Depends and
Pre-Depends), one name a line. Each dependency is met by the first of its alternatives that is
installed here, by name or as a package it provides; Recommends and Suggests are never followed.
The packages are looked up among those installed on this machine, which has met them all.

Usage: dependency_closure.py 'DEPENDS FIELD OF THE PACKAGE'"""

import subprocess
import sys

FIELDS = "${Package}\t${Status}\t${Essential}\t${Provides}\t${Pre-Depends}\t${Depends}\n"


def names(field):
    """The alternatives of each dependency of a field: [["a", "b"], ["c"]] for "a (>= 1) | b, c"."""
    groups = []
    for group in filter(None, (part.strip() for part in field.split(","))):
        groups.append([alt.strip().split()[0].split(":")[0] for alt in group.split("|")])
    return groups


def installed():
    out = subprocess.run(["dpkg-query", "-W", "-f", FIELDS], check=True, capture_output=True,
                         text=True).stdout
    packages, providers = {}, {}
    for line in out.splitlines():
        name, status, essential, provides, pre_depends, depends = line.split("\t")
        if status != "install ok installed":
            continue
        packages[name] = (essential == "yes", names(pre_depends) + names(depends))
        for group in names(provides):
            providers.setdefault(group[0], name)
    return packages, providers


def main():
    packages, providers = installed()
    wanted = [name for name, (essential, _) in packages.items() if essential]
    wanted_groups = names(sys.argv[1])
    chosen = set()
    pending = [[name] for name in wanted] + wanted_groups
    while pending:
        group = pending.pop()
        choice = next((alt for alt in group if alt in packages), None)
        if choice is None:
            choice = next((providers[alt] for alt in group if alt in providers), None)
        if choice is None:
            sys.exit("no installed package meets %s" % " | ".join(group))
        if choice in chosen:
            continue
        chosen.add(choice)
        pending.extend(packages[choice][1])
    print("\n".join(sorted(chosen)))


main()
