"""Reader of R's lazy-load databases (a package's data/Rdata.rdb with its index Rdata.rdx), standard
library only, enough for the map tool: the index is a gzip file; each entry is a 4-byte big-endian
length, a compression byte ('Z': raw LZMA2 stream, '2': bzip2, '0': stored; none: zlib) and R's XDR
serialisation of the object. Objects come back as RObj (type, value, attributes); S4 slots are
attributes."""

import bz2
import gzip
import lzma
import struct
import zlib


class RObj:
    __slots__ = ("type", "value", "attr")

    def __init__(self, type_, value, attr=None):
        self.type = type_
        self.value = value
        self.attr = attr or {}

    def __repr__(self):
        return "RObj(%d, %r, attrs=%r)" % (self.type, type(self.value).__name__, list(self.attr))


class RSymbol(str):
    pass


NILSXP, SYMSXP, LISTSXP, CLOSXP, ENVSXP, PROMSXP, LANGSXP = 0, 1, 2, 3, 4, 5, 6
CHARSXP, LGLSXP, INTSXP, REALSXP, CPLXSXP, STRSXP, DOTSXP = 9, 10, 13, 14, 15, 16, 17
VECSXP, EXPRSXP, BCODESXP, EXTPTRSXP, WEAKREFSXP, RAWSXP, S4SXP = 19, 20, 21, 22, 23, 24, 25
NA_INT = -2147483648


