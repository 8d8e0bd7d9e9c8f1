"""INTLCODE.BIN and INTLRTS.BIN: every geographic country calling code outside the North
American plan, its largest cities with their city codes, and the international services."""
import re

from .fmt import field, fit_number, plain_upper, record_file
from .places import MEXICO_CITY_CODES, standard_offset
from .sources import miles_between
from .tariffs import SAN_DIEGO

MAX_CITIES = 40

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
        self.cities = []        # (city text, hours from Greenwich, place or None)
        self.keys = ''
        self.period_key = None


# Cities that the geocoding data does not name, with the city code the numbering plan
# dials for them (Manila's texts name only the provinces around it).
WELL_KNOWN_CITY_CODES = {
    '63': {'2': 'Manila'}, '964': {'1': 'Baghdad'}, '998': {'71': 'Tashkent'},
    '977': {'1': 'Kathmandu'}, '593': {'2': 'Quito', '4': 'Guayaquil'},
    '855': {'23': 'Phnom Penh'},
    '27': {'12': 'Pretoria'}, '382': {'20': 'Podgorica'}, '595': {'21': 'Asuncion'},
    '91': {'11': 'Delhi'}, '98': {'51': 'Mashhad'}, '966': {'12': 'Jeddah'},
    '591': {'2': 'La Paz', '3': 'Santa Cruz de la Sierra', '4': 'Cochabamba'},
    '58': {'261': 'Maracaibo'},
    '52': {code: name for code, name in MEXICO_CITY_CODES.items()},
}
# Words around a city's name in the geocoding texts ("Greater Jakarta", "Hanoi City",
# "Istanbul (Europe)", "Tehran province", "Bucharest and Ilfov County").
NAME_NOISE = [r'\([^)]*\)', r'^GREATER ', r'^METRO ', r'^METROPOLITAN ', r' CITY$',
              r' PROVINCE$', r' COUNTY$', r' REGION$', r' CANTON$', r' DISTRICT$',
              r' GOVERNORATE$', r' AND .*$', r' - .*$']

# Filler digits for an example number that starts with a geocoding prefix.
FILLERS = ('2345678901', '1234567890', '5555555555', '3456789012', '9876543210',
           '6789012345', '0000000000', '4444444444', '8888888888', '7777777777')
FIXED = (0, 2)      # fixed line, fixed line or mobile


def name_forms(text):
    """The place names a geocoding text may stand for, the plainest reading first."""
    out = []
    parts = [p.strip() for p in text.split(',')]
    for part in parts:
        for name in part.split('/'):
            base = plain_upper(name)
            forms = [base]
            cleaned = base
            for pattern in NAME_NOISE:
                cleaned = re.sub(pattern, '', cleaned).strip()
                if cleaned and cleaned not in forms:
                    forms.append(cleaned)
            out.extend(f for f in forms if f and f not in out)
    return out


class AreaCodes:
    """The city code that the numbering plan dials for a number prefix: the prefix cut to
    the length of the geographical area code of a fixed-line number that starts with it."""

    def __init__(self):
        import phonenumbers
        self.pn = phonenumbers
        self.memo = {}

    def code_of(self, cc, rest):
        key = (cc, rest[:6])
        if key not in self.memo:
            self.memo[key] = self._length(cc, rest[:6])
        length = self.memo[key]
        if length is None:
            return None
        code = rest[:length]
        if length > len(rest):
            # the text names a shorter prefix than the area code (Nairobi 2 for 20): the
            # region's own example of a fixed-line number gives the code when it starts
            # with that prefix
            code = next((ex[:length] for ex in self._examples(cc) if ex.startswith(rest)), None)
            if code is None:
                return None
        # where the length depends on digits after the code (Japan, Argentina), the code
        # must give its own length again
        if length and self.memo.setdefault((cc, code), self._length(cc, code)) != length:
            return None
        return code

    def _examples(self, cc):
        out = []
        for region in self.pn.region_codes_for_country_code(int(cc)):
            ex = self.pn.example_number_for_type(region, self.pn.PhoneNumberType.FIXED_LINE)
            if ex is not None:
                out.append(self.pn.national_significant_number(ex))
        return out

    def dials_no_city_code(self, region):
        example = self.pn.example_number_for_type(region, self.pn.PhoneNumberType.FIXED_LINE)
        return example is not None and self.pn.length_of_geographical_area_code(example) == 0

    def _length(self, cc, rest):
        region = self.pn.region_code_for_country_code(int(cc))
        md = self.pn.PhoneMetadata.metadata_for_region_or_calling_code(int(cc), region)
        if md is None:
            return None
        lengths = list(md.fixed_line.possible_length or md.general_desc.possible_length)
        found = set()
        for n in sorted(set(lengths)):
            if n < len(rest):
                continue
            for fill in FILLERS:
                nsn = (rest + fill * 2)[:n]
                try:
                    num = self.pn.parse('+' + cc + nsn)
                except self.pn.NumberParseException:
                    continue
                if self.pn.is_valid_number(num) and self.pn.number_type(num) in FIXED:
                    found.add(self.pn.length_of_geographical_area_code(num))
                    break
        # a prefix whose numbers of different lengths have codes of different lengths
        # names no one city code
        return found.pop() if len(found) == 1 else None


