"""ABBREV.DAT: state, district, territory and province abbreviations with their names in
capitals (Debian iso-codes), and the other places whose 2-letter code stands in the state
field of AREACODE.BIN (the NANP members outside the US and Canada, and Mexico)."""
from .fmt import number_text, plain_upper, quoted, text_file
from .places import CARIBBEAN_STATE

NAME_FORMS = {
    'US-VI': 'VIRGIN ISLANDS',
    'US-UM': 'US MINOR OUTLYING ISLANDS',
}
MEMBER_NAMES = {
    'VG': 'BRITISH VIRGIN ISLANDS', 'SX': 'SINT MAARTEN', 'KY': 'CAYMAN ISLANDS',
    'BS': 'BAHAMAS',
}


def abbrev_file(subdivisions, countries, member_regions):
    pairs = []
    us = sorted(s for s in subdivisions if s.startswith('US-'))
    for s in us:
        if subdivisions[s]['type'] in ('State', 'District'):
            pairs.append((s[3:], NAME_FORMS.get(s, plain_upper(subdivisions[s]['name']))))
    for s in us:
        if subdivisions[s]['type'] not in ('State', 'District'):
            pairs.append((s[3:], NAME_FORMS.get(s, plain_upper(subdivisions[s]['name']))))
    for s in sorted(x for x in subdivisions if x.startswith('CA-')):
        pairs.append((s[3:], plain_upper(subdivisions[s]['name'])))
    taken = {a for a, _ in pairs}
    for region in sorted(member_regions):
        abbr = CARIBBEAN_STATE.get(region, region)
        if abbr in taken:
            continue
        c = countries[region]
        name = MEMBER_NAMES.get(region, plain_upper(c.get('common_name', c['name'])))
        pairs.append((abbr, name))
        taken.add(abbr)
    pairs.append(('MX', 'MEXICO'))
    if len({a for a, _ in pairs}) != len(pairs):
        raise ValueError('an abbreviation is listed twice')
    lines = [number_text(len(pairs))]
    lines += [quoted(a) + ',' + quoted(n) for a, n in pairs]
    return text_file(lines), dict(pairs)
