"""The examples of the README and the manual page, run as written: every
`$ command` of a console example with its output, the design files of the
README, and its Python example with the output shown after it."""

import os
import pathlib
import re
import subprocess
import sys

import pytest

ROOT = pathlib.Path(__file__).resolve().parents[2]


def fenced_blocks(text):
    """(language, lines) of every fenced block."""
    return [(m.group(1), m.group(2).splitlines())
            for m in re.finditer(r"^```(\w*)\n(.*?)^```$", text, flags=re.S | re.M)]


def console_steps(lines):
    """(command, expected output lines) for each "$ " line; a command ending
    in a backslash goes on on the next line."""
    steps = []
    command = None
    for line in lines:
        if command is not None and command.endswith("\\"):
            command = command[:-1] + " " + line.strip()
            steps[-1] = (command, [])
            continue
        if line.startswith("$ "):
            command = line[2:]
            steps.append((command, []))
        else:
            steps[-1][1].append(line)
    return steps


def run_console(steps, folder, zelbo_program):
    """Runs the commands in one shell, in order, and compares each output."""
    marker = "@@ next command @@"
    # The marker comes after each command; $? is kept for the next one.
    script = "".join(f"{command} 2>&1\n__status=$?\necho '{marker}'\n(exit $__status)\n" for command, _ in steps)
    env = dict(os.environ, PATH=f"{pathlib.Path(zelbo_program).parent}:{os.environ['PATH']}")
    done = subprocess.run(["bash", "-c", script], cwd=folder, env=env, capture_output=True, text=True, timeout=120)
    outputs = done.stdout.split(marker + "\n")[:-1]
    assert len(outputs) == len(steps), done.stderr
    for (command, expected), output in zip(steps, outputs):
        assert output.splitlines() == expected, command


def test_readme_examples(tmp_path, zelbo_program):
    blocks = fenced_blocks((ROOT / "README.md").read_text())
    for language, lines in blocks:
        if language == "toml" and lines and lines[0].startswith("# "):
            (tmp_path / lines[0][2:]).write_text("\n".join(lines[1:]) + "\n")
    consoles = [console_steps(lines) for language, lines in blocks if language == "console"]
    assert consoles
    for steps in consoles:
        run_console(steps, tmp_path, zelbo_program)
    # The files the examples wrote.
    assert (tmp_path / "wr90.txt").read_bytes().count(b"\r\n") > 40
    assert (tmp_path / "wr90.png").read_bytes()[:4] == b"\x89PNG"

    pythons = [(lines, blocks[i + 1]) for i, (language, lines) in enumerate(blocks) if language == "python"]
    assert pythons
    for lines, (after_language, after) in pythons:
        assert after_language == "text"
        done = subprocess.run([sys.executable, "-c", "\n".join(lines)], capture_output=True, text=True, timeout=60)
        assert done.returncode == 0, done.stderr
        assert done.stdout.splitlines() == after


def test_manual_page_examples(tmp_path, zelbo_program):
    page = (ROOT / "doc" / "zelbo.1").read_text()
    examples = re.findall(r"^\.EX\n(.*?)^\.EE$", page, flags=re.S | re.M)
    assert examples
    for example in examples:
        text = example.replace("\\-", "-").replace("\\e", "\\")
        run_console(console_steps(text.splitlines()), tmp_path, zelbo_program)
    assert (tmp_path / "plot.png").exists()
