#!/usr/bin/python3
"""Every service side by side, with the delivered data and a stored setup for a San Diego
caller on a local 619 exchange: `telo --price` for a New York number, its figures worked
out here from the rate files and HOUR.DAT; one error of each kind with its exit status;
and in a real terminal, F9 on a long-distance rate display, the comparison, a key, and
the display again as it was.
"""
import csv
import io
import os
import re
import subprocess
import unittest

from reference_data import cities, miles_to, number, period_text, rates_by_key, rates_by_miles, records, service, setup_record
from tmux_harness import TeloSession, require_tmux_and_binary

MONDAY = 1
DAYS = ["SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"]


def offered_services(rate_file):
    """Every service of the file in index order (the stored caller is on a local exchange)."""
    recs = records(rate_file, 50)
    return [recs[i][:40].split(",")[0].strip() for i in range(1, int(number(recs[0][:40])) + 1)]


def clock(hour, half):
    return (int(hour) % 12 + (12 if half == "PM" else 0)) * 3600


def period_at(names, descriptions, day, second):
    """The period (0-2) of a moment: the first whose "H AM to H PM[, DAY through DAY]"
    holds it, otherwise the last present one."""
    present = [k for k in range(3) if names[k]]
    for k in present:
        m = re.match(r"(\d+) (AM|PM) to (\d+) (AM|PM)(?:, (\w+) through (\w+))?", descriptions[k])
        if not m:
            continue
        start, end = clock(m[1], m[2]), clock(m[3], m[4])
        days = range(7) if not m[5] else range(DAYS.index(m[5].upper()), DAYS.index(m[6].upper()) + 1)
        if start < end and day in days and start <= second < end:
            return k
    return present[-1]


