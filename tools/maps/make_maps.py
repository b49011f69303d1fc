#!/usr/bin/python3
"""Makes the picker's 29 map images (data/Maps/*.BMP) and their layout source
(terrapick/core/map_layout_data.cpp: image sizes, clickable areas, city marker positions) from
Natural Earth 1:50m data as Debian packages it (r-cran-rnaturalearthdata), and the city positions
in tools/maps/city_positions.csv.

    /usr/bin/python3 tools/maps/make_maps.py [--data DIR] [--out data/Maps]
        [--layout terrapick/core/map_layout_data.cpp]

Needs Debian's own python3 with python3-pil and fonts-dejavu-core. Without --data the package is
fetched with `apt-get download` into a temporary folder and unpacked with `dpkg-deb -x`; its data
file is checked against the pinned version and checksum. The package's R data are read by
rlazyload.py (no R needed). A developer runs this when the maps change; the build and the tests
never do, they use the committed images and layout source.
"""

import argparse
import csv
import glob
import hashlib
import math
import os
import subprocess
import sys
import tempfile

from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import rlazyload  # noqa: E402

PACKAGE = "r-cran-rnaturalearthdata"
PACKAGE_VERSION = "0.1.0-2"
RDB_SHA256 = "e65b1e25ae0a8e2bd748247c5cd7a5fea9510fb9283306b5f1c432eca5fc751f"
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
FONT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
SS = 3  # drawn at three times the size, then reduced

WATER = (190, 216, 236)
LAND = (222, 219, 210)
GREY_LINE = (150, 146, 138)
BORDER = (70, 70, 70)
TEXT = (20, 20, 20)
PALETTE = [(242, 197, 124), (168, 213, 162), (244, 169, 168), (181, 184, 232), (247, 224, 139),
           (159, 211, 209), (227, 181, 224), (201, 222, 139), (240, 185, 141), (200, 200, 160)]

# ---------------------------------------------------------------- data

def fetch_data(folder):
    if folder:
        base = folder
    else:
        tmp = tempfile.mkdtemp(prefix="halvo-maps-")
        subprocess.run(["apt-get", "download", "%s=%s" % (PACKAGE, PACKAGE_VERSION)], cwd=tmp, check=True)
        deb = glob.glob(os.path.join(tmp, "*.deb"))[0]
        base = os.path.join(tmp, "x")
        subprocess.run(["dpkg-deb", "-x", deb, base], check=True)
    data = os.path.join(base, "usr/lib/R/site-library/rnaturalearthdata/data")
    rdb = os.path.join(data, "Rdata.rdb")
    digest = hashlib.sha256(open(rdb, "rb").read()).hexdigest()
    if digest != RDB_SHA256:
        sys.exit("%s: SHA-256 %s is not the pinned %s (package %s %s)" % (rdb, digest, RDB_SHA256, PACKAGE,
                                                                          PACKAGE_VERSION))
    return rlazyload.load(os.path.join(data, "Rdata.rdx"), rdb, ["states50", "countries50"])


def columns(obj):
    df = obj.attr["data"]
    out = {}
    for name, v in zip(df.attr["names"].value, df.value):
        if "levels" in v.attr:
            lv = v.attr["levels"].value
            out[name] = [lv[i - 1] if i != rlazyload.NA_INT else None for i in v.value]
        else:
            out[name] = v.value
    return out


class Feature:
    def __init__(self, props, rings):
        self.p = props
        self.rings = rings  # outer rings only: lists of (lon, lat)


def features(obj):
    cols = columns(obj)
    out = []
    for i, poly in enumerate(obj.attr["polygons"].value):
        rings = []
        for ring in poly.attr["Polygons"].value:
            if ring.attr["hole"].value[0]:
                continue
            v = ring.attr["coords"].value
            n = len(v) // 2
            rings.append(list(zip(v[:n], v[n:])))
        out.append(Feature({k: cols[k][i] for k in cols}, rings))
    return out

# ---------------------------------------------------------------- projections

def wrap(d):
    return (d + 180.0) % 360.0 - 180.0


