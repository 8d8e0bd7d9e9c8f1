"""INTLCODE.BIN and INTLRTS.BIN: every geographic country calling code outside the North
American plan, its largest cities with their city codes, and the international services."""
import re

from .fmt import field, fit_number, plain_upper, record_file
from .places import MEXICO_CITY_CODES, mexico_admin1, standard_offset
from .sources import miles_between
from .tariffs import SAN_DIEGO

MAX_CITIES = 40
# Cities of this population or more are all listed, beyond MAX_CITIES if need be.
LARGE_CITY = 1000000

SHORT_NAMES = {
    '7': 'RUSSIA/KAZAKHSTAN', '90': 'TURKEY', '236': 'CENTRAL AFRICAN REP.',
    '239': 'SAO TOME & PRINCIPE', '242': 'CONGO (BRAZZAVILLE)', '243': 'CONGO (KINSHASA)',
    '246': 'DIEGO GARCIA', '247': 'ASCENSION ISLAND', '290': 'SAINT HELENA',
    '383': 'KOSOVO', '387': 'BOSNIA-HERZEGOVINA', '500': 'FALKLAND ISLANDS',
    '508': 'ST PIERRE & MIQUELON', '673': 'BRUNEI', '691': 'MICRONESIA',
    '970': 'PALESTINE', '82': 'SOUTH KOREA', '850': 'NORTH KOREA',
}

# Rate groups by distance from San Diego to the country's largest listed city.
DISTANCE_GROUPS = [(1500, 'A'), (3000, 'B'), (5000, 'C'), (6500, 'D'), (8000, 'E'),
                   (10000, 'F'), (None, 'G')]
# A few destinations that San Diego callers dial most get the preferred rate.
PREFERRED = {'52', '63', '84', '86', '91', '82', '81', '44', '49', '33', '39', '972', '98'}


# Zones of the tz database whose countries take the period descriptions of Europe,
# Africa and the Middle East although the database files them under Asia or the Indian
# Ocean; the rest of Asia, the Indian Ocean's Asian islands and the Pacific are Asia and
# the Pacific.
MIDDLE_EAST_ZONES = {
    'Asia/Tehran', 'Asia/Baghdad', 'Asia/Riyadh', 'Asia/Kuwait', 'Asia/Qatar',
    'Asia/Bahrain', 'Asia/Dubai', 'Asia/Muscat', 'Asia/Aden', 'Asia/Amman', 'Asia/Beirut',
    'Asia/Damascus', 'Asia/Jerusalem', 'Asia/Gaza', 'Asia/Hebron', 'Asia/Nicosia',
    'Asia/Famagusta', 'Asia/Tbilisi', 'Asia/Yerevan', 'Asia/Baku',
}
AFRICAN_ISLAND_ZONES = {'Indian/Mauritius', 'Indian/Reunion', 'Indian/Mahe', 'Indian/Comoro',
                        'Indian/Mayotte', 'Indian/Antananarivo', 'Indian/Kerguelen'}
SOUTH_ATLANTIC_AMERICAN = {'Atlantic/Stanley', 'Atlantic/South_Georgia'}


def world_region(zone):
    """Period schedule of a country by the continent of its main city's time zone: 1 the
    Americas, 2 Europe, Africa and the Middle East, 3 Asia and the Pacific."""
    area = zone.split('/')[0]
    if area == 'America' or zone in SOUTH_ATLANTIC_AMERICAN:
        return '1'
    if area in ('Europe', 'Africa', 'Atlantic') or zone in MIDDLE_EAST_ZONES \
            or zone in AFRICAN_ISLAND_ZONES:
        return '2'
    return '3'


def distance_group(miles):
    for bound, key in DISTANCE_GROUPS:
        if bound is None or miles <= bound:
            return key
    raise AssertionError


def country_name(code, region, countries):
    if code in SHORT_NAMES:
        return SHORT_NAMES[code]
    c = countries[region]
    name = plain_upper(c.get('common_name', c['name']))
    if len(name) > 20:
        raise ValueError('no short form for %s (%s)' % (name, code))
    return name


# Places that neither the gazetteer nor the zone table lists on their own.
ZONE_FALLBACK = {'AC': 'Atlantic/St_Helena'}


def _zone_tab():
    out = {}
    with open('/usr/share/zoneinfo/zone.tab') as fh:
        for line in fh:
            if line.startswith('#'):
                continue
            cols = line.split('\t')
            out.setdefault(cols[0], cols[2].strip())
    for region, zone in ZONE_FALLBACK.items():
        out.setdefault(region, zone)
    return out


