"""The checks of check_data.py that compare the delivered files with the outside sources
the generator read: the numbering metadata's geographic area codes and city codes, the
gazetteer's positions of same-named places, the time-zone map, and the largest cities.
Each prints its figure; each fault goes to check_formats.fault."""
import collections
import os
import re
import sys

from check_formats import fault, lines_of, numeric_value, records_of, split_fields

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from telodata import sources  # noqa: E402
from telodata.fmt import plain_upper  # noqa: E402
from telodata.intl import WELL_KNOWN_CITY_CODES, AreaCodes  # noqa: E402
from telodata.overlays import OVERLAYS  # noqa: E402
from telodata.places import name_variants, standard_offset  # noqa: E402

# A place farther than this from the gazetteer's place of its name nearest its code's
# core is taken for a same-named place elsewhere.
PLACE_MILES = 25.0
LARGE_CITY = 1000000
# Newfoundland's -3.5 does not fit AREACODE.BIN's 3-character zone field.
STORED_ZONE = {-3.5: -4.0}


class Sources:
    def __init__(self, npm_dir):
        self.npm_dir = npm_dir
        self.num = sources.Numbering(npm_dir)
        self._gn = self._zips = None

    @property
    def gn(self):
        if self._gn is None:
            self._gn = sources.GeoNames(self.npm_dir)
        return self._gn

    @property
    def zips(self):
        if self._zips is None:
            self._zips = sources.ZipPositions(self.npm_dir)
        return self._zips


def check_area_codes(src, cities):
    """Every geographic code of the metadata has places; an overlay carries the places of
    the code it overlays; no code holds both NANP places and Mexican cities, and Mexico's
    city codes are dialled by the numbering plan."""
    nanp = collections.defaultdict(list)
    mexico = collections.defaultdict(list)
    for c in cities:
        (mexico if c['country'] == 'MX' else nanp)[c['code'].strip()].append(c)
    geographic = src.num.nanp_geographic_codes()
    missing = sorted(c for c in geographic if c not in nanp)
    print('check_data: area codes: %d of the %d geographic codes of the numbering metadata '
          '(google-libphonenumber %s) have places, %d missing'
          % (len(geographic) - len(missing), len(geographic),
             src.num.versions['google-libphonenumber'], len(missing)))
    if missing:
        fault('AREACODE.BIN: geographic area codes without places: %s' % ' '.join(missing))
    short = []
    for overlay, parents in sorted(OVERLAYS.items()):
        mine = {(c['city'], c['state']) for c in nanp.get(overlay, [])}
        theirs = {(c['city'], c['state']) for c in nanp.get(parents[0], [])}
        if not theirs or not theirs <= mine:
            short.append(overlay)
            fault('AREACODE.BIN: overlay %s lacks places of %s' % (overlay, parents[0]))
    print('check_data: area codes: %d overlays, %d without all the places of the code they '
          'overlay' % (len(OVERLAYS), len(short)))
    both = sorted(code for code in mexico if code in nanp)
    if both:
        fault('AREACODE.BIN: codes that hold NANP places and Mexican cities: %s' % ' '.join(both))
    print('check_data: area codes: %d codes hold NANP places and Mexican cities' % len(both))
    # Mexico's city codes are those the numbering plan dials
    pairs = sorted({('52', m.group(1)) for c in mexico.get('52', [])
                    for m in [re.fullmatch(r'(\d+) \((.*)\)', c['city'])] if m})
    dialled = sources.run_numbering(src.npm_dir, 'prefixes', [list(p) for p in pairs])
    wrong = [code for (_, code), ok in zip(pairs, dialled) if not ok]
    for code in wrong:
        fault('AREACODE.BIN: Mexican city code %s is not one the numbering plan dials' % code)
    print('check_data: area codes: %d Mexican city codes, %d not dialled by the numbering plan'
          % (len(pairs), len(wrong)))
    # the places that the numbering data names for a Canadian code
    named = collections.defaultdict(set)
    for rest, text in src.num.entries('1'):
        parts = [p.strip() for p in text.split(',')]
        if len(parts) == 2 and len(rest) > 3 and rest[:3] in nanp and \
                nanp[rest[:3]][0]['country'] == 'CA':
            named[rest[:3]].add(plain_upper(parts[0]))
    total = listed = 0
    for code, names in sorted(named.items()):
        have = {c['city'] for c in nanp[code]}
        total += len(names)
        listed += sum(1 for n in names if any(v in have for v in name_variants(n)))
    print('check_data: area codes: Canadian codes list %d of the %d places their numbering '
          'texts name' % (listed, total))