def lcc(lat1, lat2, lon0, lat0=None):
    p1, p2 = math.radians(lat1), math.radians(lat2)
    if lat0 is None:
        lat0 = (lat1 + lat2) / 2
    if abs(lat1 - lat2) < 1e-9:
        n = math.sin(p1)
    else:
        n = math.log(math.cos(p1) / math.cos(p2)) / math.log(
            math.tan(math.pi / 4 + p2 / 2) / math.tan(math.pi / 4 + p1 / 2))
    f = math.cos(p1) * math.tan(math.pi / 4 + p1 / 2) ** n / n
    rho0 = f / math.tan(math.pi / 4 + math.radians(lat0) / 2) ** n

    def proj(lon, lat):
        lat = max(-89.0, min(89.5, lat))  # polar clamp
        rho = f / math.tan(math.pi / 4 + math.radians(lat) / 2) ** n
        t = n * math.radians(wrap(lon - lon0))
        return rho * math.sin(t), -(rho0 - rho * math.cos(t))
    return proj


def laea(lat0, lon0):
    p0 = math.radians(lat0)

    def proj(lon, lat):
        p, l = math.radians(lat), math.radians(wrap(lon - lon0))
        k = math.sqrt(2 / max(1e-9, 1 + math.sin(p0) * math.sin(p) + math.cos(p0) * math.cos(p) * math.cos(l)))
        return k * math.cos(p) * math.sin(l), -k * (math.cos(p0) * math.sin(p) - math.sin(p0) * math.cos(p) * math.cos(l))
    return proj


def equal_earth(lon0):
    a1, a2, a3, a4 = 1.340264, -0.081106, 0.000893, 0.003796
    m = math.sqrt(3) / 2

    def proj(lon, lat):
        l = math.radians(lon - lon0)  # the caller keeps lon within lon0 +- 180
        t = math.asin(m * math.sin(math.radians(lat)))
        t2 = t * t
        t6 = t2 * t2 * t2
        x = l * math.cos(t) / (m * (a1 + 3 * a2 * t2 + t6 * (7 * a3 + 9 * a4 * t2)))
        y = t * (a1 + a2 * t2 + t6 * (a3 + a4 * t2))
        return x, -y
    return proj

# ---------------------------------------------------------------- geometry

def clip_ring(ring, x0, x1, y0, y1):
    """Sutherland-Hodgman against a lon/lat window."""
    def clip(pts, inside, cut):
        out = []
        for i in range(len(pts)):
            a, b = pts[i - 1], pts[i]
            ia, ib = inside(a), inside(b)
            if ib:
                if not ia:
                    out.append(cut(a, b))
                out.append(b)
            elif ia:
                out.append(cut(a, b))
        return out

    def at_x(x):
        return lambda a, b: (x, a[1] + (b[1] - a[1]) * (x - a[0]) / (b[0] - a[0]))

    def at_y(y):
        return lambda a, b: (a[0] + (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]), y)
    pts = ring
    for inside, cut in ((lambda p: p[0] >= x0, at_x(x0)), (lambda p: p[0] <= x1, at_x(x1)),
                        (lambda p: p[1] >= y0, at_y(y0)), (lambda p: p[1] <= y1, at_y(y1))):
        if not pts:
            break
        pts = clip(pts, inside, cut)
    return pts


def densify(ring, step=1.0):
    out = []
    for i in range(len(ring)):
        a, b = ring[i - 1], ring[i]
        n = max(1, int(max(abs(b[0] - a[0]), abs(b[1] - a[1])) / step))
        for k in range(1, n + 1):
            out.append((a[0] + (b[0] - a[0]) * k / n, a[1] + (b[1] - a[1]) * k / n))
    return out


def window_rings(rings, window):
    """The rings inside the window (lon0, lon1, lat0, lat1), copies shifted by 360 degrees where the
    window reaches past the antimeridian."""
    out = []
    x0, x1, y0, y1 = window
    for ring in rings:
        for shift in (-360, 0, 360):
            r = [(x + shift, y) for x, y in ring]
            xs = [p[0] for p in r]
            if max(xs) < x0 or min(xs) > x1:
                continue
            c = clip_ring(r, x0, x1, y0, y1)
            if len(c) >= 3:
                out.append(densify(c))
    return out


def ring_area(pts):
    return 0.5 * abs(sum(pts[i - 1][0] * pts[i][1] - pts[i][0] * pts[i - 1][1] for i in range(len(pts))))


def centroid(pts):
    a = cx = cy = 0.0
    for i in range(len(pts)):
        x0, y0 = pts[i - 1]
        x1, y1 = pts[i]
        c = x0 * y1 - x1 * y0
        a += c
        cx += (x0 + x1) * c
        cy += (y0 + y1) * c
    if abs(a) < 1e-12:
        return pts[0]
    return cx / (3 * a), cy / (3 * a)


