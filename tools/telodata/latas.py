"""LATA letters. No public table of LATAs is at hand, so each state's area codes are
grouped by geography: an overlay (a code whose places are mostly those of another code)
joins the code it overlays, and the resulting areas are clustered so that no two areas of
one LATA have centres more than LATA_SPAN miles apart (complete linkage)."""
import collections
import string

from .sources import miles_between

LATA_SPAN = 80.0
HOME_LETTER = 'H'       # the LATA of the 619 exchanges; no other California LATA has it
# San Diego County (GeoNames second-level code of California) is one LATA whatever code
# its places have now: 858 and the county's part of 760 were split off 619.
HOME_COUNTY = '073'


def _find(parent, x):
    while parent[x] != x:
        parent[x] = parent[parent[x]]
        x = parent[x]
    return x


def _areas(state_codes):
    """Unions the codes of one state whose place lists overlap by half or more."""
    codes = sorted(state_codes)
    parent = {c: c for c in codes}
    names = {c: {city.name for city in state_codes[c]} for c in codes}
    for i, a in enumerate(codes):
        for b in codes[i + 1:]:
            common = len(names[a] & names[b])
            if common * 2 >= min(len(names[a]), len(names[b])):
                ra, rb = _find(parent, a), _find(parent, b)
                if ra != rb:
                    parent[max(ra, rb)] = min(ra, rb)
    areas = collections.defaultdict(list)
    for c in codes:
        areas[_find(parent, c)].append(c)
    return [sorted(v) for _, v in sorted(areas.items())]


def _centre(cities):
    return (sum(c.lat for c in cities) / len(cities), sum(c.lng for c in cities) / len(cities))


def _cluster(areas, centres, limit):
    clusters = [[i] for i in range(len(areas))]

    def span(a, b):
        return max(miles_between(*centres[i], *centres[j]) for i in a for j in b)

    while len(clusters) > 1:
        best = None
        for x in range(len(clusters)):
            for y in range(x + 1, len(clusters)):
                d = span(clusters[x], clusters[y])
                if d <= limit and (best is None or d < best[0]):
                    best = (d, x, y)
        if best is None:
            break
        _, x, y = best
        clusters[x] = sorted(clusters[x] + clusters[y])
        del clusters[y]
    return clusters


def assign_latas(cities, home_code='619', home_state='CA'):
    """Sets city.lata for every city; returns {state: [[codes of one LATA], ...]}."""
    by_state = collections.defaultdict(lambda: collections.defaultdict(list))
    for c in cities:
        by_state[c.state][c.code].append(c)
    result = {}
    for state in sorted(by_state):
        state_codes = by_state[state]
        areas = _areas(state_codes)
        centres = [_centre([city for code in area for city in state_codes[code]])
                   for area in areas]
        letters = [ch for ch in string.ascii_uppercase + string.digits
                   if not (state == home_state and ch == HOME_LETTER)]
        limit = LATA_SPAN
        while True:
            # a country of many scattered codes (Mexico) gets wider LATAs until one
            # character names each
            groups = [sorted(code for i in cl for code in areas[i])
                      for cl in _cluster(areas, centres, limit)]
            if len(groups) <= len(letters):
                break
            limit *= 1.25
        groups.sort(key=lambda g: g[0])
        given = {}
        spare = iter(letters)
        for g in groups:
            if state == home_state and home_code in g:
                given[tuple(g)] = HOME_LETTER
            else:
                given[tuple(g)] = next(spare)
        for g in groups:
            for code in g:
                for city in state_codes[code]:
                    city.lata = given[tuple(g)]
        if state == home_state:
            for code in state_codes:
                for city in state_codes[code]:
                    if city.admin2 == HOME_COUNTY and city.region == 'US':
                        city.lata = HOME_LETTER
        result[state] = [(given[tuple(g)], g) for g in groups]
    return result
