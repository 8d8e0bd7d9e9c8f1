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


def country_offsets(regions, zone_tab=None):
    """The winter offsets of the zones that the tz database's zone table gives the
    regions."""
    rows = zone_rows() if zone_tab is None else zone_tab
    return {standard_offset(z) for r in regions for z in rows.get(r, ())}


def zone_rows():
    """Every zone of each country in the tz database's zone table."""
    out = {}
    with open('/usr/share/zoneinfo/zone.tab') as fh:
        for line in fh:
            if line.startswith('#'):
                continue
            cols = line.split('\t')
            out.setdefault(cols[0], []).append(cols[2].strip())
    return out


def _zone_tab():
    out = {region: zones[0] for region, zones in zone_rows().items()}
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
        self.regions = []       # the ISO regions the code serves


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
    '91': {'11': 'Delhi', '40': 'Hyderabad', '79': 'Ahmedabad', '542': 'Varanasi',
           '194': 'Srinagar', '361': 'Guwahati', '172': 'Chandigarh', '761': 'Jabalpur',
           '291': 'Jodhpur'},
    '98': {'51': 'Mashhad', '41': 'Tabriz', '71': 'Shiraz', '26': 'Karaj', '61': 'Ahvaz'},
    '966': {'12': 'Jeddah', '14': 'Medina'},
    '7': {'7172': 'Astana', '843': 'Kazan', '863': 'Rostov-na-Donu', '347': 'Ufa', '391': 'Krasnoyarsk',
          '861': 'Krasnodar'},
    '82': {'31': 'Suwon'},
    '243': {'12': 'Kinshasa', '2': 'Lubumbashi', '6': 'Mbuji-Mayi'},
    '51': {'44': 'Trujillo', '74': 'Chiclayo', '54': 'Arequipa'},
    '591': {'2': 'La Paz', '3': 'Santa Cruz de la Sierra', '4': ['Cochabamba', 'Sucre']},
    '58': {'261': 'Maracaibo', '241': 'Valencia', '251': 'Barquisimeto', '243': 'Maracay'},
    '52': dict(MEXICO_CITY_CODES),
    # capitals and cities whose texts name no code of their own, or a code cut from a
    # longer prefix that belongs to another town (Yalta's 6297 is a village of Donetsk)
    '60': {'3': 'Putrajaya'},
    '81': {'48': 'Saitama'},
    '380': {'512': 'Mykolaiv', '462': 'Chernihiv', '654': 'Yalta', '48': 'Odesa',
            '552': 'Kherson', '432': 'Vinnytsya', '5322': 'Poltava', '322': 'Lviv'},
    '880': {'821': 'Sylhet'},
    '359': {'68': 'Lovech'},
    '976': {'1462': 'Uliastay'},
    '53': {'47': 'Artemisa'},
    '55': {'13': 'Santos'},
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


ADMIN_WORDS = r' (OBLAST|PROVINCE|REGION|DIVISION|DISTRICT|PREFECTURE|GOVERNORATE|AIMAG|STATE|COUNTY)$'


def _admin_key(name):
    return re.sub(ADMIN_WORDS, '', plain_upper(name)).strip()


class Regions:
    """The first-level divisions of the gazetteer that the region part of a geocoding text
    names ("Nikolaev, Lviv" names Lviv Oblast): a place that the text names lies there."""

    def __init__(self, gn):
        self.by_country = {}
        for code, name in gn.admin1_names.items():
            country, _, admin1 = code.partition('.')
            self.by_country.setdefault(country, {}).setdefault(_admin_key(name), set()).add(admin1)
        self.memo = {}

    def of_text(self, regions, text):
        """The division codes of the text's last part, or None when the text has one part
        or its last part names no division the gazetteer knows."""
        parts = [p.strip() for p in text.split(',')]
        if len(parts) < 2:
            return None
        key = (tuple(regions), parts[-1])
        if key not in self.memo:
            wanted = _admin_key(parts[-1])
            found = set()
            for r in regions:
                for name, codes in self.by_country.get(r, {}).items():
                    if name == wanted:
                        found |= codes
            self.memo[key] = found or None
        return self.memo[key]


