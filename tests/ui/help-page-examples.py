#!/usr/bin/env python3
"""Checks the help page against the program it describes.

The contents list must lead to the sections in their order, each numbered as the list counts. Every
vorlan-sim command an experiment gives is run as the page shows it: it must succeed and write the
files it names, and the figures it prints must be the ones the page quotes, so a change to breeding
that alters them fails here rather than confusing a class that repeats the experiment.

Usage: help-page-examples.py PAGE VORLAN_SIM
"""
import html
import os
import re
import shlex
import subprocess
import sys
import tempfile

page_path, sim = sys.argv[1], os.path.abspath(sys.argv[2])
page = open(page_path, encoding="utf-8").read()
failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message)


def number_in(text, number):
    """Whether number stands in text as a figure of its own (not part of 1000 or 72.5)."""
    return re.search(r"(?<![\d.])" + re.escape(number) + r"(?!\.?\d)", text) is not None


# The contents list against the sections.
nav = re.search(r"<nav[^>]*>(.*?)</nav>", page, re.S)
links = re.findall(r'<li><a href="#([^"]+)">', nav.group(1)) if nav else []
sections = re.findall(r'<section id="([^"]+)">\s*<h2>([^<]*)</h2>', page)
if links != [id for id, _ in sections]:
    fail(f"the contents list {links} does not lead to the sections {[id for id, _ in sections]} in order")
for number, (id, heading) in enumerate(sections, start=1):
    if not heading.startswith(f"{number}. "):
        fail(f'section "{id}" is headed "{heading}", not numbered {number}')


def cells(row):
    return [html.unescape(re.sub(r"<[^>]+>", "", c)).strip() for c in re.findall(r"<td[^>]*>(.*?)</td>", row)]


def row_for(block, value):
    """The table row whose first cell names value: alone, in a list (15, 16) or a range (17 to 20)."""
    for row in re.findall(r"<tr>(.*?)</tr>", block):
        c = cells(row)
        if not c:
            continue
        first = c[0]
        if m := re.fullmatch(r"(\d+) to (\d+)", first):
            if int(m.group(1)) <= int(value) <= int(m.group(2)):
                return c
        elif value in re.split(r",\s*", first):
            return c
    return None


commands = 0
with tempfile.TemporaryDirectory() as work:
    for block in re.findall(r'<div class="try">(.*?)</div>', page, re.S):
        title = re.search(r"<h3>([^<]*)</h3>", block).group(1)
        for command in re.findall(r"<code>(vorlan-sim [^<]*)</code>", block):
            if command.strip() == "vorlan-sim --help":
                continue
            commands += 1
            args = shlex.split(html.unescape(command))
            run = subprocess.run([sim] + args[1:], cwd=work, capture_output=True, text=True)
            if run.returncode != 0:
                fail(f"{title}: `{command}` failed: {run.stderr.strip()}")
                continue
            for option in ("--csv", "--plot"):
                if option in args:
                    written = os.path.join(work, args[args.index(option) + 1])
                    if not os.path.isfile(written) or os.path.getsize(written) == 0:
                        fail(f"{title}: `{command}` wrote no {args[args.index(option) + 1]}")
            tables = html.unescape("".join(re.findall(r"<table>.*?</table>", block, re.S)))
            figure = r"((?:> )?[\d.]+)"  # a number of generations, or "> 1000" for more than the limit
            for line in run.stdout.splitlines():
                if m := re.match(r"summary: (\d+) of \d+ runs reached the target \([^)]*\)"
                                 r"(?:, (\d+) stopped at the limit of \d+)?; generations (?:mean ([\d.]+), )?"
                                 rf"median {figure} \(quartiles {figure} to {figure}\), min {figure}, max {figure}"
                                 r"(?:; mean of the \d+ that arrived ([\d.]+))?$", line):
                    for number in m.groups():
                        if number is not None and not number_in(tables, number):
                            fail(f"{title}: `{command}` measures {number}, which the table does not give: {line}")
                elif line.startswith("summary: "):
                    fail(f"{title}: `{command}` prints a summary this check cannot read: {line}")
                elif m := re.match(rf"point \w+=(\d+): .*?(\d+) reached the target .*?generations median {figure} "
                                   rf"\(quartiles {figure} to {figure}\)", line):
                    value, reached, median, lower, upper = m.groups()
                    row = row_for(block, value)
                    if row is None:
                        fail(f"{title}: the table has no row for {value}")
                    elif reached not in row or median not in row:
                        fail(f"{title}: the row for {value} reads {row}, but {reached} runs reached the target "
                             f"with median {median}")
                    elif "Middle half" in block and f"{lower} to {upper}" not in row:
                        fail(f"{title}: the row for {value} reads {row}, but its middle half is {lower} to {upper}")
                elif line.startswith("point "):
                    fail(f"{title}: `{command}` prints a point this check cannot read: {line}")

if commands == 0:
    fail("the page gives no vorlan-sim commands to run")
if not failures:
    print(f"help page: {len(sections)} sections in order, {commands} commands give the figures it quotes")
sys.exit(1 if failures else 0)
