#!/usr/bin/env python3
"""Does every file include what it uses?

Usage: include_check.py PROJECT_DIR QT_INCLUDE_DIR [ALWAYS_INCLUDED ...] [--tests ALWAYS_INCLUDED ...]

The build compiles its sources in batches, where a file also sees what the files batched before
it included, and puts the precompiled headers before every file; a file that leans on either
builds only there. This reads every source and
header of src/ and tests/ as text and prints each name a file uses but reaches through none of
its own includes, followed transitively through the project's and Qt's headers:

- a name the project's headers declare outside any class (a class, struct, enum, free function,
  variable, alias or macro), used plainly or after its namespace or a bare ::;
- a class used other than as T*, T& or a smart pointer's T (a base, a value, T::, T{}, new T,
  sizeof(T), a cast to T*) with only its declaration in reach, even where the file declares it;
- a project or Qt class whose members are reached through a pointer or reference declared in
  sight ('bd->GetPSc4(line)', 'uTimer->start()', 'form.Memo', '(*p).x') or that a delete
  needs, with only its declaration in reach; the file's nearest declaration of the name before
  the use types it, else the one class the headers in reach declare it to point at;
- a project or Qt class that a call gives by value, where every declaration of the function in
  sight says so, kept or only reached with '.' ('QTextCursor c(document()->findBlockByNumber(1))',
  'findBlockByNumber(n).text()');
- a Qt class spelled without its header;
- a name of the standard library written std::NAME (STD_HEADERS lists those judged) where no
  file in reach includes a standard header that declares it, as the C++ standard says, even where
  another standard header happens to bring it;
- a quoted include that more than one include root (src/core, src/window, tests) holds, which
  the compiler takes from whichever comes first;
- rooms of the window (the folders of src/window) that include each other, directly or through
  other rooms, but controller/ and mainwindow/, the two halves of the main window, which count as
  one room here: the rooms rest on each other one way;
- an include of a header of src/core or src/window, quoted or in angle brackets, against the
  order of the folders that ARCHITECTURE.md lists and CORE_FOLDERS, ROOMS and ROOM_CORE hold:
  the core's folders rest each on those before it and never on the window, each room of the
  window on the rooms listed for it, platform_ui/ on the core's platform/ and foundation/ alone;
  each named with its line and the rule, and a folder of either layer that the order lacks.

ALWAYS_INCLUDED are headers (QString, vector, ...) taken as put before every file, and after
--tests those taken as put before every test besides; given none, as by its test, the check sees
through the precompiled headers. Members (a.b, a->b, Class::b) and a name the file declares
itself are not judged. Exits 1 on a finding.

It reads text, since a compile of each file alone would cost more than the whole test build, and
so it does not see:
- a name of a header it does not follow (SimpleIni's, GoogleTest's, the C and system libraries'),
  nor what such a header includes; a name of the standard library not listed, or used without
  std::; Qt's names other than its classes
  (qobject_cast, qWarning, Q_OBJECT, Qt:: values), and a Qt class of a module it does not follow;
- a class reached through a name declared auto, through a chain of calls it cannot type, or
  through a name the headers in reach declare as a pointer to two classes; a conversion of a
  pointer to its base class;
- a class another use needs whole (an argument passed by value, a call that some declaration in
  sight says returns something else, the destructor of a std::unique_ptr<T> member made where T is
  only declared);
- a name that a member, local or enumerator of the same spelling in reach hides (a variable hides
  no name the file only calls), unless a use needs the class whole;
- an include under a condition: every include is followed;
- given ALWAYS, a gap between the layers' precompiled headers: every file gets ALWAYS, and every
  test the headers after --tests, though the core and its tests get fewer;
- the files outside src/ and tests/ (bench/, tools/screenshots).
sample_removals.py measures it against the compiler.
"""
import os
import re
import sys

