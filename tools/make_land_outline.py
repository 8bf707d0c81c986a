#!/usr/bin/env python3
"""Builds the land outline of the world maps, data/Places/Land.txt.

Source (public, redistribution allowed):
  - world-atlas 2.0.2 (npm package, ISC licence, Copyright Michael Bostock): land-50m.json,
    the Natural Earth 1:50m land polygons (public domain, www.naturalearthdata.com) as
    TopoJSON.

Usage:
  mkdir /tmp/land-src && cd /tmp/land-src && npm install world-atlas@2.0.2
  /usr/bin/python3 tools/make_land_outline.py /tmp/land-src/node_modules data/Places/Land.txt

The 1:50m rings are simplified for drawing (Douglas-Peucker, TOLERANCE_DEG): a map
zoomed in six times on a 1200-pixel-wide view shows one degree as 20 pixels, so the
simplified coast stays within a pixel of the source there. Rings that shrink to fewer
than four points are dropped; every island with a point farther than the tolerance from
its neighbours' chord survives (the Balearic Islands, the Canaries, the Azores...).
Rings across the 180th meridian are written continuously (longitudes beyond 180) and
once more 360 degrees to the west, so that a map clipped at its edge fills both halves;
a ring around a pole (Antarctica) is closed along the pole.
"""
import json
import os
import sys

TOLERANCE_DEG = 0.04


def land_rings(topo):
    """Rings of the land polygons as lists of (lon, lat), from quantized TopoJSON."""
    sx, sy = topo["transform"]["scale"]
    tx, ty = topo["transform"]["translate"]
    arcs = []
    for arc in topo["arcs"]:
        x = y = 0
        pts = []
        for dx, dy in arc:
            x += dx
            y += dy
            pts.append((x * sx + tx, y * sy + ty))
        arcs.append(pts)
    rings = []
    for geom in topo["objects"]["land"]["geometries"]:
        polys = geom["arcs"] if geom["type"] == "MultiPolygon" else [geom["arcs"]]
        for poly in polys:
            for ring in poly:
                pts = []
                for index in ring:
                    arc = arcs[index] if index >= 0 else arcs[~index][::-1]
                    pts.extend(arc if not pts else arc[1:])
                rings.append(pts)
    return rings


def simplified(points, tolerance):
    """Douglas-Peucker on an open line: the points kept, both ends always."""
    if len(points) < 3:
        return list(points)
    keep = [False] * len(points)
    keep[0] = keep[-1] = True
    stack = [(0, len(points) - 1)]
    while stack:
        first, last = stack.pop()
        (ax, ay), (bx, by) = points[first], points[last]
        dx, dy = bx - ax, by - ay
        length2 = dx * dx + dy * dy
        worst, at = -1.0, -1
        for i in range(first + 1, last):
            px, py = points[i]
            if length2 == 0:
                d2 = (px - ax) ** 2 + (py - ay) ** 2
            else:
                t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
                d2 = (px - ax - t * dx) ** 2 + (py - ay - t * dy) ** 2
            if d2 > worst:
                worst, at = d2, i
        if at >= 0 and worst > tolerance * tolerance:
            keep[at] = True
            stack.append((first, at))
            stack.append((at, last))
    return [p for p, k in zip(points, keep) if k]


def simplified_ring(ring, tolerance):
    """A closed ring simplified in two halves split at its point farthest from the
    first, so that no chord of the whole ring collapses it."""
    if ring[0] == ring[-1]:
        ring = ring[:-1]
    if len(ring) < 4:
        return []
    x0, y0 = ring[0]
    far = max(range(len(ring)), key=lambda i: (ring[i][0] - x0) ** 2 + (ring[i][1] - y0) ** 2)
    out = simplified(ring[: far + 1], tolerance)[:-1] + simplified(ring[far:] + [ring[0]], tolerance)
    return out if len(out) >= 4 else []


def map_rings(rings):
    """Rings that cross the 180th meridian made continuous (longitudes beyond 180) and
    given once more 360 degrees to the west; a ring around a pole is closed along it."""
    out = []
    for ring in rings:
        unwrapped = [ring[0]]
        for lon, lat in ring[1:]:
            prev = unwrapped[-1][0]
            while lon - prev > 180:
                lon -= 360
            while prev - lon > 180:
                lon += 360
            unwrapped.append((lon, lat))
        if all(-180 <= lon <= 180 for lon, _ in unwrapped):
            out.append(ring)
            continue
        span = unwrapped[-1][0] - unwrapped[0][0]
        if abs(span) > 180:  # around a pole
            pole = -90.0 if sum(lat for _, lat in unwrapped) < 0 else 90.0
            unwrapped += [(unwrapped[-1][0], pole), (unwrapped[0][0], pole)]
        shift = 360 if max(lon for lon, _ in unwrapped) > 180 else -360
        out.append(unwrapped)
        out.append([(lon - shift, lat) for lon, lat in unwrapped])
    return out


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: make_land_outline.py NODE_MODULES_FOLDER OUTPUT_FILE")
    modules, output = sys.argv[1], sys.argv[2]
    with open(os.path.join(modules, "world-atlas/land-50m.json"), encoding="utf-8") as f:
        topo = json.load(f)
    source = land_rings(topo)
    rings = [r for r in (simplified_ring(ring, TOLERANCE_DEG) for ring in source) if r]
    written = map_rings(rings)
    temporary = output + ".tmp"
    with open(temporary, "w", encoding="ascii", newline="\n") as f:
        f.write("# Natural Earth 1:50m land polygons (public domain), simplified to %.2f degrees: one ring a line,\n"
                "# lon,lat in degrees; rings across 180 degrees run on past it and come twice, 360 degrees apart\n"
                "# (the map clips them). Made by tools/make_land_outline.py.\n" % TOLERANCE_DEG)
        for ring in written:
            f.write(" ".join("%.3f,%.3f" % p for p in ring) + "\n")
    os.replace(temporary, output)
    print("source: %d rings, %d points; written: %d rings, %d points"
          % (len(source), sum(len(r) for r in source), len(written), sum(len(r) for r in written)))


if __name__ == "__main__":
    main()
