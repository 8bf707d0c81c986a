#!/usr/bin/env python3
"""Writes the manual pages dist/man/quorvane.1 and dist/man/quorvane-cli.1.

The option lists come verbatim from the programs' own --help texts, so the pages say
exactly what the programs accept; the surrounding sections (description, exit status,
files, examples) are kept here. Run it after changing a help text:

    python3 tools/make_man_pages.py build/bin

The test suite compares the option lists of the pages with the programs' help
(tests/cli/ManPageTest.cpp and the desktop program's help test), so a page that was
not regenerated shows up there.

Licence: GPL-3.0-or-later, as the rest of the program.
"""
import os
import subprocess
import sys

COMMANDS = ["default", "table", "catalogue", "convert", "deltat", "position", "riseset",
            "eclipse", "eclipse-map", "handover", "places"]


def roff_text(text):
    """Plain text for a .nf block: backslashes, hyphens and leading dots escaped."""
    out = []
    for line in text.rstrip("\n").split("\n"):
        line = line.replace("\\", "\\e").replace("-", "\\-")
        if line.startswith(".") or line.startswith("'"):
            line = "\\&" + line
        out.append(line)
    return "\n".join(out)


def verbatim(text):
    return ".nf\n" + roff_text(text) + "\n.fi\n"


def run(program, *args, env=None):
    result = subprocess.run([program, *args], capture_output=True, text=True, env=env)
    if result.returncode != 0:
        sys.exit(f"{program} {' '.join(args)} exited with {result.returncode}: {result.stderr}")
    return result.stdout


def version_of(program, env=None):
    return run(program, "--version", env=env).split()[-1]


def cli_page(bin_dir):
    cli = os.path.join(bin_dir, "quorvane-cli")
    version = version_of(cli)
    page = [f'.TH QUORVANE-CLI 1 "" "quorvane {version}" "User Commands"\n',
            ".SH NAME\nquorvane-cli \\- astronomical event tables on the command line\n",
            ".SH SYNOPSIS\n", verbatim(run(cli, "--help").split("\n\n")[0]),
            ".SH DESCRIPTION\n",
            "\\fBquorvane-cli\\fR makes the event tables of the desktop program \\fBquorvane\\fR(1) "
            "without a window: the seasons, apsides and nodes, planetary phenomena, lunar phases, "
            "the canons of solar and lunar eclipses (\\-1999..3000), local eclipse and transit "
            "circumstances, and daily rise, culmination and set. It also builds the event catalogue, "
            "converts instants, gives Delta T and apparent places, and writes the document handed to "
            "the sibling program Tessivo.\n.PP\n"
            "Results go to standard output as \\(lqname: value\\(rq lines or in the chosen table format; "
            "messages go to standard error. Numbers always use \\(lq.\\(rq as the decimal separator.\n",
            ".SH OPTIONS\n",
            ".TP\n.B \\-\\-help\nList the commands (after a command: describe that command).\n",
            ".TP\n.B \\-\\-version\nPrint the program's name and version.\n",
            ".SH COMMANDS\n",
            "Each command below is shown with its own help text, as \\fBquorvane\\-cli\\fR "
            "\\fIcommand\\fR \\fB\\-\\-help\\fR prints it.\n"]
    for command in COMMANDS:
        page.append(f".SS {command}\n")
        page.append(verbatim(run(cli, command, "--help")))
    page.append(".SH EXIT STATUS\n"
                ".TP\n.B 0\nSuccess.\n"
                ".TP\n.B 1\nAn input or calculation error: a value out of range, a missing catalogue, "
                "a file that does not read or cannot be written.\n"
                ".TP\n.B 2\nA usage error: an unknown command or option, a missing option value, "
                "an observer place that does not read or lies outside its ranges.\n")
    page.append(FILES_SECTION)
    page.append(".SH EXAMPLES\n" + verbatim(
        "quorvane-cli\n"
        "quorvane-cli table --type phases --from 2024 --to 2025 --timescale ut --format text\n"
        "quorvane-cli table --type solar-local --observer 36.17,-86.78 --from 2000 --to 2100 \\\n"
        "    --eclipse-types total --format csv --output total.csv\n"
        "quorvane-cli table --type phases --from 1900 --to 2000 --regression 9 --degree 1\n"
        "quorvane-cli catalogue build --from 1900 --to 2100 --out small.db\n"
        "quorvane-cli deltat --year 1900 --year 2000\n"
        "quorvane-cli position --body Mars --jd 2460000.5 --observer 52.52,13.40,35\n"
        "quorvane-cli riseset --body Sun --observer 52.52,13.40 --from 2026-06-01 --days 7\n"
        "quorvane-cli eclipse --date 2017-08-21 --observer 36.17,-86.78\n"
        "quorvane-cli places search Berlin"))
    page.append(".SH SEE ALSO\n\\fBquorvane\\fR(1); the handbook in /usr/share/quorvane/handbook/ "
                "(also shown by the desktop program with F1).\n")
    return "".join(page)