def _candidates(src, name, state, country):
    """Gazetteer positions of a place name in a state or province."""
    out = []
    if country == 'US':
        admin1 = {state}
    else:
        admin1 = {k[3:] for k, v in src.gn.admin1_names.items() if k.startswith('CA.')
                  and plain_upper(v) == plain_upper(src.province_names.get(state, ''))}
    for variant in name_variants(name):
        out += [(p.lat, p.lng) for p in src.gn.candidates(country, variant, admin1)]
        if country == 'US':
            pos = src.zips.find(state, variant)
            if pos:
                out.append(pos)
        if out:
            break
    return out


def check_places(src, cities, provinces):
    """Each US and Canadian place lies within PLACE_MILES of the gazetteer's place of its
    name nearest its code's core."""
    src.province_names = provinces
    by_code = collections.defaultdict(list)
    for c in cities:
        # an overlay's places are copies of those of the code it overlays, checked there
        if c['country'] in ('US', 'CA') and c['code'] not in OVERLAYS:
            by_code[c['code']].append(c)
    flagged = checked = 0
    memo = {}
    for code, cs in sorted(by_code.items()):
        lat = sorted(c['latd'] for c in cs)[len(cs) // 2]
        lng = -sorted(c['lond'] for c in cs)[len(cs) // 2]
        for c in cs:
            key = (c['city'], c['state'], c['country'])
            if key not in memo:
                memo[key] = _candidates(src, *key)
            if not memo[key]:
                continue
            checked += 1
            near = min(memo[key], key=lambda p: sources.miles_between(lat, lng, p[0], p[1]))
            off = sources.miles_between(c['latd'], -c['lond'], near[0], near[1])
            # the gazetteer's and the ZIP codes' positions of one town may differ: a place
            # at another position of that same town is at the right town
            same_town = [p for p in memo[key]
                         if sources.miles_between(p[0], p[1], near[0], near[1]) <= PLACE_MILES]
            if off > PLACE_MILES and min(sources.miles_between(c['latd'], -c['lond'], *p)
                                         for p in same_town) > 1:
                flagged += 1
                fault('AREACODE.BIN: %s %s, %s lies %d miles from the %s nearest its code'
                      % (code, c['city'], c['state'], off, c['city']))
    print('check_data: places: %d US and Canadian places found in the gazetteer (overlays '
          'apart), %d more than %d miles from the place of their name nearest their code'
          % (checked, flagged, PLACE_MILES))


def _zone_sections(d):
    out = {}
    section = None
    for line in lines_of(os.path.join(d, 'ZONES.DAT')):
        if line == '** END':
            break
        if line.startswith('** '):
            section = split_fields(line)[0]
            out[section] = {}
            continue
        f = split_fields(line)
        if section is None or len(f) != 4:
            fault('ZONES.DAT: line %r' % line)
            continue
        out[section][int(numeric_value(f[0]))] = (f[1], f[2], f[3])
    else:
        fault('ZONES.DAT: no "** END" line')
    return out


def check_zones(src, d, cities):
    """ZONES.DAT names a zone for every city record; it is the zone of the time-zone map
    at the stored position, and the record's hours are that zone's winter offset."""
    sections = _zone_sections(d)
    area = sections.get('AREACODE.BIN', {})
    intl = sections.get('INTLCODE.BIN', {})
    recs = records_of(os.path.join(d, 'INTLCODE.BIN'), 81)[1:]
    places = []     # (file, record, code, city, stored hours, lat, lng)
    for c in cities:
        places.append(('AREACODE.BIN', c['rec'], c['code'].strip(), c['city'], c['zone'],
                       c['latd'], -c['lond']))
    positions = {}
    for r, rec in enumerate(recs, start=2):
        places.append(('INTLCODE.BIN', r, rec[0:4].strip(), rec[25:55].strip(' '),
                       numeric_value(rec[55:60]) - 5, None, None))
    unnamed = wrong_offset = 0
    for file, r, code, city, hours, _, _ in places:
        entry = (area if file == 'AREACODE.BIN' else intl).get(r)
        if entry is None or entry[:2] != (code, city):
            unnamed += 1
            fault('ZONES.DAT: no zone for %s record %d (%s %s)' % (file, r, code, city))
            continue
        try:
            offset = standard_offset(entry[2])
        except Exception:
            fault('ZONES.DAT: %s record %d names no zone of the tz database: %r'
                  % (file, r, entry[2]))
            continue
        if STORED_ZONE.get(offset, offset) != hours:
            wrong_offset += 1
            fault('%s: record %d (%s %s) holds %g hours, its zone %s %g'
                  % (file, r, code, city, hours, entry[2], offset))
    extra = sum(len(s) for s in sections.values()) - len(places)
    if extra > 0:
        fault('ZONES.DAT: %d lines for records that do not exist' % extra)
    # the map at the stored positions of AREACODE.BIN, or within their rounding to
    # hundredths of a degree (a border town's rounded position may lie across the border)
    located = [p for p in places if p[5] is not None]
    box = [(0, 0), (-0.005, -0.005), (-0.005, 0.005), (0.005, -0.005), (0.005, 0.005)]
    mapped = sources.zones_at(src.npm_dir, [(p[5] + a, p[6] + b) for p in located for a, b in box])
    disagree = 0
    for k, p in enumerate(located):
        zones = [z for z in mapped[k * len(box):(k + 1) * len(box)]
                 if z and not z.startswith('Etc/')]
        named = area.get(p[1], (None, None, None))[2]
        if zones and named and \
                all(standard_offset(z) != standard_offset(named) for z in zones):
            zone = zones[0]
            disagree += 1
            fault('ZONES.DAT: %s %s is in %s by the map, %s by the file'
                  % (p[2], p[3], zone, named))
    print('check_data: zones: %d city records, %d without a zone name, %d whose hours are not '
          'their zone\'s, %d whose zone disagrees with the time-zone map'
          % (len(places), unnamed, wrong_offset, disagree))


def check_city_codes(src, d):
    """Every city code of INTLCODE.BIN is a geographic prefix of its country: a fixed-line
    number that starts with it has an area code of exactly its digits."""
    recs = records_of(os.path.join(d, 'INTLCODE.BIN'), 81)[1:]
    pairs = []
    for rec in recs:
        m = re.fullmatch(r'(\d+) \((.*)\)', rec[25:55].strip(' '))
        if m:
            pairs.append((rec[0:4].strip(), m.group(1), m.group(2)))
    query = sorted({(cc, code) for cc, code, _ in pairs})
    dialled = dict(zip(query, sources.run_numbering(src.npm_dir, 'prefixes',
                                                    [list(q) for q in query])))
    wrong = 0
    for cc, code, city in pairs:
        if not dialled[(cc, code)]:
            wrong += 1
            fault('INTLCODE.BIN: %s %s: %s is not a city code the numbering plan dials'
                  % (cc, city, code))
    print('check_data: international: %d city codes, %d not a geographic prefix of their '
          'country' % (len(pairs), wrong))
    return pairs


def check_largest_cities(src, d):
    """Every city of a million or more that the numbering texts of its country name as a
    city, with a city code the metadata dials, is listed."""
    recs = records_of(os.path.join(d, 'INTLCODE.BIN'), 81)[1:]
    listed = collections.defaultdict(set)
    for rec in recs:
        text = rec[25:55].strip(' ')
        m = re.fullmatch(r'(\d+) \((.*)\)', text)
        listed[rec[0:4].strip()].add(m.group(2) if m else text)
    want = missing = 0
    codes = AreaCodes(src.num)
    for cc in sorted(listed, key=int):
        regions = [r for r in src.num.regions.get(int(cc), []) if r != '001']
        named = set()
        for rest, text in src.num.entries(cc):
            if codes.code_of(cc, rest):
                named.add(plain_upper(text.split(',')[0]))
        # and the cities of the generator's table whose codes the metadata dials
        for code, names in WELL_KNOWN_CITY_CODES.get(cc, {}).items():
            for name in (names if isinstance(names, list) else [names]):
                name = name[0] if isinstance(name, tuple) else name
                if codes.length(cc, code) == len(code):
                    named.add(plain_upper(name))
        for r in regions:
            for p in src.gn.by_country.get(r, ()):
                if p.population < LARGE_CITY or plain_upper(p.ascii) not in named:
                    continue
                want += 1
                if plain_upper(p.ascii)[:26].strip() not in {n[:26].strip() for n in listed[cc]}:
                    missing += 1
                    fault('INTLCODE.BIN: %s %s (%d people) is not listed'
                          % (cc, p.ascii, p.population))
    print('check_data: international: %d cities of a million or more named with a city '
          'code by the numbering data, %d missing' % (want, missing))