def douglas_peucker(pts, tol):
    if len(pts) < 3:
        return pts
    keep = [False] * len(pts)
    keep[0] = keep[-1] = True
    stack = [(0, len(pts) - 1)]
    while stack:
        i, j = stack.pop()
        ax, ay = pts[i]
        bx, by = pts[j]
        dx, dy = bx - ax, by - ay
        norm = math.hypot(dx, dy)
        best, idx = -1.0, -1
        for k in range(i + 1, j):
            px, py = pts[k]
            d = abs(dy * (px - ax) - dx * (py - ay)) / norm if norm > 0 else math.hypot(px - ax, py - ay)
            if d > best:
                best, idx = d, k
        if best > tol:
            keep[idx] = True
            stack += [(i, idx), (idx, j)]
    return [p for p, k in zip(pts, keep) if k]

# ---------------------------------------------------------------- maps

US_DIVISIONS = [
    # state, name, image, postal codes
    (21000, "Pacific", "USA_PACIFIC.BMP", ["WA", "OR", "CA", "AK", "HI"]),
    (22000, "Mountain", "USA_MOUNTAIN.BMP", ["MT", "ID", "WY", "NV", "UT", "CO", "AZ", "NM"]),
    (23000, "West North Central", "USA_NORTH_WEST_CENTRAL.BMP", ["ND", "SD", "NE", "KS", "MN", "IA", "MO"]),
    (24000, "West South Central", "USA_SOUTH_WEST_CENTRAL.BMP", ["OK", "TX", "AR", "LA"]),
    (25000, "East North Central", "USA_NORTH_EAST_CENTRAL.BMP", ["WI", "MI", "IL", "IN", "OH"]),
    (26000, "East South Central", "USA_SOUTH_EAST_CENTRAL.BMP", ["KY", "TN", "MS", "AL"]),
    (27000, "South Atlantic", "SOUTH_ATLANTIC.BMP", ["DE", "MD", "DC", "VA", "WV", "NC", "SC", "GA", "FL"]),
    (28000, "New England", "USA_NEW_ENGLAND.BMP", ["ME", "NH", "VT", "MA", "RI", "CT"]),
    (29000, "Middle Atlantic", "USA_MID_ATLANTIC.BMP", ["NY", "NJ", "PA"]),
]
# Testing order of the USA map's areas.
US_ORDER = [21000, 22000, 26000, 25000, 23000, 24000, 28000, 27000, 29000]

CA_REGIONS = [
    (1000, "Atlantic", "CANADA_ATLANTIC.BMP", ["NB", "NS", "PE", "NL"]),
    (2000, "Quebec", "CANADA_QUEBEC.BMP", ["QC"]),
    (3000, "Ontario", "CANADA_ONTARIO.BMP", ["ON"]),
    (4000, "British Columbia", "CANADA_BC.BMP", ["BC"]),
    (5000, "Northwest Territories", "CANADA_NWT.BMP", ["NT", "NU"]),
    (6000, "Yukon", "CANADA_YUKON.BMP", ["YT"]),
    (7000, "Alberta", "CANADA_ALBERTA.BMP", ["AB"]),
    (8000, "Manitoba", "CANADA_MANITOBA.BMP", ["MB"]),
    (9000, "Saskatchewan", "CANADA_SASKATCHEWAN.BMP", ["SK"]),
]
CA_ORDER = [6000, 5000, 2000, 1000, 3000, 4000, 8000, 7000, 9000]

USA = "United States of America"


class Layer:
    """Rings drawn in one fill, with borders, under a group name (hit areas, labels)."""

    def __init__(self, rings, fill, group=None, label=None, inset=None, line=BORDER):
        self.rings, self.fill, self.group, self.label, self.inset, self.line = rings, fill, group, label, inset, line


class Map:
    def __init__(self, image, size, proj, window, fit_groups=None, margin=14):
        self.image, self.size, self.proj, self.window = image, size, proj, window
        self.layers = []
        self.insets = {}  # name -> (proj, window, box x, y, w, h)
        self.fit_groups = fit_groups
        self.margin = margin
        self.areas = []  # (state, [pts]) in testing order
        self.markers = []  # (code, x, y)
        self.labels = []  # (text, x, y, size)

    def add(self, layer):
        self.layers.append(layer)


def state_rings(states, postal, window):
    rings = []
    for f in states:
        if f.p["admin"] in ("Canada", USA) and f.p["postal"] in postal:
            rings += window_rings(f.rings, window)
    return rings