def _city_text(code, place):
    name = plain_upper(place.ascii)
    if not code:
        return name[:30].strip()
    return '%s (%s)' % (code, name[:30 - len(code) - 3].strip())


def build_countries(num, gn, countries, log):
    zone_tab = _zone_tab()
    codes = AreaCodes()
    out = []
    wrong_length = 0
    lacking = []
    for cc in sorted(num.regions, key=int):
        regions = [r for r in num.regions[cc] if r != '001']
        code = str(cc)
        if not regions or code == '1':
            continue        # non-geographic codes; NANP calls are long-distance calls
        country = Country(code, country_name(code, regions[0], countries))
        best = {}        # place id -> (population, city code, place)

        def place_for(name):
            place = None
            for r in regions:
                p = gn.find(r, name)
                if p and (place is None or p.population > place.population):
                    place = p
            return place

        for rest, text in num.entries(code):
            for name in name_forms(text):
                place = place_for(name)
                if place is None or place.gid in best:
                    continue
                city_code = codes.code_of(code, rest)
                if city_code is None:
                    continue
                best[place.gid] = (place.population, city_code, place)
        for city_code, name in sorted(WELL_KNOWN_CITY_CODES.get(code, {}).items()):
            place = place_for(plain_upper(name))
            if place is not None and place.gid not in best:
                best[place.gid] = (place.population, city_code, place)
        # a country that dials no city codes: its capital and largest cities as they are
        if codes.dials_no_city_code(regions[0]):
            for p in ([gn.capital[regions[0]]] if regions[0] in gn.capital else []) + sorted(
                    gn.by_country.get(regions[0], ()), key=lambda p: (-p.population, p.gid))[:5]:
                best.setdefault(p.gid, (p.population, '', p))
        ranked = sorted(best.values(), key=lambda b: (-b[0], len(b[1]), b[1]))[:MAX_CITIES]
        capital = gn.capital.get(regions[0])
        if capital is not None and capital.gid in best and \
                all(b[2].gid != capital.gid for b in ranked):
            ranked[-1] = best[capital.gid]
        for _, city_code, place in ranked:
            country.cities.append((_city_text(city_code, place), standard_offset(place.tz),
                                   place))
        if not country.cities:
            place = capital
            if place is None and gn.by_country.get(regions[0]):
                place = max(gn.by_country[regions[0]], key=lambda p: (p.population, -p.gid))
            if place is not None:
                country.cities.append((plain_upper(place.ascii)[:30], standard_offset(place.tz),
                                       place))
            elif regions[0] in zone_tab:
                country.cities.append((country.name, standard_offset(zone_tab[regions[0]]),
                                       None))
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
        'half a million or more without a known city code: %s'
        % (len(out), sum(len(c.cities) for c in out), ', '.join(lacking) or 'none'))
    return out


def intlcode_file(countries):
    records = []
    for c in countries:
        for text, hours, _ in c.cities:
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
                    'DIAL: 011 + COUNTRY + CITY + NUMBER', GROUP_ECONOMY),
        IntlService('GLOBAL GULL OVERSEAS', '*', 2, 60, 6,
                    'Rates by world numbering zone.', ZONE_ECONOMY, date='890315'),
        IntlService('SEAWARD QUICKBILL', '*', 1, 18, 6,
                    'COMMENT: 18 seconds, then 6-second steps',
                    [(k, f * 0.95, a * 0.95) for k, f, a in GROUP_ECONOMY]),
        IntlService('HARBORLIGHT 619 WORLD', 'L', 3, 60, 6,
                    'Members on San Diego 619 exchanges only.', PREFERRED_ECONOMY,
                    date='890901'),
        IntlService('PELICAN OVERSEAS', '*', 4, 30, 6, 'COMMENT: none', REGION_ECONOMY,
                    date='890601'),
    ]
