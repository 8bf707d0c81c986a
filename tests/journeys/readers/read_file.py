#!/usr/bin/python3
"""Independent readers of the files the program writes, for the user journeys.

Usage: read_file.py KIND FILE, KIND one of csv, json, xlsx, ics, svg, xml, png.
Prints what a user's own tools find in the file, as JSON:
  csv   {"rows": [[cell, ...], ...]}               (Python's csv module)
  json  the document itself                        (Python's json module)
  xlsx  {"sheets": [{"title", "rows": [[{"v", "t", "fmt"}...]], "merged": [...],
          "landscape", "fit_width", "scale"}]}     (openpyxl; t is the cell's type)
  ics   {"events": [{"summary", "start", "end", "description", "uid"}]}  (icalendar;
          start/end as ISO text in UTC when the calendar gives a zone)
  svg, xml  {"root", "tags": {tag: count}, "texts": [...]}  (xml.etree)
  png   {"width", "height"}                        (the PNG header)
A file the reader cannot take exits non-zero with the reader's own message.
"""
import csv
import datetime
import json
import struct
import sys


def read_csv(path):
    with open(path, newline="", encoding="utf-8") as f:
        return {"rows": [row for row in csv.reader(f)]}


def read_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def cell_value(value):
    if isinstance(value, (datetime.datetime, datetime.date, datetime.time)):
        return value.isoformat()
    if isinstance(value, datetime.timedelta):
        return value.total_seconds() / 86400.0
    return value


def read_xlsx(path):
    import openpyxl
    book = openpyxl.load_workbook(path)
    sheets = []
    for sheet in book.worksheets:
        rows = []
        for row in sheet.iter_rows():
            rows.append([{"v": cell_value(c.value), "t": c.data_type, "fmt": c.number_format} for c in row])
        setup = sheet.page_setup
        sheets.append({
            "title": sheet.title,
            "rows": rows,
            "merged": [str(r) for r in sheet.merged_cells.ranges],
            "landscape": setup.orientation == "landscape",
            "fit_width": setup.fitToWidth,
            "fit_height": setup.fitToHeight,
            "scale": setup.scale,
            "fit_to_page": bool(sheet.sheet_properties.pageSetUpPr and sheet.sheet_properties.pageSetUpPr.fitToPage),
        })
    return {"sheets": sheets}


def when(value):
    if value is None:
        return None
    dt = value.dt
    if isinstance(dt, datetime.datetime):
        if dt.tzinfo is not None:
            dt = dt.astimezone(datetime.timezone.utc)
            return dt.strftime("%Y-%m-%dT%H:%M:%SZ")
        return dt.strftime("%Y-%m-%dT%H:%M:%S")
    return dt.isoformat()


def read_ics(path):
    import icalendar
    with open(path, "rb") as f:
        calendar = icalendar.Calendar.from_ical(f.read())
    events = []
    for event in calendar.walk("VEVENT"):
        events.append({
            "summary": str(event.get("SUMMARY", "")),
            "start": when(event.get("DTSTART")),
            "end": when(event.get("DTEND")),
            "description": str(event.get("DESCRIPTION", "")),
            "uid": str(event.get("UID", "")),
        })
    return {"events": events}


def read_xml(path):
    import xml.etree.ElementTree as ET
    root = ET.parse(path).getroot()
    tags = {}
    texts = []
    for element in root.iter():
        tag = element.tag.split("}")[-1]
        tags[tag] = tags.get(tag, 0) + 1
        if element.text and element.text.strip():
            texts.append(element.text.strip())
    return {"root": root.tag.split("}")[-1], "tags": tags, "texts": texts}


def read_png(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise ValueError("not a PNG file")
    width, height = struct.unpack(">II", head[16:24])
    return {"width": width, "height": height}


READERS = {"csv": read_csv, "json": read_json, "xlsx": read_xlsx, "ics": read_ics,
           "svg": read_xml, "xml": read_xml, "png": read_png}

if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] not in READERS:
        sys.exit(__doc__)
    json.dump(READERS[sys.argv[1]](sys.argv[2]), sys.stdout, ensure_ascii=False)
