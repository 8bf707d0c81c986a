#!/usr/bin/env python3
"""Independent check of an eclipse map file written by quorvane-cli eclipse-map.

Usage: check_map_file.py geojson|kml|svg FILE [NAME ...]

geojson: the file parses as JSON and is a GeoJSON FeatureCollection (RFC 7946) whose
features are LineString, MultiLineString or Point geometries with [lon, lat] positions
in range, a "name" property and a "ut" property of the same shape as the coordinates;
no line steps across the 180th meridian. kml and svg: the file is well-formed XML with
the expected root element. Every NAME must be the name of a feature (or appear in the
KML/SVG text). Exit code 0 when all holds; the reasons otherwise.
"""
import json
import re
import sys
import xml.etree.ElementTree as ET

errors = []


def check(condition, message):
    if not condition:
        errors.append(message)


def check_position(p, where):
    check(isinstance(p, list) and len(p) == 2 and all(isinstance(v, (int, float)) for v in p),
          f"{where}: position is not [lon, lat]: {p!r}")
    if isinstance(p, list) and len(p) == 2:
        check(-180 <= p[0] <= 180 and -90 <= p[1] <= 90, f"{where}: position out of range: {p!r}")


def check_line(line, times, where):
    check(isinstance(line, list) and len(line) >= 2, f"{where}: a line needs two positions")
    check(isinstance(times, list) and len(times) == len(line), f"{where}: ut does not match the coordinates")
    for i, p in enumerate(line):
        check_position(p, where)
        if i and isinstance(p, list) and isinstance(line[i - 1], list):
            check(abs(p[0] - line[i - 1][0]) <= 180, f"{where}: a step crosses the 180th meridian")
    for t in times if isinstance(times, list) else []:
        check(isinstance(t, str) and re.fullmatch(r"-?\d{4}-\d\d-\d\d \d\d:\d\d:\d\d", t) is not None,
              f"{where}: ut is not a date and time: {t!r}")


def check_geojson(text, names):
    doc = json.loads(text)
    check(doc.get("type") == "FeatureCollection", "not a FeatureCollection")
    features = doc.get("features")
    check(isinstance(features, list) and features, "no features")
    seen = []
    for f in features or []:
        check(f.get("type") == "Feature", "a member is not a Feature")
        props, geom = f.get("properties") or {}, f.get("geometry") or {}
        name = props.get("name")
        check(isinstance(name, str) and name, "a feature has no name")
        seen.append(name)
        kind, coords, times = geom.get("type"), geom.get("coordinates"), props.get("ut")
        if kind == "LineString":
            check_line(coords, times, name)
        elif kind == "MultiLineString":
            check(isinstance(coords, list) and len(coords) >= 2, f"{name}: a MultiLineString of one line")
            check(isinstance(times, list) and len(times) == len(coords), f"{name}: ut does not match the lines")
            for line, t in zip(coords or [], times or []):
                check_line(line, t, name)
        elif kind == "Point":
            check_position(coords, name)
            check(isinstance(times, str), f"{name}: a point's ut is one text")
        else:
            errors.append(f"{name}: unexpected geometry {kind!r}")
    check(len(seen) == len(set(seen)), f"names repeat: {seen}")
    for n in names:
        check(n in seen, f"no feature named {n!r} (have {seen})")


def check_xml(text, root_tag, names):
    root = ET.fromstring(text)
    check(root.tag.endswith(root_tag), f"root element is {root.tag}, not {root_tag}")
    for n in names:
        check(n in text, f"{n!r} not in the file")


def main():
    kind, path, names = sys.argv[1], sys.argv[2], sys.argv[3:]
    with open(path, encoding="utf-8") as f:
        text = f.read()
    try:
        if kind == "geojson":
            check_geojson(text, names)
        else:
            check_xml(text, "kml" if kind == "kml" else "svg", names)
    except (ValueError, ET.ParseError) as e:
        errors.append(f"does not parse: {e}")
    for e in errors[:20]:
        print(e)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
