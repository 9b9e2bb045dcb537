#!/usr/bin/env python3
"""Baseline for the analysis benchmark: read a timesheet CSV with the csv module and
sum hours and hours x rate into dicts by client, project and person."""

import csv
import sys
from collections import defaultdict


def number(text):
    text = text.strip().replace("\u20ac", "")
    if ":" in text:
        hours, _, minutes = text.partition(":")
        try:
            return int(hours) + int(minutes) / 60
        except ValueError:
            return 0.0
    try:
        return float(text)
    except ValueError:
        return 0.0


def main(path):
    totals = {key: defaultdict(lambda: [0.0, 0.0]) for key in ("client", "project", "person")}
    with open(path, newline="", encoding="utf-8-sig") as handle:
        reader = csv.reader(handle)
        next(reader)
        for date, client, project, person, duration, billable, rate, _ in reader:
            hours = number(duration)
            value = hours * number(rate)
            for key, name in (("client", client), ("project", client + " / " + project), ("person", person)):
                group = totals[key][name]
                group[0] += hours
                group[1] += value
    print(sum(group[0] for group in totals["client"].values()))


if __name__ == "__main__":
    main(sys.argv[1])
