"""The local exchange files of area 619: PFIX619.DAT, MTRX619.DAT and RATES619.DAT.

One exchange per community that the numbering data names; the first-minute charge of a
pair of exchanges follows from the distance between their centres on the measured-rate
zones (ZONE_RULE below)."""
from .fmt import number_text, plain_upper, quoted, text_file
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
}
# 555 is the prefix of fictional and directory numbers; the advertisers and examples use
# 555-01xx, so it is priced as a San Diego prefix.
EXTRA_PREFIXES = {555: 'SAN DIEGO'}


def prefixes_619(num):
    """prefix -> community, from the longest geocoding prefix that covers it."""
    out = {}
    entries = [(rest, text) for rest, text in num.entries('1') if rest.startswith('619')]
    for rest, text in sorted(entries, key=lambda e: len(e[0])):
        digits = rest[3:]
        if not digits or ',' not in text:
            continue
        community = plain_upper(text.split(',')[0])
        for p in range(200, 1000):
            if str(p).startswith(digits):
                out[p] = community
    for p, community in EXTRA_PREFIXES.items():
        out.setdefault(p, community)
    return out


def charge_for(miles):
    for bound, cents in ZONE_RULE:
        if bound is None or miles <= bound:
            return cents
    raise AssertionError


def build(num, gn, zips, log):
    prefixes = prefixes_619(num)
    communities = sorted(set(prefixes.values()))
    missing = [c for c in communities if c not in EXCHANGE_CODES]
    if missing:
        raise ValueError('no exchange code for %s' % missing)
    centres = {}
    for c in communities:
        place = gn.find('US', c, {'CA'})
        if place is not None:
            centres[c] = (place.lat, place.lng)
        else:
            # a community that the gazetteer does not list apart (San Ysidro, a part of
            # San Diego) is placed at the centre of its ZIP codes
            centres[c] = zips.find('CA', c)
            if centres[c] is None:
                raise ValueError('no position for exchange %s' % c)
    codes = sorted(EXCHANGE_CODES[c] for c in communities)
    community_of = {EXCHANGE_CODES[c]: c for c in communities}

    pfix = [','.join([number_text(p), EXCHANGE_CODES[prefixes[p]], quoted(prefixes[p])])
            for p in sorted(prefixes)]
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

    used = sorted({c for c, _ in charges.values()})
    rates = ['** ' + ','.join([LOCAL_COMPANY, quoted(LOCAL_DATE), LOCAL_PERIOD_KEY]),
             number_text(len(used))]
    rates += [number_text(c) + ',' + number_text(ADDITIONAL[c]) for c in used]
    rates.append('** END')
    log('local: %d prefixes, %d exchanges, first-minute charges %s'
        % (len(prefixes), len(codes), used))
    return {
        'PFIX619.DAT': text_file(pfix),
        'MTRX619.DAT': text_file(matrix),
        'RATES619.DAT': text_file(rates),
    }, {'prefixes': prefixes, 'codes': codes, 'charges': charges, 'centres': centres}
