#!/usr/bin/env python3
"""Runs clang-tidy with the repository's .clang-tidy on every translation unit of a build.

Usage: scripts/clang_tidy.py BUILD_DIR [JOBS]

Every C++ source of the repository in BUILD_DIR/compile_commands.json is checked (generated
sources and the Windows resource scripts are not); any warning fails the run. A unit that passed is remembered by a digest of its
preprocessed text, its compile command, the configuration and clang-tidy's version, in
$XDG_CACHE_HOME/tachlyn/clang-tidy (outside the clone), so that a later run checks only what
changed.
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
    arguments = entry.get("arguments") or shlex.split(entry["command"])
    preprocessed = subprocess.run(preprocess_command(arguments), cwd=entry["directory"],
                                  capture_output=True, check=True).stdout
    hasher = hashlib.sha256(salt)
    hasher.update("\0".join(arguments).encode())
    hasher.update(preprocessed)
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


def main() -> int:
    if len(sys.argv) not in (2, 3):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    build = Path(sys.argv[1]).resolve()
    jobs = int(sys.argv[2]) if len(sys.argv) == 3 else os.cpu_count() or 1
    entries = [
        entry for entry in json.loads((build / "compile_commands.json").read_text())
        if Path(entry["file"]).suffix == ".cpp"
        and Path(entry["file"]).resolve().is_relative_to(ROOT)
        and not Path(entry["file"]).resolve().is_relative_to(ROOT / "build")
        # The layer checks' sources are meant not to compile.
        and not Path(entry["file"]).resolve().is_relative_to(ROOT / "tests" / "layers")
    ]
    version = subprocess.run(["clang-tidy", "--version"], capture_output=True, check=True).stdout
    salt = version + (ROOT / ".clang-tidy").read_bytes()
    CACHE.mkdir(parents=True, exist_ok=True)
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        for source, output in pool.map(lambda e: check(e, build, salt), entries):
            if output is not None:
                failed += 1
                print(output, end="" if output.endswith("\n") else "\n")
    print(f"clang-tidy: {len(entries) - failed} of {len(entries)} units clean")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
