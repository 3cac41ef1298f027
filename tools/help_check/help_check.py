#!/usr/bin/env python3
"""Do the help pages read well in any browser, at any width, to a screen reader?

Usage: help_check.py HELP_DIR

HELP_DIR holds style.css and the folders en/ and ja/ of pages. The pages are read with the
standard library's HTML parser and the style sheet as plain rules; this prints each place where

- a character of the Japanese scripts (Hiragana, Katakana, CJK ideographs and punctuation,
  full-width forms), in a text or an attribute, lies outside every element of lang="ja": a
  browser may then draw it with Chinese glyph shapes and a screen reader reads it in the voice
  of the page's language;
- an element closes another than the one open, or stays open at the end, so the reach of a
  lang attribute would be a guess;
- a code in a table cell, which never breaks, is longer than fits a narrow screen beside its
  neighbours, outside a table of class "boxes" (whose quoted box texts may break);
- the style sheet no longer keeps a code in a table cell on one line ("XOR r1,r2"), or lets a
  browser draw code, kbd, samp or pre smaller than the text around them (a font-family of the
  bare generic "monospace" alone gets the browser's smaller monospace size).

Exits 1 on a finding.
"""

import html.parser
import os
import re
import sys

JAPANESE = re.compile(
    "[\u3000-\u303f\u3040-\u309f\u30a0-\u30ff\u31f0-\u31ff\u3400-\u4dbf\u4e00-\u9fff"
    "\uf900-\ufaff\uff00-\uffef]+"
)
VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source",
        "track", "wbr"}
# The longest code a table cell keeps on one line: a third of a 480 pixel screen.
LONGEST_CELL_CODE = 24
CODE_ELEMENTS = ("code", "kbd", "samp", "pre")


class Page(html.parser.HTMLParser):
    """Reads one page and gathers what it finds against the rules above."""

    def __init__(self, name):
        super().__init__(convert_charrefs=True)
        self.name = name
        self.open = []  # (tag, language, classes) of each element open
        self.findings = []
        self.cell_code = None  # the text of a code in a table cell being read

    def find(self, what):
        line, column = self.getpos()
        self.findings.append(f"{self.name}:{line}:{column + 1}: {what}")

    def language(self):
        return self.open[-1][1] if self.open else None

    def inside(self, tag, cls=None):
        return any(t == tag and (cls is None or cls in c) for t, _, c in self.open)

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        language = attrs.get("lang", self.language())
        for name, value in attrs.items():
            if value and JAPANESE.search(value) and language != "ja":
                self.find(f'Japanese "{JAPANESE.search(value).group()}" in the {name} of '
                          f'<{tag}> outside lang="ja"')
        if tag == "code" and self.inside("td") and not self.inside("table", "boxes"):
            self.cell_code = ""
        if tag not in VOID:
            self.open.append((tag, language, (attrs.get("class") or "").split()))

    def handle_startendtag(self, tag, attrs):
        self.handle_starttag(tag, attrs)
        if tag not in VOID:
            self.open.pop()

    def handle_endtag(self, tag):
        if tag in VOID:
            return
        if not any(t == tag for t, _, _ in self.open):
            self.find(f"</{tag}> with no <{tag}> open")
            return
        if self.open[-1][0] != tag:
            self.find(f"</{tag}> closes <{self.open[-1][0]}>")
            while self.open[-1][0] != tag:
                self.open.pop()
        self.open.pop()
        if tag == "code" and self.cell_code is not None:
            text = " ".join(self.cell_code.split())
            if len(text) > LONGEST_CELL_CODE:
                self.find(f'the code "{text}" in a table cell is longer than '
                          f"{LONGEST_CELL_CODE} characters and does not break")
            self.cell_code = None

    def handle_data(self, data):
        if self.cell_code is not None:
            self.cell_code += data
        if self.language() == "ja":
            return
        for run in JAPANESE.finditer(data):
            self.find(f'Japanese "{run.group()}" outside lang="ja"')

    def close(self):
        super().close()
        if self.open:
            self.find("<" + "> <".join(t for t, _, _ in self.open) + "> still open at the end")


def check_page(path, name):
    page = Page(name)
    with open(path, encoding="utf-8") as f:
        page.feed(f.read())
    page.close()
    return page.findings


def style_rules(text):
    """The declarations of each selector of a style sheet, later rules winning."""
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    rules = {}
    for selectors, body in re.findall(r"([^{}]+)\{([^{}]*)\}", text):
        declarations = {}
        for declaration in body.split(";"):
            if ":" in declaration:
                prop, value = declaration.split(":", 1)
                declarations[prop.strip().lower()] = " ".join(value.split()).lower()
        for selector in selectors.split(","):
            rules.setdefault(" ".join(selector.split()), {}).update(declarations)
    return rules


def check_style(path):
    with open(path, encoding="utf-8") as f:
        rules = style_rules(f.read())
    findings = []
    for element in CODE_ELEMENTS:
        family = rules.get(element, {}).get("font-family")
        if family is None or [f.strip() for f in family.split(",")] == ["monospace"]:
            findings.append(f"style.css: {element} has no font-family beside the bare generic "
                            '"monospace" (write "monospace, monospace"), so it is drawn smaller '
                            "than its text")
    if rules.get("td code", {}).get("white-space") != "nowrap":
        findings.append('style.css: "td code" is not white-space: nowrap, so an instruction form '
                        "in a table cell breaks on a narrow screen")
    return findings


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    root = os.path.abspath(sys.argv[1])
    findings = check_style(os.path.join(root, "style.css"))
    pages = 0
    for language in ("en", "ja"):
        folder = os.path.join(root, language)
        for name in sorted(os.listdir(folder)):
            if name.endswith(".html"):
                pages += 1
                findings += check_page(os.path.join(folder, name), f"{language}/{name}")
    for line in findings:
        print(line)
    if findings:
        print(f"{len(findings)} findings in the help pages.")
        return 1
    if pages == 0:
        print(f"No help pages in {root}.")
        return 1
    print(f"{pages} help pages and their style sheet pass.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