class Country:
    def __init__(self, code, name):
        self.code = code
        self.name = name
        self.cities = []        # [city text, hours from Greenwich, place or None, zone]
        self.keys = ''
        self.period_key = None


# Cities that the geocoding data does not name, with the city code the numbering plan
# dials for them (Manila's texts name only the provinces around it).
WELL_KNOWN_CITY_CODES = {
    # no geocoding texts for France in the numbering data
    '33': {'1': 'Paris', '4': ['Marseille', 'Lyon', 'Nice'], '5': ['Toulouse', 'Bordeaux'],
           '3': ['Lille', 'Strasbourg'], '2': ['Nantes', 'Rennes']},
    '63': {'2': 'Manila'}, '964': {'1': 'Baghdad', '40': 'Basra', '60': 'Mosul', '66': 'Erbil'},
    '998': {'71': 'Tashkent', '66': 'Samarkand', '69': 'Namangan', '74': 'Andijan'},
    '977': {'1': 'Kathmandu', '61': 'Pokhara', '21': 'Biratnagar'},
    '593': {'2': 'Quito', '4': 'Guayaquil'},
    '855': {'23': 'Phnom Penh'},
    '27': {'12': 'Pretoria'}, '382': {'20': 'Podgorica'}, '595': {'21': 'Asuncion'},
    '91': {'11': 'Delhi', '40': 'Hyderabad', '79': 'Ahmedabad'},
    '98': {'51': 'Mashhad', '41': 'Tabriz', '71': 'Shiraz', '26': 'Karaj', '61': 'Ahvaz'},
    '966': {'12': 'Jeddah', '14': 'Medina'},
    '7': {'843': 'Kazan', '863': 'Rostov-na-Donu', '347': 'Ufa', '391': 'Krasnoyarsk',
          '861': 'Krasnodar'},
    '82': {'31': 'Suwon'},
    '243': {'12': 'Kinshasa', '2': 'Lubumbashi', '6': 'Mbuji-Mayi'},
    '51': {'44': 'Trujillo', '74': 'Chiclayo', '54': 'Arequipa'},
    '591': {'2': 'La Paz', '3': 'Santa Cruz de la Sierra', '4': 'Cochabamba'},
    '58': {'261': 'Maracaibo', '241': 'Valencia', '251': 'Barquisimeto', '243': 'Maracay'},
    '52': dict(MEXICO_CITY_CODES),
}
# Words around a city's name in the geocoding texts ("Greater Jakarta", "Hanoi City",
# "Istanbul (Europe)", "Tehran province", "Bucharest and Ilfov County").
NAME_NOISE = [r'\([^)]*\)', r'^GREATER ', r'^METRO ', r'^METROPOLITAN ', r' CITY$',
              r' PROVINCE$', r' COUNTY$', r' REGION$', r' CANTON$', r' DISTRICT$',
              r' GOVERNORATE$', r' AND .*$', r' - .*$']



def name_forms(text):
    """(place name, rank) that a geocoding text may stand for, the plainest reading first.
    A text of several parts names a place and then its region ("Kuki, Saitama", "San
    Rafael, Mendoza"), so only its first part is a city (rank 0); a text of one part may
    name a city or a region (rank 1)."""
    out = []
    parts = [p.strip() for p in text.split(',')]
    rank = 0 if len(parts) > 1 else 1
    for name in parts[0].split('/'):
        base = plain_upper(name)
        forms = [base]
        cleaned = base
        for pattern in NAME_NOISE:
            cleaned = re.sub(pattern, '', cleaned).strip()
            if cleaned and cleaned not in forms:
                forms.append(cleaned)
        out.extend((f, rank) for f in forms if f and f not in [o[0] for o in out])
    return out


