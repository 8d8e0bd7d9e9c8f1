"""The checks of check_data.py that compare the delivered files with the outside sources
the generator read: the numbering metadata's geographic area codes and city codes, the
gazetteer's positions of same-named places, the time-zone map, and the largest cities.
Each prints its figure; each fault goes to check_formats.fault."""
import collections
import os
import re
import sys

from check_formats import fault, items, lines_of, numeric_value, records_of, split_fields

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from telodata import sources  # noqa: E402
from telodata.fmt import plain_upper  # noqa: E402
from telodata.intl import (WELL_KNOWN_CITY_CODES, AreaCodes, Regions, capitals_of,  # noqa: E402
                           TOWN_MILES, name_forms, names_region)
from telodata.overlays import OVERLAYS, PLACE_TEXTS  # noqa: E402
from telodata.places import name_variants, standard_offset, states_of_codes  # noqa: E402
from telodata.intl import country_offsets  # noqa: E402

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
    # the places of a code lie in the states its numbering texts name (not 201-631's one
    # stray NEW YORK, NY), and a member outside the US and Canada starts with its capital
    raw = collections.defaultdict(list)
    for rest, text in src.num.entries('1'):
        if len(rest) > 3:
            raw[rest[:3]].append(text)
    states = states_of_codes(raw)
    stray = 0
    for code, cs in sorted(nanp.items()):
        if code in OVERLAYS or not states.get(code):
            continue
        for c in cs:
            if c['country'] in ('US', 'CA') and c['state'] not in states[code]:
                stray += 1
                fault('AREACODE.BIN: %s %s, %s lies in a state its numbering texts do not name'
                      % (code, c['city'], c['state']))
    members = src.num.doc['nanpMembers']
    not_first = 0
    for region, codes in sorted(members.items()):
        capital = src.gn.capital.get(region)
        for code in codes:
            if capital is None or code not in nanp:
                continue
            if nanp[code][0]['city'] != plain_upper(capital.ascii)[:30].strip():
                not_first += 1
                fault('AREACODE.BIN: %s starts with %s, not its capital %s'
                      % (code, nanp[code][0]['city'], plain_upper(capital.ascii)))
    print('check_data: area codes: %d places in a state their code\'s texts do not name, %d '
          'codes of the other members that do not start with their capital' % (stray, not_first))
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
    # a city of INTLCODE.BIN keeps a clock of its own country (not Abkhazia's Moscow time
    # for Georgian numbers)
    foreign = 0
    for file, r, code, city, hours, _, _ in places:
        entry = intl.get(r) if file == 'INTLCODE.BIN' else None
        if entry is None:
            continue
        own = country_offsets([x for x in src.num.regions.get(int(code), []) if x != '001'])
        try:
            offset = standard_offset(entry[2])
        except Exception:
            continue
        if own and offset not in own:
            foreign += 1
            fault('ZONES.DAT: %s %s keeps %s (%g), a clock none of its country\'s zones has'
                  % (code, city, entry[2], offset))
    print('check_data: zones: %d international cities on the clock of another country' % foreign)
    # Newfoundland's half hour: stored as the whole hour -4, served by its zone's name
    newfoundland = [p for p in places if p[0] == 'AREACODE.BIN'
                    and area.get(p[1], (None, None, None))[2] == 'America/St_Johns']
    if any(p[4] != -4 for p in newfoundland):
        fault('AREACODE.BIN: a Newfoundland record does not store -4')
    print('check_data: zones: %d Newfoundland records store -4 and name America/St_Johns'
          % len(newfoundland))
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