def build(states, countries, cities):
    canada_states = [f for f in states if f.p["admin"] == "Canada"]
    us_states = [f for f in states if f.p["admin"] == USA]
    maps = []

    def country_layers(m, window, skip=(), fill=LAND):
        for f in countries:
            if f.p["admin"] in skip or f.p["continent"] == "Antarctica":
                continue
            r = window_rings(f.rings, window)
            if r:
                m.add(Layer(r, fill, line=GREY_LINE))

    def grey_states(m, window, exclude, labels=False):
        for f in canada_states + us_states:
            if f.p["postal"] in exclude:
                continue
            r = window_rings(f.rings, window)
            if r:
                m.add(Layer(r, LAND, line=GREY_LINE, label=f.p["name"] if labels else None))

    # World: the picker's regions tinted and labelled.
    window = (-170, 190, -58, 84)
    m = Map("WORLD.BMP", (720, 370), equal_earth(10), window, margin=6)
    # A tinted country is a clickable area of the state its region's name leads to.
    world_states = {"North America": 150000, "Central America": 30000, "South America": 40000,
                    "Europe": 50000, "Africa": 70000, "Asia": 60000, "Japan": 61000, "Australia": 80000}

    def world_group(f):
        a, c, s = f.p["admin"], f.p["continent"], f.p["subregion"]
        if a in ("Canada", USA):
            return "North America"
        if a == "Japan":
            return "Japan"
        if a == "Australia":
            return "Australia"
        if s in ("Central America", "Caribbean") or a == "Mexico":
            return "Central America"
        if c in ("South America", "Europe", "Africa", "Asia"):
            return c
        return None
    tints = {"North America": PALETTE[0], "Central America": PALETTE[2], "South America": PALETTE[1],
             "Europe": PALETTE[3], "Africa": PALETTE[4], "Asia": PALETTE[5], "Japan": PALETTE[6],
             "Australia": PALETTE[8]}
    for f in countries:
        if f.p["continent"] == "Antarctica":
            continue
        g = world_group(f)
        r = window_rings(f.rings, window)
        if r:
            m.add(Layer(r, tints.get(g, LAND), group=world_states.get(g),
                        line=GREY_LINE if g is None else (120, 120, 110)))
    m.area_order = list(world_states.values())
    for text, lon, lat in (("North America", -100, 50), ("Central America", -88, 20), ("South America", -60, -14),
                           ("Europe", 15, 52), ("Africa", 18, 5), ("Asia", 90, 48), ("Japan", 146, 36),
                           ("Australia", 134, -25)):
        m.labels.append((text, lon, lat, 11))
    m.fit_box = (-170, 190, -58, 84)
    maps.append(m)

    # North America: Canada and the USA tinted, Mexico and Greenland grey.
    window = (-190, -10, 5, 85)
    m = Map("NORTH_AMERICA.BMP", (600, 520), lcc(20, 60, -100, 45), window)
    country_layers(m, window, skip=("Canada", USA))
    m.add(Layer(state_rings(states, [f.p["postal"] for f in canada_states], window), PALETTE[0], group=0))
    m.add(Layer(state_rings(states, [f.p["postal"] for f in us_states], window), PALETTE[1], group=20000))
    m.fit_groups = [0, 20000]
    m.fit_extra = [(-118, 16), (-87, 15), (-22, 70)]  # Mexico's south and Greenland's east
    m.labels += [("CANADA", -105, 60, 14), ("USA", -98, 39, 14), ("MEXICO", -102, 23, 10), ("GREENLAND", -41, 73, 9)]
    m.area_order = [20000, 0]
    maps.append(m)

    # Canada: its nine regions.
    window = (-172, -40, 38, 84)
    m = Map("CANADA.BMP", (640, 520), lcc(49, 77, -91.87, 62), window)
    country_layers(m, window, skip=("Canada", USA))
    grey_states(m, window, exclude=[f.p["postal"] for f in canada_states])
    for i, (state, name, _, postal) in enumerate(CA_REGIONS):
        m.add(Layer(state_rings(states, postal, window), PALETTE[i], group=state))
    m.fit_groups = [s for s, *_ in CA_REGIONS]
    m.area_order = CA_ORDER
    short = {5000: "Northwest\nTerritories", 4000: "British\nColumbia", 9000: "Saskat-\nchewan"}
    for state, name, *_ in CA_REGIONS:
        m.labels.append((short.get(state, name), state, None, 10))
    maps.append(m)

    # USA: the nine census divisions, Alaska and Hawaii in insets.
    window = (-128, -64, 22, 52)
    m = Map("USA.BMP", (720, 460), lcc(29.5, 45.5, -96, 37.5), window, margin=10)
    country_layers(m, window, skip=("Canada", USA))
    grey_states(m, window, exclude=[f.p["postal"] for f in us_states])
    for i, (state, name, _, postal) in enumerate(US_DIVISIONS):
        m.add(Layer(state_rings(states, [p for p in postal if p not in ("AK", "HI")], window), PALETTE[i],
                    group=state))
    add_insets(m, states, PALETTE[0], box_ak=(8, 320, 150, 130), box_hi=(165, 385, 110, 65))
    m.fit_groups = [s for s, *_ in US_DIVISIONS]
    m.area_order = US_ORDER
    m.union_labels = True
    for state, name, *_ in US_DIVISIONS:
        m.labels.append((name.replace(" ", "\n", 1) if len(name) > 10 else name, state, None, 10))
    maps.append(m)

    # Canadian regions.
    for state, name, image, postal in CA_REGIONS:
        rings = state_rings(states, postal, (-180, 180, -90, 90))
        lon0, lon1, lat0, lat1 = bbox(rings)
        pad = 0.08 * max(lon1 - lon0, lat1 - lat0)
        window = (lon0 - 3 * pad - 5, lon1 + 3 * pad + 5, max(lat0 - 2 * pad - 3, 20), min(lat1 + 2 * pad + 3, 85))
        proj = lcc(lat0 + (lat1 - lat0) / 6, lat1 - (lat1 - lat0) / 6, (lon0 + lon1) / 2, (lat0 + lat1) / 2)
        m = Map(image, (600, 480), proj, window)
        country_layers(m, window, skip=("Canada", USA))
        grey_states(m, window, exclude=postal, labels=True)
        for i, p in enumerate(postal):
            m.add(Layer(state_rings(states, [p], window), PALETTE[i % len(PALETTE)], group=state,
                        label=state_name(states, p)))
        m.fit_groups = [state]
        m.marker_state = state
        m.neighbour_labels = True
        maps.append(m)

    # US divisions.
    for state, name, image, postal in US_DIVISIONS:
        main = [p for p in postal if p not in ("AK", "HI")]
        rings = state_rings(states, main, (-180, 180, -90, 90))
        lon0, lon1, lat0, lat1 = bbox(rings)
        pad = 0.1 * max(lon1 - lon0, lat1 - lat0)
        window = (lon0 - 3 * pad - 3, lon1 + 3 * pad + 3, lat0 - 2 * pad - 2, lat1 + 2 * pad + 2)
        proj = lcc(lat0 + (lat1 - lat0) / 6, lat1 - (lat1 - lat0) / 6, (lon0 + lon1) / 2, (lat0 + lat1) / 2)
        m = Map(image, (600, 480), proj, window)
        country_layers(m, window, skip=("Canada", USA))
        grey_states(m, window, exclude=postal, labels=True)
        for i, p in enumerate(main):
            m.add(Layer(state_rings(states, [p], window), PALETTE[i % len(PALETTE)], group=state,
                        label=state_name(states, p)))
        if state == 21000:
            # The mainland on the right, the insets stacked on the left.
            add_insets(m, states, PALETTE[3], box_ak=(8, 8, 230, 200), box_hi=(8, 300, 200, 130),
                       hi_fill=PALETTE[4])
            m.fit_rect = (250, 10, 340, 460)
        m.fit_groups = [state]
        m.marker_state = state
        m.neighbour_labels = True
        maps.append(m)

    # World regions: their countries.
    def region_map(image, proj, window, members, fit=None, size=(600, 480)):
        m = Map(image, size, proj, window)
        country_layers(m, window)
        k = 0
        for f in countries:
            if members(f):
                r = window_rings(f.rings, window)
                if r:
                    m.add(Layer(r, PALETTE[int(f.p["mapcolor9"] or k) % len(PALETTE)], group=1,
                                label=f.p["name"]))
                    k += 1
        m.fit_groups = [1]
        if fit:
            m.fit_box = fit
        m.country_labels = True
        maps.append(m)

    region_map("MEXICO.BMP", laea(18, -88), (-120, -55, 5, 35),
               lambda f: f.p["admin"] == "Mexico" or f.p["subregion"] in ("Central America", "Caribbean"),
               fit=(-118, -60, 7, 33))
    region_map("SOUTH_AMERICA.BMP", laea(-20, -60), (-95, -25, -60, 15),
               lambda f: f.p["continent"] == "South America")
    region_map("EUROPE.BMP", laea(52, 12), (-30, 50, 30, 75),
               lambda f: f.p["continent"] == "Europe" and f.p["admin"] != "Russia", fit=(-12, 35, 35, 66))
    region_map("ASIA.BMP", laea(35, 95), (25, 160, -12, 80),
               lambda f: f.p["continent"] == "Asia", fit=(30, 150, -10, 75))
    region_map("JAPAN.BMP", lcc(32, 44, 137, 37), (122, 150, 24, 47),
               lambda f: f.p["admin"] == "Japan", fit=(128, 146, 30, 46))
    region_map("AFRICA.BMP", laea(2, 18), (-25, 60, -40, 40),
               lambda f: f.p["continent"] == "Africa")
    region_map("AUSTRALIA.BMP", laea(-27, 134), (105, 160, -48, -5),
               lambda f: f.p["admin"] == "Australia", fit=(112, 155, -44, -10))
    # Australia by its states, which the data have too.
    m = maps[-1]
    m.layers = [l for l in m.layers if l.group != 1]
    window = m.window
    for i, f in enumerate(f for f in states if f.p["admin"] == "Australia"):
        r = window_rings(f.rings, window)
        if r:
            m.add(Layer(r, PALETTE[i % len(PALETTE)], group=1, label=f.p["name"]))
    return maps


