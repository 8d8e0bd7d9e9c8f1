#!/usr/bin/python3
"""Long-distance and international calls in a real terminal, with the delivered data and
a stored setup for a San Diego caller on a local 619 exchange: RESIDENTIAL to a city of
another state priced by distance, BUSINESS to a Californian city of another LATA priced
from the state's own rate file, INTERNATIONAL by country code and by country name. Each
rate display is checked against the figures in the data files; ESC leads back through
the form and the services menu to the main menu.
"""
import os
import unittest

from reference_data import at, charge, cities, cost_text, countries, long_date, miles_to, number, period_text, rates_by_key, rates_by_miles, service, setup_record, state_name
from tmux_harness import DATA_DIR as DATA, TeloSession, require_tmux_and_binary

class LongDistanceRoads(unittest.TestCase):
    def check_display(self, telo, carrier, header, note, rates, to_line):
        rows = telo.wait_for("Today is ", row=1)
        first, additional = float(header[2]), float(header[3])
        names, descriptions = period_text(header[4]) if len(header) > 4 else (None, None)
        self.assertEqual(at(rows, 3, 3, len(to_line)), to_line)
        self.assertEqual(at(rows, 5, 3, 76).rstrip(), "Rates effective " + long_date(header[0]))
        self.assertEqual(at(rows, 6, 3, 76).rstrip(), "" if note.startswith(("COMMENT", "DIAL:")) else note)
        self.assertIn("The approximate %s direct dial" % carrier, rows[7])
        for row, column, rate, seconds in ((12, 35, rates[0], first), (13, 35, rates[1], additional),
                                           (12, 50, rates[2], first)):
            self.assertEqual(at(rows, row, column, 13).rstrip(), cost_text(charge(rate, seconds)).rstrip())
        return rows, names, descriptions

    def long_distance_call(self, telo, letter, kind, rate_file, code, state_file=None):
        """From the main menu: the kind's first service, the area code, its second city,
        and the rate display, checked against the kind's file or, for a call within the
        caller's state, the state's own file."""
        telo.type(letter)
        rows = telo.wait_for(kind + " LONG DISTANCE SERVICES MENU")
        carrier = at(rows, 5, 7, 30).rstrip()
        header, note, distance_rows = service(rate_file, carrier)
        if state_file:
            distance_rows = service(state_file, carrier)[2]
        telo.type("a")
        form_title = "%s %s long distance calling information." % (carrier, kind)
        telo.wait_for(form_title)
        telo.wait_for("The AREA CODE you are calling TO")
        telo.type(code)
        telo.press("Enter")
        rows = telo.wait_for("city in area " + code)
        record, city = cities(code)[1]
        self.assertEqual(at(rows, 6, 3, 40).rstrip(), "B - " + city[27:57].strip())
        telo.type("b")
        rates = rates_by_miles(distance_rows, miles_to(city))
        to_line = "Calling to   %s, %s, %s" % (code, city[27:57].strip(), state_name(city[57:59]))
        rows, names, descriptions = self.check_display(telo, carrier, header, note, rates, to_line)
        return form_title, rows, names, descriptions

    def back_to_main_menu(self, telo, form_title, menu_title):
        """ESC: the form for the next call with the same service; an empty answer: the
        services menu; ESC there: the main menu."""
        telo.press("Escape")
        telo.wait_for(form_title)
        telo.press("Escape")
        telo.wait_for(menu_title)
        telo.press("Escape")
        telo.wait_for("MAIN MENU")

    def test_residential_business_and_international(self):
        with TeloSession(data="*", files={"TLSETUP.BIN": setup_record(232, "SAN DIEGO")}) as telo:
            telo.wait_for("Press any key to continue...")
            telo.press("Enter")
            telo.wait_for("MAIN MENU")

            # RESIDENTIAL: the first service (by distance) to a city of area 303, Colorado.
            form_title, rows, names, descriptions = self.long_distance_call(
                telo, "b", "RESIDENTIAL", "INTERRTS.BIN", "303")
            self.assertEqual(at(rows, 2, 3, 39), "Calling from 619, SAN DIEGO, CALIFORNIA")
            self.assertIn(names[0], at(rows, 10, 35, 17))
            self.assertTrue(at(rows, 19, 3, 76).startswith(names[0] + ":"))
            self.assertIn(descriptions[0][:30], rows[18])
            # Mountain time: the called place's clock beside the caller's.
            self.assertRegex(at(rows, 3, 69, 11), r"^ +\d{1,2}:\d\d [ap]m $")
            self.back_to_main_menu(telo, form_title, "RESIDENTIAL LONG DISTANCE SERVICES MENU")

            # BUSINESS: the first service to a city of area 415, another California LATA:
            # priced from CAWTS.BIN.
            form_title, _, _, _ = self.long_distance_call(
                telo, "c", "BUSINESS", "INTERWTS.BIN", "415", state_file="CAWTS.BIN")
            # Area 858 lies wholly in the caller's own LATA: not a long-distance call.
            telo.press("Escape")
            telo.wait_for(form_title)
            telo.type("858")
            telo.press("Enter")
            telo.wait_for("intra-LATA calls. (H)")
            telo.press("Enter")
            telo.wait_for(form_title)
            telo.type("415")
            telo.press("Enter")
            telo.wait_for("city in area 415")
            telo.type("b")
            telo.wait_for("Today is ", row=1)
            self.back_to_main_menu(telo, form_title, "BUSINESS LONG DISTANCE SERVICES MENU")

            # INTERNATIONAL: the first service; 44 by code and its first city, then UNITED
            # by name.
            telo.type("d")
            rows = telo.wait_for("INTERNATIONAL SERVICES MENU")
            carrier = at(rows, 5, 7, 30).rstrip()
            header, note, intl_rows = service("INTLRTS.BIN", carrier)
            column = int(float(header[1]))
            telo.type("a")
            telo.wait_for("%s International call pricing information." % carrier)
            telo.wait_for("COUNTRY CODE or COUNTRY NAME")
            telo.type("44")
            telo.press("Enter")
            telo.wait_for("Cities in country code 44")
            uk = [c for c in countries() if number(c[:4]) == 44]
            telo.type("a")
            rows, _, _ = self.check_display(
                telo, carrier, header[:4], note, rates_by_key(intl_rows, uk[0][3 + column]),
                ("Calling to   011 + 44(%s) + %s + Local Number" % (uk[0][61:81].strip(),
                                                                   uk[0][25:55].strip()))[:66])
            names, _ = period_text(uk[0][60])
            self.assertIn(names[0], at(rows, 10, 35, 17))
            self.assertEqual(at(rows, 2, 3, 34), "Calling from SAN DIEGO, CALIFORNIA")

            telo.press("Escape")
            telo.wait_for("COUNTRY CODE or COUNTRY NAME")
            telo.type("UNITED")
            telo.press("Enter")
            rows = telo.wait_for("INTERNATIONAL COUNTRY MENU")
            offered = []
            for c in countries():
                name = c[61:81].strip()
                if name.startswith("UNITED") and (not offered or offered[-1][1] != name):
                    offered.append((c[:4].strip(), name))
            for n, (code, name) in enumerate(offered):
                self.assertEqual(at(rows, 5 + n, 3, 40).rstrip(), "%s - %s (%s)" % (chr(65 + n), code, name))
            letter = chr(65 + [o[1] for o in offered].index("UNITED KINGDOM"))
            telo.type(letter.lower())
            telo.wait_for("Cities in country code 44")
            telo.type("b")
            self.check_display(telo, carrier, header[:4], note, rates_by_key(intl_rows, uk[1][3 + column]),
                               "Calling to   011 + 44(UNITED KINGDOM) + " + uk[1][25:55].strip()[:20])

            self.back_to_main_menu(telo, "COUNTRY CODE or COUNTRY NAME", "INTERNATIONAL SERVICES MENU")
            self.assertEqual(telo.quit_from_main_menu(), 0)
            self.assertTrue(telo.terminal_restored())


if __name__ == "__main__":
    require_tmux_and_binary()
    unittest.main()
