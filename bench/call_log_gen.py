"""A call log as a year of a real customer's calls would give it, from the reference files
themselves: every area code of AREACODE.BIN (a city chosen at random among its records),
half of the rows naming the city, a fifth of the calls international (a country of
INTLCODE.BIN dialled with the city code of one of its cities), the numbers written in the
ways people and phone bills write them, starts over a whole year (more by day than by
night), log-normal lengths. The same seed gives the same bytes.

    call_log_gen.py DATA_FOLDER CALLS OUTPUT [SEED]
"""

import math
import os
import random
import sys

AREA_RECORD = 61
COUNTRY_RECORD = 81


def area_cities(folder):
    """(area code, city) of every city record; the last two records lie outside the data."""
    with open(os.path.join(folder, "AREACODE.BIN"), "rb") as f:
        data = f.read()
    count = len(data) // AREA_RECORD - 2
    cities = []
    for i in range(count):
        record = data[i * AREA_RECORD:(i + 1) * AREA_RECORD].decode("latin-1")
        code, city = record[0:3].strip(), record[27:57].strip()
        if code.isdigit() and city:
            cities.append((code, city))
    return cities


def country_cities(folder):
    """(country code, city code, city text) of every country record that can be dialled."""
    with open(os.path.join(folder, "INTLCODE.BIN"), "rb") as f:
        data = f.read()
    count = int(float(data[:5].decode("latin-1").strip() or 0))
    cities = []
    for i in range(1, min(count, len(data) // COUNTRY_RECORD - 1) + 1):
        record = data[i * COUNTRY_RECORD:(i + 1) * COUNTRY_RECORD].decode("latin-1")
        code, city = record[0:4].strip(), record[25:55].strip()
        if not code.isdigit() or int(code) == 0:
            continue
        digits = ""
        for c in city:
            if not c.isdigit():
                break
            digits += c
        cities.append((str(int(code)), digits, city))
    return cities


def by_code(cities):
    groups = {}
    for code, city in cities:
        groups.setdefault(code, []).append(city)
    return sorted(groups.items())


def domestic_number(rng, code):
    if len(code) < 3:
        return code  # a Mexican city code of two digits stands alone
    prefix = "%03d" % rng.randint(200, 999)
    line = "%04d" % rng.randint(0, 9999)
    form = rng.randrange(6)
    if form == 0:
        return "(%s) %s-%s" % (code, prefix, line)
    if form == 1:
        return "%s-%s-%s" % (code, prefix, line)
    if form == 2:
        return "%s.%s.%s" % (code, prefix, line)
    if form == 3:
        return "1-%s-%s-%s" % (code, prefix, line)
    if form == 4:
        return "1%s%s%s" % (code, prefix, line)
    return "%s %s %s" % (code, prefix, line)


def international_number(rng, country, city_code):
    local = "".join(rng.choice("0123456789") for _ in range(rng.randint(5, 8)))
    form = rng.randrange(4)
    if form == 0:
        return "011 %s %s %s" % (country, city_code, local)
    if form == 1:
        return "+%s %s %s" % (country, city_code, local)
    if form == 2:
        return "011%s%s%s" % (country, city_code, local)
    return "+%s-%s-%s" % (country, city_code, local)


# Calls by hour of the day: few at night, most in the working day and the evening.
HOUR_WEIGHTS = [1, 1, 1, 1, 1, 2, 3, 5, 8, 10, 10, 10, 9, 10, 10, 10, 9, 9, 8, 8, 7, 5, 3, 2]


def start_text(rng, year):
    day = rng.randrange(365)
    month, mday = 1, day + 1
    for length in (31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31):
        if mday <= length:
            break
        mday -= length
        month += 1
    hour = rng.choices(range(24), HOUR_WEIGHTS)[0]
    minute, second = rng.randrange(60), rng.randrange(60)
    if rng.randrange(4) == 0:
        return "%04d-%02d-%02dT%02d:%02d" % (year, month, mday, hour, minute)
    return "%04d-%02d-%02d %02d:%02d:%02d" % (year, month, mday, hour, minute, second)


def duration_text(rng):
    # Median about three minutes; a few calls run for hours.
    seconds = max(1, min(6 * 3600, int(round(math.exp(rng.gauss(math.log(180), 1.1))))))
    if seconds >= 3600 or rng.randrange(3) == 0:
        return "%d:%02d:%02d" % (seconds // 3600, seconds // 60 % 60, seconds % 60)
    return "%d:%02d" % (seconds // 60, seconds % 60)


def csv_field(text):
    if any(c in text for c in ',"'):
        return '"' + text.replace('"', '""') + '"'
    return text


def write_log(folder, calls, path, seed=31, every_city=False):
    """Writes the log; every_city names the city in every domestic row (for comparisons
    in which the rows without one are left out)."""
    rng = random.Random(seed)
    areas = by_code(area_cities(folder))
    countries = {}
    for country, city_code, city in country_cities(folder):
        countries.setdefault(country, []).append((city_code, city))
    country_list = sorted(countries.items())
    with open(path, "w", newline="") as f:
        f.write("account,number,city,start,duration,note\n")
        for i in range(calls):
            city = ""
            if rng.randrange(5) == 0:
                country, places = rng.choice(country_list)
                city_code, _ = rng.choice(places)
                number = international_number(rng, country, city_code)
            else:
                code, names = rng.choice(areas)
                name = rng.choice(names)
                number = domestic_number(rng, code)
                if every_city or rng.randrange(2) == 0:
                    city = name if rng.randrange(3) else name.title()
            f.write("A%d,%s,%s,%s,%s,call %d\n" % (i % 7, csv_field(number), csv_field(city),
                                                   start_text(rng, 2026), duration_text(rng), i))


def main():
    if len(sys.argv) not in (4, 5):
        raise SystemExit(__doc__)
    write_log(sys.argv[1], int(sys.argv[2]), sys.argv[3], int(sys.argv[4]) if len(sys.argv) == 5 else 31)


if __name__ == "__main__":
    main()
