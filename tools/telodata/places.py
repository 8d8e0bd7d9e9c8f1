"""The places of AREACODE.BIN: every North American area code that the numbering data
names places for, the Caribbean codes with their capitals, and the Mexican city codes."""
import datetime
import re
import zoneinfo

from .fmt import plain_upper
from .overlays import OVERLAYS, PLACE_TEXTS
from .sources import miles_between

CARIBBEAN_STATE = {
    # a 2-letter state field for each NANP member outside the US and Canada; two ISO
    # codes would read as US states (KY Kentucky, MS Mississippi) and are replaced
    'KY': 'CI', 'MS': 'MR',
}
US_TERRITORIES = ('PR', 'VI', 'GU', 'MP', 'AS')

# Where the geocoding data names only the state for a Mexican city code, the city of the
# code is taken from this short list of well-known city codes.
MEXICO_CITY_CODES = {
    '664': ('Tijuana', 'BCN'), '686': ('Mexicali', 'BCN'), '646': ('Ensenada', 'BCN'),
    '662': ('Hermosillo', 'SON'), '614': ('Chihuahua', 'CHIH'),
    '656': ('Ciudad Juarez', 'CHIH'), '667': ('Culiacan', 'SIN'), '669': ('Mazatlan', 'SIN'),
    '624': ('Cabo San Lucas', 'BCS'), '998': ('Cancun', 'QROO'), '999': ('Merida', 'YUC'),
    '322': ('Puerto Vallarta', 'JAL'), '744': ('Acapulco', 'GRO'), '222': ('Puebla', 'PUE'),
    '442': ('Queretaro', 'QRO'), '477': ('Leon', 'GTO'), '449': ('Aguascalientes', 'AGS'),
    '444': ('San Luis Potosi', 'SLP'), '871': ('Torreon', 'COAH'),
    '844': ('Saltillo', 'COAH'), '833': ('Tampico', 'TAMPS'), '899': ('Reynosa', 'TAMPS'),
    '867': ('Nuevo Laredo', 'TAMPS'), '951': ('Oaxaca', 'OAX'),
    '961': ('Tuxtla Gutierrez', 'CHIS'), '993': ('Villahermosa', 'TAB'),
    '443': ('Morelia', 'MICH'), '311': ('Tepic', 'NAY'), '492': ('Zacatecas', 'ZAC'),
    '229': ('Veracruz', 'VER'), '228': ('Xalapa', 'VER'), '722': ('Toluca', 'MEX'),
    '777': ('Cuernavaca', 'MOR'), '981': ('Campeche', 'CAMP'), '983': ('Chetumal', 'QROO'),
    '312': ('Colima', 'COL'), '771': ('Pachuca', 'HGO'), '246': ('Tlaxcala', 'TLAX'),
}

WORD_FORMS = [
    (r'\bST\.? ', 'SAINT '), (r'\bSTE\.? ', 'SAINTE '), (r'\bST-', 'SAINT-'),
    (r'\bSTE-', 'SAINTE-'), (r'\bMT\.? ', 'MOUNT '),
    (r'\bFT\.? ', 'FORT '), (r'\bPT\.? ', 'POINT '), (r'\bSPGS\b', 'SPRINGS'),
    (r'\bBCH\b', 'BEACH'), (r'\bHTS\b', 'HEIGHTS'), (r'\bFLS\b', 'FALLS'),
    (r'\bVLY\b', 'VALLEY'), (r'\bJCT\b', 'JUNCTION'), (r'\bTWP\b', 'TOWNSHIP'),
    (r'\bMLS\b', 'MILLS'), (r'\bCT\b', 'COURT'), (r'\bN ', 'NORTH '), (r'\bS ', 'SOUTH '),
    (r'\bE ', 'EAST '), (r'\bW ', 'WEST '), (r'\bINTERNATL\b', 'INTERNATIONAL'),
    (r'\bHS\b', 'HOT SPRINGS'), (r'\bISLE\b', 'ISLAND'), (r'\bCTR\b', 'CENTER'),
    (r'\bCTY\b', 'CITY'), (r'\bLK\b', 'LAKE'), (r'\bPK\b', 'PARK'), (r'\bHBR\b', 'HARBOR'),
]