class _Reader:
    def __init__(self, data):
        self.d = data
        self.p = 0
        self.refs = []

    def bytes(self, n):
        if self.p + n > len(self.d):
            raise ValueError("serialised object cut short")
        b = self.d[self.p:self.p + n]
        self.p += n
        return b

    def int(self):
        return struct.unpack(">i", self.bytes(4))[0]

    def length(self):
        n = self.int()
        if n == -1:
            hi, lo = self.int(), self.int()
            n = (hi << 32) + lo
        return n

    def header(self):
        if self.bytes(2) != b"X\n":
            raise ValueError("not an XDR serialisation")
        version = self.int()
        self.int()
        self.int()
        if version == 3:
            self.bytes(self.int())  # native encoding

    def attributes(self, flags):
        if not flags & (1 << 9):
            return {}
        return self.pairlist_dict(self.item())

    @staticmethod
    def pairlist_dict(pl):
        out = {}
        while isinstance(pl, RObj) and pl.type == LISTSXP:
            tag, car, cdr = pl.value
            out[str(tag) if tag is not None else len(out)] = car
            pl = cdr
        return out

    def item(self):
        flags = self.int()
        t = flags & 0xFF
        has_attr = flags & (1 << 9)
        has_tag = flags & (1 << 10)
        if t == 254:
            return None
        if t in (253, 252, 251, 250, 242, 241):
            return RObj(t, None)
        if t == 255:
            i = flags >> 8
            if i == 0:
                i = self.int()
            return self.refs[i - 1]
        if t == 247:  # persistent name
            self.int()
            names = self.strings(self.length())
            obj = RObj(t, names)
            self.refs.append(obj)
            return obj
        if t in (249, 248):  # namespace, package
            self.int()
            names = self.strings(self.length())
            obj = RObj(t, names)
            self.refs.append(obj)
            return obj
        if t == 238:  # ALTREP
            info = self.item()
            state = self.item()
            attr = self.pairlist_dict(self.item())
            return self.altrep(info, state, attr)
        if t == 240 or t == 239:  # ATTRLANGSXP, ATTRLISTSXP (old forms)
            t = LANGSXP if t == 240 else LISTSXP
            has_attr = True
        if t == SYMSXP:
            sym = RSymbol(self.item().value)
            self.refs.append(sym)
            return sym
        if t == ENVSXP:
            obj = RObj(t, None)
            self.refs.append(obj)
            self.int()
            enclos, frame, hashtab, attrib = self.item(), self.item(), self.item(), self.item()
            obj.value = (enclos, frame, hashtab)
            obj.attr = self.pairlist_dict(attrib)
            return obj
        if t in (LISTSXP, LANGSXP, CLOSXP, PROMSXP, DOTSXP):
            attr = self.pairlist_dict(self.item()) if has_attr else {}
            tag = self.item() if has_tag else None
            car = self.item()
            cdr = self.item()
            return RObj(t, (tag, car, cdr), attr)
        if t == CHARSXP:
            n = self.int()
            if n == -1:
                return RObj(t, None)
            # The string's encoding is in its levels: 4 latin-1, 8 UTF-8, 64 ASCII.
            raw = self.bytes(n)
            return RObj(t, raw.decode("latin-1" if (flags >> 12) & 4 else "utf-8", "replace"))
        if t in (LGLSXP, INTSXP):
            n = self.length()
            v = list(struct.unpack(">%di" % n, self.bytes(4 * n)))
            return RObj(t, v, self.attributes(flags))
        if t == REALSXP:
            n = self.length()
            v = list(struct.unpack(">%dd" % n, self.bytes(8 * n)))
            return RObj(t, v, self.attributes(flags))
        if t == CPLXSXP:
            n = self.length()
            v = list(struct.unpack(">%dd" % (2 * n), self.bytes(16 * n)))
            return RObj(t, v, self.attributes(flags))
        if t == STRSXP:
            v = self.strings(self.length())
            return RObj(t, v, self.attributes(flags))
        if t in (VECSXP, EXPRSXP):
            n = self.length()
            v = [self.item() for _ in range(n)]
            return RObj(t, v, self.attributes(flags))
        if t == RAWSXP:
            n = self.length()
            return RObj(t, self.bytes(n), self.attributes(flags))
        if t == S4SXP:
            return RObj(t, None, self.attributes(flags))
        if t == EXTPTRSXP:
            obj = RObj(t, None)
            self.refs.append(obj)
            self.item()
            self.item()
            obj.attr = self.attributes(flags)
            return obj
        if t == WEAKREFSXP:
            obj = RObj(t, None)
            self.refs.append(obj)
            obj.attr = self.attributes(flags)
            return obj
        raise ValueError("serialised type %d not read by this tool" % t)

    def strings(self, n):
        out = []
        for _ in range(n):
            c = self.item()
            out.append(c.value if c is not None else None)
        return out

    @staticmethod
    def altrep(info, state, attr):
        cls = str(info.value[1]) if isinstance(info, RObj) else ""
        cls = str(info.value[1]) if False else str(_Reader.first(info))
        if cls == "compact_intseq":
            n, start, inc = state.value
            return RObj(INTSXP, [int(start + i * inc) for i in range(int(n))], attr)
        if cls == "compact_realseq":
            n, start, inc = state.value
            return RObj(REALSXP, [start + i * inc for i in range(int(n))], attr)
        if cls.startswith("wrap_"):
            x = state.value[0]
            return RObj(x.type, x.value, attr or x.attr)
        if cls == "deferred_string":
            arg = state.value[1] if isinstance(state.value, tuple) else state
            return RObj(STRSXP, [str(v) for v in arg.value], attr)
        raise ValueError("ALTREP class %s not read by this tool" % cls)

    @staticmethod
    def first(pl):
        return pl.value[1] if isinstance(pl, RObj) and pl.type == LISTSXP else pl


def unserialize(data):
    r = _Reader(data)
    r.header()
    return r.item()


def _entry(rdb, offset, length):
    blob = rdb[offset:offset + length]
    size = struct.unpack(">I", blob[:4])[0]
    kind = blob[4:5]
    if kind == b"Z":
        out = lzma.decompress(blob[5:], format=lzma.FORMAT_RAW,
                              filters=[{"id": lzma.FILTER_LZMA2, "preset": 9 | lzma.PRESET_EXTREME}])
    elif kind == b"2":
        out = bz2.decompress(blob[5:])
    elif kind == b"0":
        out = blob[5:]
    else:
        out = zlib.decompress(blob[4:])
    if len(out) != size:
        raise ValueError("entry length differs from its header")
    return out


def load(rdx_path, rdb_path, names):
    """The objects `names` of the database, as a dict name -> RObj."""
    index = unserialize(gzip.decompress(open(rdx_path, "rb").read()))
    parts = dict(zip(index.attr["names"].value, index.value))
    variables = parts["variables"]
    offsets = dict(zip(variables.attr["names"].value, variables.value))
    rdb = open(rdb_path, "rb").read()
    out = {}
    for name in names:
        off, length = offsets[name].value
        out[name] = unserialize(_entry(rdb, int(off), int(length)))
    return out