def state_name(states, postal):
    for f in states:
        if f.p["admin"] in ("Canada", USA) and f.p["postal"] == postal:
            return f.p["name"]
    return None


def bbox(rings):
    xs = [x for r in rings for x, _ in r]
    ys = [y for r in rings for _, y in r]
    return min(xs), max(xs), min(ys), max(ys)


def add_insets(m, states, fill, box_ak, box_hi, hi_fill=None):
    ak_window = (-190, -129, 50, 72)
    hi_window = (-161, -154, 18.5, 22.5)
    ak = [f for f in states if f.p["postal"] == "AK" and f.p["admin"] == USA]
    hi = [f for f in states if f.p["postal"] == "HI" and f.p["admin"] == USA]
    m.insets["AK"] = (lcc(55, 65, -154, 60), ak_window, box_ak)
    m.insets["HI"] = (lcc(19, 21, -157, 20.5), hi_window, box_hi)
    m.add(Layer(window_rings(ak[0].rings, ak_window), fill, group=21000, inset="AK"))
    m.add(Layer(window_rings(hi[0].rings, hi_window), hi_fill or fill, group=21000, inset="HI"))

# ---------------------------------------------------------------- drawing

class Transform:
    def __init__(self, proj, box, rect):
        x0, x1, y0, y1 = box
        rx, ry, rw, rh = rect
        s = min(rw / (x1 - x0), rh / (y1 - y0))
        self.proj, self.s = proj, s
        self.ox = rx + (rw - s * (x1 - x0)) / 2 - s * x0
        self.oy = ry + (rh - s * (y1 - y0)) / 2 - s * y0

    def __call__(self, lon, lat):
        x, y = self.proj(lon, lat)
        return self.ox + self.s * x, self.oy + self.s * y


