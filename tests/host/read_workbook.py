#!/usr/bin/python3
"""read_workbook.py - prints a workbook as JSON, read back with openpyxl.

Usage: read_workbook.py FILE.xlsx

One object per sheet, in order: its name, the frozen cell, the width of
each column that has one, and every row as a list of cells; a cell is
[value, type, number format], with type "s" (text), "n" (number), "d" (date,
the value as YYYY-MM-DD) or null for an empty cell.  The tests of aap-import
hold the workbook it writes against this reading.
"""
import datetime
import json
import sys

import openpyxl


def cell(value, number_format):
    if value is None:
        return [None, None, number_format]
    if isinstance(value, datetime.datetime):
        return [value.date().isoformat(), "d", number_format]
    if isinstance(value, str):
        return [value, "s", number_format]
    return [value, "n", number_format]


def main():
    workbook = openpyxl.load_workbook(sys.argv[1])
    sheets = []
    for sheet in workbook.worksheets:
        sheets.append({
            "name": sheet.title,
            "freeze": sheet.freeze_panes,
            "widths": {key: dimension.width
                       for key, dimension in sheet.column_dimensions.items()
                       if dimension.width},
            "rows": [[cell(c.value, c.number_format) for c in row]
                     for row in sheet.iter_rows()],
        })
    json.dump(sheets, sys.stdout)


if __name__ == "__main__":
    main()
