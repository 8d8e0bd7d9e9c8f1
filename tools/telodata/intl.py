"""INTLCODE.BIN and INTLRTS.BIN: every geographic country calling code outside the North
American plan, its largest cities with their city codes, and the international services."""
from .fmt import field, fit_number, plain_upper, record_file
from .places import standard_offset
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


def world_region(code):
    """Period schedule of a country: 1 the Americas, 2 Europe, Africa and the Middle
    East, 3 Asia and the Pacific."""
    if code[0] == '5' or code in ('297', '299'):
        return '1'
    if code[0] in '6' or code[0] == '8':
        return '3'
    if code[0] == '9' and (code[:2] in ('91', '92', '93', '94', '95')
                           or code in ('960', '975', '977')):
        return '3'
    return '2'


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
        self.period_key = world_region(code)


def build_countries(num, gn, countries, log):
    zone_tab = _zone_tab()
    out = []
    for cc in sorted(num.regions, key=int):
        regions = [r for r in num.regions[cc] if r != '001']
        code = str(cc)
        if not regions or code == '1':
            continue        # non-geographic codes; NANP calls are long-distance calls
        country = Country(code, country_name(code, regions[0], countries))
        best = {}        # place id -> (population, city code, place)
        for rest, text in num.entries(code):
            head = text.split(',')[0].split(' - ')[0]
            for name in head.split('/'):
                place = None
                for r in regions:
                    p = gn.find(r, plain_upper(name))
                    if p and (place is None or p.population > place.population):
                        place = p
                if place is not None and place.gid not in best:
                    best[place.gid] = (place.population, rest, place)
        ranked = sorted(best.values(), key=lambda b: (-b[0], len(b[1]), b[1]))[:MAX_CITIES]
        for _, rest, place in ranked:
            name = plain_upper(place.ascii)[:30 - len(rest) - 3].strip()
            country.cities.append(('%s (%s)' % (rest, name), standard_offset(place.tz), place))
        if not country.cities:
            place = gn.capital.get(regions[0])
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
        anchor = country.cities[0][2]
        if anchor is not None:
            miles = miles_between(*SAN_DIEGO, anchor.lat, anchor.lng)
        else:
            miles = 99999
        country.keys = (distance_group(miles) + code[0] + ('P' if code in PREFERRED else 'S')
                        + country.period_key).ljust(11, '-')
        out.append(country)
    log('international: %d countries, %d city records'
        % (len(out), sum(len(c.cities) for c in out)))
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
