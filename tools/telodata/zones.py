"""Time zones from the places' positions, and ZONES.DAT: the IANA zone name of every
delivered city of AREACODE.BIN and INTLCODE.BIN, in a file of its own so that the layouts
of those two files stay as they are.

ZONES.DAT is a section file. Section "AREACODE.BIN" has one line per city record of
AREACODE.BIN and section "INTLCODE.BIN" one per city record of INTLCODE.BIN, in record
order; each line is four comma-separated fields: the record number, the code of the
record (area code or country code, trimmed), the city text of the record in double
quotes (trimmed), and the IANA zone name. "** END" closes the file."""
from .fmt import number_text, quoted, text_file
from .intl import country_offsets, zone_rows
from .places import standard_offset
from .sources import zones_at


def _usable(zone):
    # the map gives sea areas a nautical zone (Etc/GMT+8); a place on the coast keeps the
    # gazetteer's zone then
    return zone is not None and not zone.startswith('Etc/')


def zones_from_map(npm_dir, cities, countries, log):
    """Sets each city's zone (and so its winter offset) to the zone that the time-zone
    map gives at its position (the gazetteer's, before the file rounds it to hundredths
    of a degree: Yuma's rounded position lies across the river in California)."""
    entries = [e for country in countries for e in country.cities if e[2] is not None]
    points = [(c.lat, c.lng) for c in cities]
    points += [(e[2].lat, e[2].lng) for e in entries]
    zones = zones_at(npm_dir, points)
    changed = 0
    for c, zone in zip(cities, zones[:len(cities)]):
        if _usable(zone) and zone != c.zone:
            changed += standard_offset(zone) != c.tz
            c.set_zone(zone)
    # a city keeps a clock of its own country: where the map gives a zone whose winter
    # offset none of the country's zones has (Abkhazia's Moscow time for Georgian
    # numbers), the gazetteer's zone stands
    rows = zone_rows()
    own = {id(e): country_offsets(country.regions, rows) for country in countries
           for e in country.cities if e[2] is not None}
    for e, zone in zip(entries, zones[len(cities):]):
        if _usable(zone) and own[id(e)] and standard_offset(zone) not in own[id(e)]:
            continue
        if _usable(zone) and zone != e[3]:
            changed += standard_offset(zone) != e[1]
            e[3], e[1] = zone, standard_offset(zone)
    log('zones: %d places, %d took another winter offset from the time-zone map'
        % (len(points), changed))


def zones_file(area_cities, countries):
    lines = ['** AREACODE.BIN']
    for r, c in enumerate(area_cities, start=1):
        lines.append(','.join([number_text(r).strip(), c.code.strip(), quoted(c.name), c.zone]))
    lines.append('** INTLCODE.BIN')
    r = 1
    for country in countries:
        for text, _, _, zone in country.cities:
            r += 1
            lines.append(','.join([number_text(r).strip(), country.code, quoted(text), zone]))
    lines.append('** END')
    return text_file(lines)