def projected_box(proj, rings):
    pts = [proj(x, y) for r in rings for x, y in r]
    return min(p[0] for p in pts), max(p[0] for p in pts), min(p[1] for p in pts), max(p[1] for p in pts)


def transforms(m):
    w, h = m.size
    rect = getattr(m, "fit_rect", (m.margin, m.margin, w - 2 * m.margin, h - 2 * m.margin))
    if hasattr(m, "fit_box"):
        lon0, lon1, lat0, lat1 = m.fit_box
        ring = [(lon0 + (lon1 - lon0) * i / 40, lat0) for i in range(41)] + \
               [(lon1 - (lon1 - lon0) * i / 40, lat1) for i in range(41)] + \
               [(lon0, lat0 + (lat1 - lat0) * i / 40) for i in range(41)]
        if m.image == "WORLD.BMP":
            ring = [(lon, lat) for lon in (lon0 + 1e-6, lon1 - 1e-6, 10) for lat in range(lat0, lat1 + 1, 2)]
        box = projected_box(m.proj, [ring])
    else:
        rings = [r for l in m.layers if l.group in m.fit_groups and l.inset is None for r in l.rings]
        extra = getattr(m, "fit_extra", [])
        box = projected_box(m.proj, rings + ([extra] if extra else []))
    main = Transform(m.proj, box, rect)
    insets = {}
    for name, (proj, window, (bx, by, bw, bh)) in m.insets.items():
        rings = [r for l in m.layers if l.inset == name for r in l.rings]
        insets[name] = Transform(proj, projected_box(proj, rings), (bx + 4, by + 4, bw - 8, bh - 8))
    return main, insets


