"""AREACODE.BIN: 61-byte city records sorted by area code, then two records outside the
data."""
from .fmt import field, fit_number, record_file
from .tariffs import service_columns

# The 3-character time zone field cannot hold Newfoundland's -3.5; the neighbouring
# Atlantic zone is stored instead.
ZONE_STORED = {-3.5: -4.0}


def stored_longitude(lng_east):
    """Degrees west of Greenwich, positive; a place east of Greenwich (Guam) is written
    as its distance westward round the globe (215.25 for 144.75 east), which the 5-digit
    field holds and which gives the same longitude difference in the mileage formula."""
    west = -lng_east
    if west < 0:
        west += 360.0
    return west


def city_record(city):
    lon = fit_number(int(round(stored_longitude(city.lng) * 100)), 5)
    lat = fit_number(int(round(city.lat * 100)), 5)
    tz = fit_number(ZONE_STORED.get(city.tz, city.tz), 3)
    return (field(city.code, 3) + city.lata + service_columns(city) + field(lon, 5)
            + field(lat, 5) + field(tz, 3) + field(city.name, 30) + field(city.state, 2)
            + field(city.country, 2))


def sort_key(city):
    # the code's own first city before the rest; Mexico's cities by their city codes,
    # which lead their texts
    if city.region == 'MX':
        return (int(city.code), int(city.name.split(' ')[0]), city.name)
    return (int(city.code), not city.lead, -city.population, city.name)


def areacode_file(cities):
    ordered = sorted(cities, key=sort_key)
    records = [city_record(c) for c in ordered]
    records += [' ' * 61, ' ' * 61]
    return record_file(records, 61), ordered