def names_region(divisions, regions, text):
    """The text's first part, or one of its alternatives, is the name of a first-level
    division ("Sonora", "Aragua/Carabobo"): it names no town."""
    return any(divisions.of_text(regions, 'x, ' + part)
               for part in text.split(',')[0].split('/'))


# A city code whose own text names places no nearer than this to a city is another
# town's (Yalta's 6297, cut to 629, is Mariupol's code).
TOWN_MILES = 50.0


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

    def dialled(self, cc, code):
        """Whether a fixed-line number that starts with the code has it as its area code
        (the rule check_data.py holds every city code to); the codes of the well-known
        table are asked at once."""
        if not hasattr(self, '_dialled'):
            from .sources import run_numbering
            query = sorted({(c, k) for c, table in WELL_KNOWN_CITY_CODES.items() for k in table})
            self._dialled = dict(zip(query, run_numbering(self.num.npm_dir, 'prefixes',
                                                          [list(q) for q in query])))
        if (cc, code) not in self._dialled:
            from .sources import run_numbering
            self._dialled[(cc, code)] = run_numbering(self.num.npm_dir, 'prefixes', [[cc, code]])[0]
        return self._dialled[(cc, code)]

    def dials_no_city_code(self, region):
        return self.num.doc['noCityCode'].get(region, False)


def _city_text(code, place):
    name = plain_upper(place.ascii)
    if not code:
        return name[:30].strip()
    return '%s (%s)' % (code, name[:30 - len(code) - 3].strip())


def capitals_of(gn, regions):
    """The capital and the other seats of government of each region."""
    out = []
    for r in regions:
        for p in ([gn.capital[r]] if r in gn.capital else []) + sorted(
                gn.seats.get(r, ()), key=lambda p: (-p.population, p.gid)):
            if p not in out:
                out.append(p)
    return out


def build_countries(num, gn, countries, log):
    zone_tab = _zone_tab()
    codes = AreaCodes(num)
    divisions = Regions(gn)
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
        country.regions = regions
        best = {}        # place id -> (population, city code, place, rank)

        def place_for(name, admin1=None):
            place = None
            for r in regions:
                p = gn.find(r, name, admin1)
                if p and (place is None or p.population > place.population):
                    place = p
            return place

        def another_towns(place, city_code):
            # the code's own text names places, all far from this one
            own = num.text_for(code, city_code)
            if not own or names_region(divisions, regions, own):
                return False
            named = [p for f, _ in name_forms(own) for r in regions
                     for index in (gn.by_name, gn.by_alt) for p in index.get((r, f), ())]
            return bool(named) and all(miles_between(p.lat, p.lng, place.lat, place.lng)
                                       > TOWN_MILES for p in named)

        def offer(place, city_code, rank):
            # a place named by several prefixes takes the code of the text that names it
            # as a city, then the shortest code
            if rank >= 0 and another_towns(place, city_code):
                return
            old = best.get(place.gid)
            if old is None or (rank, len(city_code)) < (old[3], len(old[1])):
                best[place.gid] = (place.population, city_code, place, rank)

        for rest, text in num.entries(code):
            # a text that names its region names the place of that region ("Nikolaev,
            # Lviv" the town of Lviv Oblast, not the city of Mykolaiv); a region the
            # gazetteer holds no such place in may be an older one (Ranchi, Bihar)
            admin1 = divisions.of_text(regions, text)
            for name, rank in name_forms(text):
                place = (admin1 and place_for(name, admin1)) or place_for(name)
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
            if place is None or not codes.dialled(code, city_code):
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
        # every capital of the regions the code serves (Astana under 7 as Moscow),
        # by name alone where no text gives it a code
        for seat in capitals_of(gn, regions):
            if all(b[2].gid != seat.gid for b in ranked):
                ranked.append(best.get(seat.gid, (seat.population, '', seat, 3)))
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
