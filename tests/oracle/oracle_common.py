"""Running a driver and comparing its answers, and the machine-integer
bounds and limb arithmetic, shared by the oracle scripts.

A script imports it from its own folder (that folder is first on sys.path
when the script runs).
"""
import os
import random
import subprocess

INT64_MIN = -(2**63)
INT64_MAX = 2**63 - 1


DEFAULT_SEED = 20261212


def seeded_random(env_name):
    """The case generator: seeded with the fixed default, or with the value of
    the environment variable env_name to draw other cases; the seed is printed
    so a failing run can be replayed."""
    seed = int(os.environ.get(env_name, str(DEFAULT_SEED)))
    print(f"seed {seed} (set {env_name} to change it)")
    return random.Random(seed)


def limbs_value(limbs, base):
    """The value of limbs given least significant first."""
    v = 0
    for limb in reversed(limbs):
        v = v * base + limb
    return v


def ask(driver, lines, timeout=None, args=()):
    """Feeds the lines to the driver (given the arguments args) in one run and
    returns its answer lines, or None, after printing why, when the driver did
    not exit cleanly."""
    proc = subprocess.run([driver, *args], input="".join(line + "\n" for line in lines), capture_output=True, text=True,
                          timeout=timeout)
    if proc.returncode != 0:
        print(f"driver exited with {proc.returncode}: {proc.stderr[:2000]}")
        return None
    answers = proc.stdout.split("\n")
    if answers and answers[-1] == "":
        answers.pop()
    return answers


def compare(cases, answers, check, shown=20):
    """Returns the number of failures: check(case, answer) gives None for a
    right answer and otherwise the text to print (the first `shown` of them
    are printed); answering too few or too many cases is one more failure."""
    failures = 0
    for case, answer in zip(cases, answers):
        problem = check(case, answer)
        if problem:
            failures += 1
            if failures <= shown:
                print(problem)
    if len(answers) != len(cases):
        print(f"driver answered {len(answers)} of {len(cases)} cases")
        failures += 1
    return failures
