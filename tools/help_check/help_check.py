#!/usr/bin/env python3
"""Do the help pages read well in any browser, at any width, to a screen reader?

Usage: help_check.py HELP_DIR

HELP_DIR holds style.css and the folders en/ and ja/ of pages. The pages are read with the
standard library's HTML parser and the style sheet as plain rules; this prints each place where

- a page's <html> does not name the language of its folder (lang="en" under en/, lang="ja"
  under ja/): a browser and a screen reader take every unmarked text in that language;
- a character of the Japanese scripts (Hiragana, Katakana, CJK ideographs and punctuation,
  full-width forms), in a text or an attribute, lies outside every element of lang="ja": a
  browser may then draw it with Chinese glyph shapes and a screen reader reads it in the voice
  of the page's language;
- English words stand in a Japanese text outside an element of lang="en" (a quoted caption such
  as "Stack Area Open"): a run of Latin words of which two or more hold a small letter, outside
  code, so names ("CASL2 Vorkenta", "COMET II") pass; a single word ("Cancel") is not judged;
- an element closes another than the one open, or stays open at the end, so the reach of a
  lang attribute would be a guess;
- a code, which never breaks, is wider than fits a narrow screen (beside its neighbours in a
  table cell), unless it is a quoted text that may break: of class "quote" or in a table of
  class "boxes";
- an instruction form with its operand ("SLA GR1,2", "CALL 名前") stands in running text
  outside code, where a browser may break it at its blank;
- the style sheet no longer keeps a code on one line ("XOR r1,r2"), lets a quoted text of class
  "quote" run off the screen, or lets a browser draw code, kbd, samp or pre smaller than the
  text around them (a font-family of the bare generic "monospace" alone gets the browser's
  smaller monospace size).

Exits 1 on a finding.
"""

import html.parser
import os
import re
import sys
import unicodedata

JAPANESE = re.compile(
    "[\u3000-\u303f\u3040-\u309f\u30a0-\u30ff\u31f0-\u31ff\u3400-\u4dbf\u4e00-\u9fff"
    "\uf900-\ufaff\uff00-\uffef]+"
)
VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source",
        "track", "wbr"}
# The widest code kept on one line, in columns of a half-width character (a full-width one takes
# two), on a 480 pixel screen: in a table cell a third of it, to fit beside the cell's
# neighbours; in running text most of a line.
WIDEST_CELL_CODE = 24
WIDEST_CODE = 40
CODE_ELEMENTS = ("code", "kbd", "samp", "pre")
# A run of Latin words; English when two or more of them hold a small letter.
LATIN_WORDS = re.compile(r"[A-Za-z][A-Za-z0-9'.\-]*(?:[ \u00a0]+[A-Za-z0-9][A-Za-z0-9'.\-]*)+")
SMALL_LETTER = re.compile("[a-z]")
# An instruction of CASL II followed by an operand: a register, a number, a constant, a literal,
# a list or a placeholder of the pages ("r", "adr", "name", "名前").
OPCODES = ("NOP LD ST LAD ADDA SUBA ADDL SUBL AND OR XOR CPA CPL SLA SRA SLL SRL JMI JNZ JZE "
           "JUMP JPL JOV PUSH POP CALL RET SVC START END DS DC IN OUT RPUSH RPOP").split()
INSTRUCTION_FORM = re.compile(r"\b(?:" + "|".join(OPCODES) + r")[ \u00a0]+"
                              r"(?:\S*,\S|GR[0-7]\b|[0-9#=']|-[0-9]|r[12]?\b|adr\b|name\b|名前)")


def columns(text):
    """The width of text in half-width columns."""
    return sum(2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in text)


class Page(html.parser.HTMLParser):
    """Reads one page and gathers what it finds against the rules above."""

    def __init__(self, name, language):
        super().__init__(convert_charrefs=True)
        self.name = name
        self.page_language = language  # that of the folder the page is in
        self.open = []  # (tag, language, classes) of each element open
        self.findings = []
        self.code = None  # the text of a code that may not break, being read
        self.code_widest = WIDEST_CODE  # the widest that code may be where it stands

    def find(self, what):
        line, column = self.getpos()
        self.findings.append(f"{self.name}:{line}:{column + 1}: {what}")

    def language(self):
        return self.open[-1][1] if self.open else None

    def inside(self, tag, cls=None):
        return any(t == tag and (cls is None or cls in c) for t, _, c in self.open)

    def in_code(self):
        return any(t in CODE_ELEMENTS for t, _, _ in self.open)

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "html" and attrs.get("lang") != self.page_language:
            self.find(f'<html> has lang="{attrs.get("lang") or ""}" in a page under '
                      f'{self.page_language}/, not lang="{self.page_language}"')
        language = attrs.get("lang", self.language())
        for name, value in attrs.items():
            if value and JAPANESE.search(value) and language != "ja":
                self.find(f'Japanese "{JAPANESE.search(value).group()}" in the {name} of '
                          f'<{tag}> outside lang="ja"')
        classes = (attrs.get("class") or "").split()
        if (tag == "code" and "quote" not in classes and not self.inside("pre")
                and not self.inside("table", "boxes")):
            self.code = ""
            self.code_widest = WIDEST_CELL_CODE if self.inside("td") else WIDEST_CODE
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
        if tag == "code" and self.code is not None:
            text = " ".join(self.code.split())
            if columns(text) > self.code_widest:
                where = "in a table cell " if self.code_widest == WIDEST_CELL_CODE else ""
                self.find(f'the code "{text}" {where}is wider than {self.code_widest} columns '
                          'and does not break (a quoted text that may break is of class "quote")')
            self.code = None

    def handle_data(self, data):
        if self.code is not None:
            self.code += data
        if not self.in_code():
            for form in INSTRUCTION_FORM.finditer(data):
                self.find(f'the instruction form "{form.group()}" outside code may break')
        if self.language() == "ja":
            if not self.in_code():
                for run in LATIN_WORDS.finditer(data):
                    if len([w for w in run.group().split() if SMALL_LETTER.search(w)]) >= 2:
                        self.find(f'English "{run.group()}" inside lang="ja" without lang="en"')
            return
        for run in JAPANESE.finditer(data):
            self.find(f'Japanese "{run.group()}" outside lang="ja"')

    def close(self):
        super().close()
        if self.open:
            self.find("<" + "> <".join(t for t, _, _ in self.open) + "> still open at the end")


def check_page(path, name, language):
    page = Page(name, language)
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
    if rules.get("code", {}).get("white-space") != "nowrap":
        findings.append('style.css: "code" is not white-space: nowrap, so an instruction form '
                        "breaks on a narrow screen")
    if rules.get("code.quote", {}).get("white-space") != "normal":
        findings.append('style.css: "code.quote" is not white-space: normal, so a long quoted '
                        "text runs off a narrow screen")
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
                findings += check_page(os.path.join(folder, name), f"{language}/{name}",
                                       language)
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
