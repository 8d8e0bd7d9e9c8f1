"""Long-distance services, their AREACODE.BIN columns and their rate rows.

Every tariff here is illustrative. The shapes follow published structures of 1989: the
interstate day rates ran from 18 cents first minute / 17 additional (1-10 miles) to 33 / 32
(4251-5750 miles), evenings were 33 % off and nights and weekends 48 % off."""
from .sources import miles_between

SAN_DIEGO = (32.717, -117.15)
LAST_BOUND = 12500      # beyond half the globe (12,444 miles): every distance has a band

# ---- what each AREACODE.BIN column holds for a city --------------------------------


def offshore(city):
    return city.state in ('AK', 'HI') or city.region not in ('US', 'CA')


def lower48(city):
    return city.region == 'US' and city.state not in ('AK', 'HI') and city.country == 'US' \
        and city.state not in ('PR', 'VI', 'GU', 'MP', 'AS')


ZONE_KEYS = {-3.5: 'N', -4.0: 'A', -5.0: 'E', -6.0: 'C', -7.0: 'M', -8.0: 'P', -9.0: 'K',
             -10.0: 'H', -11.0: 'S', 10.0: 'G'}


def key_distance(city):
    return '-' if city.region == 'MX' else '*'


def key_zone(city):
    return '-' if city.region == 'MX' else ZONE_KEYS[city.tz]


def key_region(city):
    if city.region == 'MX':
        return '-'
    if city.region == 'CA':
        return 'C'
    if city.state == 'AK':
        return 'K'
    if city.state == 'HI':
        return 'H'
    if city.state in ('GU', 'MP', 'AS'):
        return 'P'
    if city.region != 'US' or city.state in ('PR', 'VI'):
        return 'R'
    return 'L'


def key_mexico(city):
    if city.region != 'MX':
        return '-'
    d = miles_between(*SAN_DIEGO, city.lat, city.lng)
    return '1' if d <= 150 else '2' if d <= 600 else '3' if d <= 1200 else '4'


def key_lower48(city):
    return '*' if lower48(city) else '-'


def key_wats(city):
    if city.region == 'MX':
        return '-'
    if offshore(city):
        return '6'
    d = miles_between(*SAN_DIEGO, city.lat, city.lng)
    for band, bound in (('1', 200), ('2', 600), ('3', 1000), ('4', 1500)):
        if d <= bound:
            return band
    return '5'


COLUMNS = {1: key_distance, 2: key_zone, 3: key_region, 4: key_mexico, 5: key_lower48,
           6: key_wats}
COLUMN_KEYS = {2: sorted(set(ZONE_KEYS.values())), 3: list('LCKHRP'), 4: list('1234'),
               6: list('123456')}


def service_columns(city):
    """The ten service characters of a city; columns 7-10 are not used by any service."""
    return ''.join(COLUMNS[c](city) if c in COLUMNS else '-' for c in range(1, 11))


# ---- rate rows -----------------------------------------------------------------------

def _h(cents):
    """Cents per minute as the hundredths of a cent the rate files store."""
    return int(round(cents * 100))


def periods(day_first, day_add, evening, night):
    """The six rates of a row from the day rates and the two discounts."""
    return (_h(day_first), _h(day_add), _h(day_first * evening), _h(day_add * evening),
            _h(day_first * night), _h(day_add * night))


INTERSTATE_BANDS = [(10, 18, 17), (22, 20, 19), (55, 22, 21), (124, 24, 23), (292, 25, 24),
                    (430, 26, 25), (925, 27, 26), (1910, 28, 27), (3000, 30, 29),
                    (4250, 31, 30), (5750, 33, 32), (LAST_BOUND, 35, 34)]
INTRASTATE_BANDS = [(10, 14, 12), (16, 16, 14), (22, 18, 16), (30, 20, 18), (40, 22, 20),
                    (55, 23, 21), (70, 24, 22), (124, 25, 23), (196, 26, 24), (292, 27, 25),
                    (430, 28, 26), (LAST_BOUND, 30, 28)]


class Service:
    """One carrier service: index fields, header fields and rows for both kinds of file."""

    def __init__(self, name, mark, column, first, additional, period_key, note,
                 inter_rows, intra_rows, date='890701'):
        self.name = name
        self.mark = mark
        self.column = column
        self.first = first
        self.additional = additional
        self.period_key = period_key
        self.note = note
        self.inter_rows = inter_rows      # [(key or None, bound, six rates)]
        self.intra_rows = intra_rows
        self.date = date


def distance_rows(bands, scale, evening, night):
    return [(None, bound, periods(f * scale, a * scale, evening, night))
            for bound, f, a in bands]


def key_rows(table, scale, evening, night):
    return [(key, 0, periods(f * scale, a * scale, evening, night)) for key, f, a in table]


