"""The local exchange files of area 619: PFIX619.DAT, MTRX619.DAT and RATES619.DAT.

The local calling area is San Diego County as area 619 covered it before 760 (1997) and
858 (1999) were split off: the prefixes of 619, of 858 and of the county's part of 760.
One exchange per community that the numbering data names; the first-minute charge of a
pair of exchanges follows from the distance between their centres on the measured-rate
zones (ZONE_RULE below)."""
from .fmt import number_text, plain_upper, quoted, text_file
from .places import name_variants
from .sources import miles_between

LOCAL_COMPANY = 'PACIFIC BELL OF SAN DIEGO'
LOCAL_PERIOD_KEY = 'PBSD'
LOCAL_DATE = 'July 1, 1989'

# Upper bound in miles between exchange centres -> first-minute charge in cents.
# Zone 1, 2 and 3 are the measured-rate zones; beyond 16 miles the call is a toll call.
ZONE_RULE = [(8, 4), (12, 8), (16, 10), (20, 13), (25, 16), (30, 19), (None, 22)]
# First-minute charge -> charge for each additional minute (zone 2 is 8 and 2).
ADDITIONAL = {4: 1, 8: 2, 10: 3, 13: 5, 16: 6, 19: 7, 22: 8}

# Short codes of the exchanges; their text order is the order of the matrix.
EXCHANGE_CODES = {
    'ALPINE': 'ALPN', 'CHULA VISTA': 'CHVS', 'CORONADO': 'CORO', 'EL CAJON': 'ELCJ',
    'JAMUL': 'JAML', 'LAKESIDE': 'LKSD', 'LA MESA': 'LMSA', 'NATIONAL CITY': 'NATC',
    'SAN DIEGO': 'SDGO', 'SANTEE': 'SNTE', 'SAN YSIDRO': 'SYSD',
    # North County and the back country, now in 858 and 760
    'LA JOLLA': 'LJLA', 'POWAY': 'POWY', 'RANCHO SANTA FE': 'RSFE',
    'BORREGO SPRINGS': 'BORR', 'CAMP PENDLETON NORTH': 'CPEN', 'CARLSBAD': 'CRLS',
    'ENCINITAS': 'ENCN', 'ESCONDIDO': 'ESCN', 'FALLBROOK': 'FLBK', 'JULIAN': 'JULN',
    'OCEANSIDE': 'OCSD', 'RAMONA': 'RAMO', 'SAN MARCOS': 'SMRC', 'VALLEY CENTER': 'VLYC',
    'VISTA': 'VIST',
}
# The codes that were part of 619, in the order their prefixes count: where a prefix
# stands in more than one of them, the first one's community keeps it.
HOME_CODES = ('619', '858', '760')
HOME_COUNTY = '073'     # San Diego County among California's second-level divisions
# 555 is the prefix of fictional and directory numbers; the advertisers and examples use
# 555-01xx, so it is priced as a San Diego prefix.
EXTRA_PREFIXES = {555: 'SAN DIEGO'}


def prefixes_of(num, code):
    """prefix -> community of one area code, from the longest geocoding prefix that
    covers it."""
    out = {}
    entries = [(rest, text) for rest, text in num.entries('1') if rest.startswith(code)]
    for rest, text in sorted(entries, key=lambda e: len(e[0])):
        digits = rest[3:]
        if not digits or ',' not in text:
            continue
        community = plain_upper(text.split(',')[0])
        for p in range(200, 1000):
            if str(p).startswith(digits):
                out[p] = community
    return out


def _place(gn, zips, community):
    """(latitude, longitude, county) of a California community, the one in San Diego
    County where the name is found there too."""
    for name in name_variants(community):
        places = gn.candidates('US', name, {'CA'})
        place = next((p for p in places if p.admin2 == HOME_COUNTY),
                     places[0] if places else None)
        if place is not None:
            return place.lat, place.lng, place.admin2
    # a community that the gazetteer does not list apart (San Ysidro, a part of San
    # Diego) is placed at the centre of its ZIP codes
    for name in name_variants(community):
        pos = zips.find('CA', name)
        if pos is not None:
            return pos[0], pos[1], gn.nearest('US', *pos).admin2
    raise ValueError('no position for exchange %s' % community)


