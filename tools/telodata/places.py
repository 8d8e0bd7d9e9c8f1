"""The places of AREACODE.BIN: every North American area code that the numbering data
names places for, the Caribbean codes with their capitals, and the Mexican city codes."""
import datetime
import re
import zoneinfo

from .fmt import plain_upper

CARIBBEAN_STATE = {
    # a 2-letter state field for each NANP member outside the US and Canada; two ISO
    # codes would read as US states (KY Kentucky, MS Mississippi) and are replaced
    'KY': 'CI', 'MS': 'MR',
}
US_TERRITORIES = ('PR', 'VI', 'GU', 'MP', 'AS')

# Where the geocoding data names only the state for a Mexican city code, the city of the
# code is taken from this short list of well-known city codes.
MEXICO_CITY_CODES = {
    '664': 'Tijuana', '686': 'Mexicali', '646': 'Ensenada', '662': 'Hermosillo',
    '614': 'Chihuahua', '656': 'Ciudad Juarez', '667': 'Culiacan', '669': 'Mazatlan',
    '624': 'Cabo San Lucas', '998': 'Cancun', '999': 'Merida', '322': 'Puerto Vallarta',
    '744': 'Acapulco', '222': 'Puebla', '442': 'Queretaro', '477': 'Leon',
    '449': 'Aguascalientes', '444': 'San Luis Potosi', '871': 'Torreon',
    '844': 'Saltillo', '833': 'Tampico', '899': 'Reynosa', '867': 'Nuevo Laredo',
    '951': 'Oaxaca', '961': 'Tuxtla Gutierrez', '993': 'Villahermosa', '443': 'Morelia',
    '311': 'Tepic', '492': 'Zacatecas', '229': 'Veracruz', '228': 'Xalapa',
    '722': 'Toluca', '777': 'Cuernavaca', '981': 'Campeche', '983': 'Chetumal',
    '312': 'Colima', '771': 'Pachuca', '246': 'Tlaxcala',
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
    """Hours added to Greenwich time in standard (winter) time; daylight time is not
    modelled by the program."""
    tz = zoneinfo.ZoneInfo(tz_name)
    moment = datetime.datetime(2025, 1, 15, 12, tzinfo=tz)
    offset = moment.utcoffset() - (moment.dst() or datetime.timedelta(0))
    return offset.total_seconds() / 3600.0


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


class City:
    __slots__ = ('code', 'name', 'state', 'country', 'lat', 'lng', 'tz', 'population',
                 'gid', 'region', 'lata', 'keys')

    def __init__(self, code, name, state, country, lat, lng, tz, population, gid, region):
        self.code = code
        self.name = name
        self.state = state
        self.country = country
        self.lat = lat
        self.lng = lng
        self.tz = tz
        self.population = population
        self.gid = gid
        self.region = region      # US, CA, a Caribbean or Pacific member, or MX
        self.lata = None
        self.keys = {}


def _city_from_place(code, name, state, country, place, region):
    return City(code, name[:30].strip(), state, country, place.lat, place.lng,
                standard_offset(place.tz), place.population, place.gid, region)


def _cap(cities, limit):
    """Keeps each place once per code and the largest places when there are too many."""
    seen = {}
    for c in cities:
        key = c.gid if c.gid is not None else (c.name, round(c.lat, 2), round(c.lng, 2))
        names = {x.name for x in seen.values()}
        if key in seen or c.name in names:
            continue
        seen[key] = c
    kept = sorted(seen.values(), key=lambda c: (-c.population, c.name))[:limit]
    return kept


def nanp_places(num, gn, zips, subdivisions, log):
    us_states = {s[3:] for s in subdivisions if s.startswith('US-')}
    provinces = {s[3:]: plain_upper(subdivisions[s]['name']) for s in subdivisions
                 if s.startswith('CA-')}
    admin1_of_province = {}
    for code, name in gn.admin1_names.items():
        if code.startswith('CA.'):
            for abbr, pname in provinces.items():
                if plain_upper(name) == pname:
                    admin1_of_province[abbr] = {code[3:]}
    members = num.nanp_region_codes()
    region_of_code = {code: region for region, codes in members.items() for code in codes}

    raw = {}
    for rest, text in num.entries('1'):
        if len(rest) < 3:
            continue
        code = rest[:3]
        raw.setdefault(code, []).append(text)

    by_code = {}
    unmatched = 0
    for code in sorted(set(raw) | set(region_of_code)):
        region = region_of_code.get(code)
        found = []
        for text in raw.get(code, []):
            parts = [p.strip() for p in text.split(',')]
            if region is None:
                if len(parts) < 2:
                    continue
                state = parts[-1]
                city = parts[-2]
                if state in provinces:
                    country, gcountry, admin1 = 'CA', 'CA', admin1_of_province[state]
                elif state in us_states and state not in US_TERRITORIES and state != 'UM':
                    country, gcountry, admin1 = 'US', 'US', {state}
                else:
                    continue
            else:
                if len(parts) >= 2 and parts[-1] == region:
                    parts = parts[:-1]
                city = parts[-1]
                state = CARIBBEAN_STATE.get(region, region)
                country = 'US' if region in US_TERRITORIES else region
                gcountry, admin1 = region, None
            place = None
            for variant in name_variants(city):
                place = gn.find(gcountry, variant, admin1)
                if place:
                    found.append(_city_from_place(code, variant, state, country, place,
                                                  region or country))
                    break
            if place is None and country == 'US':
                for variant in name_variants(city):
                    pos = zips.find(state, variant)
                    if pos:
                        near = gn.nearest('US', pos[0], pos[1])
                        found.append(City(code, variant[:30].strip(), state, 'US', pos[0],
                                          pos[1], standard_offset(near.tz), 0, None, 'US'))
                        place = pos
                        break
            if place is None:
                unmatched += 1
        if region is not None and region in gn.capital:
            # every code of a member outside the US and Canada reaches its capital
            capital = gn.capital[region]
            state = CARIBBEAN_STATE.get(region, region)
            country = 'US' if region in US_TERRITORIES else region
            found.append(_city_from_place(code, plain_upper(capital.ascii), state,
                                          country, capital, region))
        if found:
            by_code[code] = _cap(found, 100)
    log('NANP: %d area codes, %d places, %d geocoding names without a position'
        % (len(by_code), sum(len(v) for v in by_code.values()), unmatched))
    return by_code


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


def mexico_places(num, gn, log):
    """Mexican city codes of up to three digits with the place each names."""
    admin1_of = {}
    for code, name in gn.admin1_names.items():
        if code.startswith('MX.'):
            admin1_of[plain_upper(name)] = code[3:]
    candidates = {}      # city code -> [(name, admin1 set or None)], best first
    for rest, name in MEXICO_CITY_CODES.items():
        candidates[rest] = [(name, None)]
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