def expected_costs(header, rates, minutes, day, second):
    """Each period's whole-call cost, and the call priced period by period: the first
    billing period and every additional one at the rate of the period it starts in."""
    first, additional = float(header[2]), float(header[3])
    names, descriptions = period_text(header[4])
    seconds = minutes * 60
    n = 0 if seconds <= first else int((additional - 1 + seconds - first) // additional)
    whole = {names[k]: (rates[2 * k] * first / 60 + rates[2 * k + 1] * additional * n / 60) / 100
             for k in range(3) if names[k]}
    k0 = period_at(names, descriptions, day, second)
    total, periods = rates[2 * k0] * first, {k0}
    for i in range(n):
        k = period_at(names, descriptions, day, second + first + i * additional)
        periods.add(k)
        total += rates[2 * k + 1] * additional
    return whole, names[k0], total / 60 / 100, len(periods) > 1


def run(folder, *args):
    return subprocess.run([folder.binary, *args], cwd=folder.dir, capture_output=True, text=True, timeout=20)


class PriceQuery(unittest.TestCase):
    def folder(self, **kwargs):
        return TeloSession(data="*", files={"TLSETUP.BIN": setup_record(232, "SAN DIEGO")}, start=False, **kwargs)

    def test_new_york_every_residential_service_against_the_rate_files(self):
        # Ten minutes from 4:55 PM on a Monday: into the evening at 5 PM for most services.
        with self.folder() as folder:
            done = run(folder, "--price", "1 (212) 555-0142", "--minutes", "10", "--at", "16:55", "--day", "mon",
                       "--csv")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(done.stderr, "")
        rows = list(csv.DictReader(io.StringIO(done.stdout)))
        record, city = cities("212")[0]
        self.assertEqual({r["place"] for r in rows}, {"212, NEW YORK, NEW YORK"})
        order, available_costs, crossed = [], [], 0
        for name in offered_services("INTERRTS.BIN"):
            header, _, rate_rows = service("INTERRTS.BIN", name)
            mark = city[3 + int(number(header[1]))]
            mine = [r for r in rows if r["service"] == name]
            self.assertTrue(mine, name)
            if mark == "-":
                self.assertEqual([r["available"] for r in mine], ["0"], name)
                continue
            rates = rates_by_miles(rate_rows, miles_to(city)) if mark == "*" else rates_by_key(rate_rows, mark)
            whole, now, cost, crosses = expected_costs(header, rates, 10, MONDAY, 16 * 3600 + 55 * 60)
            self.assertEqual([r["period"] for r in mine], list(whole), name)
            for r in mine:
                k = list(whole).index(r["period"])
                first, additional = float(header[2]), float(header[3])
                self.assertAlmostEqual(float(r["first_usd"]), rates[2 * k] * first / 6000, delta=6e-5)
                self.assertAlmostEqual(float(r["additional_usd"]), rates[2 * k + 1] * additional / 6000, delta=6e-5)
                self.assertAlmostEqual(float(r["call_usd"]), whole[r["period"]], delta=6e-5)
                self.assertAlmostEqual(float(r["cost_usd"]), cost, delta=6e-5, msg=name)
                self.assertEqual(r["applies"], "1" if r["period"] == now else "0", name)
                self.assertEqual(r["crosses"], "1" if crosses else "0", name)
            crossed += crosses
            order.append(mine[0]["rank"])
            available_costs.append((int(mine[0]["rank"]), cost))
        self.assertGreater(crossed, 0)
        # Cheapest first by the call as priced; those that cannot price the place after.
        ranked = [c for _, c in sorted(available_costs)]
        self.assertEqual(ranked, sorted(ranked))
        unavailable = [int(r["rank"]) for r in rows if r["available"] == "0"]
        self.assertTrue(all(u > max(int(o) for o in order) for u in unavailable))

    def test_text_says_how_a_call_across_a_period_is_priced(self):
        with self.folder() as folder:
            done = run(folder, "--price", "212", "--minutes", "10", "--at", "16:55", "--day", "monday")
        self.assertEqual(done.returncode, 0, done.stderr)
        lines = done.stdout.splitlines()
        self.assertEqual(lines[0], "RESIDENTIAL services for a 10 Min call at 4:55 pm on Monday, cheapest first")
        self.assertIn("each billing period at the rate of the", done.stdout)
        self.assertIn("Calling to   212, NEW YORK, NEW YORK", lines)
        self.assertTrue(any(re.match(r"   runs into EVENING: DAY \d+, EVENING \d+ billing periods = ", l)
                            for l in lines), done.stdout)
        self.assertTrue(all(len(l) <= 79 for l in lines))

    def test_a_county_number_is_priced_as_local_does(self):
        with self.folder() as folder:
            done = run(folder, "--price", "619 555 0142", "--at", "10:00", "--day", "tuesday")
        self.assertEqual(done.returncode, 0, done.stderr)
        lines = done.stdout.splitlines()
        self.assertEqual(lines[0], "LOCAL services for a 3 Min call at 10:00 am on Tuesday, cheapest first")
        self.assertTrue(any(l.startswith("Calling to:    555 (") for l in lines), done.stdout)
        self.assertTrue(any("MEASURED RATE charges for this" in l for l in lines), done.stdout)
        self.assertIn("PACIFIC BELL OF SAN DIEGO", done.stdout)

    def test_a_mexican_city_is_priced_by_both_kinds_of_service(self):
        for number in ("+52 844 123 4567", "011 52 844 123 4567"):
            with self.folder() as folder:
                done = run(folder, "--price", number, "--at", "10:00", "--day", "tuesday")
            self.assertEqual(done.returncode, 0, done.stderr)
            lines = done.stdout.splitlines()
            self.assertEqual(lines[0], "INTERNATIONAL and RESIDENTIAL services for a 3 Min call at 10:00 am on "
                                       "Tuesday, cheapest first")
            self.assertIn("Calling to   011 + 52(MEXICO) + 844 (SALTILLO) + Local Number", lines)
            self.assertIn("Calling to   52, 844 (SALTILLO), MEXICO", lines)
            self.assertTrue(any(l.startswith("  SOL Y MAR MEXICO PLAN      DAY") for l in lines), done.stdout)

    def test_each_number_is_the_place_it_dials(self):
        # With the delivered files: a county code and prefix are one exchange (760-202 is
        # Cathedral City, which PFIX619.DAT's 202 is not); a county number the local files
        # lack is a local call; a North American number is never a country code; a number
        # abroad drops the trunk (0) and Mexico's mobile 1.
        cases = [
            # (arguments, exit status, a line of standard output, or the start of standard error)
            (["760-202-1234"], 0, "Calling to   760, CATHEDRAL CITY, CALIFORNIA", None),
            (["760-228-1234"], 0, "Calling to   760, YUCCA VALLEY, CALIFORNIA", None),
            (["760-336-1234"], 0, "Calling to   760, EL CENTRO, CALIFORNIA", None),
            (["760-446-1234"], 0, "Calling to   760, RIDGECREST, CALIFORNIA", None),
            (["760-436-1234"], 0, "Calling to:    436 (ENCINITAS)", None),
            (["619-465-2972"], 6, None,
             "telo: 619-465-2972 is a local call, but prefix 465 of area code 619 is not in the local files"),
            (["858-879-9629"], 6, None,
             "telo: 858-879-9629 is a local call, but prefix 879 of area code 858 is not in the local files"),
            (["(212) 555-0142", "--kind", "international"], 2, None,
             "telo: (212) 555-0142 is a North American number, not a call abroad"),
            (["+1 212 555 1234", "--kind", "international"], 2, None,
             "telo: +1 212 555 1234 is a North American number, not a call abroad"),
            (["+44 (0) 20 7946 0000"], 0, "Calling to   011 + 44(UNITED KINGDOM) + 20 (LONDON) + Local Number", None),
            (["+52 1 844 123 4567"], 0, "Calling to   011 + 52(MEXICO) + 844 (SALTILLO) + Local Number", None),
            (["844"], 0, "844 is a toll-free code: calls to its numbers cost you nothing.", None),
        ]
        for args, status, line, error in cases:
            with self.folder() as folder:
                done = run(folder, "--price", *args, "--at", "10:00", "--day", "tuesday")
            self.assertEqual(done.returncode, status, "%s: %s" % (args, done.stderr))
            if line is not None:
                self.assertIn(line, done.stdout.splitlines(), args)
            else:
                self.assertEqual(done.stdout, "", args)
                self.assertTrue(done.stderr.startswith(error), "%s: %s" % (args, done.stderr))
            self.assertNotIn("(SAN DIEGO)", done.stdout.replace("Calling from:  232 (SAN DIEGO)", ""), args)

    def test_errors_one_line_each_with_its_status(self):
        cases = [
            # (what is wrong, files to remove, arguments, exit status, start of the line)
            ("wrong option", [], ["--price", "212", "--minutes", "none"], 2, "telo: --minutes takes"),
            ("no setup", ["TLSETUP.BIN"], ["--price", "212"], 3, "telo: no stored setup"),
            ("missing file", ["INTERRTS.BIN"], ["--price", "212"], 4, "telo: INTERRTS.BIN is missing"),
            ("unknown area code", [], ["--price", "555"], 5, "telo: area code 555 is not in AREACODE.BIN"),
            ("unknown country", [], ["--price", "011 999"], 5, "telo: country code 999 is not in INTLCODE.BIN"),
            ("own LATA", [], ["--price", "619 555 0142", "--kind", "residential"], 6, "telo: calls to area code 619 stay inside your own LATA (H)"),
        ]
        for what, remove, args, status, line in cases:
            with self.folder() as folder:
                for name in remove:
                    os.remove(folder.path(name))
                done = run(folder, *args)
            self.assertEqual(done.returncode, status, what)
            self.assertEqual(done.stdout, "", what)
            self.assertEqual(len(done.stderr.splitlines()), 1, what)
            self.assertTrue(done.stderr.startswith(line), "%s: %s" % (what, done.stderr))

    def test_output_that_cannot_be_written_is_a_failure(self):
        for args in (["--price", "212"], ["--price", "212", "--csv"], ["--help"]):
            with self.folder() as folder, open("/dev/full", "w") as full:
                done = subprocess.run([folder.binary, *args], cwd=folder.dir, stdout=full, stderr=subprocess.PIPE,
                                      text=True, timeout=20)
            self.assertEqual(done.returncode, 1, args)
            self.assertEqual(len(done.stderr.splitlines()), 1, args)
            self.assertTrue(done.stderr.startswith("telo: the output could not be written: "), done.stderr)

    def test_help_lists_the_options(self):
        with self.folder() as folder:
            done = run(folder, "--help")
        self.assertEqual(done.returncode, 0)
        for option in ("--price NUMBER", "--kind", "--minutes", "--at HH:MM", "--csv", "--city NAME"):
            self.assertIn(option, done.stdout)


class CompareRoad(unittest.TestCase):
    def test_f9_on_a_long_distance_display_and_back(self):
        with TeloSession(data="*", files={"TLSETUP.BIN": setup_record(232, "SAN DIEGO")}) as telo:
            telo.wait_for("Press any key to continue...")
            telo.press("Enter")
            telo.wait_for("MAIN MENU")
            telo.type("b")
            rows = telo.wait_for("RESIDENTIAL LONG DISTANCE SERVICES MENU")
            carrier = rows[4][6:36].strip()
            telo.type("a")
            telo.wait_for("The AREA CODE you are calling TO")
            telo.type("212")
            telo.press("Enter")
            before = telo.wait_for("F9=Compare Services", row=25)
            self.assertTrue(before[24].startswith("ESC=Exit"))

            telo.press("F9")
            telo.wait_for("Every service for this call, cheapest first", row=1)
            # Row 25 is drawn last: once it shows, the whole comparison is on the screen.
            rows = telo.wait_for("Any key=Return", row=25)
            self.assertEqual(rows[2][:68].strip(), "Calling to   212, NEW YORK, NEW YORK")
            # New York's clock beside it, as on the rate display.
            self.assertRegex(rows[2][68:].strip(), r"^\d{1,2}:\d\d [ap]m$")
            listed = [r for r in rows[7:23] if r[:2].strip() in ("", ">") and r[2:28].strip()
                      and not r[2:3].isspace()]
            names = [r[2:28].strip() for r in listed]
            self.assertEqual(sorted(names), sorted(offered_services("INTERRTS.BIN")))
            self.assertEqual([r[2:28].strip() for r in listed if r.startswith(">")], [carrier])
            self.assertIn("not available", listed[-1])
            # The call in the period that applies now, cheapest first.
            now = [r for r in rows[7:23] if r.rstrip().endswith("*")]
            costs = []
            for r in now:
                text = r[66:75].strip()
                costs.append(float(text[1:]) if text.startswith("$") else float(text.split()[0]) / 100)
            self.assertEqual(len(costs), len(names) - 1)
            self.assertEqual(costs, sorted(costs))

            telo.type("x")
            after = telo.wait_for("F9=Compare Services", row=25)
            # The display as it was, its clocks aside.
            self.assertEqual([r[:66] for r in after], [r[:66] for r in before])
            telo.press("Escape")
            telo.wait_for("The AREA CODE you are calling TO")
            telo.press("Escape")
            telo.wait_for("RESIDENTIAL LONG DISTANCE SERVICES MENU")
            telo.press("Escape")
            telo.wait_for("MAIN MENU")
            self.assertEqual(telo.quit_from_main_menu(), 0)


if __name__ == "__main__":
    require_tmux_and_binary()
    unittest.main()
