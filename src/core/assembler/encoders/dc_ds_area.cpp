// The DC/DS area of a program: its first line (the def line), and the walk
// that hands each of its lines to the DC or DS operand check.

#include "assembler/checks/finding.h"
#include "assembler/encoders/dc_ds_text.h"
#include "assembler/pipeline/basic_data.h"
#include "assembler/pipeline/correct_scode.h"

using namespace Qt::StringLiterals;

namespace {

using dcds::at;
using dcds::isEnd;

enum class Missing { DcOperand, DsOperand, DcOrDs };

void reportMissing(CorrectScode& cs, Missing what, int line)
{
    const bool english = cs.GetEnglishFlag();
    QStringList lines;
    switch (what) {
    case Missing::DcOperand:
        lines = english ? QStringList{u"An operand(constant) is expected at the right side"_s,
                                      u"of DC instruction."_s}
                        : QStringList{u"DC 命令 の 右に オペランド(定数) の記述がない。"_s};
        break;
    case Missing::DsOperand:
        lines = english ? QStringList{u"An operand(decimal constant) is expected at the right"_s,
                                      u"side of DS instruction."_s}
                        : QStringList{u"DS 命令 の 右に オペランド（10 進定数）の記述がない。 "_s};
        break;
    case Missing::DcOrDs:
        lines = {english ? u"Either DC or DS assembler instruction is expected."_s
                         : u"DC 又は DS の記述が必要。"_s};
        break;
    }
    finding::Append(cs, finding::Head(cs, english, finding::Kind::Error, line), lines);
    ++cs.ErrorKazu;
}

} // namespace

// The def line is the first row from the program's start whose text has a blank, then 'D', then
// 'C' or 'S'. With no such row, or a null row that cuts the scan short, it is the end line; when
// start is not below end, it is the start line. The result goes to DefLine[prg] when prg is valid
// and to bd when given, and the return is always 0.
int CorrectScode::FindDefLine(int prg, TBasicData* bd)
{
    const int start = GetStartLine(prg);
    const int end = GetEndLine(prg);
    int def = start;
    if (start < end) {
        def = end;
        for (int i = std::max(start, 0); i < end && def == end; ++i) {
            const QString* row = bd ? bd->GetPSc4(i) : nullptr;
            if (!row)
                break;
            // Only three characters are compared: " DCX" counts, and so does a comment.
            // Read as raw characters: every row up to the DC/DS area is scanned whole.
            const QChar* c = row->constData();
            const qsizetype size = row->size();
            // The scan stops at a NUL character as well as at the end; j + 2 < size keeps the
            // look-ahead inside the row.
            for (qsizetype j = 0; j < size && !c[j].isNull(); ++j) {
                if (c[j] != u' ' || j + 2 >= size || c[j + 1] != u'D')
                    continue;
                if (c[j + 2] == u'C' || c[j + 2] == u'S') {
                    def = i;
                    break;
                }
            }
        }
    }
    if (IsPrgIndex(prg))
        DefLine[prg] = def;
    if (bd)
        bd->SetDefLine(prg, def);
    return 0;
}

// From the def line to the end, each row is handed to at most one operand check, at the first
// blank followed by DC or DS and another blank. A row that ends right after DC or DS stops the
// whole walk with 1, and so does a failing SetOperandDc; the result of CkDS is not looked at.
int CorrectScode::CkDCDS(int prg, TBasicData* bd)
{
    if (!bd)
        return 0;
    const int end = GetEndLine(prg);
    for (int i = std::max(GetDefLine(prg), 0); i < end; ++i) {
        const QString* rowp = bd->GetPSc4(i);
        if (!rowp)
            break;
        // The scan reads a copy, so it is unaffected by anything the checks write to the stored
        // row.
        const QString row = *rowp;
        bool handed = false;
        for (qsizetype j = 0; !isEnd(row, j) && !handed; ++j) {
            if (!Tool::IsTabOrBlank(row.at(j)) || at(row, j + 1) != u'D')
                continue;
            const QChar kind = at(row, j + 2);
            if (kind != u'C' && kind != u'S')
                continue;
            const QChar after = at(row, j + 3);
            if (after.isNull()) {
                reportMissing(*this, kind == u'C' ? Missing::DcOperand : Missing::DsOperand, i);
                return 1;
            }
            // "DCX" and the like are no instruction, so the search goes on along the row.
            if (!Tool::IsTabOrBlank(after))
                continue;
            if (kind == u'C') {
                // j + 4 is the first character after the blank that follows DC or DS.
                if (SetOperandDc(prg, i, static_cast<int>(j + 4), bd) > 0)
                    return 1;
            } else {
                CkDS(i, static_cast<int>(j + 4), bd);
            }
            handed = true;
        }
        // A row that begins with a label but holds no DC or DS is an error. Rows that begin with a
        // blank, or have fewer than two characters, pass.
        if (!handed && !Tool::IsTabOrBlank(at(row, 0)) && row.size() >= 2)
            reportMissing(*this, Missing::DcOrDs, i);
    }
    return 0;
}