class AreaCodes:
    """The city code that the numbering plan dials for a number prefix: the prefix cut to
    the length of the geographical area code of a fixed-line number that starts with it
    (lengths computed by numbering.js from the metadata)."""

    def __init__(self, num):
        self.num = num

    def length(self, cc, digits):
        table = self.num.lengths.setdefault(cc, {})
        if digits not in table:
            from .sources import run_numbering
            table[digits] = run_numbering(self.num.npm_dir, 'lengths', [[cc, digits]])[0]
        return table[digits]

    def code_of(self, cc, rest):
        length = self.length(cc, rest[:6])
        if length is None:
            return None
        code = rest[:length]
        if length > len(rest):
            # the text names a shorter prefix than the area code (Nairobi 2 for 20): the
            # region's own example of a fixed-line number gives the code when it starts
            # with that prefix
            code = next((ex[:length] for ex in self.num.doc['examples'].get(cc, [])
                         if ex.startswith(rest)), None)
            if code is None:
                return None
        # where the length depends on digits after the code (Japan, Argentina), the code
        # must not give another length of its own
        own = self.length(cc, code) if length else length
        if own is not None and own != length:
            return None
        return code

    def dials_no_city_code(self, region):
        return self.num.doc['noCityCode'].get(region, False)


def _city_text(code, place):
    name = plain_upper(place.ascii)
    if not code:
        return name[:30].strip()
    return '%s (%s)' % (code, name[:30 - len(code) - 3].strip())


def build_countries(num, gn, countries, log):
    zone_tab = _zone_tab()
    codes = AreaCodes(num)
    mexico_states = mexico_admin1(gn)
    unknown = []
    out = []
    wrong_length = 0
    lacking = []
    for cc in sorted(num.regions, key=int):
        regions = [r for r in num.regions[cc] if r != '001']
        code = str(cc)
        if not regions or code == '1':
            continue        # non-geographic codes; NANP calls are long-distance calls
        country = Country(code, country_name(code, regions[0], countries))
        best = {}        # place id -> (population, city code, place, rank)

        def place_for(name, admin1=None):
            place = None
            for r in regions:
                p = gn.find(r, name, admin1)
                if p and (place is None or p.population > place.population):
                    place = p
            return place

        def offer(place, city_code, rank):
            # a place named by several prefixes takes the code of the text that names it
            # as a city, then the shortest code
            old = best.get(place.gid)
            if old is None or (rank, len(city_code)) < (old[3], len(old[1])):
                best[place.gid] = (place.population, city_code, place, rank)

        for rest, text in num.entries(code):
            for name, rank in name_forms(text):
                place = place_for(name)
                if place is None:
                    continue
                city_code = codes.code_of(code, rest)
                if city_code is not None:
                    offer(place, city_code, rank)
        well_known = [(c, n) for c, names in sorted(WELL_KNOWN_CITY_CODES.get(code, {}).items())
                      for n in (names if isinstance(names, list) else [names])]
        for city_code, name in well_known:
            admin1 = None
            if isinstance(name, tuple):
                name, state = name
                admin1 = {mexico_states[state]} if state in mexico_states else None
            place = place_for(plain_upper(name), admin1)
            if place is None or codes.length(code, city_code) != len(city_code):
                unknown.append('%s %s %s' % (code, city_code, name))
                continue
            offer(place, city_code, -1)
        # a country that dials no city codes: its capital and largest cities as they are
        if codes.dials_no_city_code(regions[0]):
            for p in ([gn.capital[regions[0]]] if regions[0] in gn.capital else []) + sorted(
                    gn.by_country.get(regions[0], ()), key=lambda p: (-p.population, p.gid))[:5]:
                best.setdefault(p.gid, (p.population, '', p, 2))
        # every city of a million or more, then the largest others up to MAX_CITIES
        by_size = sorted(best.values(), key=lambda b: (-b[0], len(b[1]), b[1]))
        # (and every city of the well-known table)
        large = [b for b in by_size if b[0] >= LARGE_CITY or b[3] < 0]
        ranked = large + [b for b in by_size if b not in large][:max(0, MAX_CITIES - len(large))]
        capital = gn.capital.get(regions[0])
        if capital is not None and capital.gid in best and \
                all(b[2].gid != capital.gid for b in ranked):
            if len(ranked) >= MAX_CITIES:
                ranked[-1] = best[capital.gid]
            else:
                ranked.append(best[capital.gid])
        ranked.sort(key=lambda b: (-b[0], len(b[1]), b[1]))
        for _, city_code, place, _ in ranked:
            country.cities.append([_city_text(city_code, place), standard_offset(place.tz),
                                   place, place.tz])
        if not country.cities:
            place = capital
            if place is None and gn.by_country.get(regions[0]):
                place = max(gn.by_country[regions[0]], key=lambda p: (p.population, -p.gid))
            if place is not None:
                country.cities.append([plain_upper(place.ascii)[:30],
                                       standard_offset(place.tz), place, place.tz])
            elif regions[0] in zone_tab:
                country.cities.append([country.name, standard_offset(zone_tab[regions[0]]),
                                       None, zone_tab[regions[0]]])
            else:
                log('international: no place for code %s, left out' % code)
                continue
        present = {c[2].gid for c in country.cities if c[2] is not None}
        largest = sorted(gn.by_country.get(regions[0], ()), key=lambda p: (-p.population, p.gid))[:3]
        for p in ([capital] if capital is not None else []) + largest:
            if p.gid not in present and p.population >= 500000:
                lacking.append('%s %s' % (code, p.ascii))
                present.add(p.gid)
        anchor = country.cities[0][2]
        if anchor is not None:
            miles = miles_between(*SAN_DIEGO, anchor.lat, anchor.lng)
            country.period_key = world_region(anchor.tz)
        else:
            miles = 99999
            country.period_key = world_region(zone_tab.get(regions[0], 'Atlantic/'))
        country.keys = (distance_group(miles) + code[0] + ('P' if code in PREFERRED else 'S')
                        + country.period_key).ljust(11, '-')
        out.append(country)
    log('international: %d countries, %d city records; capitals and largest cities of '
        'half a million or more without a known city code: %s; city codes of the '
        'well-known table that the numbering data does not dial: %s'
        % (len(out), sum(len(c.cities) for c in out), ', '.join(lacking) or 'none',
           ', '.join(unknown) or 'none'))
    return out


