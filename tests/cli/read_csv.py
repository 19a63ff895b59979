#!/usr/bin/env python3
"""Reads a CSV file back as a spreadsheet program imports it: as UTF-8 (a
byte that is none fails the import, as it turns the whole file into
mojibake there) and by Python's csv module, which follows RFC 4180.
Prints the records as a JSON array of arrays of strings and exits 0; exits
1 naming the first fault instead: the file is no UTF-8, or a cell begins
with a character that makes a spreadsheet read it as a formula."""

import csv
import io
import json
import sys

FORMULA_STARTS = ("=", "+", "-", "@", "\t", "\r")


def main(path):
    with open(path, "rb") as file:
        data = file.read()
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError as error:
        print(f"{path}: not UTF-8: {error}")
        return 1
    records = list(csv.reader(io.StringIO(text, newline=""), strict=True))
    for r, record in enumerate(records, 1):
        for c, cell in enumerate(record, 1):
            if cell.startswith(FORMULA_STARTS):
                print(f"{path}: record {r}, cell {c} is a formula: {cell!r}")
                return 1
    json.dump(records, sys.stdout)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
