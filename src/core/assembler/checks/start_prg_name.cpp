// The program name: the label of a program's START line, recorded where the
// other checks find programs by name, then checked like a label.

#include "assembler/checks/finding.h"
#include "assembler/intake/source_rows.h"
#include "assembler/pipeline/basic_data.h"
#include "assembler/pipeline/correct_scode.h"
#include "assembler/pipeline/prg_table.h"

using namespace Qt::StringLiterals;

namespace {

using finding::Kind;

// The head of a finding that names its subject after the line number.
QString headWith(const CorrectScode& cs, int line, const QString& subject)
{
    const bool en = cs.GetEnglishFlag();
    // English heads get ColonBlank before the subject, while Japanese heads put the subject
    // straight after the head.
    return finding::Head(cs, en, Kind::Error, line) + (en ? cs.ColonBlank : QString()) + subject;
}

} // namespace

// This returns 0 when the name passes. It returns -2, -3 or -4 for the first failure among the
// character, length and register-name checks. The blank-first and first-letter errors are counted
// without returning.
int CorrectScode::CkStartPrgName(int p, const QString&)
{
    TBasicData* bd = pBasicData;
    const int s = bd->GetStartLine(p);
    // Only program 0's START line gets a reference count here. The bound test keeps RefKazu from
    // being indexed by an invalid line.
    if (p == 0 && IsLineIndex(s))
        RefKazu[s] = 1;
    const bool en = GetEnglishFlag();
    const QString row = intake::RowAt(bd, s);
    // A row starting with a tab or blank carries no label, so the name is missing. An empty row is
    // not treated as blank-first.
    const bool blankFirst = !row.isEmpty() && IsTabOrBlank(row[0]);

    QString name;
    if (blankFirst) {
        if (en)
            finding::Append(*this,
                            headWith(*this, s,
                                     u"A program name is expected at the left side of the START "
                                     u"assembler instruction."_s),
                            {u"A program name is a label."_s,
                             u"No space is needed at the left side of the program name."_s});
        else
            finding::Append(
                *this,
                headWith(*this, s, u" START アセンブラ命令の左にプログラム名（ラベル）が必要"_s),
                {u"プログラム名（ラベル）は、その左に空白を置かずに記述する。"_s});
        ErrorKazu += 1;
        // A blank is what is checked below, so the missing name is refused again.
        name = u" "_s;
    } else {
        // The label is recorded in PrgName, the name line and the program table before any check
        // below, so a name that fails a later check is still stored.
        name = intake::LabelOfRow(row);
        // The index guard covers only PrgName; the name line and the table record are set for any
        // p.
        if (TBasicData::IsPrgIndex(p))
            bd->PrgName[p] = name;
        bd->SetPrgNameLine(p, s);
        pPrgTable->Record(p).Line = s;
        pPrgTable->SetPrgName(p, name);
    }

    // A blank-first row was already reported, so it is skipped here. For a row such as 1PRG, this
    // error is counted and checking goes on.
    if (!row.isEmpty() && !blankFirst && !(row[0] >= u'A' && row[0] <= u'Z')) {
        if (en)
            finding::Append(
                *this, headWith(*this, s, row),
                {u"The 1st letter of a programme name or a label must be"_s,
                 u"a capital alphabetical character."_s,
                 u"A numeral cannot be used as the 1st letter of a programme name or a label."_s});
        else
            finding::Append(*this, headWith(*this, s, row),
                            {u"プログラム名（ラベル）の先頭文字は英大文字であること。"_s,
                             u"先頭文字に数字は使えない。 "_s});
        ErrorKazu += 1;
    }

    // The function returns here, so the length and register-name checks run only on names this
    // test accepts.
    if (HasNonUpperAlnum(name)) {
        if (en)
            finding::Append(
                *this,
                headWith(*this, s, name) + Indent +
                    u"An invalid character is found in the program name."_s,
                {u"A program name is a type of label."_s,
                 u"A label must be written in uppercase alphanumeric  characters in CASl2."_s});
        else
            finding::Append(*this,
                            headWith(*this, s, u"プログラム名（ラベル） "_s + name + u" に"_s),
                            {u"英大文字、 数字 以外の文字が使われている。 "_s});
        // The lowercase and full-width notes follow the error's own lines, adding detail on the
        // characters found.
        CkLowerCase(name, s);
        DetZenKakuMojiShurui(name, s);
        ErrorKazu += 1;
        return -2;
    }

    // The characters of the row before its first blank: the name itself here.
    const qsizetype length = name.size();
    // If the maximum is 8, a nine-character name such as PROGRAM12 is reported with the count 9
    // and returns -3.
    if (length > GetMaxLabelLen()) {
        const QString len = QString::number(length);
        if (en)
            finding::Append(
                *this, headWith(*this, s, name),
                {u"A program name must be 1 to 8 characters in length."_s,
                 len + u" characters are found in it.  A program name is a label, too."_s});
        else
            finding::Append(*this, headWith(*this, s, name),
                            {u"プログラム名もラベルなので長さは "_s +
                                 QString::number(GetMaxLabelLen()) + u" 文字まで。"_s,
                             len + u" 文字ある。 "_s});
        ErrorKazu += 1;
        return -3;
    }

    // This check comes last, so a name such as GR1 reaches it only after passing the character and
    // length checks. It then returns -4.
    if (IsRegName(name)) {
        if (en)
            finding::Append(*this, headWith(*this, s, name),
                            {u"GR0-GR7 are reserved words of CASL2."_s,
                             u"These reserved words cannot be used as a programme name."_s,
                             u"These ones cannot be used as a label."_s});
        else
            finding::Append(*this, headWith(*this, s, name),
                            {u"プログラム名に予約語(GR0 - GR7) は使えない。 "_s});
        ErrorKazu += 1;
        return -4;
    }
    return 0;
}
