#!/usr/bin/env python3
"""Checks that a month of a three-month timesheet analyses as that month's rows alone.

Writes a generated quarter (October to December 2026, with unbillable entries, entries
without a client or a rate, unreadable hours, long days and one undated entry) and a
file per month holding only that month's rows, runs
`tallyline analyze QUARTER --month M --json` and `tallyline analyze MONTH --json`, and
compares the two documents: metrics, summary, findings and tables must be equal, apart
from the period's own findings and the Row column of "Entries to fix", which numbers the
rows of the whole file.

    bench/period_months.py build/default/src/cli/tallyline [FOLDER]
"""

import json
import os
import random
import subprocess
import sys
import tempfile

HEADER = "date,client,project,person,hours,billable,rate"
CLIENTS = [("Atlas Corp", "Mobile app"), ("Northwind", "Website"), ("Cedar Legal", "Portal"), ("", "Support")]
PEOPLE = ["Maren", "Tobin", "Ilse"]
HOURS = ["1.5", "2", "0.25", "3:30", "x", "7", "1h 15m", "0", "6.5"]
PERIOD_TITLES = {"Entries outside the period", "Entries without a date"}


def quarter_rows():
    rng = random.Random(23)
    rows = []  # (month or 0 when undated, line)
    for month, days in ((10, 31), (11, 30), (12, 31)):
        for day in range(1, days + 1):
            for _ in range(rng.randint(0, 3)):
                client, project = rng.choice(CLIENTS)
                rate = "" if rng.random() < 0.15 else str(rng.choice([40, 50, 60, 75]))
                billable = "no" if rng.random() < 0.2 else "yes"
                rows.append((month, f"2026-{month:02d}-{day:02d},{client},{project},{rng.choice(PEOPLE)},"
                                    f"{rng.choice(HOURS)},{billable},{rate}"))
        if month == 11:
            rows.append((0, "not yet,Atlas Corp,Mobile app,Maren,2,yes,50"))
    return rows


def analyse(tool, path, *options):
    run = subprocess.run([tool, "analyze", path, "--json", "--rate-default", "35", *options],
                         capture_output=True, text=True, check=True)
    return json.loads(run.stdout)


def main():
    tool = sys.argv[1]
    folder = sys.argv[2] if len(sys.argv) > 2 else tempfile.mkdtemp(prefix="tallyline-period-")
    os.makedirs(folder, exist_ok=True)
    rows = quarter_rows()
    quarter = os.path.join(folder, "quarter.csv")
    with open(quarter, "w", encoding="utf-8") as out:
        out.write("\n".join([HEADER] + [line for _, line in rows]) + "\n")
    print(f"{quarter}: {len(rows)} rows")
    failures = 0
    for month in (10, 11, 12):
        key = f"2026-{month:02d}"
        own = [(number, line) for number, (m, line) in enumerate(rows, start=2) if m == month]
        alone = os.path.join(folder, f"month-{key}.csv")
        with open(alone, "w", encoding="utf-8") as out:
            out.write("\n".join([HEADER] + [line for _, line in own]) + "\n")
        whole_number = {str(i): str(number) for i, (number, _) in enumerate(own, start=2)}

        got = analyse(tool, quarter, "--month", key)
        expected = analyse(tool, alone)["result"]
        result = got["result"]
        period_findings = [f for f in result["findings"] if f["title"] in PERIOD_TITLES]
        own_findings = [f for f in result["findings"] if f["title"] not in PERIOD_TITLES]
        fix = expected["tables"][-1]
        fix["rows"] = [[whole_number.get(row[0], row[0])] + row[1:] for row in fix["rows"]]
        checks = {
            "period": got.get("period") == {"from": f"{key}-01", "to": f"{key}-{30 if month == 11 else 31}"},
            "metrics": result["metrics"] == expected["metrics"],
            "summary": result["summary"] == expected["summary"],
            "findings": own_findings == expected["findings"],
            "tables": result["tables"] == expected["tables"],
        }
        failures += sum(not ok for ok in checks.values())
        print(f"\n--month {key} on the quarter vs {os.path.basename(alone)} ({len(own)} rows):")
        print("  " + ", ".join(f"{name} {'same' if ok else 'DIFFERENT'}" for name, ok in checks.items()))
        print(f"  {result['summary']}")
        print(f"  {len(own_findings)} findings as the month alone, plus the period's own:")
        for finding in period_findings:
            print(f"    [{finding['severity']}] {finding['detail']}")
        print(f"  Entries to fix: {len(fix['rows'])} rows, numbered in the whole file, e.g. "
              + "; ".join(f"row {r[0]} {r[1]} {r[5]}" for r in fix["rows"][:2]))
    print("\nall months match" if failures == 0 else f"\n{failures} checks differ")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
