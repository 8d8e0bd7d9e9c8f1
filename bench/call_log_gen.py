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


def write_formats(plain, folder):
    """The calls of the log at `plain` (as write_log writes it) in the formats bills and
    phones export, each without the city column, beside the same calls in the program's own
    three columns: {name: (path, extra options)}."""
    import csv
    rows = []
    with open(plain, newline="") as f:
        for r in csv.DictReader(f):
            rows.append((r["number"], r["start"].replace("T", " "), r["duration"]))
    def seconds(duration):
        parts = [int(p) for p in duration.split(":")]
        return parts[0] * 3600 + parts[1] * 60 + parts[2] if len(parts) == 3 else parts[0] * 60 + parts[1]
    out = {}
    def write(name, header, line, options=()):
        path = os.path.join(folder, name + ".csv")
        with open(path, "w", newline="") as f:
            f.write(header + "\n")
            for number, start, duration in rows:
                date, time = start.split(" ")
                y, mo, d = (int(x) for x in date.split("-"))
                h, mi = (int(x) for x in time.split(":")[:2])
                f.write(line(number, start, duration, y, mo, d, h, mi) + "\n")
        out[name] = (path, list(options))
    write("plain", "number,start,duration", lambda n, s, du, *_: "%s,%s,%s" % (csv_field(n), s, du))
    write("carrier", "Date,Time,Number,Minutes",
          lambda n, s, du, y, mo, d, h, mi: "%02d/%02d/%04d,%d:%02d %s,%s,%.2f" % (
              mo, d, y, (h + 11) % 12 + 1, mi, "PM" if h >= 12 else "AM", csv_field(n), seconds(du) / 60))
    write("phone", "Number,Name,Date,Duration(seconds),Type",
          lambda n, s, du, *_: "%s,,%s,%d,Outgoing" % (csv_field(n), s, seconds(du)))
    write("european", "Datum;Uhrzeit;Rufnummer;Dauer",
          lambda n, s, du, y, mo, d, h, mi: "%02d.%02d.%04d;%02d:%02d;%s;%s" % (d, mo, y, h, mi, n, du),
          ["--date-order", "dmy", "--columns", "date=Datum,time=Uhrzeit,number=Rufnummer,duration=Dauer"])
    return out


def main():
    if len(sys.argv) not in (4, 5):
        raise SystemExit(__doc__)
    write_log(sys.argv[1], int(sys.argv[2]), sys.argv[3], int(sys.argv[4]) if len(sys.argv) == 5 else 31)


if __name__ == "__main__":
    main()