def check_city_towns(src, d):
    """The geocoding text of each city code names that city, not another town: a text
    whose places all lie beyond TOWN_MILES of the city (Yalta under 629, whose text is
    Mariupol's; Mandal under 12744, Batsumber's) is another town's. A text that names a
    region alone (Sonora, Sao Paulo) says nothing of the town."""
    recs = records_of(os.path.join(d, 'INTLCODE.BIN'), 81)[1:]
    divisions = Regions(src.gn)
    checked = other = 0
    for rec in recs:
        m = re.fullmatch(r'(\d+) \((.*)\)', rec[25:55].strip(' '))
        if not m:
            continue
        cc, code, city = rec[0:4].strip(), m.group(1), m.group(2)
        regions = [r for r in src.num.regions.get(int(cc), []) if r != '001']
        text = src.num.text_for(cc, code)
        if not text or names_region(divisions, regions, text) or \
                code in WELL_KNOWN_CITY_CODES.get(cc, {}):
            continue        # a region's name, or a city code written down by hand

        def places(name, admin1=None):
            return [p for r in regions for index in (src.gn.by_name, src.gn.by_alt)
                    for p in index.get((r, name), ()) if admin1 is None or p.admin1 in admin1]

        def place(name):
            found = [src.gn.find(r, name) for r in regions]
            found = [p for p in found if p]
            return max(found, key=lambda p: (p.population, -p.gid)) if found else None
        own = place(city)
        if own is not None and own.population == 0 and len(places(city)) > 1:
            continue        # several villages of the name without figures: which is meant
        forms = [f for f, _ in name_forms(text)]
        named = [p for f in forms for p in places(f)]
        if own is None or not named:
            continue
        checked += 1
        near = [p for p in named
                if sources.miles_between(p.lat, p.lng, own.lat, own.lng) <= TOWN_MILES]
        if not near:
            other += 1
            fault('INTLCODE.BIN: %s %s (%s): the code\'s text %r names another town'
                  % (cc, code, city, text))
    print('check_data: international: %d city codes whose text names a town, %d of another town'
          % (checked, other))


def listed_cities(d):
    """{country code: the names of the cities INTLCODE.BIN lists, without their codes}."""
    listed = collections.defaultdict(set)
    for rec in records_of(os.path.join(d, 'INTLCODE.BIN'), 81)[1:]:
        text = rec[25:55].strip(' ')
        m = re.fullmatch(r'(\d+) \((.*)\)', text)
        listed[rec[0:4].strip()].add(m.group(2) if m else text)
    return listed


def check_capitals(src, d):
    """Every capital and seat of government of the gazetteer is listed under its code."""
    listed = listed_cities(d)
    want = missing = 0
    for cc in sorted(listed, key=int):
        regions = [r for r in src.num.regions.get(int(cc), []) if r != '001']
        for seat in capitals_of(src.gn, regions):
            want += 1
            name = plain_upper(seat.ascii)
            if not any(name[:len(n)] == n and len(n) >= min(len(name), 20) for n in listed[cc]):
                missing += 1
                fault('INTLCODE.BIN: %s: the capital %s is not listed' % (cc, seat.ascii))
    print('check_data: international: %d capitals and seats of government in the gazetteer, '
          '%d not listed' % (want, missing))


def check_largest_cities(src, d):
    """Every city of a million or more that the numbering texts of its country name as a
    city, with a city code the metadata dials, is listed."""
    listed = listed_cities(d)
    want = missing = large = shown = 0
    codes = AreaCodes(src.num)
    divisions = Regions(src.gn)
    anywhere = None
    for cc in sorted(listed, key=int):
        regions = [r for r in src.num.regions.get(int(cc), []) if r != '001']
        # name -> the divisions its texts place it in (anywhere: a text without a region
        # the gazetteer holds the place in)
        named = collections.defaultdict(set)
        for rest, text in src.num.entries(cc):
            if codes.code_of(cc, rest):
                name = plain_upper(text.split(',')[0])
                admin1 = divisions.of_text(regions, text)
                if admin1 and any(src.gn.find(r, name, admin1) for r in regions):
                    named[name] |= admin1
                else:
                    named[name].add(anywhere)
        # and the cities of the generator's table whose codes the metadata dials
        for code, names in WELL_KNOWN_CITY_CODES.get(cc, {}).items():
            for name in (names if isinstance(names, list) else [names]):
                name = name[0] if isinstance(name, tuple) else name
                if codes.dialled(cc, code):
                    named[plain_upper(name)].add(anywhere)
        have = {n[:26].strip() for n in listed[cc]}
        for r in regions:
            for p in src.gn.by_country.get(r, ()):
                if p.population < LARGE_CITY:
                    continue
                large += 1
                name = plain_upper(p.ascii)
                shown += name[:26].strip() in have
                where = named.get(name)
                if not where or (anywhere not in where and p.admin1 not in where):
                    continue
                want += 1
                if name[:26].strip() not in have:
                    missing += 1
                    fault('INTLCODE.BIN: %s %s (%d people) is not listed'
                          % (cc, p.ascii, p.population))
    print('check_data: international: %d places of a million or more in the gazetteer '
          'outside the North American plan, %d listed; %d of them named with a city code '
          'by the numbering data, %d missing' % (large, shown, want, missing))