def home_prefixes(num, gn, zips):
    """prefix -> community of the whole local area, the area code each came from, the
    community positions, and how many prefixes of a later code an earlier one holds."""
    out, origin, centres = {}, {}, {}
    collisions = {}
    for code in HOME_CODES:
        collisions[code] = 0
        for p, community in sorted(prefixes_of(num, code).items()):
            if community not in centres:
                centres[community] = _place(gn, zips, community)
            if centres[community][2] != HOME_COUNTY:
                continue        # the part of 760 outside San Diego County
            if p in out:
                if origin[p] == '619':
                    collisions[code] += 1       # the 619 prefix stays
                continue
            out[p] = community
            origin[p] = code
    for p, community in EXTRA_PREFIXES.items():
        if p not in out:
            out[p] = community
            origin[p] = '619'
    return out, origin, {c: centres[c][:2] for c in set(out.values())}, collisions


def county_pairs(num, gn, zips):
    """(area code, prefix) -> community of every prefix of San Diego County under each
    of its codes: a prefix that two codes share belongs to a town under each."""
    pairs = {}
    centres = {}
    for code in HOME_CODES:
        for p, community in sorted(prefixes_of(num, code).items()):
            if community not in centres:
                centres[community] = _place(gn, zips, community)
            if centres[community][2] == HOME_COUNTY:
                pairs[(code, p)] = community
    for p, community in EXTRA_PREFIXES.items():
        pairs.setdefault(('619', p), community)
    return pairs


def charge_for(miles):
    for bound, cents in ZONE_RULE:
        if bound is None or miles <= bound:
            return cents
    raise AssertionError


def build(num, gn, zips, log):
    prefixes, origin, centres, collisions = home_prefixes(num, gn, zips)
    communities = sorted(set(prefixes.values()))
    missing = [c for c in communities if c not in EXCHANGE_CODES]
    if missing:
        raise ValueError('no exchange code for %s' % missing)
    codes = sorted(EXCHANGE_CODES[c] for c in communities)
    community_of = {EXCHANGE_CODES[c]: c for c in communities}

    # 619's own prefixes first, then those that moved to 858 and 760
    order = sorted(prefixes, key=lambda p: (HOME_CODES.index(origin[p]), p))
    pfix = [','.join([number_text(p), EXCHANGE_CODES[prefixes[p]], quoted(prefixes[p])])
            for p in order]
    pfix.append(','.join([number_text(999), quoted(''), quoted('')]))

    matrix = [number_text(len(codes)), ','.join(codes)]
    charges = {}
    for j, code_j in enumerate(codes):
        row = [code_j]
        for code_i in codes[:j + 1]:
            miles = miles_between(*centres[community_of[code_i]], *centres[community_of[code_j]])
            cents = charge_for(miles)
            charges[(code_i, code_j)] = (cents, miles)
            row.append(number_text(cents))
        matrix.append(','.join(row))

    # the county's prefixes with their area code, for a number typed with its code
    pairs = county_pairs(num, gn, zips)
    pfix_area = [','.join([code, number_text(p).strip(), EXCHANGE_CODES[pairs[(code, p)]],
                           quoted(pairs[(code, p)])])
                 for code, p in sorted(pairs, key=lambda k: (HOME_CODES.index(k[0]), k[1]))]
    pfix_area.append(','.join(['999', '999', quoted(''), quoted('')]))
    shared = sum(1 for (code, p), town in pairs.items() if prefixes.get(p) != town)

    used = sorted({c for c, _ in charges.values()})
    rates = ['** ' + ','.join([LOCAL_COMPANY, quoted(LOCAL_DATE), LOCAL_PERIOD_KEY]),
             number_text(len(used))]
    rates += [number_text(c) + ',' + number_text(ADDITIONAL[c]) for c in used]
    rates.append('** END')
    log('local: %d prefixes (%s), %d exchanges, first-minute charges %s; prefixes that are '
        'also 619 prefixes (the 619 one kept): %s'
        % (len(prefixes), ', '.join('%s %d' % (c, sum(1 for p in origin if origin[p] == c))
                                    for c in HOME_CODES),
           len(codes), used, ', '.join('%s %d' % (c, n) for c, n in collisions.items() if c != '619')))
    log('local: PFIXAREA.DAT: %d prefixes of the county with their area code, %d of them of '
        'another town than the same bare prefix in PFIX619.DAT' % (len(pairs), shared))
    return {
        'PFIX619.DAT': text_file(pfix),
        'PFIXAREA.DAT': text_file(pfix_area),
        'MTRX619.DAT': text_file(matrix),
        'RATES619.DAT': text_file(rates),
    }, {'prefixes': prefixes, 'codes': codes, 'charges': charges, 'centres': centres,
        'origin': origin, 'collisions': collisions}