def app_page(bin_dir):
    app = os.path.join(bin_dir, "quorvane")
    # The help must come without a display, as a user without one would ask for it.
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    version = version_of(app, env)
    page = [f'.TH QUORVANE 1 "" "quorvane {version}" "User Commands"\n',
            ".SH NAME\nquorvane \\- astronomical event tables\n",
            ".SH SYNOPSIS\n",
            ".B quorvane\n[\\fIoptions\\fR] [\\fIDOCUMENT.qtx\\fR]\n.br\n",
            ".B quorvane \\-\\-print\\-pdf\n\\fIOUT.pdf\\fR [\\fIDOCUMENT.qtx\\fR]\n",
            ".SH DESCRIPTION\n",
            "\\fBquorvane\\fR is a desktop program that makes tables of astronomical events for a "
            "time range, a body and an observer: the seasons, perihelion, aphelion and nodes, "
            "the conjunctions, elongations, oppositions and stations of the planets, the phases "
            "of the Moon, the canons of solar and lunar eclipses (\\-1999..3000), the local "
            "circumstances of eclipses and transits, and the daily rise, culmination and set of "
            "a body. A table can be drawn as a chart with a regression curve, exported "
            "(spreadsheet, HTML, CSV, text), printed or written as PDF, saved as a table "
            "document (.qtx) and handed to the sibling program Tessivo.\n.PP\n"
            "With a \\fIDOCUMENT.qtx\\fR the window opens that document (a name without a folder "
            "is looked for in the documents folder); without one it shows the table of the last "
            "run. F1 opens the handbook.\n",
            ".SH OPTIONS\n",
            "The program's own help text:\n", verbatim(run(app, "--help", env=env)),
            ".SH EXIT STATUS\n"
            ".TP\n.B 0\nSuccess.\n"
            ".TP\n.B 1\nThe PDF report could not be made (missing catalogue, a document that does "
            "not read, a file that cannot be written).\n"
            ".TP\n.B 2\nA usage error: an unknown option or a missing option value.\n",
            FILES_SECTION,
            ".SH EXAMPLES\n",
            verbatim("quorvane\n"
                     "quorvane eclipses.qtx\n"
                     "quorvane --print-pdf seasons.pdf\n"
                     "xvfb-run -a quorvane"),
            ".SH SEE ALSO\n\\fBquorvane\\-cli\\fR(1); the handbook in /usr/share/quorvane/handbook/ "
            "(F1 in the program).\n"]
    return "".join(page)


FILES_SECTION = (
    ".SH FILES\n"
    ".TP\n.I /usr/share/quorvane/qvt.db\nThe event catalogue (\\fBquorvane\\-cli catalogue build\\fR makes it).\n"
    ".TP\n.I /usr/share/quorvane/DeltaT/\nDelta T table files.\n"
    ".TP\n.I /usr/share/quorvane/handbook/\nThe handbook (Markdown).\n"
    ".TP\n.I ~/.config/Quorvane/qvt.ini\nThe configuration and the settings of the last run.\n"
    ".TP\n.I ~/.local/share/Quorvane/user.db\nThe user's places and daylight-saving rules (SQLite).\n"
    ".TP\n.I ~/Documents/Quorvane/\nTable documents, exports and layouts.\n")


def main():
    bin_dir = sys.argv[1] if len(sys.argv) > 1 else "build/bin"
    out_dir = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "dist", "man")
    os.makedirs(out_dir, exist_ok=True)
    pages = {"quorvane-cli.1": cli_page(bin_dir)}
    if "--cli-only" not in sys.argv:
        pages["quorvane.1"] = app_page(bin_dir)
    for name, text in pages.items():
        path = os.path.join(out_dir, name)
        with open(path + ".tmp", "w") as f:
            f.write(text)
        os.replace(path + ".tmp", path)
        print("wrote", os.path.normpath(path))


if __name__ == "__main__":
    main()