QT_MODULES = ("QtCore", "QtGui", "QtWidgets", "QtPrintSupport", "QtTest")
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*([<"])([^>"]+)[>"]', re.M)
TOKEN = re.compile(r'->|::|[A-Za-z_]\w*|\S')
# The standard headers that declare each name of the standard library the sources use, as the
# C++ standard says, the usual one first: a file that writes std::NAME must include one of them, or
# reach it through a header of the project or of Qt. A name not listed is not judged.
STD_HEADERS = {}
for _headers, _names in (
        ("algorithm", "all_of any_of binary_search clamp copy copy_if copy_n count count_if equal "
                      "fill fill_n find find_if is_sorted lower_bound max max_element min "
                      "min_element none_of remove_if replace_copy_if reverse sort stable_sort "
                      "transform unique upper_bound"),
        ("any", "any any_cast"),
        ("array", "array"),
        ("atomic", "atomic memory_order_acquire memory_order_release memory_order_relaxed"),
        ("cctype", "isalnum isalpha isdigit isspace tolower toupper"),
        ("chrono", "chrono"),
        ("clocale", "setlocale"),
        ("cmath", "isfinite isnan"),
        ("condition_variable", "condition_variable"),
        ("csignal", "signal"),
        ("cstddef cstdio cstdlib cstring ctime cuchar cwchar", "size_t"),
        ("cstdint", "uintptr_t int64_t uint64_t int32_t uint32_t int16_t uint16_t uint8_t"),
        ("cstdio", "fprintf fflush rename printf snprintf"),
        ("cstdlib", "strtol getenv exit abort"),
        ("ctime", "clock time"),
        ("deque", "deque"),
        ("exception stdexcept", "exception"),
        ("filesystem", "filesystem"),
        ("functional", "function invoke"),
        ("future", "future future_status promise"),
        ("initializer_list vector string array deque list map set unordered_map unordered_set "
         "utility algorithm", "initializer_list"),
        ("ios ostream istream iostream sstream", "hex oct dec"),
        ("iterator array deque forward_list list map set span string string_view unordered_map "
         "unordered_set vector", "begin end size"),
        ("iterator", "back_inserter"),
        ("limits", "numeric_limits"),
        ("map", "map"),
        ("memory", "unique_ptr make_unique shared_ptr make_shared weak_ptr"),
        ("mutex", "mutex lock_guard unique_lock scoped_lock"),
        ("numeric", "accumulate iota"),
        ("optional", "optional nullopt"),
        ("ostream iostream iosfwd sstream", "ostream"),
        ("random", "mt19937 uniform_int_distribution random_device"),
        ("set", "set"),
        ("span", "span"),
        ("stdexcept", "runtime_error logic_error out_of_range"),
        ("string", "string to_string stol stoi"),
        ("string_view", "string_view u16string_view"),
        ("system_error", "system_error error_code"),
        ("thread", "thread"),
        ("tuple", "tuple tie"),
        ("tuple utility array variant", "get"),
        ("type_traits", "is_same_v remove_pointer_t invoke_result_t decay_t"),
        ("utility", "move pair exchange as_const forward swap make_pair in_place"),
        ("vector", "vector")):
    for _name in _names.split():
        STD_HEADERS.setdefault(_name, []).extend(_headers.split())


def strip(text):
    """The text without comments, strings and character literals, line breaks kept."""
    out = re.sub(r'R"(\w*)\((?:.|\n)*?\)\1"', '""', text)
    out = re.sub(r'//[^\n]*|/\*(?:.|\n)*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'',
                 lambda m: re.sub(r'[^\n]', ' ', m.group(0)) if m.group(0)[0] == '/' else '""',
                 out)
    return out


def declared_names(code):
    """Names the code declares outside any class or function body."""
    names = set(re.findall(r'^[ \t]*#[ \t]*define[ \t]+(\w+)', code, re.M))
    code = re.sub(r'^[ \t]*#[^\n]*(?:\\\n[^\n]*)*', '', code, flags=re.M)
    scope = []          # 'n' for a namespace's braces, 'o' for any other
    statement = []      # tokens of the statement at namespace scope so far
    tokens = TOKEN.findall(code)
    for i, tok in enumerate(tokens):
        at_top = all(s == 'n' for s in scope)
        if tok == '{':
            kind = 'n' if at_top and (statement[:1] == ['namespace'] or
                                      statement[:2] == ['extern', '"']) else 'o'
            if at_top:
                names |= statement_names(statement, opens_body=True)
            scope.append(kind)
            statement = []
        elif tok == '}':
            if scope:
                scope.pop()
            statement = []
        elif at_top:
            if tok == ';':
                names |= statement_names(statement, opens_body=False)
                statement = []
            else:
                statement.append(tok)
    return names


def statement_names(tokens, opens_body):
    """Names one namespace-scope statement declares."""
    if not tokens or tokens[0] in ('namespace', 'return', 'static_assert', 'friend'):
        return set()
    if tokens[0] == 'template':
        depth = 0
        for j, tok in enumerate(tokens):
            depth += tok == '<'
            depth -= tok == '>'
            if depth == 0 and tok == '>':
                tokens = tokens[j + 1:]
                break
    if tokens[:1] == ['using']:
        return {tokens[1]} if len(tokens) > 2 and tokens[2] == '=' else set()
    names = set()
    for j, tok in enumerate(tokens):
        if tok in ('class', 'struct', 'union', 'enum') and j + 1 < len(tokens):
            k = j + 1
            if tokens[k] in ('class', 'struct'):
                k += 1
            while k < len(tokens) and tokens[k] in ('alignas', 'final') or \
                    k < len(tokens) and tokens[k].startswith('Q_') or \
                    k < len(tokens) and tokens[k].isupper() and tokens[k].endswith('EXPORT'):
                k += 1
            if k < len(tokens) and re.match(r'[A-Za-z_]\w*$', tokens[k]):
                names.add(tokens[k])
            if tok == 'enum' or opens_body:
                return names
    if tokens[0] == 'typedef':
        return {tokens[-1]} if re.match(r'[A-Za-z_]\w*$', tokens[-1]) else set()
    # A function or variable: the last plain name before the first '(' or '=' or '[' or '{',
    # not a member's ('Class::name', 'Class::~Class').
    depth = 0
    last = None
    for j, tok in enumerate(tokens):
        if tok == '<':
            depth += 1
        elif tok == '>' and depth:
            depth -= 1
        elif depth == 0 and tok in ('(', '=', '[', ','):
            break
        elif depth == 0 and re.match(r'[A-Za-z_]\w*$', tok) and \
                (j == 0 or tokens[j - 1] not in ('::', '~')) and \
                (j + 1 == len(tokens) or tokens[j + 1] != '::'):
            last = tok
    if last and last not in ('operator', 'const', 'constexpr', 'inline', 'static', 'extern',
                             'void', 'int', 'bool', 'char', 'auto'):
        names.add(last)
    return names


NOT_TYPES = {'return', 'case', 'goto', 'new', 'delete', 'throw', 'else', 'do', 'co_return',
             'co_await', 'co_yield', 'sizeof', 'typeid', 'public', 'protected', 'private',
             'virtual'}


def pointer_after_type(tokens, star):
    """Whether the * or & at tokens[star] follows a type ('QTimer* t', 'const Row& r',
    'char** argv'), not a value ('a && b', 'f(*p)')."""
    j = star - 1
    while j >= 0 and tokens[j] in ('*', '&'):
        if tokens[j] == '&' and tokens[star] == '&':
            return False
        j -= 1
    return j >= 0 and (tokens[j] == '>' or re.match(r'[A-Za-z_]\w*$', tokens[j]) is not None
                       and tokens[j] not in NOT_TYPES)


def macro_arguments(tokens):
    """The places of the plain names an upper-case macro is given (TEST(Suite, Name)), which
    name a test rather than use anything."""
    places = set()
    for i, tok in enumerate(tokens[:-1]):
        if tokens[i + 1] == '(' and re.match(r'[A-Z][A-Z0-9_]+$', tok):
            j = i + 2
            while j + 1 < len(tokens) and re.match(r'[A-Za-z_]\w*$', tokens[j]) and \
                    tokens[j + 1] in (',', ')'):
                places.add(j)
                if tokens[j + 1] == ')':
                    break
                j += 2
    return places


def declared_anywhere(code):
    """Names the code declares at any depth, members and locals too: a name after a type and
    before what may follow a declaration ('int code =', 'template <class Form>') or an
    enumerator; and apart, the names declared within parentheses, the parameters
    ('const QString& text)'), and the names declared only as variables ('QStringList lines;'),
    which a call cannot mean."""
    tokens = TOKEN.findall(code)
    names, parameters, variables, others = set(), set(), set(), set()
    word = re.compile(r'[A-Za-z_]\w*$')
    parens = 0
    for i in range(1, len(tokens) - 1):
        before, tok, after = tokens[i - 1], tokens[i], tokens[i + 1]
        parens += (before == '(') - (before == ')')
        if not word.match(tok):
            continue
        if before in ('class', 'typename') or \
                after in ('=', ';', ',', ')', '(', '[', '{', ':', '>') and \
                (before == '>' or word.match(before) and before not in NOT_TYPES or
                 before in ('*', '&') and i > 1 and pointer_after_type(tokens, i - 1)):
            (parameters if parens > 0 else names).add(tok)
            if parens == 0:
                plain = before != 'class' and before != 'typename' and after in '=;[{'
                (variables if plain else others).add(tok)
        elif before in (',', '{') and after in (',', '}', '='):
            # An enumerator: find what the list belongs to.
            depth, j = 0, i - 1
            while j >= 0:
                if tokens[j] in (')', '}'):
                    depth += 1
                elif tokens[j] in ('(', '{'):
                    if depth == 0:
                        break
                    depth -= 1
                j -= 1
            if j > 0 and tokens[j] == '{' and 'enum' in tokens[max(0, j - 6):j]:
                names.add(tok)
    return names, parameters, variables - others


class Tree:
    def __init__(self, project, qt_dir):
        self.project = project
        self.qt_dir = qt_dir
        self.roots = [os.path.join(project, d) for d in ("src/core", "src/window", "tests")]
        self.qt_dirs = [qt_dir] + [os.path.join(qt_dir, m) for m in QT_MODULES]
        self.texts = {}
        self.includes_of = {}
        self.angled_of = {}

    def text(self, path):
        if path not in self.texts:
            try:
                with open(path, encoding="utf-8", errors="replace") as f:
                    self.texts[path] = f.read()
            except OSError:
                self.texts[path] = ""
        return self.texts[path]

    def resolve(self, including, quote, name):
        dirs = [os.path.dirname(including)] if quote == '"' else []
        dirs += self.roots + self.qt_dirs
        for d in dirs:
            path = os.path.normpath(os.path.join(d, name))
            if os.path.isfile(path):
                return path
        return None     # a standard or third-party header: not followed

    def includes(self, path):
        if path not in self.includes_of:
            found = []
            for quote, name in INCLUDE.findall(self.text(path)):
                target = self.resolve(path, quote, name)
                if target:
                    found.append(target)
            self.includes_of[path] = found
        return self.includes_of[path]

    def angled(self, path):
        """The names the file includes in angle brackets ('vector', 'QString')."""
        if path not in self.angled_of:
            self.angled_of[path] = {name for quote, name in INCLUDE.findall(self.text(path))
                                    if quote == '<'}
        return self.angled_of[path]

    def closure(self, starts):
        seen = set()
        pending = list(starts)
        while pending:
            path = pending.pop()
            if path in seen:
                continue
            seen.add(path)
            pending.extend(self.includes(path))
        return seen


# A class's name may start with a small letter ('comet2* m').
POINTER = re.compile(r'\b([A-Za-z_]\w*)\s*(?:const\s*)?([*&])\s*(?:const\s*)?(\w+)\s*'
                     r'(?=[;=(,)\[{]|:(?!:))|<\s*([A-Za-z_]\w*)\s*>\s*(\w+)\s*(?=[;=({])')
# A function's declaration at the start of a line: what it returns, any * or &, its name.
RETURNS = re.compile(r'^[ \t]*(?:(?:[A-Z][A-Z0-9_]+|static|virtual|inline|constexpr|'
                     r'explicit|friend)\s+)*((?:const\s+)?[A-Za-z_][\w:]*(?:\s*<[^;{}()]*>)?)'
                     r'\s*([*&]*)\s*(?:\w+::)*(\w+)\s*\(', re.M)
CALLED_AFTER = ('.', '->', '(', '=', ',', 'return', '{', ';', '!', '?', ':')
SMART_POINTERS = ('unique_ptr', 'shared_ptr', 'weak_ptr', 'QPointer', 'QScopedPointer',
                  'QSharedPointer')
FORWARD = re.compile(r'\b(?:class|struct)\s+(\w+)\s*;')
DEFINITION = re.compile(r'\b(?:class|struct)\s+(?:[A-Z_]+\s+)?(\w+)\s*(?:final\s*)?(?::[^;{()]*)?\{')


def pointer_declarations(code):
    """Where the code declares a name as a pointer ('*'), reference ('&') or smart pointer
    ('<') to a class: (offset, name, class, kind, the character after) each."""
    found = []
    for m in POINTER.finditer(code):
        if m.group(1):
            found.append((m.start(), m.group(3), m.group(1), m.group(2), code[m.end()]))
        else:
            found.append((m.start(), m.group(5), m.group(4), '<', code[m.end()]))
    return found


def pointers(code):
    """The names the code declares as a pointer, reference or smart pointer to a class other
    than as a parameter (members, variables, functions), each with the (class, kind) pairs it
    is declared as."""
    found = {}
    for _, name, cls, kind, after in pointer_declarations(code):
        if after not in ',):':
            found.setdefault(name, set()).add((cls, kind))
    return found


def returned_types(code):
    """The functions the code declares, each with what it returns: a class's name if by value,
    else '' (a pointer, reference, template or plain type)."""
    found = {}
    for m in RETURNS.finditer(code):
        kind, stars, name = m.groups()
        kind = re.sub(r'^const\s+', '', kind).split('::')[-1]
        found.setdefault(name, set()).add('' if stars or '<' in kind else kind)
    return found


def qt_classes(qt_dir):
    """Qt's class names, each with the header that declares it."""
    classes = {}
    for module in QT_MODULES:
        folder = os.path.join(qt_dir, module)
        for name in os.listdir(folder):
            if not re.match(r'Q[A-Z]\w*$', name):
                continue
            with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
                m = INCLUDE.search(f.read())
            if m:
                classes[name] = os.path.normpath(os.path.join(folder, m.group(2)))
    return classes


# The order the folders of the two layers rest on each other, as ARCHITECTURE.md lists it: keep
# the two in agreement. The core's folders come in this order, each on itself and those before it.
CORE_FOLDERS = ("platform", "foundation", "machine", "assembler")
# The window's rooms, each with its step in the order and the rooms it may include besides itself;
# "*" stands for every room of an earlier step.
ROOMS = {
    "platform_ui": (1, ()),
    "folder_rule": (1, ()),
    "settings": (1, ()),
    "file_commands": (2, ("folder_rule", "platform_ui", "settings")),
    "grids": (2, ("platform_ui",)),
    "start": (3, ("file_commands", "folder_rule", "platform_ui", "settings")),
    "dialogs": (3, ("file_commands", "folder_rule", "platform_ui", "settings")),
    "printing": (3, ("file_commands", "platform_ui")),
    "timemachine": (4, ("dialogs", "platform_ui", "settings")),
    "controller": (5, ("*", "mainwindow")),
    "mainwindow": (5, ("*", "controller")),
}
# The core's folders a room may include, where not every one.
ROOM_CORE = {"platform_ui": ("platform", "foundation")}
# The two halves of the main window, which alone may include each other.
BOUND_ROOMS = ("controller", "mainwindow")


def listed(folders):
    shown = [f + "/" for f in folders]
    return shown[0] if len(shown) == 1 else ", ".join(shown[:-1]) + " and " + shown[-1]


def room_may_include(room):
    """The rooms a room of the window may include besides itself."""
    step, rooms = ROOMS[room]
    earlier = sorted(r for r, (s, _) in ROOMS.items() if s < step) if "*" in rooms else []
    return earlier + [r for r in rooms if r != "*"]


def layer_includes(project, tree, files):
    """Every include of src/ that names a header of the core or the window, quoted or in angle
    brackets, as (file, line, the include as written, layer, folder of the file, layer, folder
    of the header); a layer is "core" or "window"."""
    def place(path):
        parts = os.path.relpath(path, project).split(os.sep)
        if len(parts) > 3 and parts[0] == "src" and parts[1] in ("core", "window"):
            return parts[1], parts[2]
        return None, None
    found = []
    for f in files:
        layer, folder = place(f)
        if not layer:
            continue
        text = tree.text(f)
        for m in INCLUDE.finditer(text):
            quote, name = m.groups()
            target = tree.resolve(f, quote, name)
            other_layer, other = place(target) if target else (None, None)
            if other_layer:
                written = f'"{name}"' if quote == '"' else f"<{name}>"
                line = text.count("\n", 0, m.start()) + 1
                found.append((os.path.relpath(f, project), line, written, layer, folder,
                              other_layer, other))
    return found


def order_findings(project, links):
    """The includes against the order of the folders, each with the rule it breaks, and the
    folders of the two layers that the order does not list."""
    findings = []
    for layer, order in (("core", CORE_FOLDERS), ("window", ROOMS)):
        top = os.path.join(project, "src", layer)
        for d in sorted(os.listdir(top)) if os.path.isdir(top) else ():
            if os.path.isdir(os.path.join(top, d)) and d not in order:
                findings.append(f"src/{layer}/{d}: a folder that the order of the folders "
                                f"does not list")
    for path, line, written, layer, folder, other_layer, other in links:
        rule = None
        if layer == "core" and other_layer == "window":
            rule = "the core includes no header of the window"
        elif layer == "core" and folder in CORE_FOLDERS and other != folder:
            before = CORE_FOLDERS[:CORE_FOLDERS.index(folder)]
            if other not in before:
                rule = f"{folder}/ may include " + \
                    (f"only {listed(before)}" if before else "no other folder") + " of the core"
        elif layer == "window" and other_layer == "core" and folder in ROOM_CORE and \
                other not in ROOM_CORE[folder]:
            rule = f"{folder}/ may include only {listed(ROOM_CORE[folder])} of the core"
        elif layer == other_layer == "window" and folder in ROOMS and other != folder and \
                other not in room_may_include(folder):
            allowed = room_may_include(folder)
            rule = f"{folder}/ may include " + \
                (f"only {listed(allowed)} of the window's rooms" if allowed else "no other room")
            if other in ROOMS and ROOMS[other][0] > ROOMS[folder][0]:
                rule += f", and {other}/ comes after it"
        if rule:
            findings.append(f"{path}:{line}: includes {written}: {rule}")
    return findings


def room_rings(links):
    """The rooms of src/window that include each other, each group with the includes that bind it."""
    rooms = sorted({folder for _, _, _, layer, folder, _, _ in links if layer == "window"} |
                   {other for _, _, _, _, _, layer, other in links if layer == "window"})
    first = {}  # (room, room it includes) -> the first include that says so
    for path, _, written, layer, folder, other_layer, other in links:
        if layer == other_layer == "window" and other != folder:
            first.setdefault((folder, other), f"{path} includes {written}")
    node = {r: "+".join(BOUND_ROOMS) if r in BOUND_ROOMS else r for r in rooms}
    reach = {node[r]: set() for r in rooms}
    for a, b in first:
        if node[a] != node[b]:
            reach[node[a]].add(node[b])
    changed = True
    while changed:
        changed = False
        for n, ahead in reach.items():
            more = set().union(*(reach[m] for m in ahead)) - ahead
            if more:
                ahead |= more
                changed = True
    rings = []
    for n in sorted(reach):
        group = {m for m in reach if m == n or m in reach[n] and n in reach[m]}
        if len(group) > 1 and min(group) == n:
            ring = sorted((a, b) for a, b in first if node[a] in group and node[b] in group and
                          node[a] != node[b])
            names = sorted({r for link in ring for r in link})
            shown = ", ".join(names[:-1]) + " and " + names[-1]
            rings.append(f"src/window: {shown} include each other: " +
                         "; ".join(first[link] for link in ring))
    return rings


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    project, qt_dir = (os.path.abspath(a) for a in sys.argv[1:3])
    tree = Tree(project, qt_dir)
    files = []
    for top in ("src", "tests"):
        for folder, _, names in os.walk(os.path.join(project, top)):
            files += [os.path.join(folder, n) for n in sorted(names) if n.endswith((".cpp", ".h"))]
    qt = qt_classes(qt_dir)
    # What the precompiled headers put before every file, and before every test besides.
    always = {"src": set(), "tests": set()}
    always_angled = {"src": set(), "tests": set()}
    areas = ("src", "tests")
    for name in sys.argv[3:]:
        if name == "--tests":
            areas = ("tests",)
            continue
        path = tree.resolve(project, '<', name)
        for area in areas:
            always_angled[area].add(name)
            if path:
                always[area] |= tree.closure([path])

    code = {f: strip(tree.text(f)) for f in files}
    declared = {f: declared_names(code[f]) for f in files}
    declarers = {}
    namespaces = set()
    for f in files:
        namespaces |= set(re.findall(r'\bnamespace\s+(\w+)\s*\{', code[f]))
        if f.endswith(".h"):
            for name in declared[f] - qt.keys():
                declarers.setdefault(name, set()).add(f)

    definers = {}
    for f in files:
        for name in DEFINITION.findall(code[f]):
            definers.setdefault(name, set()).add(f)

    # What the other files in reach (Qt's headers among them) declare, read once each and only
    # for a name that may be missing.
    anywhere, pointer_names, definitions, indexed = {}, {}, {}, set()
    returns, read_returns = {}, set()

    def stripped(path):
        if path not in code:
            code[path] = strip(tree.text(path))
        return code[path]

    def index_pointers(paths):
        """Reads the pointers the files declare, by name, each file once."""
        for path in paths - indexed:
            indexed.add(path)
            for name, pairs in pointers(stripped(path)).items():
                pointer_names.setdefault(name, []).append((path, pairs))

    def returned_by_value(paths, name):
        """The class a call of the name gives by value, if every declaration in sight agrees."""
        for path in paths - read_returns:
            read_returns.add(path)
            for function, kinds in returned_types(stripped(path)).items():
                returns.setdefault(function, []).append((path, kinds))
        kinds = {k for path, ks in returns.get(name, ()) if path in paths for k in ks}
        return kinds if len(kinds) == 1 and '' not in kinds else set()

    def pointed_at(paths, name, kinds):
        return {c for path, pairs in pointer_names.get(name, ()) if path in paths
                for c, k in pairs if k in kinds}

    def declared_in(path, name, own, called=False):
        """Whether the file declares the name; a parameter counts in the file itself only, a
        variable not for a name only called."""
        if path not in anywhere:
            anywhere[path] = declared_anywhere(stripped(path))
        names, parameters, variables = anywhere[path]
        return name in names and not (called and name in variables) or own and name in parameters

    def defines(path, name):
        """Whether the file defines a class or type of that name at any depth."""
        if path not in definitions:
            text = stripped(path)
            definitions[path] = set(DEFINITION.findall(text)) | \
                set(re.findall(r'\busing\s+(\w+)\s*=', text))
        return name in definitions[path]

    findings = []
    for f in files:
        area = os.path.relpath(f, project).split(os.sep)[0]
        reach = tree.closure(tree.includes(f)) | always[area]
        sight = reach | {f}
        spans = list(TOKEN.finditer(code[f]))
        tokens = [m.group(0) for m in spans]
        missing = {}
        # Classes the file only declares ('class TBasicData;') and the tokens that declare them,
        # which are no use of the class; a declaration of its own does not stand for the class.
        only_declared = set(FORWARD.findall(code[f])) - set(DEFINITION.findall(code[f]))
        declaring = {i for i in range(1, len(tokens) - 1)
                     if tokens[i - 1] in ('class', 'struct') and tokens[i + 1] == ';'}
        # Names used only as T* or T& or held by a smart pointer, where a declaration will do; a
        # cast to T* or a search for a child of type T* needs T whole.
        by_pointer = set(tokens)
        for i, tok in enumerate(tokens):
            if i in declaring:
                continue
            held = i > 1 and tokens[i - 1] == '<' and tokens[i - 2] in SMART_POINTERS and \
                i + 1 < len(tokens) and tokens[i + 1] == '>'
            if i + 1 < len(tokens) and tokens[i + 1] not in ('*', '&') and not held or \
                    i > 1 and tokens[i - 1] == '<' and \
                    re.search(r'cast$|^findChild', tokens[i - 2]):
                by_pointer.discard(tok)
        named_tests = macro_arguments(tokens)
        # Names the file only calls, which a variable of that name in reach cannot hide.
        called = set(tokens)
        for i, tok in enumerate(tokens[:-1]):
            if tokens[i + 1] != '(':
                called.discard(tok)
        qualified = set()   # names used as namespace::name, which no member can stand for
        whole = set()       # classes whose definition a use needs
        for i, tok in enumerate(tokens):
            if tok in declared[f] and tok not in only_declared or i in named_tests or \
                    i in declaring:
                continue
            if i and tokens[i - 1] in ('.', '->', '::'):
                # A name after its namespace, or after a bare :: (the global namespace).
                global_name = i < 2 or not re.match(r'\w|>', tokens[i - 2])
                if tokens[i - 1] != '::' or not global_name and tokens[i - 2] not in namespaces:
                    continue
                qualified.add(tok)
            if tok in declarers:
                # A class used other than by pointer needs its definition, not a declaration.
                needed = declarers[tok] if tok in by_pointer or tok not in definers \
                    else definers[tok]
                if needed is not declarers[tok]:
                    whole.add(tok)
                if not needed & reach and f not in needed:
                    missing.setdefault(tok, sorted(needed)[0])
            elif tok in qt and qt[tok] not in reach:
                missing.setdefault(tok, qt[tok])
        # A member reached through a pointer or reference needs its class whole, as does a
        # delete: 'uTimer->start()' with 'QTimer* uTimer' declared in sight, 'bd->GetPSc4(line)'
        # with a 'TBasicData* bd', 'verticalScrollBar()->value()', 'row.cells' with a
        # 'const Row& row', '(*p).x', 'delete p'.
        closing, opened = {}, []
        for i, tok in enumerate(tokens):
            if tok == '(':
                opened.append(i)
            elif tok == ')' and opened:
                closing[opened.pop()] = i
        index_pointers(sight)
        own = {}
        for at, name, cls, kind, _ in pointer_declarations(code[f]):
            own.setdefault(name, []).append((at, cls, kind))
        for i, tok in enumerate(tokens[:-1]):
            if not (tok[0].isalpha() or tok[0] == '_'):
                continue
            after = i + 1
            if tokens[after] == '(':
                after = closing.get(after, len(tokens)) + 1
            kinds = ()
            if after < len(tokens) and tokens[after] == '->':
                kinds = ('*', '<')
            elif after < len(tokens) and tokens[after] == '.':
                kinds = ('&',)
            if i > 1 and tokens[i - 2:i] == ['(', '*'] and after == i + 1 and \
                    tokens[i + 1] == ')' and i + 2 < len(tokens) and tokens[i + 2] in ('.', '->'):
                kinds = ('*', '<') if tokens[i + 2] == '.' else ()
            if i and tokens[i - 1] == 'delete' or i > 2 and tokens[i - 3:i] == ['delete', '[', ']']:
                kinds = ('*',)
            call = tokens[i + 1] == '(' and i > 0 and tokens[i - 1] in CALLED_AFTER
            if kinds:
                # The file's nearest declaration of the name before the use, else the only
                # class the files in sight declare it to point at.
                before = [(c, k) for at, c, k in own.get(tok, ()) if at < spans[i].start()]
                if before:
                    classes = {before[-1][0]} if before[-1][1] in kinds else set()
                else:
                    classes = pointed_at(sight, tok, kinds)
                if not classes and call and kinds == ('&',):
                    # A member of what a call gives by value: 'findBlockByNumber(n).text()'.
                    classes = returned_by_value(sight, tok)
            elif call:
                # A call that gives a class by value needs it whole, even if nothing keeps it:
                # 'QTextCursor c(document()->findBlockByNumber(1))'.
                classes = returned_by_value(sight, tok)
            else:
                continue
            if len(classes) != 1:
                continue
            cls = classes.pop()
            if cls in qt:
                whole.add(cls)
                if qt[cls] not in reach:
                    missing.setdefault(cls, qt[cls])
            elif cls in definers and f not in definers[cls]:
                whole.add(cls)
                if not definers[cls] & reach:
                    missing.setdefault(cls, sorted(definers[cls])[0])
        # The standard library's names, by the standard headers the file, the project's headers
        # and Qt's in its reach include.
        angled = set().union(always_angled[area], *(tree.angled(g) for g in sight))
        for i in range(len(tokens) - 2):
            name = tokens[i + 2]
            if tokens[i] == 'std' and tokens[i + 1] == '::' and name in STD_HEADERS and \
                    not (i and tokens[i - 1] in ('.', '->')) and \
                    not angled & set(STD_HEADERS[name]):
                findings.append(f"{os.path.relpath(f, project)}: uses std::{name} but does not "
                                f"include <{STD_HEADERS[name][0]}>")
                angled |= set(STD_HEADERS[name])
        for name, header in sorted(missing.items()):
            # A definition of that name in reach hides it (a nested class or alias), as does the
            # file's own declaration of it other than 'class T;' (a template's parameter, an
            # enum). Unless a use needs the class whole, 'class T;' in the file hides it too, and
            # a member or local of that name in reach hides a name used unqualified.
            if any(defines(g, name) for g in reach) or \
                    name not in only_declared and declared_in(f, name, True):
                continue
            if name not in whole:
                declaration_will_do = name in by_pointer or name not in qt and name not in definers
                if declared_in(f, name, True) or name not in qualified and declaration_will_do \
                        and any(declared_in(g, name, False, name in called) for g in reach):
                    continue
            shown = os.path.relpath(header, project) if header.startswith(project) \
                else os.path.basename(header)
            findings.append(f"{os.path.relpath(f, project)}: uses {name} but does not include {shown}")
    # A quoted include that two include roots both hold builds against whichever comes first in
    # the include path, silently: each layer's folders need names of their own.
    for f in files:
        for quote, name in INCLUDE.findall(tree.text(f)):
            if quote != '"' or os.path.isfile(os.path.join(os.path.dirname(f), name)):
                continue
            held = [r for r in tree.roots if os.path.isfile(os.path.join(r, name))]
            if len(held) > 1:
                shown = " and ".join(os.path.relpath(os.path.join(r, name), project) for r in held)
                findings.append(f"{os.path.relpath(f, project)}: includes \"{name}\", "
                                f"which names both {shown}")
    links = layer_includes(project, tree, sorted(files))
    findings += room_rings(links) + order_findings(project, links)
    for line in findings:
        print(line)
    if findings:
        print(f"{len(findings)} findings: add the include to the file, name the folder apart, or "
              f"include only what the order of the folders allows.")
        return 1
    print(f"{len(files)} files include what they use, and the folders include in their order.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