def intlcode_file(countries):
    records = []
    for c in countries:
        for text, hours, _, _ in c.cities:
            records.append(field(fit_number(int(c.code), 4), 4) + c.keys + ' ' * 10
                           + field(text, 30) + field(fit_number(hours + 5, 5), 5)
                           + c.period_key + field(c.name, 20))
    head = field(fit_number(len(records), 5), 81)
    return record_file([head] + records, 81)


# ---- international services ----------------------------------------------------------

class IntlService:
    def __init__(self, name, mark, column, first, additional, note, table, date='890401'):
        self.name = name
        self.mark = mark
        self.column = column
        self.first = first
        self.additional = additional
        self.period_key = '2'       # not read for international calls; a valid key
        self.note = note
        self.date = date
        self.inter_rows = [(key, 0, _three(econ_first, econ_add)) for key, econ_first, econ_add
                           in table]


def _three(econ_first, econ_add):
    """Standard, discount and economy rates from the economy rate (economy to central
    Europe ran about $1.44 first minute and 81 cents additional)."""
    def h(c):
        return int(round(c * 100))
    return (h(econ_first * 1.67), h(econ_add * 1.67), h(econ_first * 1.25),
            h(econ_add * 1.25), h(econ_first), h(econ_add))


GROUP_ECONOMY = [('A', 70, 45), ('B', 95, 60), ('C', 120, 70), ('D', 144, 81),
                 ('E', 170, 100), ('F', 195, 115), ('G', 220, 130)]
ZONE_ECONOMY = [('2', 190, 110), ('3', 144, 81), ('4', 144, 81), ('5', 130, 75),
                ('6', 180, 105), ('7', 170, 100), ('8', 160, 95), ('9', 185, 108)]
PREFERRED_ECONOMY = [('P', 100, 60), ('S', 150, 90)]
REGION_ECONOMY = [('1', 120, 70), ('2', 150, 85), ('3', 170, 100)]


def international_services():
    return [
        IntlService('SEAWARD INTERNATIONAL', '*', 1, 60, 60,
                    'Illustrative rates. Dial 011+country.', GROUP_ECONOMY),
        IntlService('GLOBAL GULL OVERSEAS', '*', 2, 60, 6,
                    'Illustrative rates by numbering zone.', ZONE_ECONOMY, date='890315'),
        IntlService('SEAWARD QUICKBILL', '*', 1, 18, 6,
                    'Illustrative: 18 s, then 6-s steps.',
                    [(k, f * 0.95, a * 0.95) for k, f, a in GROUP_ECONOMY]),
        IntlService('HARBORLIGHT 619 WORLD', 'L', 3, 60, 6,
                    'Illustrative; San Diego members only.', PREFERRED_ECONOMY,
                    date='890901'),
        IntlService('PELICAN OVERSEAS', '*', 4, 30, 6, 'Illustrative rates.', REGION_ECONOMY,
                    date='890601'),
    ]