def standard_offset(tz_name):
    """Hours added to Greenwich time in winter time, the lesser of the clocks of January
    and July (daylight time is not modelled by the program). Not the zone's "standard"
    time of the tz database: Ireland's standard time is its summer time."""
    tz = zoneinfo.ZoneInfo(tz_name)
    offsets = [datetime.datetime(2026, m, 15, 12, tzinfo=tz).utcoffset() for m in (1, 7)]
    return min(offsets).total_seconds() / 3600.0


def name_variants(text):
    """The name as written, then with its abbreviated words spelled out."""
    base = plain_upper(text)
    out = [base]
    expanded = base + ' '
    for pattern, word in WORD_FORMS:
        expanded = re.sub(pattern, word + ('' if word.endswith(' ') else ''), expanded)
    expanded = ' '.join(expanded.split())
    if expanded not in out:
        out.append(expanded)
    for v in list(out):
        for alt in (v.replace('SAINT ', 'ST. '), v.replace('SAINT ', 'ST ')):
            if alt not in out:
                out.append(alt)
    return out


# Towns of San Diego County that the numbering texts name under no prefix of their own
# (their exchanges carry the name of a neighbour), listed under their area code.
COUNTY_PLACES = {'619': ['Imperial Beach', 'Lemon Grove', 'Spring Valley', 'Bonita'],
                 '858': ['Del Mar', 'Solana Beach']}

# A place farther than this from every other place of its area code is taken for a
# same-named place elsewhere.
HOMONYM_MILES = 150.0
# The sparse north, where towns lie that far apart: the rule is not applied there.
NORTH_LATITUDE = 50.0
NORTH_STATES = ('AK', 'YT', 'NT', 'NU')


class City:
    __slots__ = ('code', 'name', 'state', 'country', 'lat', 'lng', 'tz', 'population',
                 'gid', 'region', 'lata', 'keys', 'admin2', 'weight', 'lead', 'choices',
                 'zone')

    def __init__(self, code, name, state, country, lat, lng, zone, population, gid, region,
                 admin2=''):
        self.code = code
        self.name = name
        self.state = state
        self.country = country
        self.lat = lat
        self.lng = lng
        self.zone = zone          # IANA zone name (the gazetteer's, then the map's)
        self.tz = standard_offset(zone)
        self.population = population
        self.gid = gid
        self.region = region      # US, CA, a Caribbean or Pacific member, or MX
        self.admin2 = admin2      # GeoNames second-level division (county)
        self.lata = None
        self.keys = {}
        self.weight = 0           # prefixes of the code that the numbering data names it for
        self.lead = False         # the code's first city
        self.choices = []         # the other same-named places it could be

    def copy_for(self, code):
        c = City(code, self.name, self.state, self.country, self.lat, self.lng, self.zone,
                 self.population, self.gid, self.region, self.admin2)
        c.weight = self.weight
        return c

    def set_zone(self, zone):
        self.zone = zone
        self.tz = standard_offset(zone)

    def moved_to(self, other):
        """The same city name at another of its candidate positions."""
        self.lat, self.lng, self.tz, self.zone = other.lat, other.lng, other.tz, other.zone
        self.population, self.gid, self.admin2 = other.population, other.gid, other.admin2


def _city_from_place(code, name, state, country, place, region):
    return City(code, name[:30].strip(), state, country, place.lat, place.lng,
                place.tz, place.population, place.gid, region, place.admin2)


def in_the_north(city):
    return city.state in NORTH_STATES or city.lat >= NORTH_LATITUDE


def _miles(a, b):
    return miles_between(a.lat, a.lng, b.lat, b.lng)


