#!/usr/bin/env python3
"""Runs clang-tidy with the repository's .clang-tidy on every translation unit of a build.

Usage: scripts/clang_tidy.py BUILD_DIR...

Every C++ source of the repository in each BUILD_DIR/compile_commands.json is checked (generated
sources are not), as many at once as there are cores; any warning fails the run. A MinGW-w64
build's units are checked for its target with its C++ headers. A unit that passed is remembered
by a digest of its preprocessed text, its compile command, the configuration and clang-tidy's
version, in $XDG_CACHE_HOME/tachlyn/clang-tidy (outside the clone), so that a later run, in this
clone or a fresh one elsewhere, checks only what changed.
"""

import concurrent.futures
import functools
import hashlib
import json
import os
import shlex
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
CACHE = Path(os.environ.get("XDG_CACHE_HOME", Path.home() / ".cache")) / "tachlyn" / "clang-tidy"


def preprocess_command(arguments: list[str]) -> list[str]:
    """The unit's own compile command, writing the preprocessed text to standard output."""
    result, skip = [], False
    for argument in arguments:
        if skip:
            skip = False
        elif argument in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
        elif argument not in ("-c", "-MD", "-MMD"):
            result.append(argument)
    return result + ["-E", "-o", "-"]


def digest_of(entry: dict, salt: bytes) -> str:
    """What the unit's check depends on. The clone's own folder is left out, so that a fresh clone
    elsewhere finds what an earlier one checked."""
    arguments = entry.get("arguments") or shlex.split(entry["command"])
    preprocessed = subprocess.run(preprocess_command(arguments), cwd=entry["directory"],
                                  capture_output=True, check=True).stdout
    root = str(ROOT).encode()
    hasher = hashlib.sha256(salt)
    hasher.update("\0".join(arguments).encode().replace(root, b"<clone>"))
    hasher.update(preprocessed.replace(root, b"<clone>"))
    return hasher.hexdigest()


@functools.cache
def cross_arguments(compiler: str) -> tuple[str, ...]:
    """For a cross compiler (the MinGW-w64 build's), Clang's arguments for its target and for the
    compiler's C++ library headers, which Clang would not find by itself (GCC's folder is named
    12-posix there); none for the host's compiler. Clang keeps its own built-in headers."""
    def ask(*command: str) -> subprocess.CompletedProcess:
        return subprocess.run(command, input="", capture_output=True, text=True, check=True)
    machine = ask(compiler, "-dumpmachine").stdout.strip()
    if machine == ask("clang", "-dumpmachine").stdout.strip():
        return ()
    search = ask(compiler, "-E", "-x", "c++", "-", "-v").stderr
    folders = search.split("#include <...> search starts here:\n")[1].split("End of search list.")[0]
    return (f"--extra-arg-before=--target={machine}",
            *(f"--extra-arg=-isystem{folder.strip()}" for folder in folders.splitlines()
              if "/include/c++" in folder))


def check(entry: dict, build: Path, salt: bytes) -> tuple[str, str | None]:
    """Checks one unit; returns its path and clang-tidy's output when it found anything."""
    source = entry["file"]
    try:
        digest = digest_of(entry, salt)
    except subprocess.CalledProcessError as error:
        return source, f"cannot preprocess {source}:\n{error.stderr.decode(errors='replace')}"
    stamp = CACHE / digest
    if stamp.exists():
        return source, None
    arguments = entry.get("arguments") or shlex.split(entry["command"])
    # GCC's own warning options (the MinGW-w64 build's -Wno-restrict) are no error to Clang.
    run = subprocess.run(["clang-tidy", "--quiet", "-p", str(build), "--warnings-as-errors=*",
                          "--extra-arg=-Wno-unknown-warning-option",
                          *cross_arguments(arguments[0]), source],
                         capture_output=True, text=True, check=False)
    if run.returncode != 0:
        return source, run.stdout + run.stderr
    stamp.touch()
    return source, None


def units_of(build: Path) -> list[tuple[dict, Path]]:
    """The build's C++ units of the repository's own sources."""
    def ours(source: Path) -> bool:
        return (source.suffix == ".cpp" and source.is_relative_to(ROOT)
                and not source.is_relative_to(ROOT / "build")
                # The layer checks' sources are meant not to compile.
                and not source.is_relative_to(ROOT / "tests" / "layers"))
    return [(entry, build) for entry in json.loads((build / "compile_commands.json").read_text())
            if ours(Path(entry["file"]).resolve())]


def main() -> int:
    if len(sys.argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    units = [unit for folder in sys.argv[1:] for unit in units_of(Path(folder).resolve())]
    version = subprocess.run(["clang-tidy", "--version"], capture_output=True, check=True).stdout
    salt = version + (ROOT / ".clang-tidy").read_bytes()
    CACHE.mkdir(parents=True, exist_ok=True)
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 1) as pool:
        for source, output in pool.map(lambda unit: check(*unit, salt), units):
            if output is not None:
                failed += 1
                print(output, end="" if output.endswith("\n") else "\n")
    print(f"clang-tidy: {len(units) - failed} of {len(units)} units clean")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
