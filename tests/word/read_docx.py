#!/usr/bin/env python3
"""Reads a Word document with python-docx, as another program would, and prints what it finds,
one line per item, for the tests to compare:

  styles: <the export's styles that the document defines, or "missing <name>">
  P <style> [i] <text>            a paragraph ([i]: its text is italic)
  P <style> picture <w>x<h> <type> <cx>x<cy>   a paragraph holding a picture (pixels of the image,
                                  content type, shown size in EMU)
  T indent=<twips> fit=<0|1> width=<type>      a table (fit: it fits its contents)
  R <cell> | <cell>               a row; a cell spanning both columns is followed by "| <<"
                                  cell = text{flags}: b bold, i italic, c Courier New
  F <alignment> <text>            a paragraph of the page footer
"""
import struct
import sys

import docx
from docx.enum.text import WD_ALIGN_PARAGRAPH
from docx.oxml.ns import qn
from docx.table import Table
from docx.text.paragraph import Paragraph

STYLES = ["Level %d" % n for n in range(7)] + ["Standard"]


def flags(runs):
    runs = [r for r in runs if r.text]
    if not runs:
        return ""
    run = runs[0]
    marks = ("b" if run.bold else "") + ("i" if run.italic else "") + \
            ("c" if run.font.name == "Courier New" else "")
    return "{%s}" % marks if marks else ""


def png_size(blob):
    if blob[:8] != b"\x89PNG\r\n\x1a\n":
        return "?x?"
    width, height = struct.unpack(">II", blob[16:24])
    return "%dx%d" % (width, height)


def paragraph_line(document, paragraph):
    style = paragraph.style.name if paragraph.style is not None else "-"
    blips = paragraph._p.findall(".//" + qn("a:blip"))
    if blips:
        rid = blips[0].get(qn("r:embed"))
        part = document.part.related_parts[rid]
        extent = paragraph._p.find(".//" + qn("wp:extent"))
        return "P %s picture %s %s %sx%s" % (style, png_size(part.blob), part.content_type,
                                              extent.get("cx"), extent.get("cy"))
    italic = any(r.italic for r in paragraph.runs if r.text)
    return "P %s%s %s" % (style, " [i]" if italic else "", paragraph.text)


def table_lines(table):
    pr = table._tbl.tblPr
    indent = pr.find(qn("w:tblInd"))
    width = pr.find(qn("w:tblW"))
    lines = ["T indent=%s fit=%d width=%s" % (indent.get(qn("w:w")) if indent is not None else "-",
                                              1 if table.autofit else 0,
                                              width.get(qn("w:type")) if width is not None else "-")]
    for row in table.rows:
        cells = row.cells
        parts = []
        for i, cell in enumerate(cells):
            if i > 0 and cell._tc is cells[i - 1]._tc:
                parts.append("<<")
                continue
            runs = [r for p in cell.paragraphs for r in p.runs]
            parts.append(cell.text + flags(runs))
        lines.append("R " + " | ".join(parts))
    return lines


def main(path):
    document = docx.Document(path)
    names = {s.name for s in document.styles}
    missing = [n for n in STYLES if n not in names]
    print("styles: " + ("missing " + ", ".join(missing) if missing else "ok"))
    body = document.element.body
    for child in body.iterchildren():
        if child.tag == qn("w:p"):
            print(paragraph_line(document, Paragraph(child, document)))
        elif child.tag == qn("w:tbl"):
            for line in table_lines(Table(child, document)):
                print(line)
    alignments = {WD_ALIGN_PARAGRAPH.CENTER: "center", WD_ALIGN_PARAGRAPH.LEFT: "left",
                  WD_ALIGN_PARAGRAPH.RIGHT: "right", None: "-"}
    for section in document.sections:
        if section.footer.is_linked_to_previous:
            continue
        for paragraph in section.footer.paragraphs:
            print("F %s %s" % (alignments.get(paragraph.alignment, "?"), paragraph.text))


if __name__ == "__main__":
    main(sys.argv[1])
