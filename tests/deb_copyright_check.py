"""Checks a copyright file against the machine-readable format (copyright-format 1.0):
a header paragraph naming the format; Files paragraphs with Copyright and License; every
licence named without its text given once in a stand-alone License paragraph; field
syntax and continuation lines. Prints what is wrong; exit status 1 then.

    python3 tests/deb_copyright_check.py COPYRIGHT
"""
import re
import sys

FORMAT = "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
FIELD = re.compile(r"^([A-Za-z][A-Za-z0-9-]*):(.*)$")


def paragraphs(text):
    """Each paragraph as (first line number, {field: [first line, continuation...]})."""
    found, current, start, last = [], {}, 0, None
    for number, line in enumerate(text.split("\n"), 1):
        if not line.strip():
            if current:
                found.append((start, current))
            current, last = {}, None
            continue
        if not current:
            start = number
        if line[0] in " \t":
            if last is None:
                raise ValueError(f"line {number}: a continuation line with no field")
            current[last].append(line[1:])
            continue
        match = FIELD.match(line)
        if not match:
            raise ValueError(f"line {number}: not a field: {line!r}")
        last = match.group(1).lower()
        if last in current:
            raise ValueError(f"line {number}: field {match.group(1)} twice in a paragraph")
        current[last] = [match.group(2).strip()]
    if current:
        found.append((start, current))
    return found


def check(text):
    problems = []
    try:
        found = paragraphs(text)
    except ValueError as e:
        return [str(e)]
    if not found:
        return ["empty"]
    header = found[0][1]
    if header.get("format", [""])[0] != FORMAT:
        problems.append(f"the first paragraph does not say Format: {FORMAT}")
    named, given = set(), set()
    files_seen = False
    for start, fields in found[1:]:
        licence = fields.get("license")
        if "files" in fields:
            files_seen = True
            for need in ("copyright", "license"):
                if need not in fields or not fields[need][0]:
                    problems.append(f"line {start}: a Files paragraph without {need.title()}")
            if licence and len(licence) == 1:
                named.add(licence[0])
        elif licence:
            if len(licence) < 2:
                problems.append(f"line {start}: License {licence[0]} without its text")
            given.add(licence[0])
        else:
            problems.append(f"line {start}: neither Files nor License")
    if not files_seen:
        problems.append("no Files paragraph")
    for name in sorted(named - given):
        problems.append(f"License {name} is named but its text is never given")
    for name in sorted(given - named):
        problems.append(f"License {name} is given but no Files paragraph uses it")
    return problems


def main():
    problems = check(open(sys.argv[1], encoding="utf-8").read())
    for p in problems:
        print(f"   copyright: {p}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