def _median(values):
    v = sorted(values)
    return v[len(v) // 2]


def settle_homonyms(cities):
    """Moves a place that lies beyond HOMONYM_MILES of every other place of its code to
    the same-named candidate nearest the code's core, or leaves it out; returns the cities
    kept and the number moved and left out."""
    moved = dropped = 0
    if len(cities) < 2:
        return cities, moved, dropped
    weights = [max(1, c.weight) for c in cities]
    core_lat = _median([c.lat for c, w in zip(cities, weights) for _ in range(w)])
    core_lng = _median([c.lng for c, w in zip(cities, weights) for _ in range(w)])
    kept = list(cities)
    for city in sorted(cities, key=lambda c: -miles_between(c.lat, c.lng, core_lat, core_lng)):
        if in_the_north(city) or city.region not in ('US', 'CA'):
            continue
        others = [o for o in kept if o is not city]
        if not others or min(_miles(city, o) for o in others) <= HOMONYM_MILES:
            continue
        near = sorted(city.choices,
                      key=lambda c: miles_between(c.lat, c.lng, core_lat, core_lng))
        if near and min(_miles(near[0], o) for o in others) <= HOMONYM_MILES:
            city.moved_to(near[0])
            moved += 1
        else:
            kept.remove(city)
            dropped += 1
    return kept, moved, dropped


def code_core(cities):
    """The median latitude and longitude of a code's places."""
    return _median([c.lat for c in cities]), _median([c.lng for c in cities])


def nearest_of_names(cities):
    """A name of which a state has several places stands for the one nearest the code's
    core (Eden NY of 716 is the town near Buffalo, not the one by the Vermont border);
    returns how many changed place."""
    if len(cities) < 2:
        return 0
    core = code_core(cities)
    changed = 0
    for city in cities:
        if not city.choices:
            continue
        options = [city] + list(city.choices)
        best = min(options, key=lambda c: (miles_between(c.lat, c.lng, *core),
                                           c.gid is None, c.gid or 0))
        if best is not city and miles_between(best.lat, best.lng, city.lat, city.lng) > 25:
            rest = [city.copy_for(city.code) if o is city else o
                    for o in options if o is not best]
            city.moved_to(best)
            city.choices = rest
            changed += 1
    return changed


def _merge(found):
    """One city per place and name: the weights of texts naming the same place add up."""
    out = {}
    for c in found:
        key = c.gid if c.gid is not None else (c.name, round(c.lat, 2), round(c.lng, 2))
        named = next((x for x in out.values() if x.name == c.name), None)
        if key in out or named is not None:
            (out.get(key) or named).weight += c.weight
            continue
        out[key] = c
    return list(out.values())


def _cap(cities, limit, capital=None):
    """The code's own first city (the capital of a member outside the US and Canada,
    else the place the texts name most), then the largest places, at most limit in all."""
    if not cities:
        return cities
    lead = max(cities, key=lambda c: (capital is not None and c.gid == capital.gid, c.weight,
                                      c.population, -len(c.name), c.name))
    rest = sorted((c for c in cities if c is not lead), key=lambda c: (-c.population, c.name))
    for c in cities:
        c.lead = c is lead
    return [lead] + rest[:limit - 1]


class _Resolver:
    """Turns a (place name, state) of the numbering data into candidate cities."""

    def __init__(self, gn, zips):
        self.gn = gn
        self.zips = zips
        self.memo = {}

    def candidates(self, code, city, state, country, gcountry, admin1, region):
        key = (city, state, gcountry)
        if key not in self.memo:
            found = []
            for variant in name_variants(city):
                places = self.gn.candidates(gcountry, variant, admin1)
                if places:
                    found = [(variant, p) for p in places]
                    break
            zip_pos = None
            if country == 'US':
                for variant in name_variants(city):
                    pos = self.zips.find(state, variant)
                    if pos:
                        zip_pos = (variant, pos)
                        break
            self.memo[key] = (found, zip_pos)
        found, zip_pos = self.memo[key]
        out = [_city_from_place(code, v, state, country, p, region) for v, p in found]
        if zip_pos:
            variant, pos = zip_pos
            near = self.gn.nearest('US', pos[0], pos[1])
            out.append(City(code, variant[:30].strip(), state, 'US', pos[0], pos[1],
                            near.tz, 0, None, 'US', near.admin2))
        return out


# A state that the numbering texts of a code name for fewer than this share of its
# prefixes is a stray prefix (one of 201's 99 texts names New York); 902's Prince Edward
# Island and 867's three territories are far above it.
STATE_SHARE = 0.1


def states_of_codes(raw):
    """{area code: the states its geocoding texts name for at least STATE_SHARE of the
    texts that name a state}."""
    out = {}
    for code, texts in raw.items():
        counts = {}
        for text in texts:
            parts = list(PLACE_TEXTS.get(text, [p.strip() for p in text.split(',')]))
            if len(parts) >= 2:
                counts[parts[-1]] = counts.get(parts[-1], 0) + 1
        total = sum(counts.values())
        out[code] = {s for s, n in counts.items() if n >= STATE_SHARE * total}
    return out


class PlaceTexts:
    """Reads the geocoding text of a North American prefix as the place it names."""

    def __init__(self, num, gn, subdivisions):
        self.us_states = {s[3:] for s in subdivisions if s.startswith('US-')}
        self.provinces = {s[3:]: plain_upper(subdivisions[s]['name']) for s in subdivisions
                          if s.startswith('CA-')}
        self.admin1_of_province = {}
        for code, name in gn.admin1_names.items():
            if code.startswith('CA.'):
                for abbr, pname in self.provinces.items():
                    if plain_upper(name) == pname:
                        self.admin1_of_province[abbr] = {code[3:]}
        members = num.nanp_region_codes()
        self.region_of_code = {code: region for region, codes in members.items()
                               for code in codes}
        self.raw = {}
        for rest, text in num.entries('1'):
            if len(rest) < 3:
                continue
            self.raw.setdefault(rest[:3], []).append(text)
        self.code_states = states_of_codes(self.raw)

    def place(self, code, text):
        """(city, state, country, gazetteer country, first-level divisions) of the text of
        a prefix of the code, or None where it names no town of the code (only a state, a
        stray prefix of another state)."""
        region = self.region_of_code.get(code)
        parts = [p.strip() for p in text.split(',')]
        if text in PLACE_TEXTS:
            parts = list(PLACE_TEXTS[text])
        if region is not None:
            if len(parts) >= 2 and parts[-1] == region:
                parts = parts[:-1]
            return (parts[-1], CARIBBEAN_STATE.get(region, region),
                    'US' if region in US_TERRITORIES else region, region, None)
        if len(parts) < 2:
            return None         # names only the state
        state = parts[-1]
        city = parts[-2]
        if state not in self.code_states.get(code, ()):
            return None         # a stray prefix of another state (201-631 NEW YORK)
        if state in self.provinces:
            return city, state, 'CA', 'CA', self.admin1_of_province[state]
        if state in self.us_states and state not in US_TERRITORIES and state != 'UM':
            return city, state, 'US', 'US', {state}
        return None


def nanp_places(num, gn, zips, subdivisions, log):
    """{area code: [City]} for every geographic North American area code; returns also
    the overlay codes that took their places from the codes they overlay."""
    texts = PlaceTexts(num, gn, subdivisions)
    region_of_code = texts.region_of_code
    geographic = num.nanp_geographic_codes()
    raw = texts.raw

    resolver = _Resolver(gn, zips)
    by_code = {}
    unmatched = moved = dropped = 0
    for code in sorted(set(raw) | set(region_of_code)):
        if code in OVERLAYS:
            continue
        region = region_of_code.get(code)
        found = []
        for text in raw.get(code, []):
            named = texts.place(code, text)
            if named is None:
                continue
            city, state, country, gcountry, admin1 = named
            choices = resolver.candidates(code, city, state, country, gcountry, admin1,
                                          region or country)
            if not choices:
                unmatched += 1
                continue
            best = choices[0]
            best.choices = choices[1:]
            best.weight = 1
            found.append(best)
        if region is not None and region in gn.capital:
            # every code of a member outside the US and Canada reaches its capital
            capital = gn.capital[region]
            state = CARIBBEAN_STATE.get(region, region)
            country = 'US' if region in US_TERRITORIES else region
            found.append(_city_from_place(code, plain_upper(capital.ascii), state,
                                          country, capital, region))
        found = _merge(found)
        moved += nearest_of_names(found)
        found, m, d = settle_homonyms(_merge(found))
        moved += m
        dropped += d
        if found:
            by_code[code] = _cap(found, 100, gn.capital.get(region) if region else None)
            # the core of the places kept decides once more
            moved += nearest_of_names(by_code[code])
    for code, names in sorted(COUNTY_PLACES.items()):
        have = {c.name for c in by_code[code]}
        for name in names:
            choices = resolver.candidates(code, name, 'CA', 'US', 'US', {'CA'}, 'US')
            county = [c for c in choices if c.admin2 == '073']
            if not county:
                raise ValueError('no San Diego County place %s' % name)
            if county[0].name not in have:
                by_code[code].append(county[0])
    overlaid = {}
    for code in sorted(OVERLAYS):
        cities = []
        for parent in OVERLAYS[code]:
            for c in by_code.get(parent, []):
                if all(c.name != x.name or c.state != x.state for x in cities):
                    cities.append(c)
        if not cities:
            raise ValueError('overlay %s: no places in %s' % (code, OVERLAYS[code]))
        first = cities[0]
        kept = [first] + sorted(cities[1:], key=lambda c: (-c.population, c.name))[:99]
        by_code[code] = [c.copy_for(code) for c in kept]
        by_code[code][0].lead = True
        overlaid[code] = kept
    missing = sorted(c for c in geographic if c not in by_code)
    log('NANP: %d area codes (%d overlays), %d places; %d same-named places moved, %d left '
        'out; %d geocoding names without a position; geographic codes without places: %s'
        % (len(by_code), len(overlaid), sum(len(v) for v in by_code.values()), moved,
           dropped, unmatched, ' '.join(missing) or 'none'))
    return by_code, overlaid


MEXICO_STATES = {
    'AGS': 'AGUASCALIENTES', 'BCN': 'BAJA CALIFORNIA', 'BCS': 'BAJA CALIFORNIA SUR',
    'CAMP': 'CAMPECHE', 'CHIH': 'CHIHUAHUA', 'CHIS': 'CHIAPAS', 'COAH': 'COAHUILA',
    'COL': 'COLIMA', 'DGO': 'DURANGO', 'FD': 'MEXICO CITY', 'GRO': 'GUERRERO',
    'GTO': 'GUANAJUATO', 'HGO': 'HIDALGO', 'JAL': 'JALISCO', 'MEX': 'MEXICO',
    'MICH': 'MICHOACAN', 'MOR': 'MORELOS', 'NAY': 'NAYARIT', 'NL': 'NUEVO LEON',
    'OAX': 'OAXACA', 'PUE': 'PUEBLA', 'QRO': 'QUERETARO', 'QROO': 'QUINTANA ROO',
    'SIN': 'SINALOA', 'SLP': 'SAN LUIS POTOSI', 'SON': 'SONORA', 'TAB': 'TABASCO',
    'TAMPS': 'TAMAULIPAS', 'TLAX': 'TLAXCALA', 'VER': 'VERACRUZ', 'YUC': 'YUCATAN',
    'ZAC': 'ZACATECAS',
}


def mexico_admin1(gn):
    """GeoNames first-level division code of each Mexican state abbreviation."""
    of_name = {plain_upper(name): code[3:] for code, name in gn.admin1_names.items()
               if code.startswith('MX.')}
    return {abbr: of_name[name] for abbr, name in MEXICO_STATES.items() if name in of_name}


# Mexico's key in AREACODE.BIN: its country code, in the 3-character area code field.
MEXICO_KEY = ' 52'


def mexican_city_text(city_code, name):
    """A Mexican city under the country's key: its city code, then its name, as
    INTLCODE.BIN writes a city ("844 (SALTILLO)"), within the 30-character field."""
    code = city_code.strip()
    return '%s (%s)' % (code, name[:30 - len(code) - 3].strip())


def mexico_places(num, gn, log):
    """Mexican city codes of up to three digits with the place each names."""
    admin1_of = {}
    for code, name in gn.admin1_names.items():
        if code.startswith('MX.'):
            admin1_of[plain_upper(name)] = code[3:]
    candidates = {}      # city code -> [(name, admin1 set or None)], best first
    for rest, (name, state) in MEXICO_CITY_CODES.items():
        a1 = admin1_of.get(MEXICO_STATES[state])
        candidates[rest] = [(name, {a1} if a1 else None)]
    for rest, text in num.entries('52'):
        parts = [p.strip() for p in text.split(',')]
        if len(rest) > 3 or len(parts) < 2:
            continue        # a number block or a text that names only the state
        state = admin1_of.get(MEXICO_STATES.get(parts[-1], ''))
        for name in parts[0].split('/'):
            candidates.setdefault(rest, []).append((name, {state} if state else None))
    owner = {}
    taken = set()
    for code in sorted(candidates, key=lambda c: (c not in MEXICO_CITY_CODES, len(c), c)):
        best = None
        for name, admin1 in candidates[code]:
            place = gn.find('MX', plain_upper(name), admin1)
            if place and place.gid not in taken and (best is None or place.population > best[1].population):
                best = (plain_upper(name), place)
        if best is not None:
            owner[code] = best
            taken.add(best[1].gid)
    out = {}
    for code, (name, place) in sorted(owner.items()):
        out[code.rjust(3)] = [_city_from_place(code.rjust(3), name, 'MX', 'MX', place, 'MX')]
    log('Mexico: %d city codes' % len(out))
    return out