def font(size, bold=False):
    return ImageFont.truetype(FONT_BOLD if bold else FONT, size)


def render(m, cities):
    main, insets = transforms(m)
    w, h = m.size
    img = Image.new("RGB", (w * SS, h * SS), WATER)
    d = ImageDraw.Draw(img)

    def px(t, lon, lat):
        x, y = t(lon, lat)
        return x * SS, y * SS
    group_rings = {}
    def draw(layer, t):
        for r in layer.rings:
            pts = [px(t, x, y) for x, y in r]
            d.polygon(pts, fill=layer.fill, outline=layer.line, width=max(1, SS * 2 // 3))
            if layer.group is not None:
                group_rings.setdefault(layer.group, []).append([(p[0] / SS, p[1] / SS) for p in pts])
    for layer in m.layers:
        if not layer.inset:
            draw(layer, main)
    # Each inset over the main map: its own water, shapes and frame.
    for name, (_, _, (bx, by, bw, bh)) in m.insets.items():
        d.rectangle([bx * SS, by * SS, (bx + bw) * SS, (by + bh) * SS], fill=WATER)
        for layer in m.layers:
            if layer.inset == name:
                draw(layer, insets[name])
        d.rectangle([bx * SS, by * SS, (bx + bw) * SS, (by + bh) * SS], outline=BORDER, width=SS)

    # Hit areas.
    order = getattr(m, "area_order", [])
    for state in order:
        for ring in group_rings.get(state, []):
            simple = douglas_peucker(ring + [ring[0]], 0.75)[:-1]
            pts = []
            for x, y in simple:
                p = (int(round(x)), int(round(y)))
                if not pts or pts[-1] != p:
                    pts.append(p)
            if len(pts) >= 3 and ring_area(pts) >= 20:
                m.areas.append((state, pts))

    # Labels.
    for text, a, b, size in m.labels:
        if b is None:  # label of a group: centre of its largest ring
            rings = group_rings.get(a, [])
            if not rings:
                continue
            big = max(rings, key=ring_area)
            x, y = centroid(big)
            width = max(p[0] for p in big) - min(p[0] for p in big)
            if getattr(m, "union_labels", False):  # the centre of the whole group
                weights = [(ring_area(r), centroid(r)) for r in rings if not m.insets or
                           not any(inset_contains(m, p) for p in r[:1])]
                total = sum(a for a, _ in weights)
                x = sum(a * c[0] for a, c in weights) / total
                y = sum(a * c[1] for a, c in weights) / total
                width = 1.6 * math.sqrt(total)
            while size > 7 and max(font(size, True).getlength(t) for t in text.split("\n")) > 0.9 * width:
                size -= 1
        else:
            x, y = main(a, b)
        label(d, text, x, y, size, bold=True)
    taken = []
    for layer in sorted(m.layers, key=lambda l: l.fill == LAND):
        if layer.label and layer.rings and not layer.inset:
            pts = [[main(x, y) for x, y in r] for r in layer.rings]
            big = max(pts, key=ring_area)
            x, y = centroid(big)
            inside = 20 < x < w - 20 and 8 < y < h - 8
            width = max(p[0] for p in big) - min(p[0] for p in big)
            size = 9 if layer.fill != LAND else 8
            if inside and ring_area(big) > 900 and font(size).getlength(layer.label) < width * 1.3:
                label(d, layer.label, x, y, size, fill=TEXT if layer.fill != LAND else (95, 92, 86), taken=taken)

    # Markers (drawn by the dialog; only their places are made here).
    state = getattr(m, "marker_state", None)
    if state is not None:
        pts = []
        for c in cities:
            if c["state"] != state:
                continue
            t = main
            if m.insets and c["code"] // 100 == 212:
                t = insets["AK"]
            elif m.insets and c["code"] // 100 == 214:
                t = insets["HI"]
            x, y = t(c["lon"], c["lat"])
            pts.append([c["code"], x, y, c["name"]])
        declutter(pts, 11.0)
        m.markers = [(code, int(round(x)), int(round(y))) for code, x, y, _ in pts]

    img = img.resize((w, h), Image.LANCZOS)
    return img.quantize(colors=256, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)


def inset_contains(m, p):
    return any(bx <= p[0] <= bx + bw and by <= p[1] <= by + bh for _, _, (bx, by, bw, bh) in m.insets.values())


def label(d, text, x, y, size, bold=False, fill=TEXT, taken=None):
    f = font(size * SS, bold)
    if taken is not None:
        box = d.multiline_textbbox((x * SS, y * SS), text, font=f, anchor="mm", align="center")
        if any(box[0] < b[2] and b[0] < box[2] and box[1] < b[3] and b[1] < box[3] for b in taken):
            return
        taken.append(box)
    d.multiline_text((x * SS, y * SS), text, font=f, fill=fill, anchor="mm", align="center",
                     stroke_width=SS, stroke_fill=(255, 255, 255))


def declutter(pts, gap):
    """Moves markers closer than `gap` pixels apart away from each other until none is."""
    for _ in range(200):
        moved = False
        for i in range(len(pts)):
            for j in range(i + 1, len(pts)):
                dx, dy = pts[j][1] - pts[i][1], pts[j][2] - pts[i][2]
                dist = math.hypot(dx, dy)
                if dist < gap:
                    if dist < 1e-6:
                        dx, dy, dist = 1.0, 0.0, 1.0
                    push = (gap - dist) / 2 + 0.05
                    pts[i][1] -= dx / dist * push
                    pts[i][2] -= dy / dist * push
                    pts[j][1] += dx / dist * push
                    pts[j][2] += dy / dist * push
                    moved = True
        if not moved:
            return

# ---------------------------------------------------------------- output

def write_layout(maps, path):
    out = ["// Written by tools/maps/make_maps.py together with the images of data/Maps; do not edit.",
           "// Areas: closed polygons in image pixels, in testing order. Markers: city code and centre.",
           "// clang-format off",
           "#include \"terrapick/core/map_layout.h\"", "", "namespace terrapick {", "", "namespace {", ""]
    for mi, m in enumerate(maps):
        for ai, (state, pts) in enumerate(m.areas):
            body = ", ".join("{%d, %d}" % p for p in pts)
            out.append("const CPoint kM%dA%d[] = {%s};" % (mi, ai, body))
        if m.areas:
            out.append("const CHitArea kM%dAreas[] = {%s};" % (
                mi, ", ".join("{%d, kM%dA%d}" % (s, mi, ai) for ai, (s, _) in enumerate(m.areas))))
        if m.markers:
            out.append("const CMarker kM%dMarkers[] = {" % mi)
            for code, x, y in m.markers:
                out.append("    {%d, %d, %d}," % (code, x, y))
            out.append("};")
    out += ["", "const CMapLayout kLayouts[] = {"]
    for mi, m in enumerate(maps):
        out.append("    {\"%s\", %d, %d, %s, %s}," % (m.image, m.size[0], m.size[1],
                                                   "kM%dAreas" % mi if m.areas else "{}",
                                                   "kM%dMarkers" % mi if m.markers else "{}"))
    out += ["};", "", "}  // namespace", "",
            "std::span<const CMapLayout> MapLayouts() { return kLayouts; }", "",
            "const CMapLayout* FindMapLayout(std::string_view image) {",
            "    for (const CMapLayout& m : kLayouts)",
            "        if (image == m.image) return &m;",
            "    return nullptr;", "}", "", "}  // namespace terrapick", ""]
    with open(path, "w") as f:
        f.write("\n".join(out))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--data", help="folder where the package is already unpacked (dpkg-deb -x)")
    ap.add_argument("--out", default=os.path.join(ROOT, "data", "Maps"))
    ap.add_argument("--layout", default=os.path.join(ROOT, "terrapick", "core", "map_layout_data.cpp"))
    ap.add_argument("--only", help="make only this image (for looking at one map)")
    args = ap.parse_args()
    objs = fetch_data(args.data)
    states, countries = features(objs["states50"]), features(objs["countries50"])
    cities = []
    with open(os.path.join(HERE, "city_positions.csv"), newline="") as f:
        for r in csv.DictReader(f):
            if r["region_state"] != "0":
                cities.append({"state": int(r["region_state"]), "code": int(r["city_code"]), "name": r["city_name"],
                               "lat": float(r["lat"]), "lon": float(r["lon"])})
    maps = build(states, countries, cities)
    os.makedirs(args.out, exist_ok=True)
    for m in maps:
        if args.only and m.image != args.only:
            continue
        img = render(m, cities)
        img.save(os.path.join(args.out, m.image), format="BMP")
        print("%-28s %dx%d areas %d markers %d" % (m.image, m.size[0], m.size[1], len(m.areas), len(m.markers)))
    if not args.only:
        write_layout(maps, args.layout)


if __name__ == "__main__":
    main()