ZONE_PLAN = [('P', 21.0, 20.0), ('M', 22.5, 21.5), ('C', 24.0, 23.0), ('E', 25.0, 24.0),
             ('A', 27.0, 26.0), ('N', 27.0, 26.0), ('K', 30.0, 29.0), ('H', 30.0, 29.0),
             ('G', 42.0, 41.0), ('S', 42.0, 41.0)]
REGION_PLAN = [('L', 16.0, 16.0), ('C', 21.0, 21.0), ('K', 27.0, 27.0), ('H', 27.0, 27.0),
               ('R', 32.0, 32.0), ('P', 40.0, 40.0)]
MEXICO_PLAN = [('1', 48.0, 38.0), ('2', 82.0, 64.0), ('3', 96.0, 76.0), ('4', 110.0, 88.0)]
WATS_PLAN = [('1', 17.0, 17.0), ('2', 19.5, 19.5), ('3', 21.0, 21.0), ('4', 22.5, 22.5),
             ('5', 24.0, 24.0), ('6', 30.0, 30.0)]
SAVER_BANDS = [(55, 17.5, 17.5), (292, 21.0, 21.0), (925, 23.5, 23.5), (1910, 25.0, 25.0),
               (3000, 27.0, 27.0), (LAST_BOUND, 31.0, 31.0)]
LOWER48_BANDS = [(100, 19, 17), (500, 23, 21), (1000, 25, 23), (LAST_BOUND, 27, 25)]

# Every service's note says first that its rates are made up.
LD_NOTE_PLAIN = 'Illustrative rates.'


def residential_services():
    return [
        Service('PELICAN LONG LINES', '*', 1, 60, 60, 'LDR',
                'Illustrative rates; federal tax incl.',
                distance_rows(INTERSTATE_BANDS, 1.0, 0.67, 0.52),
                distance_rows(INTRASTATE_BANDS, 1.0, 0.67, 0.52)),
        Service('KESTREL DIAL SAVER', '*', 1, 30, 6, 'SAV',
                'Illustrative: 30 s, then 6-s steps.',
                distance_rows(SAVER_BANDS, 1.0, 0.60, 0.60),
                distance_rows(SAVER_BANDS, 1.05, 0.60, 0.60), date='890815'),
        Service('DRIFTWOOD ZONE PLAN', '*', 2, 18, 6, 'LDR', LD_NOTE_PLAIN,
                key_rows(ZONE_PLAN, 1.0, 0.70, 0.50),
                key_rows(ZONE_PLAN, 1.06, 0.70, 0.50), date='890601'),
        Service('HARBORLIGHT 619 CLUB', 'L', 3, 60, 6, 'LDR',
                'Illustrative; San Diego members only.',
                key_rows(REGION_PLAN, 1.0, 0.75, 0.55),
                key_rows(REGION_PLAN, 1.06, 0.75, 0.55), date='890901'),
        Service('SOL Y MAR MEXICO PLAN', '*', 4, 60, 60, 'MEX',
                'Illustrative; dial the city code.',
                key_rows(MEXICO_PLAN, 1.0, 0.85, 0.70),
                key_rows(MEXICO_PLAN, 0.80, 0.85, 0.70), date='890501'),
        Service('TWIN PINES 48 STATE PLAN', '*', 5, 60, 6, 'LDR', LD_NOTE_PLAIN,
                distance_rows(LOWER48_BANDS, 1.0, 0.65, 0.50),
                distance_rows(INTRASTATE_BANDS, 1.02, 0.65, 0.50), date='890701'),
    ]


def business_services():
    return [
        Service('KESTREL BUSINESS LINE', '*', 1, 30, 6, 'BUS',
                'Illustrative business rates.',
                distance_rows(INTERSTATE_BANDS, 0.95, 0.70, 0.55),
                distance_rows(INTRASTATE_BANDS, 0.95, 0.70, 0.55)),
        Service('KESTREL WATS', '*', 6, 60, 6, 'WAT',
                'Illustrative WATS rates by band.',
                key_rows(WATS_PLAN, 1.0, 0.75, 0.60),
                key_rows(WATS_PLAN, 1.04, 0.75, 0.60), date='890401'),
        Service('PELICAN OFFICE SAVER', '*', 2, 18, 6, 'BUS', LD_NOTE_PLAIN,
                key_rows(ZONE_PLAN, 0.92, 0.70, 0.55),
                key_rows(ZONE_PLAN, 0.98, 0.70, 0.55)),
        Service('HARBORLIGHT 619 BUSINESS', 'L', 3, 6, 6, 'BUS',
                'Illustrative; San Diego business lines.',
                key_rows(REGION_PLAN, 0.95, 0.75, 0.55),
                key_rows(REGION_PLAN, 1.0, 0.75, 0.55), date='890901'),
        Service('SOL Y MAR MEXICO BUSINESS', '*', 4, 30, 6, 'MEX', LD_NOTE_PLAIN,
                key_rows(MEXICO_PLAN, 0.90, 0.85, 0.70),
                key_rows(MEXICO_PLAN, 0.75, 0.85, 0.70), date='890501'),
    ]
