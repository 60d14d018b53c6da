#!/usr/bin/env python3
"""Checks the help page against the program it describes.

The contents list must lead to the sections in their order, each numbered as the list counts. Every
vorlan-sim command the page gives is run as the page shows it: it must succeed and write the files it
names, and the figures it prints must be the ones the page quotes beside it (in its experiment box,
or under the same heading), so a change to breeding that alters them fails here rather than
confusing a class that repeats the experiment.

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
    """A row's cells as text; a power of ten written 10<sup>8</sup> reads 10^8."""
    row = re.sub(r"<sup>(.*?)</sup>", r"^\1", row)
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


def as_written(number):
    """A figure as the page writes it: the tool's 1.05e+08 is 1.05 × 10^8 there."""
    if m := re.fullmatch(r"([\d.]+)e\+0*(\d+)", number):
        return f"{m.group(1)} × 10^{m.group(2)}"
    return number


def blocks(page):
    """The pieces a command's figures are looked for in, each with a title: every experiment box, and
    the rest of each section from one h3 heading to the next."""
    for id, body in re.findall(r'<section id="([^"]+)">(.*?)</section>', page, re.S):
        heading = re.search(r"<h2>([^<]*)</h2>", body)
        for piece in re.findall(r'<div class="try">(.*?)</div>', body, re.S) + re.split(
                r"(?=<h3>)", re.sub(r'<div class="try">.*?</div>', "", body, flags=re.S)):
            title = re.search(r"<h3>([^<]*)</h3>", piece) or heading
            yield html.unescape(title.group(1) if title else id), piece


def text_of(piece):
    """The words of a piece of the page; a tag parts what stands either side of it."""
    return html.unescape(re.sub(r"<[^>]+>", " ", re.sub(r"<sup>(.*?)</sup>", r"^\1", piece)))


figure = r"((?:> )?[\d.]+)"  # a number of generations, or "> 1000" for more than the limit
summary_line = re.compile(r"(single-step )?summary: (\d+) of \d+ runs reached the target \([^)]*\)"
                          r"(?:, (\d+) stopped at the limit of \d+)?; generations (?:mean ([\d.]+), )?"
                          rf"median {figure} \(quartiles {figure} to {figure}\), min {figure}, max {figure}"
                          r"(?:; mean of the \d+ that arrived ([\d.]+))?$")
lost_line = re.compile(r"(?:single-step )?letters lost: ([\d.e+]+) per run; (\d+) of \d+ runs \(([\d.]+)%\) lost at "
                       r"least one$")
theory_line = re.compile(r"single-step theory: 1 / \(1 - \(1 - 27\^-\d+\)\^\d+\) = ([\d.e+]+) expected generations$")
point_line = re.compile(rf"point \w+=(\d+)( single-step)?: seed \d+, \d+ runs, (\d+) reached the target \([^)]*\)"
                        rf"(?:, \d+ stopped at the limit of \d+)?; generations (?:mean ([\d.]+), )?median {figure} "
                        rf"\(quartiles {figure} to {figure}\); mean final fitness [\d.]+; letters lost ([\d.e+]+) "
                        r"per run, in ([\d.]+)% of runs(?:; expected from theory ([\d.e+]+))?$")
result_line = re.compile(r'result: (?:target (?:"([A-Z ]+)" )?reached after (\d+) generations|generation limit reached '
                         r"after (\d+) generations, fitness (\d+) of \d+)$")


def check_row(title, what, row, block, reached, median, lower, upper):
    """A row that stands for a setting holds its runs that arrived and its median, and its middle half
    where the block gives one."""
    if reached not in row or median not in row:
        fail(f"{title}: the row for {what} reads {row}, but {reached} runs reached the target with median {median}")
    elif "Middle half" in block and f"{lower} to {upper}" not in row:
        fail(f"{title}: the row for {what} reads {row}, but its middle half is {lower} to {upper}")


commands = 0
with tempfile.TemporaryDirectory() as work:
    for title, block in blocks(page):
        tables = "".join(re.findall(r"<table>.*?</table>", block, re.S))
        table_text = text_of(tables)
        # Letters lost are held to the page where a table quotes them.
        quotes_losses = re.search(r"letters lost", table_text, re.I) is not None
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
            # A table with a row for the command's mutation rate quotes its figures in that row; otherwise
            # every figure of its summary stands somewhere in the block's tables.
            mutation = args[args.index("--mutation") + 1] if "--mutation" in args else None
            setting = row_for(block, mutation) if mutation and "--sweep" not in args else None
            quoted = " | ".join(setting) if setting else table_text
            for line in run.stdout.splitlines():
                if m := summary_line.match(line):
                    _, reached, _, _, median, lower, upper, *_ = m.groups()
                    if setting:
                        check_row(title, f"{mutation} %", setting, block, reached, median, lower, upper)
                        continue
                    for number in m.groups()[1:]:
                        if number is not None and not number_in(table_text, number):
                            fail(f"{title}: `{command}` measures {number}, which the table does not give: {line}")
                elif m := lost_line.match(line):
                    if quotes_losses:
                        for number in (m.group(1), m.group(3)):
                            if not number_in(quoted, as_written(number)):
                                fail(f"{title}: `{command}` loses {number}, which the table does not give: {line}")
                elif m := theory_line.match(line):
                    if not number_in(quoted, as_written(m.group(1))):
                        fail(f"{title}: `{command}` expects {m.group(1)} from theory, which the table does not "
                             f"give: {line}")
                elif m := point_line.match(line):
                    value, single, reached, mean, median, lower, upper, lost, losing, theory = m.groups()
                    row = row_for(block, value)
                    if row is None:
                        fail(f"{title}: the table has no row for {value}")
                    elif not single:
                        check_row(title, value, row, block, reached, median, lower, upper)
                    elif reached not in row or (mean and mean not in row) or as_written(theory) not in row:
                        fail(f"{title}: the row for {value} reads {row}, but {reached} single-step runs reached the "
                             f"target" + (f" in {mean} generations on average" if mean else "") +
                             f" and theory expects {theory}")
                    if row is not None and quotes_losses and not single and (
                            not number_in(" | ".join(row), lost) or not number_in(" | ".join(row), losing)):
                        fail(f"{title}: the row for {value} reads {row}, but {lost} letters were lost per run, "
                             f"in {losing}% of runs")
                elif m := result_line.match(line):
                    phrase, *numbers = m.groups()
                    for number in numbers:
                        if number is not None and not number_in(text_of(block), number):
                            fail(f"{title}: `{command}` ends after {number}, which the page does not say: {line}")
                    if phrase is not None and phrase not in text_of(block):
                        fail(f'{title}: `{command}` breeds towards "{phrase}", which the page does not show')
                elif re.match(r"(single-step )?(summary|letters lost|theory|point|result)\b", line):
                    fail(f"{title}: `{command}` prints a line this check cannot read: {line}")

shown = len(re.findall(r"<code>vorlan-sim (?!--help</code>)", page))
if shown != commands:
    fail(f"the page shows {shown} vorlan-sim commands, but only {commands} of them stand where this check reads")
if commands == 0:
    fail("the page gives no vorlan-sim commands to run")
if not failures:
    print(f"help page: {len(sections)} sections in order, {commands} commands give the figures it quotes")
sys.exit(1 if failures else 0)
