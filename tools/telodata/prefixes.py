"""PFIXNANP.DAT: the town of each North American prefix, as the city record of
AREACODE.BIN that the prefix's geocoding text names, so that a whole number is priced as
its own town rather than as every city of its area code."""
from .fmt import text_file
from .places import MEXICO_KEY, name_variants

# Prefixes are three digits whose first is 2-9.
PREFIXES = range(200, 1000)


def town_names(city):
    """The names a city of AREACODE.BIN may carry for the town a text names: the name as
    written and with its words spelled out, cut to the record's 30 characters."""
    return {v[:30].strip() for v in name_variants(city)}


def text_of(table, digits):
    """The geocoding text of the longest prefix of four to six digits that the six digits
    start with; the three-digit texts name the code's state or country, no town."""
    for n in (6, 5, 4):
        if digits[:n] in table:
            return table[digits[:n]]
    return None


def prefix_towns(num, texts, ordered):
    """[(area code, prefix, record)] in ascending order, for every prefix whose geocoding
    text names a town that is one of its code's cities in AREACODE.BIN (`ordered`, the
    cities in record order from 1); and the figures (prefixes with a town, left out)."""
    table = {rest: text for rest, text in num.entries('1') if len(rest) >= 4}
    by_code = {}
    for record, city in enumerate(ordered, start=1):
        if city.code != MEXICO_KEY:
            by_code.setdefault(city.code, []).append((record, city))
    out = []
    named = 0
    for code in sorted(by_code, key=int):
        for prefix in PREFIXES:
            text = text_of(table, code + str(prefix))
            place = texts.place(code, text) if text else None
            if place is None:
                continue
            named += 1
            names = town_names(place[0])
            found = [r for r, c in by_code[code] if c.state == place[1] and c.name in names]
            if len(found) == 1:
                out.append((code, prefix, found[0]))
    return out, named


def prefix_file(rows):
    """One line per prefix: area code, prefix, record number of its town in AREACODE.BIN,
    ascending by area code and prefix."""
    return text_file(['%s,%d,%d' % row for row in rows])
