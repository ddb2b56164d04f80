#!/usr/bin/env python3
"""A Word document of the report tool as an office program takes it: LibreOffice (headless)
converts it to PDF without error and reads its text (headings, table cells, footer-less body,
notice) as written; python-docx finds the chart picture the tool drew.

  office_convert.py OSTERO_REPORT REPORT.trp WORK_FOLDER

Exit status 0 when all holds, 77 (skipped) when LibreOffice is not installed, 1 otherwise.
"""
import os
import re
import shutil
import subprocess
import sys

SKIP = 77


def fail(message):
    print("FAILED: " + message)
    sys.exit(1)


def run(command, timeout):
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            timeout=timeout, text=True)
    return result.returncode, result.stdout + result.stderr


def main(tool, report, work):
    office = shutil.which("soffice") or shutil.which("libreoffice")
    if office is None:
        print("SKIPPED: LibreOffice is not installed (scripts/install-deps.sh --tests installs it)")
        return SKIP
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    document = os.path.join(work, "report.docx")
    status, output = run([tool, "export", report, "--format", "docx", document], 60)
    if status != 0:
        fail("ostero-report: " + output)

    # A profile of its own: no user settings, no lock shared with a running LibreOffice.
    profile = "-env:UserInstallation=file://" + os.path.join(work, "profile")
    for target in ("pdf", "txt:Text (encoded):UTF8"):
        status, output = run([office, profile, "--headless", "--convert-to", target,
                              "--outdir", work, document], 240)
        if status != 0 or "Error" in output:
            fail("LibreOffice could not convert to %s (%d): %s" % (target, status, output))

    with open(os.path.join(work, "report.pdf"), "rb") as pdf:
        data = pdf.read()
    if not data.startswith(b"%PDF-"):
        fail("the PDF file is no PDF")
    pages = len(re.findall(rb"/Type\s*/Page[^s]", data))
    if pages < 1:
        fail("the PDF has no page")

    with open(os.path.join(work, "report.txt"), encoding="utf-8-sig") as text_file:
        text = text_file.read()
    for expected in ("Basic information", "Computer name", "testhost", "CPUs: CPUs",
                     "71 \u00b0C & rising <fast>", "5 \u20ac \u201cquoted\u201d caf\u00e9",
                     "Sensorlog", "The names of actual companies and products mentioned herein"):
        if expected not in text:
            fail("LibreOffice does not read %r in:\n%s" % (expected, text))

    reader = os.path.join(os.path.dirname(os.path.abspath(__file__)), "read_docx.py")
    status, output = run([sys.executable, reader, document], 60)
    if status != 0 or "picture 640x440 image/png" not in output:
        fail("python-docx finds no chart picture:\n" + output)
    print("converted: %d pages, %d bytes of PDF" % (pages, len(data)))
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 4:
        print(__doc__)
        sys.exit(2)
    sys.exit(main(*sys.argv[1:]))
