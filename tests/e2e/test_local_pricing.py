#!/usr/bin/python3
"""The first whole road, in a real terminal: main menu, LOCAL, a prefix, the rate display
checked against the figures in the delivered data files, timing a call, a discount, other
sample lengths, printing through a stand-in lp, a command shell, and back to the menu.

The working directory holds the delivered data and a stored setup for a caller on a local
619 exchange.
"""
import unittest

from reference_data import at, cost_text, f32, first_charge, first_minute_charge, local_tariff, period_text, printed_job, read_prefixes, sample_cost, setup_record, stand_in_printer
from tmux_harness import DATA_DIR as DATA, TeloSession, require_tmux_and_binary

class LocalPricingRoad(unittest.TestCase):
    def test_main_menu_local_display_keys_and_back(self):
        prefixes = read_prefixes()
        caller = prefixes[0]
        called = next(p for p in prefixes if p[1] != caller[1])
        first = first_minute_charge(caller[1], called[1])
        date, key, additional = local_tariff(first)
        names, descriptions = period_text(key)
        rates = [f32(first), f32(additional), f32(f32(0.7) * f32(first)), f32(f32(0.7) * f32(additional)),
                 f32(f32(0.4) * f32(first)), f32(f32(0.4) * f32(additional))]
        present = [k for k in range(3) if names[k]]
        zone = {4: "ZONE 1 ", 8: "ZONE 2 ", 10: "ZONE 3 "}.get(first, "TOLL " if first > 10 else "")

        with TeloSession(data="*", files={"TLSETUP.BIN": setup_record(caller[0], caller[2])},
                         env={"SHELL": "/bin/sh"}, start=False) as telo:
            stand_in_printer(telo)
            telo.start()
            telo.wait_for("Press any key to continue...")
            telo.press("Enter")
            rows = telo.wait_for("MAIN MENU")
            self.assertEqual(at(rows, 5, 3, 26), "A - LOCAL call information")
            telo.type("a")
            telo.wait_for("PACIFIC BELL OF SAN DIEGO LOCAL call pricing information.")
            telo.type("%d-0199" % called[0])
            telo.press("Escape")

            # The rate display, against the data files.
            rows = telo.wait_for("Today is ", row=1)
            self.assertEqual(at(rows, 2, 3, 40).rstrip(), "Calling from:  %d (%s)" % (caller[0], caller[2]))
            self.assertEqual(at(rows, 3, 3, 40).rstrip(), "Calling to:    %d (%s)" % (called[0], called[2]))
            self.assertEqual(at(rows, 5, 3, 76).rstrip(), "Rates effective " + date)
            self.assertEqual(at(rows, 8, 3, 76),
                             "The approximate PACIFIC BELL OF SAN DIEGO direct dial MEASURED RATE charges ")
            self.assertEqual(at(rows, 9, 3, 40).rstrip(), "for this " + zone + "call are:")
            self.assertEqual(at(rows, 12, 3, 12), "First 1 Min:")
            self.assertEqual(at(rows, 13, 3, 22), "Each additional 1 Min:")
            for k in present:
                self.assertIn(names[k], at(rows, 10, 15 * k + 35, 17))
                self.assertEqual(at(rows, 12, 15 * k + 35, 13), cost_text(first_charge(rates[2 * k], 1)))
                self.assertEqual(at(rows, 13, 15 * k + 35, 13), cost_text(first_charge(rates[2 * k + 1], 1)))
                for s, minutes in enumerate((3, 10, 30)):
                    self.assertEqual(at(rows, 15 + s, 15 * k + 35, 13),
                                     cost_text(sample_cost(rates[2 * k], rates[2 * k + 1], minutes, 1)),
                                     "sample of %d minutes, period %d" % (minutes, k + 1))
                self.assertTrue(at(rows, 19 + k, 3, 76).startswith(names[k] + ":"))
                self.assertIn(descriptions[k][:40], rows[18 + k])
            self.assertEqual(at(rows, 23, 1, 19), "F1=Help            ")

            # F5: a few seconds of a timed call, then stopped.
            telo.press("F5")
            telo.wait_for("Timing in Progress", row=15)
            rows = telo.wait_for("This 3 Sec call:", row=16)
            self.assertEqual(at(rows, 16, 35, 13), cost_text(first_charge(rates[0], 1)))
            self.assertEqual(at(rows, 24, 1, 19), "F5=Stop Timing     ")
            telo.press("F5")
            rows = telo.wait_for("Timing Completed", row=17)
            self.assertEqual(at(rows, 24, 1, 19), "F5=Start Timing    ")

            # F2: a discount of 25 percent.
            telo.press("F2")
            telo.wait_for("Discount Rate Screen")
            telo.type("25")
            telo.press("Enter")
            rows = telo.wait_for("User-specified 25 percent discount factor in effect", row=7)
            self.assertEqual(at(rows, 12, 35, 13), cost_text(first_charge(rates[0], f32(0.75))))

            # F3: other sample lengths.
            telo.press("F3")
            telo.wait_for("Change Sample Call Times")
            for value in ("5", "15", "45"):
                telo.type(value)
                telo.press("Enter")
            rows = telo.wait_for("Sample 45 Min call:", row=17)
            for s, minutes in enumerate((5, 15, 45)):
                self.assertEqual(at(rows, 15 + s, 3, 19).rstrip(), "Sample %d Min call:" % minutes)
                self.assertEqual(at(rows, 15 + s, 35, 13),
                                 cost_text(sample_cost(rates[0], rates[1], minutes, f32(0.75))))

            # F6: printed through the stand-in lp.
            telo.press("F6")
            telo.wait_for("Ready to print?")
            telo.type("y")
            job = printed_job(telo, b"\f\n").decode("utf-8").split("\n")
            self.assertEqual(job[0], " ")
            self.assertTrue(job[1].startswith("TELO(tm) 5.3 -- rate information printed on "))
            self.assertEqual(job[3], "Calling from:  %d (%s)" % (caller[0], caller[2]))
            self.assertEqual(job[6], "Rates effective " + date)
            self.assertEqual(job[8], "User-specified 25 percent discount factor in effect")
            self.assertTrue(any(line.startswith("Sample 45 Min call:") for line in job))
            self.assertEqual(job.count("_" * 79), 25)
            self.assertEqual(job[-2:], ["\f", ""])
            telo.wait_for("Today is ", row=1)

            # F8: the command shell, and back.
            telo.press("F8")
            telo.wait_for("Type exit to return to the TELO(tm) program.")
            telo.type("echo E2E-SHELL-$((6*7))")
            telo.press("Enter")
            telo.wait_for("E2E-SHELL-42")
            telo.type("exit")
            telo.press("Enter")
            telo.wait_for("Today is ", row=1)
            telo.wait_for("User-specified 25 percent discount factor in effect", row=7)

            # ESC: the form for the next local call; an empty TO: the main menu.
            telo.press("Escape")
            rows = telo.wait_for("PACIFIC BELL OF SAN DIEGO LOCAL call pricing information.")
            self.assertEqual(at(rows, 7, 49, 3), "%d" % caller[0])
            telo.press("Escape")
            telo.wait_for("MAIN MENU")
            self.assertEqual(telo.quit_from_main_menu(), 0)
            self.assertTrue(telo.terminal_restored())

    def test_a_prefix_of_two_towns_by_its_code_or_by_the_menu(self):
        """435 is Coronado under 619 and Oceanside under 760 in the delivered data."""
        with TeloSession(data="*", files={"TLSETUP.BIN": setup_record()}, start=False) as telo:
            telo.start()
            telo.wait_for("Press any key to continue...")
            telo.press("Enter")
            telo.wait_for("MAIN MENU")
            telo.type("a")
            for typed, pick, town in (("435", "b", "OCEANSIDE"), ("435", "a", "CORONADO"), ("760-435", None, "OCEANSIDE")):
                telo.wait_for("PACIFIC BELL OF SAN DIEGO LOCAL call pricing information.")
                telo.type(typed)
                telo.press("Escape")
                if pick:
                    rows = telo.wait_for("435: CORONADO (619) or OCEANSIDE (760)")
                    self.assertEqual(at(rows, 5, 3, 18), "A - CORONADO (619)")
                    self.assertEqual(at(rows, 6, 3, 19), "B - OCEANSIDE (760)")
                    telo.type(pick)
                rows = telo.wait_for("Today is ", row=1)
                self.assertEqual(at(rows, 3, 3, 40).rstrip(), "Calling to:    435 (%s)" % town, typed)
                telo.press("Escape")
            telo.wait_for("PACIFIC BELL OF SAN DIEGO LOCAL call pricing information.")
            telo.press("Escape")
            telo.wait_for("MAIN MENU")
            self.assertEqual(telo.quit_from_main_menu(), 0)


if __name__ == "__main__":
    require_tmux_and_binary()
    unittest.main()