# Whole numbers whose town the checker names itself: Dillingham is none of 907's first
# cities, and 435 is another town under each of the county's codes.
PREFIX_EXAMPLES = {('907', 842): 'DILLINGHAM', ('760', 436): 'ENCINITAS',
                   ('760', 435): 'OCEANSIDE', ('619', 435): 'CORONADO'}


def _text_town(text):
    """(town, state or None) that a prefix's geocoding text names: "Dillingham, AK"; a
    member outside the US and Canada writes the town alone ("Negril")."""
    if text in PLACE_TEXTS:
        return PLACE_TEXTS[text]
    parts = [p.strip() for p in text.split(',')]
    return (parts[-2], parts[-1]) if len(parts) >= 2 else (parts[0], None)


def check_prefix_towns(src, d, cities):
    """PFIXNANP.DAT gives a prefix the city record of AREACODE.BIN that its geocoding text
    names, for every prefix whose town is one of its code's cities, and no other."""
    path = os.path.join(d, 'PFIXNANP.DAT')
    texts = {rest: text for rest, text in src.num.geocode['1'] if len(rest) >= 4}
    by_code = collections.defaultdict(list)
    for c in cities:
        if c['country'] != 'MX':
            by_code[c['code'].strip()].append(c)

    def town_of(code, prefix):
        """The cities of the code that the prefix's text names."""
        digits = code + str(prefix)
        text = next((texts[digits[:n]] for n in (6, 5, 4) if digits[:n] in texts), None)
        if text is None:
            return []
        town, state = _text_town(text)
        names = {v[:30].strip() for v in name_variants(town)}
        return [c for c in by_code.get(code, []) if c['city'] in names
                and (state is None or c['state'] == state)]

    listed = {}
    last = None
    for n, line in enumerate(lines_of(path), start=1):
        rec = items(line)
        if len(rec) != 3 or not all(re.fullmatch(r'\d+', x) for x in rec):
            fault('PFIXNANP.DAT: line %d is not AREA,PREFIX,RECORD: %r' % (n, line))
            continue
        code, prefix, r = rec[0], int(rec[1]), int(rec[2])
        if not re.fullmatch(r'[2-9]\d\d', code) or not 200 <= prefix <= 999:
            fault('PFIXNANP.DAT: line %d: %s-%d is no NANP prefix' % (n, code, prefix))
            continue
        if last is not None and (int(code), prefix) <= last:
            fault('PFIXNANP.DAT: line %d: %s-%d is out of order' % (n, code, prefix))
        last = (int(code), prefix)
        if not 1 <= r <= len(cities) or cities[r - 1]['code'].strip() != code:
            fault('PFIXNANP.DAT: %s-%d names record %d, no city of its code' % (code, prefix, r))
            continue
        towns = town_of(code, prefix)
        if [c['rec'] for c in towns] != [r]:
            fault('PFIXNANP.DAT: %s-%d names %s, its geocoding text %s'
                  % (code, prefix, cities[r - 1]['city'],
                     ', '.join(c['city'] for c in towns) or 'no city of the code'))
        listed[(code, prefix)] = r
    absent = sorted((code, p) for code in by_code if re.fullmatch(r'[2-9]\d\d', code)
                    for p in range(200, 1000)
                    if (code, p) not in listed and len(town_of(code, p)) == 1)
    if absent:
        fault('PFIXNANP.DAT: prefixes whose town is a city of their code are missing: %s'
              % absent[:10])
    for (code, prefix), town in PREFIX_EXAMPLES.items():
        r = listed.get((code, prefix))
        if r is None or cities[r - 1]['city'] != town:
            fault('PFIXNANP.DAT: %s-%d is not %s' % (code, prefix, town))
    print('check_data: PFIXNANP.DAT: %d prefixes of %d area codes priced as their own town '
          '(%d of them not their code\'s first city), %d missing'
          % (len(listed), len({k[0] for k in listed}),
             sum(1 for r in listed.values() if r != by_code[cities[r - 1]['code'].strip()][0]['rec']),
             len(absent)))
