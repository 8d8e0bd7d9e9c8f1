#!/usr/bin/python3
"""Writes every reference file of TELO into a directory, deterministically: the same
inputs give the same bytes.

    gen_data.py NODE_MODULES_DIR OUTPUT_DIR
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from telodata import (abbrev, areafile, extras, helptext, intl, latas, local,  # noqa: E402
                      notice, periods, places, prefixes, ratefile, sources,
                      tariffs, zones)

GENERATED_SUFFIXES = ('.BIN', '.DAT', '.DEF')


def log(text):
    print('gen_data: ' + text, flush=True)


def key_mexico_by_country_code(mexico):
    """All of Mexico under its country code 52, a key that no North American or toll-free
    area code can be (those are three digits beginning 2-9), so that an area code means
    one set of places; each city text leads with the city's own code, "844 (SALTILLO)",
    and the cities follow by that code."""
    out = []
    for code in sorted(mexico, key=int):
        for c in mexico[code]:
            c.name = places.mexican_city_text(code, c.name)
            c.code = places.MEXICO_KEY
            out.append(c)
    return out


def main(npm_dir, out_dir):
    gn = sources.GeoNames(npm_dir)
    zips = sources.ZipPositions(npm_dir)
    countries, subdivisions = sources.iso_3166()
    num = sources.Numbering(npm_dir)
    log('numbering data: ' + ', '.join('%s %s' % kv for kv in sorted(num.versions.items())))
    files = {}

    local_files, _ = local.build(num, gn, zips, log)
    files.update(local_files)

    nanp, overlaid = places.nanp_places(num, gn, zips, subdivisions, log)
    mexico = places.mexico_places(num, gn, log)
    copies = {id(c) for code in overlaid for c in nanp[code]}
    # Mexico's LATAs group its city codes, before they all go under the one key
    groups = latas.assign_latas([c for code in sorted(nanp) for c in nanp[code]
                                 if id(c) not in copies]
                                + [c for code in sorted(mexico) for c in mexico[code]])
    cities = [c for code in sorted(nanp) for c in nanp[code]] + key_mexico_by_country_code(mexico)
    # an overlay's places are those of the area it overlays, LATA letters included
    for code, originals in overlaid.items():
        for copy, original in zip(nanp[code], originals):
            copy.lata = original.lata
    log('LATAs: %d in %d states and provinces' % (sum(len(g) for g in groups.values()),
                                                  len(groups)))
    country_list = intl.build_countries(num, gn, countries, log)
    zones.zones_from_map(npm_dir, cities, country_list, log)
    files['AREACODE.BIN'], ordered = areafile.areacode_file(cities)
    log('AREACODE.BIN: %d cities in %d area codes'
        % (len(ordered), len({c.code for c in ordered})))
    towns, named = prefixes.prefix_towns(num, places.PlaceTexts(num, gn, subdivisions), ordered)
    files['PFIXNANP.DAT'] = prefixes.prefix_file(towns)
    log('PFIXNANP.DAT: %d prefixes in %d area codes with their town; %d more name a town '
        'that is not one of its code\'s cities' % (len(towns), len({t[0] for t in towns}),
                                                   named - len(towns)))

    files['ABBREV.DAT'], names = abbrev.abbrev_file(
        subdivisions, countries, [r for r in num.nanp_region_codes() if r not in
                                  places.US_TERRITORIES])
    states = sorted({c.state for c in ordered})
    unnamed = [s for s in states if s not in names]
    if unnamed:
        raise ValueError('state abbreviations without a name: %s' % unnamed)

    residential = tariffs.residential_services()
    business = tariffs.business_services()
    files['INTERRTS.BIN'] = ratefile.rate_file(residential, intrastate=False)
    files['INTERWTS.BIN'] = ratefile.rate_file(business, intrastate=False)
    state_rts = ratefile.rate_file(residential, intrastate=True)
    state_wts = ratefile.rate_file(business, intrastate=True)
    for s in states:
        files[s + 'RTS.BIN'] = state_rts
        files[s + 'WTS.BIN'] = state_wts
    # probed at start-up only: the intrastate schedules in the same layout
    files['INTRARTS.BIN'] = state_rts
    files['INTRAWTS.BIN'] = state_wts
    log('state rate files: %d pairs' % len(states))

    files['INTLCODE.BIN'] = intl.intlcode_file(country_list)
    files['ZONES.DAT'] = zones.zones_file(ordered, country_list)
    files['INTLRTS.BIN'] = ratefile.rate_file(intl.international_services(), intrastate=False)

    files['HOUR.DAT'] = periods.hour_file()
    files['HELP.DAT'] = helptext.help_file()
    files['YELLOWPG.DAT'], total = extras.yellow_pages_file()
    files['TELODIR.DEF'] = extras.directory_file()
    files['NOTICE'] = notice.notice_file(npm_dir)
    log('YELLOWPG.DAT check total %d' % total)

    os.makedirs(out_dir, exist_ok=True)
    for name in sorted(os.listdir(out_dir)):
        if name.endswith(GENERATED_SUFFIXES) and name not in files:
            os.remove(os.path.join(out_dir, name))
    for name in sorted(files):
        with open(os.path.join(out_dir, name), 'wb') as fh:
            fh.write(files[name])
    log('%d files written to %s' % (len(files), out_dir))


if __name__ == '__main__':
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
